#pragma once
// Texts that came from outside (project names, column Ids, material Ids, load-case names,
// file names) as the readable output prints them to a terminal: every control character
// shown as an escape, so that a name cannot set the terminal's title, move its cursor or
// split a line of the table.
#include <string>
#include <string_view>

namespace stavrex::cli {

// t with each control character written as an escape: C0 and DEL as "\x1b", C1 and the
// Unicode line separators and direction controls as "\u0085"; a byte that is not part of
// well-formed UTF-8 as "\xff". Everything else is as it was.
std::string terminalText(std::string_view t);

}  // namespace stavrex::cli
