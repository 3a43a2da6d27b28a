#pragma once
// The Tab order of a window as its controls stand on screen: frame by frame, and
// within a frame row by row from the top, left to right along a row (controls whose
// middles lie within the height of a row belong to it), so that "Lk = [Ly] x [case]"
// goes from the length field to the case button.
class QWidget;

namespace stavrex {

void setTabOrderAsOnScreen(QWidget* root);

}  // namespace stavrex
