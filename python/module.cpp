// The compiled part of the Python module stavrex (stavrex/__init__.py is the rest): the
// checker's own parsing, check and JSON writer for one column, and the engine of
// check_many over numpy arrays with the interpreter released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "calc/version.h"
#include "cli/check_code_set.h"
#include "cli/check_column.h"
#include "cli/check_emitter.h"
#include "cli/check_options.h"
#include "cli/check_output.h"
#include "cli/check_sizing.h"
#include "files/project_record.h"
#include "files/save_bytes.h"
#include "python/column_table.h"
#include "python/data_folders.h"
#include "python/dict_emitter.h"
#include "python/keywords.h"

namespace py = pybind11;
using namespace stavrex;

namespace {

// A refused input (the checker's usage error), raised as stavrex.InputError.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Data files that cannot be read, raised as stavrex.DataError.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The data of a folder: the files of a check and the code sets that --code-set finds.
struct FolderData : cli::CheckData {
    CodeSetCatalogue codeSets;
};

// The data of each folder, read once per process ("" the program's data folder).
std::shared_ptr<const FolderData> dataOf(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const FolderData>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = loaded.find(folder); it != loaded.end()) return it->second;
    auto data = std::make_shared<FolderData>();
    std::string error;
    if (!cli::loadCheckFiles(pymod::moduleDataFiles(folder), *data, &error)) throw DataError(error);
    data->codeSets = pymod::moduleCodeSets(folder);
    loaded.emplace(folder, data);
    return data;
}

// A Single as the JSON output writes it, read back as a Python float.
double jsonDouble(float v) { return cli::jsonNumberValue(v).value; }

cli::CommandLine parse(const std::vector<std::string>& args) {
    try {
        return cli::parseCommandLine(args);
    } catch (const cli::UsageError& e) {
        throw InputError(e.message);
    }
}

// The command line of the keywords of check(), after the options given first.
cli::CommandLine parseKeywords(const py::dict& inputs, std::vector<std::string> args = {}) {
    pymod::appendKeywordArguments(inputs, args);
    return parse(args);
}

// The data of a command line's folder, with its warnings given the first time.
std::shared_ptr<const FolderData> dataWithWarnings(const cli::CommandLine& cl) {
    std::shared_ptr<const FolderData> data = dataOf(cl.dataFolder);
    pymod::warnDataOnce(cl.dataFolder, data->warnings, 2);
    return data;
}

// The answer of a checked column: the object of stavrex-check --json, as json.loads makes it.
py::object answerOf(const cli::CheckData& data, const cli::CheckResult& r,
                    const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    pymod::DictEmitter e;
    cli::emitCheck(e, data, r.state, r.status, r.verdict, r.checks, extra);
    return e.result();
}

// The column of check() where no setup option is given: as check_many starts a row, from
// the default project of the folder's data made once, into a result kept from call to
// call (the interpreter held; not while another check() of the thread is under way, as a
// finalizer run by the collector during the answer could start one).
struct CheckScratch {
    DesignState defaults;
    bool textsOfDefaults = false;
    cli::CheckResult r;
};
bool scratchInUse = false;

CheckScratch& scratchOf(const FolderData& data) {
    static auto* made = new std::map<const FolderData*, std::unique_ptr<CheckScratch>>;
    std::unique_ptr<CheckScratch>& s = (*made)[&data];
    if (!s) {
        auto fresh = std::make_unique<CheckScratch>();
        cli::prepareCheckState(data, fresh->defaults);
        SetDefaultProjectState(fresh->defaults);
        s = std::move(fresh);
    }
    return *s;
}

bool givesSetup(const cli::CommandLine& cl) {
    for (const cli::OptionValue& v : cl.settings)
        if (v.option->phase == cli::Phase::Setup) return true;
    return false;
}

// stavrex-check --json with the options of the command line of check()'s keywords.
py::object check(const cli::CommandLine& cl) {
    const std::shared_ptr<const FolderData> data = dataWithWarnings(cl);
    const cli::ScopedCodeSetCatalogue sets(data->codeSets);
    if (!scratchInUse && !givesSetup(cl)) {
        scratchInUse = true;
        struct Release {
            ~Release() { scratchInUse = false; }
        } release;
        CheckScratch& scratch = scratchOf(*data);
        cli::CheckResult& r = scratch.r;
        cli::startRowFromDefaults(r.state, scratch.defaults, scratch.textsOfDefaults);
        r.status = RecalcStatus{};
        r.outcome = cli::CheckOutcome::NotChecked;
        r.message.clear();
        r.checks.clear();
        r.verdict = ColumnVerdict{};
        if (cli::applySettings(cl, cli::Phase::Project, r) && cli::fireOptionsNeedFire(cl, r) &&
            cli::applyLoadCaseOptions(cl, r))
            cli::recalculateAndJudge(r);
        if (r.outcome == cli::CheckOutcome::Usage) throw InputError(r.message);
        return answerOf(*data, r);
    }
    const cli::CheckResult r = cli::checkColumn(*data, cl);
    if (r.outcome == cli::CheckOutcome::Usage) throw InputError(r.message);
    return answerOf(*data, r);
}

