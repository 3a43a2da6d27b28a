#include "python/keywords.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    char out[96];
    std::size_t n = 0;
    if (*p == '-') {
        out[n++] = '-';
        ++p;
    }
    char digits[32];
    int count = 0;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int point = exponent + 1;  // the decimal point after this many digits
    auto put = [&](const char* from, int k) {
        std::memcpy(out + n, from, static_cast<std::size_t>(k));
        n += static_cast<std::size_t>(k);
    };
    auto zeros = [&](int k) {
        std::memset(out + n, '0', static_cast<std::size_t>(k));
        n += static_cast<std::size_t>(k);
    };
    if (point <= -4 || point > 16) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = '.';
            put(digits + 1, count - 1);
        }
        n += static_cast<std::size_t>(
            std::snprintf(out + n, sizeof out - n, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent)));
    } else if (point <= 0) {
        put("0.", 2);
        zeros(-point);
        put(digits, count);
    } else if (point >= count) {
        put(digits, count);
        zeros(point - count);
        put(".0", 2);
    } else {
        put(digits, point);
        out[n++] = '.';
        put(digits + point, count - point);
    }
    return std::string(out, n);
}

// What _value_text writes for the plain types (str, bool, int, float), at once; the
// others (numpy's scalars, paths) through _value_text itself.
std::string valueText(PyObject* name, const cli::OptionSpec& o, py::handle value) {
    PyObject* v = value.ptr();
    if (PyUnicode_Check(v)) return utf8(v);
    if (PyBool_Check(v)) {
        const bool on = v == Py_True;
        if (o.choices == "on|off") return on ? "on" : "off";
        return on ? "1" : "0";
    }
    if (PyLong_CheckExact(v)) {
        int overflow = 0;
        const long long whole = PyLong_AsLongLongAndOverflow(v, &overflow);
        if (overflow != 0 || (whole == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return textOf(value);
        }
        char buf[24];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, whole).ptr);
    }
    if (PyFloat_Check(v)) {
        const double x = PyFloat_AsDouble(v);
        if (o.kind != cli::ValueKind::Number && std::isfinite(x) && x == std::floor(x)) {
            const py::object whole = py::reinterpret_steal<py::object>(PyLong_FromDouble(x));
            if (!whole) throw py::error_already_set();
            return textOf(whole);
        }
        return floatRepr(x);
    }
    return package().attr("_value_text")(utf8(name), value).cast<std::string>();
}

// What a keyword names: an input (its option) or one of the four beside them (0..3).
struct Keyword {
    const cli::OptionSpec* option = nullptr;
    int extra = -1;
};

// The keyword of a name, or none (neither is set).
Keyword keywordOf(const std::string& name) {
    static const char* const extraNames[4] = {"data_folder", "load_cases", "combination", "psi1_fire"};
    Keyword k;
    const auto& names = inputsByName();
    if (const auto it = names.find(name); it != names.end()) {
        k.option = it->second;
        return k;
    }
    for (int i = 0; i < 4; ++i)
        if (name == extraNames[i]) k.extra = i;
    return k;
}

// The keywords of the names seen, by the str object of the name: the names of keyword
// arguments are interned, the same object call after call. One entry for each place, the
// last name seen there; a reference to it held.
class KeywordCache {
public:
    Keyword find(PyObject* key) {
        Entry& e = entries_[(reinterpret_cast<std::uintptr_t>(key) >> 4) & (kSize - 1)];
        if (e.key == key) return e.keyword;
        const Keyword k = keywordOf(utf8(key));
        if (k.option || k.extra >= 0) {
            Py_INCREF(key);
            Py_XSETREF(e.key, key);
            e.keyword = k;
        }
        return k;
    }

private:
    static constexpr std::size_t kSize = 128;  // a power of two
    struct Entry {
        PyObject* key = nullptr;
        Keyword keyword;
    };
    Entry entries_[kSize];
};

}  // namespace

namespace {

// One keyword: an input as its option and value, or one of the four beside them into extra.
void appendKeyword(PyObject* key, PyObject* value, py::handle (&extra)[4], std::vector<std::string>& args) {
    static auto* keywords = new KeywordCache;  // used with the interpreter held; kept to the end
    if (!PyUnicode_Check(key)) throw py::type_error("check(): keywords must be strings");
    const Keyword k = keywords->find(key);
    if (k.extra >= 0) {
        extra[k.extra] = value;
        return;
    }
    if (!k.option) {
        const py::object error = package().attr("_unknown")(utf8(key));
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
        throw py::error_already_set();
    }
    args.emplace_back(k.option->name);
    args.push_back(valueText(key, *k.option, value));
}

// data_folder, load_cases, combination and psi1_fire, after the inputs.
void appendExtras(const py::handle (&extra)[4], std::vector<std::string>& args) {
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

}  // namespace

void appendKeywordArguments(const py::dict& inputs, std::vector<std::string>& args) {
    py::handle extra[4];
    args.reserve(args.size() + 2 * static_cast<std::size_t>(PyDict_GET_SIZE(inputs.ptr())));
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t at = 0;
    while (PyDict_Next(inputs.ptr(), &at, &key, &value)) appendKeyword(key, value, extra, args);
    appendExtras(extra, args);
}

void appendKeywordArguments(PyObject* const* values, PyObject* names, std::vector<std::string>& args) {
    py::handle extra[4];
    const Py_ssize_t n = names ? PyTuple_GET_SIZE(names) : 0;
    args.reserve(args.size() + 2 * static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) appendKeyword(PyTuple_GET_ITEM(names, i), values[i], extra, args);
    appendExtras(extra, args);
}

void warnDataOnce(const std::string& folder, const std::vector<std::string>& warnings, int stacklevel) {
    static auto* warned = new std::set<std::string>;
    if (!warned->insert(folder).second) return;
    for (const std::string& w : warnings)
        if (PyErr_WarnEx(PyExc_UserWarning, w.c_str(), stacklevel) < 0) throw py::error_already_set();
}

}  // namespace stavrex::pymod
