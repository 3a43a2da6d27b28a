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
        bool array;
        PyObject* key;      // its key in the object around it (a reference held); null in an array
        std::size_t first;  // its first member in items_
    };
    // The key of a value in the innermost open object (a new reference); null in an array.
    PyObject* keyOf(std::string_view key) const;
    // Takes the references: the value (with its key) into the innermost open object or
    // array, or as the outermost value.
    void add(PyObject* key, PyObject* value);
    void put(std::string_view key, PyObject* value);
    // The members of the open objects and arrays, made into each when it closes (a dict
    // made for its number of keys at once).
    std::vector<Open> open_;
    std::vector<std::pair<PyObject*, PyObject*>> items_;
    pybind11::object root_;
};

}  // namespace stavrex::pymod
