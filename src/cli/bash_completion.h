#pragma once
// The bash completion of stavrex-check, made from its table of options at build time
// (packaging/make_bash_completion.cpp), so that a new option completes without more.
#include <string>

namespace stavrex::cli {

// The script: option names after "-", each option's values (its words, a small range
// of whole numbers, files of the kind its argument names, folders, the material Ids of
// the material table in use), and project files for the other arguments.
std::string bashCompletionScript();

}  // namespace stavrex::cli
