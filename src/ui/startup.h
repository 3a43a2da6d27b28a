#pragma once
// The start-up of Stavrex (the Load event of frmMain) and the items it fixes for
// the whole run: the folders and the colour of the product name.
#include <QIcon>
#include <thread>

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

// Loads Qt's image-format plugins on a thread of its own while the window is built.
// Qt asks every image-format plugin whether it reads a format before it uses its
// own reader, so the first image read (the window icon, the group-box frame)
// would load them all on the GUI thread. Made once the application object is;
// wait() before the first image is read (the destructor waits).
class ImagePluginPreload {
public:
    ImagePluginPreload();
    ~ImagePluginPreload() { wait(); }
    ImagePluginPreload(const ImagePluginPreload&) = delete;
    ImagePluginPreload& operator=(const ImagePluginPreload&) = delete;
    void wait();

private:
    std::thread thread_;
};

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
