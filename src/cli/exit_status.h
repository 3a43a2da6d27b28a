#pragma once
// The exit statuses of stavrex-check: one table, which the code returns and --help
// prints (the man page and the README say the same).
#include <array>
#include <string_view>

namespace stavrex::cli {

inline constexpr int kPassedExitCode = 0;
inline constexpr int kFailedExitCode = 1;
inline constexpr int kUsageExitCode = 2;
inline constexpr int kNotCheckedExitCode = 3;
// A file or stream could not be read or written.
inline constexpr int kFileExitCode = 4;

struct ExitStatusRow {
    int code;
    std::string_view meaning;  // wrapped to the help's width where it is printed
};

inline constexpr std::array<ExitStatusRow, 5> kExitStatusTable = {{
    {kPassedExitCode,
     "the column is proven: every code check that applies has 0 <= Uf <= 1.0, in every load combination, with "
     "fire design also every fire check; with --size, a section passes"},
    {kFailedExitCode,
     "a code check has Uf > 1.0, or with fire design the section burns through; with --size, no section "
     "passes"},
    {kUsageExitCode,
     "usage error: an option, its value or an argument is refused (the message names it and what is "
     "accepted), or the header of a --batch table is, or one of its rows (an error row; the run goes on)"},
    {kNotCheckedExitCode,
     "the column could not be checked: the recalculation refused it (the message names the guard, such as "
     "h >= b) or stopped at a step, the material file could not be read, or a check could not be made (a "
     "load combination in tension, the fire design of K-bjelke) while no check failed; with --size, no "
     "section of the table could be checked, or no section table could be read"},
    {kFileExitCode,
     "a file could not be read or written: a project file or a --batch table that cannot be opened or read "
     "(also from standard input), a file of --save, --pdf or --pictures that cannot be written (no room, no "
     "permission, or a path that is a folder, device or FIFO, which is never replaced), or standard output "
     "that cannot be written (a full disk, a closed pipe)"},
}};

}  // namespace stavrex::cli
