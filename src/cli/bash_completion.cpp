#include "cli/bash_completion.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "cli/check_options.h"

namespace stavrex::cli {
namespace {

// What the value of an option completes to: a bash command that sets COMPREPLY from
// "$cur"; empty when nothing can be offered (a number, a free text).
std::string valueCompletion(const OptionSpec& o) {
    const std::string_view arg = o.argument;
    switch (o.kind) {
    case ValueKind::Flag:
    case ValueKind::Number: return {};
    case ValueKind::Choice: {
        std::string words(o.choices);
        std::replace(words.begin(), words.end(), '|', ' ');
        return "COMPREPLY=($(compgen -W \"" + words + "\" -- \"$cur\"))";
    }
    case ValueKind::Integer: {
        if (o.high - o.low > 10) return {};
        std::string words;
        for (int k = o.low; k <= o.high; ++k) words += (words.empty() ? "" : " ") + std::to_string(k);
        return "COMPREPLY=($(compgen -W \"" + words + "\" -- \"$cur\"))";
    }
    case ValueKind::Text: break;
    }
    if (arg == "DIR") return "_stavrex_check_folders";
    if (arg == "ID") return "_stavrex_check_materials";
    if (arg.substr(0, 4) == "FILE") {
        const std::size_t dot = arg.find('.');
        return "_stavrex_check_files" +
               (dot == std::string_view::npos ? std::string() : " " + std::string(arg.substr(dot + 1)));
    }
    return {};
}

}  // namespace

std::string bashCompletionScript() {
    std::string names;
    std::map<std::string, std::vector<std::string_view>> byCompletion;  // completion -> options
    for (const OptionSpec& o : optionTable()) {
        names += (names.empty() ? "" : " ") + std::string(o.name);
        if (o.kind == ValueKind::Flag) continue;
        byCompletion[valueCompletion(o)].push_back(o.name);
    }
    std::string s =
        "# bash completion of stavrex-check, made from the checker's table of options when it was built.\n"
        "\n"
        "# Files of the extension $1 (any file without one), and folders.\n"
        "_stavrex_check_files() {\n"
        "    local IFS=$'\\n'\n"
        "    if [[ -n \"$1\" ]]; then\n"
        "        COMPREPLY=($(compgen -f -X \"!*.$1\" -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
        "    else\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "    fi\n"
        "    compopt -o filenames 2>/dev/null\n"
        "}\n"
        "\n"
        "_stavrex_check_folders() {\n"
        "    local IFS=$'\\n'\n"
        "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
        "    compopt -o filenames 2>/dev/null\n"
        "}\n"
        "\n"
        "# The material Ids of the table the checker reads: the one of --data-folder, else the\n"
        "# per-user one, else the one shipped beside the program (seven lines of header, then\n"
        "# one strength class a line, its Id first; lines of comment begin with #).\n"
        "_stavrex_check_materials() {\n"
        "    local data=\"${XDG_DATA_HOME:-$HOME/.local/share}/Stavrex\" i program table\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        [[ \"${COMP_WORDS[i]}\" == --data-folder ]] && data=\"${COMP_WORDS[i + 1]}\"\n"
        "        [[ \"${COMP_WORDS[i]}\" == --data-folder=* ]] && data=\"${COMP_WORDS[i]#--data-folder=}\"\n"
        "    done\n"
        "    table=\"$data/EC5Material.csv\"\n"
        "    if [[ ! -r \"$table\" ]]; then\n"
        "        program=\"$(command -v stavrex-check)\"\n"
        "        table=\"${program%/*}/../share/stavrex/EC5Material.csv\"\n"
        "    fi\n"
        "    [[ -r \"$table\" ]] || return 0\n"
        "    COMPREPLY=($(compgen -W \"$(awk -F';' 'NR > 7 && $1 != \"\" && $1 !~ /^#/ { print $1 }' \"$table\" 2>/dev/null)\" "
        "-- \"$cur\"))\n"
        "}\n"
        "\n"
        "_stavrex_check() {\n"
        "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"\" i\n"
        "    ((COMP_CWORD > 0)) && prev=\"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
        "    COMPREPLY=()\n"
        "    # After --, every argument is a project file.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        if [[ \"${COMP_WORDS[i]}\" == -- ]]; then\n"
        "            _stavrex_check_files stvx\n"
        "            return 0\n"
        "        fi\n"
        "    done\n"
        "    case \"$prev\" in\n";
    for (const auto& [completion, options] : byCompletion) {
        s += "    ";
        for (std::size_t k = 0; k < options.size(); ++k) s += (k ? "|" : "") + std::string(options[k]);
        s += ")\n        " + (completion.empty() ? std::string(":") : completion) + "\n        return 0\n        ;;\n";
    }
    s += "    esac\n"
         "    if [[ \"$cur\" == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"" +
         names +
         "\" -- \"$cur\"))\n"
         "        return 0\n"
         "    fi\n"
         "    _stavrex_check_files stvx\n"
         "}\n"
         "complete -F _stavrex_check stavrex-check\n";
    return s;
}

}  // namespace stavrex::cli
