#pragma once
// The start-up of Stavrex (the Load event of frmMain) and the items it fixes for
// the whole run: the folders and the colour of the product name.
#include <QIcon>

#include "drawing/preload.h"
#include "drawing/surface.h"
#include "files/folders.h"

namespace stavrex {

class MainWindow;

// The colour of the product name and the maker's addresses in the about window:
// red 0, green 85, blue 152.
ColourValue titleColor();

// The application's window icon: the application icon rendered at build time in
// the sizes that the X11 window system is sent (16, 32, 64 and 128 pixels).
QIcon windowIcon();

// Started once the application object is made, loads while the window is built
// what the GUI thread would otherwise wait for before the first frame, each on a
// thread of its own: Qt's image-format plugins (Qt asks every one of them whether
// it reads a format before it uses its own reader, so the first image read loads
// them all) and the connection to the session bus that accessibility asks for
// when the first caption is set. Waited for before the window icon is read.
Preload preloadForStartup();

// The folders fixed by start-up (empty before it ran).
const Folders& startupFolders();

// The start-up sequence, in its order: titleColor; the window's size (1024 x
// 737.28 pixels scaled by dots per inch / 96, only in the normal state);
// loadingFlag; the recent files; the folders (data files missing in the data
// folder are copied from the shipped ones); the material and setup files and the
// setup; the captions; the title; the material lists and the layout; the default
// project; show; the pictures' coordinate boxes; the recalculation; loadingFlag
// cleared. The command line is not used.
//
// When no material can be loaded the user is told which file was looked for and
// where, and start-up stops before the window is shown: the result is false.
bool RunStartup(MainWindow& window, const Folders& folders);

}  // namespace stavrex
