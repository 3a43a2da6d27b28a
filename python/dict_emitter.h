#pragma once
// The answer of a column check as the Python objects that json.loads makes of the
// checker's JSON text: dicts, lists, str, int (a number written in plain digits), float
// (the decimal written, read as a double), bool and None. Built by the same walk as the
// text (cli/check_emitter.h), with the interpreter held.
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/check_emitter.h"

namespace stavrex::pymod {

class DictEmitter final : public cli::ValueEmitter {
public:
    void beginObject(std::string_view key, cli::Layout layout = cli::Layout::Lines) override;
    void endObject() override;
    void beginArray(std::string_view key, cli::Layout layout = cli::Layout::Lines) override;
    void endArray() override;
    void number(std::string_view key, float v) override;
    void integer(std::string_view key, long long v) override;
    void text(std::string_view key, std::string_view v) override;
    void boolean(std::string_view key, bool v) override;
    void null(std::string_view key) override;
    void json(std::string_view key, const std::string& value) override;

    DictEmitter();
    ~DictEmitter() override;

    // The outermost value, once it is complete.
    pybind11::object result() { return std::move(root_); }

private:
    struct Open {
        PyObject* container;  // a reference held while it is open
        bool array;
        std::size_t ordinal;  // of an object: its place among the objects of the walk
    };
    // Takes the reference: the value into the innermost open object (under key) or
    // array, or as the outermost value.
    void put(std::string_view key, PyObject* value);
    // Puts a new object or list and opens it.
    void open(std::string_view key, PyObject* made, bool array);
    std::vector<Open> open_;
    std::size_t objects_ = 0;  // the objects begun
    pybind11::object root_;
};

}  // namespace stavrex::pymod
