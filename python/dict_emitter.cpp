#include "python/dict_emitter.h"

#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "calc/code_set.h"

namespace py = pybind11;

namespace stavrex::pymod {
namespace {

// The segments of this module's image that are never written (its literals and the texts
// of its tables), whose texts never change.
struct Image {
    int count = 0;
    std::uintptr_t first[8] = {}, last[8] = {};
};

int findImage(dl_phdr_info* info, std::size_t, void* data) {
    auto* image = static_cast<Image*>(data);
    const auto self = reinterpret_cast<std::uintptr_t>(&findImage);
    bool mine = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        const std::uintptr_t from = info->dlpi_addr + p.p_vaddr;
        mine |= p.p_type == PT_LOAD && self >= from && self < from + p.p_memsz;
    }
    if (!mine) return 0;
    for (int i = 0; i < info->dlpi_phnum && image->count < 8; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || (p.p_flags & PF_W)) continue;
        image->first[image->count] = info->dlpi_addr + p.p_vaddr;
        image->last[image->count++] = info->dlpi_addr + p.p_vaddr + p.p_memsz;
    }
    return 1;
}

bool inImage(const char* p) {
    static const Image image = [] {
        Image i;
        dl_iterate_phdr(findImage, &i);
        return i;
    }();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (int i = 0; i < image.count; ++i)
        if (at >= image.first[i] && at < image.last[i]) return true;
    return false;
}

// Whether a key's text never changes: it lies in the module's image, or it is a key of
// the code set files (a table made once, kept to the end of the process).
bool fixedText(const char* p) {
    if (inImage(p)) return true;
    static const std::vector<const char*> codeSetTexts = [] {
        std::vector<const char*> texts;
        for (const CodeSetKey& k : codeSetKeys()) texts.push_back(k.key.data());
        std::sort(texts.begin(), texts.end(), std::less<const char*>());
        return texts;
    }();
    return std::binary_search(codeSetTexts.begin(), codeSetTexts.end(), p, std::less<const char*>());
}

