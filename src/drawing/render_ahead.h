#pragma once
// Renders images ahead of their first paint on a thread of its own: the window's
// pictures and sketches are drawn there, one after another, while the GUI thread
// paints the rest of the first frame (the font engines a picture needs are then
// made once, and the GUI thread meets one other thread at Qt's font database).
// The thread ends when it finds no more work; the next image starts another.
//
// A job paints on a QImage only, with nothing that the GUI thread changes
// meanwhile. Whoever holds the future waits for it before what the job reads may
// go (a widget: in its destructor).
#include <QImage>
#include <functional>
#include <future>

namespace stavrex {

std::future<QImage> renderAhead(std::function<QImage()> job);

// Whether rendering ahead can run beside the GUI thread: the process may run on
// more than one processor. On one, the image would only take turns with the GUI
// thread, and the widgets paint themselves.
bool renderAheadRunsBeside();

}  // namespace stavrex
