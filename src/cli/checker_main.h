#pragma once
// The whole run of stavrex-check over its command line (main.cpp): the main of
// stavrex-check and that of stavrex-check-render (drawing_checker.h) call it.
namespace stavrex::cli {

int checkerMain(int argc, char** argv);

}  // namespace stavrex::cli
