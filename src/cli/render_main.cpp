// stavrex-check-render: stavrex-check with the pictures and the report, which
// stavrex-check starts in its place when they are asked for (drawing_checker.h).
#include "cli/checker_main.h"
#include "cli/drawing_checker.h"
#include "cli/drawn_outputs.h"
#include "drawing/fonts.h"

int main(int argc, char** argv) {
    // Every run of this program draws: the font configuration loads while the column is checked.
    stavrex::startLoadingFontConfiguration();
    stavrex::cli::setDrawnOutputs(&stavrex::cli::drawColumnOutputs);
    return stavrex::cli::checkerMain(argc, argv);
}
