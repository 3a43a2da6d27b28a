#include "python/keywords.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <unordered_map>

#include "cli/check_options.h"

namespace py = pybind11;

namespace stavrex::pymod {
namespace {

// The inputs of a column by their Python names: the options that are neither flags nor
// actions, without the dashes and with '-' as '_'.
const std::unordered_map<std::string, const cli::OptionSpec*>& inputsByName() {
    static const auto* names = [] {
        auto* m = new std::unordered_map<std::string, const cli::OptionSpec*>;
        for (const cli::OptionSpec& o : cli::optionTable()) {
            if (o.kind == cli::ValueKind::Flag || o.phase == cli::Phase::Action) continue;
            std::string name(o.name.substr(2));
            for (char& c : name)
                if (c == '-') c = '_';
            m->emplace(std::move(name), &o);
        }
        return m;
    }();
    return *names;
}

py::object package() { return py::module_::import("stavrex"); }

std::string utf8(PyObject* text) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    if (!data) throw py::error_already_set();
    return std::string(data, static_cast<std::size_t>(size));
}

std::string textOf(py::handle value) {
    const py::object text = py::reinterpret_steal<py::object>(PyObject_Str(value.ptr()));
    if (!text) throw py::error_already_set();
    return utf8(text.ptr());
}

// repr(x) of a float: its shortest decimal (as to_chars finds it) laid out as Python
// does, in plain digits with at least one decimal where the point is within 16 digits of
// the first, else as d.ddde+XX.
std::string floatRepr(double x) {
    if (!std::isfinite(x)) {
        char* text = PyOS_double_to_string(x, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
        if (!text) throw py::error_already_set();
        std::string out(text);
        PyMem_Free(text);
        return out;
    }
    char buf[64];
    const char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    const char* p = buf;
    std::string out;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    std::string digits;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int point = exponent + 1;  // the decimal point after this many digits
    const int n = static_cast<int>(digits.size());
    if (point <= -4 || point > 16) {
        out.push_back(digits[0]);
        if (n > 1) out.append(".").append(digits, 1, std::string::npos);
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + e;
    }
    if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= n) return out + digits + std::string(static_cast<std::size_t>(point - n), '0') + ".0";
    return out + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

// What _value_text writes for the plain types (str, bool, int, float), at once; the
// others (numpy's scalars, paths) through _value_text itself.
std::string valueText(const std::string& name, const cli::OptionSpec& o, py::handle value) {
    PyObject* v = value.ptr();
    if (PyUnicode_Check(v)) return utf8(v);
    if (PyBool_Check(v)) {
        const bool on = v == Py_True;
        if (o.choices == "on|off") return on ? "on" : "off";
        return on ? "1" : "0";
    }
    if (PyLong_CheckExact(v)) return textOf(value);
    if (PyFloat_Check(v)) {
        const double x = PyFloat_AsDouble(v);
        if (o.kind != cli::ValueKind::Number && std::isfinite(x) && x == std::floor(x)) {
            const py::object whole = py::reinterpret_steal<py::object>(PyLong_FromDouble(x));
            if (!whole) throw py::error_already_set();
            return textOf(whole);
        }
        return floatRepr(x);
    }
    return package().attr("_value_text")(name, value).cast<std::string>();
}

}  // namespace

void appendKeywordArguments(const py::dict& inputs, std::vector<std::string>& args) {
    const auto& names = inputsByName();
    py::handle extra[4];  // data_folder, load_cases, combination, psi1_fire
    static const char* const extraNames[4] = {"data_folder", "load_cases", "combination", "psi1_fire"};
    for (const auto& [key, value] : inputs) {
        const std::string name = key.cast<std::string>();
        const auto it = names.find(name);
        if (it == names.end()) {
            int k = 0;
            while (k < 4 && name != extraNames[k]) ++k;
            if (k == 4) {
                const py::object error = package().attr("_unknown")(name);
                PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
                throw py::error_already_set();
            }
            extra[k] = value;
            continue;
        }
        args.emplace_back(it->second->name);
        args.push_back(valueText(name, *it->second, value));
    }
    if (extra[0] && !extra[0].is_none()) {
        args.emplace_back("--data-folder");
        args.push_back(py::module_::import("os").attr("fspath")(extra[0]).cast<std::string>());
    }
    if (extra[1] && !extra[1].is_none()) {
        const py::object caseText = package().attr("_load_case_text");
        for (const py::handle c : extra[1]) {
            args.emplace_back("--load-case");
            args.push_back(caseText(c).cast<std::string>());
        }
    }
    if (extra[2] && !extra[2].is_none()) {
        args.emplace_back("--combination");
        args.push_back(textOf(extra[2]));
    }
    if (extra[3] && PyObject_IsTrue(extra[3].ptr()) == 1) args.emplace_back("--psi1-fire");
}

void warnDataOnce(const std::string& folder, const std::vector<std::string>& warnings, int stacklevel) {
    static auto* warned = new std::set<std::string>;
    if (!warned->insert(folder).second) return;
    for (const std::string& w : warnings)
        if (PyErr_WarnEx(PyExc_UserWarning, w.c_str(), stacklevel) < 0) throw py::error_already_set();
}

}  // namespace stavrex::pymod
