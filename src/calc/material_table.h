#pragma once
// The material table of a design state: 101 records, read from the material file or
// from an opened project. Copies of a state (the undo history, the batch's row reset,
// a sizing or load-case pass, a project file in memory) share one table; the first
// write through a copy gives that copy a table of its own first, so each state's table
// stays its own as far as any writer can tell.
//
// Reading (the const operator[], at, begin/end) never allocates. Writing through the
// non-const operator[] or begin/end copies the table once when it is shared. A reference
// into the table stays valid until the handle is written to or assigned. Like any
// standard type, one handle may be read by several threads at once but must not be
// written while another thread reads it; the count of sharers is atomic, so separate
// handles of one table may be copied and dropped on separate threads.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace stavrex {

constexpr int kMaterialSlots = 101;  // indices 0..100

struct MaterialRecord {
    std::string Id;        // strength class, e.g. "C24"
    std::string Type;      // "T" solid timber, "L" glulam, "Ke" Kerto, "K" K-bjelke
    std::string Standard;  // "S" / "NS"; not filled by the material file reader
    float fmk = 0;         // MPa
    float fc0k = 0;        // MPa
    float fc90k = 0;       // MPa
    float fvk = 0;         // MPa
    float E0_mean = 0;     // MPa
    float E0_05 = 0;       // MPa
    float G = 0;           // MPa; not filled by the material file reader (stored as 0, as always)
    float dens = 0;        // kg/m3
    float s_fac = 0;       // -
    // Values of the material file's later columns, carried by the project file's extension
    // block; 0 where the file gives none.
    float G_mean = 0;  // MPa, mean shear modulus (column 9)
    float ft0k = 0;    // MPa, tension parallel to the grain (column 12)
    float G0_05 = 0;   // MPa, 5 % fractile of the shear modulus where declared (column 13)
};

using MaterialTable = std::array<MaterialRecord, kMaterialSlots>;

// A shared, copy-on-write material table. It always holds a table: a new handle holds
// the one empty table of the program (101 empty records), which no handle ever writes.
class SharedMaterialTable {
public:
    using value_type = MaterialRecord;
    using size_type = std::size_t;
    using iterator = MaterialTable::iterator;
    using const_iterator = MaterialTable::const_iterator;

    SharedMaterialTable() : table_(empty()) {}
    SharedMaterialTable(const MaterialTable& t) : table_(std::make_shared<MaterialTable>(t)) {}  // NOLINT: implicit
    SharedMaterialTable(MaterialTable&& t) : table_(std::make_shared<MaterialTable>(std::move(t))) {}  // NOLINT

    // Copying shares the table; moving is a copy too, so that a handle moved from still
    // holds a table.
    SharedMaterialTable(const SharedMaterialTable&) = default;
    SharedMaterialTable& operator=(const SharedMaterialTable&) = default;

    SharedMaterialTable& operator=(const MaterialTable& t) {
        table_ = std::make_shared<MaterialTable>(t);
        return *this;
    }
    SharedMaterialTable& operator=(MaterialTable&& t) {
        table_ = std::make_shared<MaterialTable>(std::move(t));
        return *this;
    }

    // ---- reading: never copies, never allocates
    const MaterialRecord& operator[](std::size_t i) const { return (*table_)[i]; }
    const MaterialRecord& at(std::size_t i) const { return table_->at(i); }
    const MaterialTable& table() const { return *table_; }
    operator const MaterialTable&() const { return *table_; }  // NOLINT: implicit
    static constexpr std::size_t size() { return kMaterialSlots; }
    const_iterator begin() const { return table_->cbegin(); }
    const_iterator end() const { return table_->cend(); }
    const_iterator cbegin() const { return table_->cbegin(); }
    const_iterator cend() const { return table_->cend(); }

    // ---- writing: the table is made this handle's own first
    MaterialRecord& operator[](std::size_t i) { return own()[i]; }
    iterator begin() { return own().begin(); }
    iterator end() { return own().end(); }

    // Whether two handles share one table (for tests of the sharing itself).
    bool sharesWith(const SharedMaterialTable& o) const { return table_ == o.table_; }

private:
    // The table shared by every new handle, made on first use and never written (it is
    // always shared: this function keeps one reference to it).
    static const std::shared_ptr<MaterialTable>& empty() {
        static const std::shared_ptr<MaterialTable> e = std::make_shared<MaterialTable>();
        return e;
    }
    MaterialTable& own() {
        if (table_.use_count() != 1)
            table_ = std::make_shared<MaterialTable>(*table_);
        else  // the last sharer, maybe on another thread, is done with it
            std::atomic_thread_fence(std::memory_order_acquire);
        return *table_;
    }

    std::shared_ptr<MaterialTable> table_;
};

}  // namespace stavrex
