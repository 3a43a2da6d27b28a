// stavrex-check: checks one timber column from the command line. It links QtCore
// only; a command line that asks for the pictures or the report goes whole to
// stavrex-check-render (drawing_checker.h).
#include "cli/checker_main.h"
#include "cli/drawing_checker.h"

int main(int argc, char** argv) {
    if (stavrex::cli::drawsOutputs(argc, argv)) return stavrex::cli::runDrawingChecker(argc, argv);
    return stavrex::cli::checkerMain(argc, argv);
}
