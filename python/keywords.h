#pragma once
// The keywords of stavrex.check() (and size(), read_project(), write_project()) as the
// checker's command line: each input under its option, its value as the text that
// Python's own helper (_value_text in stavrex/__init__.py) writes, then data_folder,
// load_cases, combination and psi1_fire. Held to the interpreter.
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace stavrex::pymod {

// Appends the options of inputs to args. A name that is no input raises the TypeError
// that the package's _unknown makes.
void appendKeywordArguments(const pybind11::dict& inputs, std::vector<std::string>& args);
// The same for the keywords of a call by the vectorcall protocol: the names of the tuple
// names (null: none), each with its value in values.
void appendKeywordArguments(PyObject* const* values, PyObject* names, std::vector<std::string>& args);

// Warns (UserWarning, stacklevel as warnings.warn takes it) of what the data files of
// folder made the checker pass over, the first time a folder is used in the process.
void warnDataOnce(const std::string& folder, const std::vector<std::string>& warnings, int stacklevel);

}  // namespace stavrex::pymod
