#pragma once
// Images that the build renders from the SVG images of the resources
// (":/rendered/<name>.png"), so that the window shows them at start without
// reading or rendering an SVG image: the help buttons' glasses.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace stavrex {

// The icon sizes of the help buttons: of the main window and of the classes dialog.
inline constexpr QSize kHelpIconSize(26, 14);
inline constexpr QSize kClassesHelpIconSize(24, 14);

// A PNG image of the resources read by Qt's own PNG reader, without asking the
// image format plugins (which would all be loaded to be asked); a null image when
// it cannot be read.
QImage readPng(const QString& path);

// The SVG image of the help buttons: a pair of reading glasses.
QString helpIconResource();

// The requested sizes whose pixmaps of the normal mode come from images rendered
// at build time: the help buttons' icon sizes at one and two device pixels per pixel.
QList<QSize> helpIconRenderedSizes();

// The help buttons' icon. It gives what Qt's SVG icon of helpIconResource() gives
// for every size, mode and state: the pixmaps of the normal mode at the rendered
// sizes from the build's images, everything else from the SVG icon, which is made
// when it is first needed.
QIcon helpIcon();

}  // namespace stavrex