// The object of stavrex-check --size --json for the options of the keywords.
py::object size(const py::dict& inputs, const std::string& materials, int count) {
    std::vector<std::string> args = {"--size", "--size-count", std::to_string(count)};
    if (!materials.empty()) args.insert(args.end(), {"--size-materials", materials});
    const cli::CommandLine cl = parseKeywords(inputs, args);
    const std::shared_ptr<const FolderData> data = dataWithWarnings(cl);
    const cli::ScopedCodeSetCatalogue sets(data->codeSets);
    const cli::CheckResult r = cli::checkColumn(*data, cl);
    if (r.outcome == cli::CheckOutcome::Usage) throw InputError(r.message);
    cli::SizingRun run;
    if (std::string m = cli::sizingMaterials(r.state, cl.sizeMaterials, run.materials); !m.empty()) throw InputError(m);
    std::vector<SectionSize> sizes;
    std::string error;
    if (!cli::loadSectionTableFrom(pymod::sectionFolders(cl.dataFolder), sizes, &run.sectionsPath, nullptr, &error))
        throw DataError(error);
    DesignState work = r.state;  // the column as given stays as it was checked
    {
        const py::gil_scoped_release release;
        run.result = findSections(work, sizes, run.materials, cl.sizeCount, checkAsEntered);
    }
    return answerOf(*data, r, cli::sizingJsonKeys(r, run));
}

// The section table as the search reads it, one dict per section, and the lines skipped.
py::tuple sectionList(const std::string& folder) {
    std::vector<SectionSize> sizes;
    std::vector<std::string> warnings;
    std::string path, error;
    if (!cli::loadSectionTableFrom(pymod::sectionFolders(folder), sizes, &path, &warnings, &error))
        throw DataError(error);
    py::list out;
    for (const SectionSize& z : sizes) {
        py::dict d;
        d["Type"] = z.family;
        d["section"] = z.circle ? "circle" : "rect";
        d["b"] = z.circle ? py::object(py::none()) : py::object(py::float_(jsonDouble(z.b)));
        d["h"] = z.circle ? py::object(py::none()) : py::object(py::float_(jsonDouble(z.h)));
        d["d"] = z.circle ? py::object(py::float_(jsonDouble(z.d))) : py::object(py::none());
        out.append(d);
    }
    return py::make_tuple(out, path, warnings);
}

// The data of a folder for a project file, which brings its own material table and setup:
// the folder's files need not be readable (their setup of actions is taken when they are).
std::shared_ptr<const FolderData> dataForProject(const std::string& folder) {
    try {
        return dataOf(folder);
    } catch (const DataError&) {
        auto data = std::make_shared<FolderData>();
        cli::loadCheckFiles(pymod::moduleDataFiles(folder), *data, nullptr);
        data->codeSets = pymod::moduleCodeSets(folder);
        return data;
    }
}

// The object of stavrex-check FILE --json with the options of the keywords, and the
// warning of a file read only in part.
py::tuple readProject(const std::string& path, const py::dict& inputs) {
    const cli::CommandLine cl = parseKeywords(inputs);
    const std::shared_ptr<const FolderData> data = dataForProject(cl.dataFolder);
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    ProjectBytesResult read = ReadProjectPath(absolute);
    auto oneLine = [](std::string t) {
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    };
    if (!read.ok())
        throw DataError(oneLine(ProjectReadMessageText(read.error, read.detail, read.detailNorwegian, path, false)));
    const cli::ScopedCodeSetCatalogue sets(data->codeSets);
    cli::CheckResult r;
    cli::checkProjectColumn(*data, cl, read.file, absolute, r);
    if (r.outcome == cli::CheckOutcome::Usage) throw InputError(r.message);
    cli::CheckData shown = *data;
    shown.materialPath = shown.setupPath = path;
    return py::make_tuple(answerOf(shown, r),
                          oneLine(ProjectReadWarningText(read.warning, read.warningNorwegian, path, false)));
}

