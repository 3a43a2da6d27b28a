#pragma once
// The pure placement of frmMain's controls lives below the windows (layout/), so that
// the command-line checker takes the pictures' sizes from it without the window module.
#include "layout/main_layout.h"