// The keys as interned strings, made once: the keys of the walk are the texts of its
// tables and literals, so one seen before is found by where its text lies (and its text
// compared, as a place may come to hold another text). Open addressing; when half full
// (keys of passing texts), the table starts again.
class KeyCache {
public:
    // The walk asks for its keys in the same order call after call: the entry that the
    // n-th key found the last time is tried first.
    void restart() { next_ = 0; }
    PyObject* find(std::string_view key) {
        if (next_ < sequence_.size()) {
            const std::size_t i = sequence_[next_];
            if (holds(i, key)) {
                ++next_;
                return entries_[i].object;
            }
        }
        const std::size_t i = look(key);
        if (next_ < sequence_.size())
            sequence_[next_] = i;
        else if (sequence_.size() < kSize)
            sequence_.push_back(i);
        ++next_;
        return entries_[i].object;
    }

private:
    static constexpr int kBits = 10;
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    struct Entry {
        const char* data = nullptr;
        std::size_t size = 0;
        PyObject* object = nullptr;  // a reference held while the entry is
        bool fixed = false;          // the text lies in the module's image: it never changes
    };
    bool holds(std::size_t i, std::string_view key) const {
        const Entry& e = entries_[i];
        return e.object && e.data == key.data() && e.size == key.size() && (e.fixed || texts_[i] == key);
    }
    // The entry of key, made where there is none.
    std::size_t look(std::string_view key) {
        const auto at = reinterpret_cast<std::uintptr_t>(key.data());
        std::size_t i = static_cast<std::size_t>((at * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
        for (;; i = (i + 1) & (kSize - 1)) {
            const Entry& e = entries_[i];
            if (!e.object) break;
            if (e.data == key.data() && e.size == key.size()) {
                if (!holds(i, key)) make(i, key);  // the place holds another text now
                return i;
            }
        }
        if (2 * ++used_ > kSize) {
            clear();
            return look(key);
        }
        make(i, key);
        return i;
    }
    void make(std::size_t i, std::string_view key) {
        PyObject* made = PyUnicode_DecodeUTF8(key.data(), static_cast<Py_ssize_t>(key.size()), "replace");
        if (!made) throw py::error_already_set();
        PyUnicode_InternInPlace(&made);
        Entry& e = entries_[i];
        Py_XSETREF(e.object, made);
        e.data = key.data();
        e.size = key.size();
        e.fixed = fixedText(key.data());
        texts_[i].assign(key.data(), key.size());
    }
    void clear() {
        for (std::size_t i = 0; i < kSize; ++i) {
            Py_CLEAR(entries_[i].object);
            entries_[i].data = nullptr;
        }
        used_ = 0;
    }
    std::unique_ptr<Entry[]> entries_{new Entry[kSize]};
    std::unique_ptr<std::string[]> texts_{new std::string[kSize]};  // what each entry's text was
    std::size_t used_ = 0;
    std::vector<std::size_t> sequence_;  // the entry of each key of the last walk, in its order
    std::size_t next_ = 0;
};

// Short texts (the words of the answer: "ok", "C24", "Firk") and numbers, each Python
// object made once and handed out again, as str and float never change: one entry of
// the text's bytes or of the Single's bits, the last one made in its place.
class ValueCache {
public:
    PyObject* text(std::string_view t) {
        if (t.size() > kShortText) return decode(t);
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : t) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        TextEntry& e = texts_[static_cast<std::size_t>(h >> (64 - kBits))];
        if (!e.object || e.size != t.size() || std::memcmp(e.bytes, t.data(), t.size()) != 0) {
            PyObject* made = decode(t);
            Py_XSETREF(e.object, made);
            e.size = t.size();
            std::memcpy(e.bytes, t.data(), t.size());
        }
        Py_INCREF(e.object);
        return e.object;
    }
    PyObject* number(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        NumberEntry& e = numbers_[static_cast<std::size_t>((bits * 0x9E3779B1u) >> (32 - kBits))];
        if (e.object && e.bits == bits) {
            Py_INCREF(e.object);
            return e.object;
        }
        // A place taken keeps its number: the numbers that come again call after call (the
        // factors, the values of the materials, 0 and 1) are the first ones seen. Those of
        // this column (a utilisation in "results" and "checks", a length as input and as
        // buckling length) are found among the last ones made, a small table that each
        // number made replaces its entry of.
        if (!e.object) {
            e.object = make(v);
            e.bits = bits;
            Py_INCREF(e.object);
            return e.object;
        }
        NumberEntry& r = recent_[static_cast<std::size_t>((bits * 0x9E3779B1u) >> (32 - kRecentBits))];
        if (!r.object || r.bits != bits) {
            PyObject* made = make(v);
            Py_XSETREF(r.object, made);
            r.bits = bits;
        }
        Py_INCREF(r.object);
        return r.object;
    }

private:
    static constexpr int kBits = 12;
    static constexpr std::size_t kShortText = 24;
    struct TextEntry {
        std::size_t size = 0;
        char bytes[kShortText];
        PyObject* object = nullptr;
    };
    struct NumberEntry {
        std::uint32_t bits = 0;
        PyObject* object = nullptr;
    };
    static PyObject* decode(std::string_view t) {
        PyObject* made = PyUnicode_DecodeUTF8(t.data(), static_cast<Py_ssize_t>(t.size()), "replace");
        if (!made) throw py::error_already_set();
        return made;
    }
    static PyObject* make(float v) {
        const cli::JsonNumberValue n = cli::jsonNumberValue(v);
        PyObject* made = n.null    ? (Py_INCREF(Py_None), Py_None)
                         : n.whole ? PyLong_FromLongLong(static_cast<long long>(n.value))
                                   : PyFloat_FromDouble(n.value);
        if (!made) throw py::error_already_set();
        return made;
    }
    std::unique_ptr<TextEntry[]> texts_{new TextEntry[std::size_t{1} << kBits]};
    std::unique_ptr<NumberEntry[]> numbers_{new NumberEntry[std::size_t{1} << kBits]};
    static constexpr int kRecentBits = 8;
    std::unique_ptr<NumberEntry[]> recent_{new NumberEntry[std::size_t{1} << kRecentBits]};
};

// Made by the first emitter, used with the interpreter held only; never destroyed, as
// the interpreter may be gone by then.
KeyCache* keyCache = nullptr;
ValueCache* valueCache = nullptr;

// A dict made for n keys at once, where the interpreter offers it.
PyObject* newDict(std::size_t n) {
#if PY_VERSION_HEX >= 0x03060000 && PY_VERSION_HEX < 0x030E0000
    return _PyDict_NewPresized(static_cast<Py_ssize_t>(n));
#else
    static_cast<void>(n);
    return PyDict_New();
#endif
}

// Sets a member whose key is an interned str (its hash known).
int setMember(PyObject* d, PyObject* key, PyObject* value) {
#if PY_VERSION_HEX < 0x030C0000
    return _PyDict_SetItem_KnownHash(d, key, value, reinterpret_cast<PyASCIIObject*>(key)->hash);
#else
    return PyDict_SetItem(d, key, value);
#endif
}

}  // namespace