// stavrex-check --save path --json with the options of the keywords: the checked column
// written as a project file; the answer, and the note on texts that Windows-1252 cannot hold.
py::tuple writeProject(const std::string& path, const py::dict& inputs) {
    const cli::CommandLine cl = parseKeywords(inputs);
    const std::shared_ptr<const FolderData> data = dataWithWarnings(cl);
    const cli::ScopedCodeSetCatalogue sets(data->codeSets);
    const cli::CheckResult r = cli::checkColumn(*data, cl);
    if (r.outcome == cli::CheckOutcome::Usage) throw InputError(r.message);
    std::vector<std::string> replaced;
    const std::string bytes = EncodeProjectFile(ProjectFromState(r.state), &replaced);
    std::string error;
    if (!SavePathBytes(path, bytes, &error)) throw DataError(path + ": " + error);
    std::string note;
    if (!replaced.empty()) {
        std::string fields;
        for (const std::string& f : replaced) fields += (fields.empty() ? "" : ", ") + f;
        note = path + ": characters that Windows-1252 cannot hold were written as '?' in " + fields;
    }
    return py::make_tuple(answerOf(*data, r), note);
}

void warnData(const std::string& folder, int stacklevel) {
    pymod::warnDataOnce(folder, dataOf(folder)->warnings, stacklevel);
}

// An object array of the texts of codes (-1: None).
py::object textArray(const py::array_t<std::int64_t>& codes, const pymod::TextTables& texts, const py::object& empty) {
    py::object array = empty(codes.size(), py::arg("dtype") = "object");
    auto* cells = static_cast<PyObject**>(py::array(array).mutable_data());
    std::map<std::int64_t, py::str> made;
    const std::int64_t* c = codes.data();
    for (py::ssize_t i = 0; i < codes.size(); ++i) {
        if (c[i] < 0) continue;  // None, as empty made it
        auto it = made.find(c[i]);
        if (it == made.end()) it = made.emplace(c[i], py::str(texts.textOf(c[i]))).first;
        PyObject* s = it->second.ptr();
        Py_INCREF(s);
        Py_XDECREF(cells[i]);
        cells[i] = s;
    }
    return array;
}

