#pragma once
// The captions table (layout/captions.h) and the routines that write it onto the
// windows (ui/caption_writer.h), for the windows' sources.
#include "layout/captions.h"
#include "ui/caption_writer.h"
