// Writes the bash completion of stavrex-check (made from its table of options) to the
// file given: make_bash_completion OUT.
#include <fstream>
#include <iostream>

#include "cli/bash_completion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_bash_completion OUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << stavrex::cli::bashCompletionScript();
    out.close();
    if (!out) {
        std::cerr << "make_bash_completion: " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