// inputs: (option name, float64 array) or (option name, int64 codes, texts), each of the
// rows' length (a stride of 0 for a value broadcast). keys: the result keys wanted.
// rowCases: None, or (int64 codes of the rows' length, the lists of --load-case texts
// they index; -1: no load cases in that row).
py::dict checkMany(const std::vector<std::string>& args, const py::list& inputs, std::size_t rows,
                   const std::vector<std::string>& keys, bool withFire, int jobs, const py::object& rowCases) {
    const cli::CommandLine base = parse(args);
    const std::shared_ptr<const FolderData> data = dataOf(base.dataFolder);
    pymod::LoadCaseColumn loadCases;
    py::array caseCodes;
    if (!rowCases.is_none()) {
        const py::tuple t = rowCases.cast<py::tuple>();
        caseCodes = t[0].cast<py::array>();
        if (caseCodes.ndim() != 1 || caseCodes.shape(0) != static_cast<py::ssize_t>(rows) ||
            !caseCodes.dtype().is(py::dtype::of<std::int64_t>()))
            throw std::invalid_argument("load_cases: int64 codes of the rows' length");
        loadCases.codes = static_cast<const std::int64_t*>(caseCodes.data());
        loadCases.stride = caseCodes.strides(0) / static_cast<py::ssize_t>(sizeof(std::int64_t));
        loadCases.lists = t[1].cast<std::vector<std::vector<std::string>>>();
        for (std::size_t i = 0; i < rows; ++i) {
            const std::int64_t k = loadCases.codes[static_cast<std::ptrdiff_t>(i) * loadCases.stride];
            if (k < -1 || k >= static_cast<std::int64_t>(loadCases.lists.size()))
                throw std::invalid_argument("load_cases: a code outside its lists");
        }
    }
    std::vector<pymod::InputColumn> columns;
    std::vector<py::array> held;  // the arrays stay alive while the rows are checked
    for (const py::handle item : inputs) {
        const py::tuple t = item.cast<py::tuple>();
        pymod::InputColumn c;
        const std::string name = t[0].cast<std::string>();
        c.option = cli::findOption(name);
        if (!c.option) throw InputError(name + ": unknown option");
        const py::array a = t[1].cast<py::array>();
        if (a.ndim() != 1 || a.shape(0) != static_cast<py::ssize_t>(rows))
            throw std::invalid_argument(name + ": an array of one dimension and the rows' length is needed");
        if (t.size() == 3) {
            if (!a.dtype().is(py::dtype::of<std::int64_t>())) throw std::invalid_argument(name + ": int64 codes");
            c.codes = static_cast<const std::int64_t*>(a.data());
            c.stride = a.strides(0) / static_cast<py::ssize_t>(sizeof(std::int64_t));
            c.texts = t[2].cast<std::vector<std::string>>();
            const std::int64_t* codes = c.codes;
            for (std::size_t i = 0; i < rows; ++i) {
                const std::int64_t k = codes[static_cast<std::ptrdiff_t>(i) * c.stride];
                if (k < -1 || k >= static_cast<std::int64_t>(c.texts.size()))
                    throw std::invalid_argument(name + ": a code outside its texts");
                if (c.stride == 0) break;
            }
        } else {
            if (!a.dtype().is(py::dtype::of<double>())) throw std::invalid_argument(name + ": float64 values");
            c.numbers = static_cast<const double*>(a.data());
            c.stride = a.strides(0) / static_cast<py::ssize_t>(sizeof(double));
        }
        held.push_back(a);
        columns.push_back(std::move(c));
    }
    const std::vector<pymod::ResultKey> all = pymod::resultKeys();
    pymod::OutputColumns out;
    out.numbers.assign(all.size(), nullptr);
    out.texts.assign(all.size(), nullptr);
    std::map<std::string, py::array_t<float>> numbers;
    std::map<std::string, py::array_t<std::int64_t>> texts;
    const auto n = static_cast<py::ssize_t>(rows);
    for (std::size_t k = 0; k < all.size(); ++k) {
        const pymod::ResultKey& key = all[k];
        if (key.fire && !withFire) continue;
        if (std::find(keys.begin(), keys.end(), key.name) == keys.end()) continue;
        if (key.kind == pymod::ResultKind::Text) {
            auto a = py::array_t<std::int64_t>(n);
            out.texts[k] = a.mutable_data();
            texts.emplace(key.name, a);
        } else {
            auto a = py::array_t<float>(n);
            out.numbers[k] = a.mutable_data();
            numbers.emplace(key.name, a);
        }
    }
    auto status = py::array_t<std::int64_t>(n);
    auto reason = py::array_t<std::int64_t>(n);
    out.status = status.mutable_data();
    out.reason = reason.mutable_data();
    auto verdict = py::array_t<std::int64_t>(n);
    out.verdict = verdict.mutable_data();
    pymod::TextTables tables;
    {
        const py::gil_scoped_release release;
        pymod::ManySettings settings;
        settings.rows = rows;
        settings.jobs = jobs;
        settings.codeSets = &data->codeSets;
        if (!rowCases.is_none()) settings.loadCases = &loadCases;
        pymod::checkRows(*data, base, columns, out, settings, tables);
    }
    const py::object empty = py::module_::import("numpy").attr("empty");
    py::dict answer;
    answer["status"] = textArray(status, tables, empty);
    answer["reason"] = textArray(reason, tables, empty);
    answer["verdict"] = textArray(verdict, tables, empty);
    for (const pymod::ResultKey& key : all) {
        if (const auto it = numbers.find(key.name); it != numbers.end()) answer[key.name.c_str()] = it->second;
        if (const auto it = texts.find(key.name); it != texts.end())
            answer[key.name.c_str()] = textArray(it->second, tables, empty);
    }
    return answer;
}

// The material table of a data folder as the checks read it, one dict per material.
py::list materialList(const std::string& folder) {
    const std::shared_ptr<const cli::CheckData> data = dataOf(folder);
    py::list out;
    const MaterialTable& table = data->materials.table();
    for (int16_t i = 0; i <= data->matLast && i < kMaterialSlots; ++i) {
        const MaterialRecord& m = table[static_cast<std::size_t>(i)];
        py::dict d;
        d["Id"] = m.Id;
        d["Type"] = m.Type;
        d["fmk"] = jsonDouble(m.fmk);
        d["fc0k"] = jsonDouble(m.fc0k);
        d["fc90k"] = jsonDouble(m.fc90k);
        d["fvk"] = jsonDouble(m.fvk);
        d["E0_mean"] = jsonDouble(m.E0_mean);
        d["E0_05"] = jsonDouble(m.E0_05);
        d["dens"] = jsonDouble(m.dens);
        d["s_fac"] = jsonDouble(m.s_fac);
        out.append(d);
    }
    return out;
}