// The number of members of each object of the last walk, in its order: each object is
// made for as many (the walk of the same column has the same objects).
std::vector<std::size_t>* objectSizes = nullptr;

DictEmitter::DictEmitter() {
    if (!keyCache) {
        keyCache = new KeyCache;
        valueCache = new ValueCache;
        objectSizes = new std::vector<std::size_t>;
    }
    keyCache->restart();
}

DictEmitter::~DictEmitter() {
    for (const Open& o : open_) Py_DECREF(o.container);
}

void DictEmitter::put(std::string_view key, PyObject* value) {
    if (!value) throw py::error_already_set();
    if (open_.empty()) {
        root_ = py::reinterpret_steal<py::object>(value);
        return;
    }
    const Open& o = open_.back();
    const int failed = o.array ? PyList_Append(o.container, value) : setMember(o.container, keyCache->find(key), value);
    Py_DECREF(value);
    if (failed) throw py::error_already_set();
}

void DictEmitter::open(std::string_view key, PyObject* made, bool array) {
    if (!made) throw py::error_already_set();
    Py_INCREF(made);
    put(key, made);
    open_.push_back(Open{made, array, array ? 0 : objects_++});
}

void DictEmitter::beginObject(std::string_view key, cli::Layout) {
    open(key, newDict(objects_ < objectSizes->size() ? (*objectSizes)[objects_] : 0), false);
}

void DictEmitter::endObject() {
    const Open o = open_.back();
    open_.pop_back();
    if (o.ordinal >= objectSizes->size()) objectSizes->resize(o.ordinal + 1);
    (*objectSizes)[o.ordinal] = static_cast<std::size_t>(PyDict_GET_SIZE(o.container));
    Py_DECREF(o.container);
}

void DictEmitter::beginArray(std::string_view key, cli::Layout) { open(key, PyList_New(0), true); }

void DictEmitter::endArray() {
    Py_DECREF(open_.back().container);
    open_.pop_back();
}

void DictEmitter::number(std::string_view key, float v) { put(key, valueCache->number(v)); }

void DictEmitter::integer(std::string_view key, long long v) { put(key, PyLong_FromLongLong(v)); }

void DictEmitter::text(std::string_view key, std::string_view v) { put(key, valueCache->text(v)); }

void DictEmitter::boolean(std::string_view key, bool v) { put(key, PyBool_FromLong(v ? 1 : 0)); }

void DictEmitter::null(std::string_view key) {
    Py_INCREF(Py_None);
    put(key, Py_None);
}

void DictEmitter::json(std::string_view key, const std::string& value) {
    static PyObject* loads = py::object(py::module_::import("json").attr("loads")).release().ptr();
    put(key, PyObject_CallOneArg(loads, py::str(value).ptr()));
}

}  // namespace stavrex::pymod