py::list resultKeyList() {
    py::list out;
    for (const pymod::ResultKey& k : pymod::resultKeys()) {
        const char* kind = k.kind == pymod::ResultKind::Number    ? "number"
                           : k.kind == pymod::ResultKind::Text    ? "text"
                           : k.kind == pymod::ResultKind::Boolean ? "boolean"
                                                                  : "integer";
        out.append(py::make_tuple(k.name, kind, k.fire));
    }
    return out;
}

// (option, argument, help, kind, phase, choices, rule) of every option of the checker.
py::list optionList() {
    py::list out;
    for (const cli::OptionSpec& o : cli::optionTable()) {
        const char* kind = o.kind == cli::ValueKind::Flag      ? "flag"
                           : o.kind == cli::ValueKind::Number  ? "number"
                           : o.kind == cli::ValueKind::Integer ? "integer"
                           : o.kind == cli::ValueKind::Choice  ? "choice"
                                                               : "text";
        const char* phase = o.phase == cli::Phase::Setup     ? "setup"
                            : o.phase == cli::Phase::Project ? "project"
                                                             : "action";
        out.append(py::make_tuple(std::string(o.name), std::string(o.argument), std::string(o.help), kind, phase,
                                  std::string(o.choices), std::string(o.rule)));
    }
    return out;
}

// The Python types of the two errors, made when the module is.
PyObject* inputErrorType = nullptr;
PyObject* dataErrorType = nullptr;

// stavrex.check(**inputs) called straight from the interpreter (its keywords as the
// interpreter passes them, no dict made), without pybind11's dispatch of overloads and
// conversions: its errors raised as the translator below
// raises them.
PyObject* checkCall(PyObject*, PyObject* const* args, Py_ssize_t count, PyObject* names) {
    try {
        if (PyVectorcall_NARGS(static_cast<std::size_t>(count)) != 0)
            throw py::type_error("check() takes keywords only (b=98, N=40, ...)");
        std::vector<std::string> options;
        pymod::appendKeywordArguments(args, names, options);
        return check(parse(options)).release().ptr();
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const InputError& e) {
        PyErr_SetString(inputErrorType, e.what());
    } catch (const DataError& e) {
        PyErr_SetString(dataErrorType, e.what());
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return nullptr;
}

PyMethodDef checkMethod = {"check", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(checkCall)),
                           METH_FASTCALL | METH_KEYWORDS, nullptr};

// stavrex.check with its docstring (made by the package from the table of options).
py::object checkFunction(const std::string& doc) {
    static std::string kept;  // the docstring lives as long as the function
    kept = "check(**inputs)\n--\n\n" + doc;
    checkMethod.ml_doc = kept.c_str();
    return py::reinterpret_steal<py::object>(PyCFunction_NewEx(&checkMethod, nullptr, PyUnicode_FromString("stavrex")));
}

}  // namespace

PYBIND11_MODULE(_stavrex, m) {
    m.doc() = "The compiled core of stavrex: the calculation of stavrex-check (no Qt).";
    m.attr("__version__") = kVersionNumber;
    static py::exception<InputError> inputError(m, "InputError", PyExc_ValueError);
    static py::exception<DataError> dataError(m, "DataError", PyExc_OSError);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const InputError& e) {
            inputError(e.what());
        } catch (const DataError& e) {
            dataError(e.what());
        }
    });
    inputErrorType = inputError.ptr();
    dataErrorType = dataError.ptr();
    m.def("check_function", &checkFunction, py::arg("doc"));
    m.def("check_many", &checkMany, py::arg("args"), py::arg("inputs"), py::arg("rows"), py::arg("keys"),
          py::arg("fire"), py::arg("jobs"), py::arg("row_cases"));
    m.def("size", &size, py::arg("inputs"), py::arg("materials"), py::arg("count"));
    m.def("sections", &sectionList, py::arg("folder"));
    m.def("read_project", &readProject, py::arg("path"), py::arg("inputs"));
    m.def("write_project", &writeProject, py::arg("path"), py::arg("inputs"));
    m.def("warn_data", &warnData, py::arg("folder"), py::arg("stacklevel"));
    m.def("result_keys", &resultKeyList);
    m.def("materials", &materialList, py::arg("folder"));
    m.def("options", &optionList);
    m.def("shipped_data_folder", &pymod::shippedDataFolder);
}
