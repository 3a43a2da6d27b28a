#pragma once
// The answer of a column check as one tree of named values, walked once for every form it
// takes: the JSON text of stavrex-check --json (JsonEmitter) and the Python module's dict
// (python/dict_emitter.h). A key added to the walk reaches both.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/check_output.h"

namespace stavrex::cli {

// How the JSON text lays out an object or an array (the dict ignores it): Lines, one
// member or item a line; Inline, all on one line ({"a": 1, "b": 2}); Joined, an array of
// objects written one after another ("}, {"), the first on the line after the key.
enum class Layout { Lines, Inline, Joined };

class ValueEmitter : public ResultFields {
public:
    // key: the member's name within an object; ignored for the items of an array and
    // for the outermost value.
    virtual void beginObject(std::string_view key, Layout layout = Layout::Lines) = 0;
    virtual void endObject() = 0;
    virtual void beginArray(std::string_view key, Layout layout = Layout::Lines) = 0;
    virtual void endArray() = 0;
    virtual void number(std::string_view key, float v) = 0;  // null when not finite
    virtual void integer(std::string_view key, long long v) = 0;
    virtual void text(std::string_view key, std::string_view v) = 0;
    virtual void boolean(std::string_view key, bool v) = 0;
    virtual void null(std::string_view key) = 0;
    // A value given as JSON text (the keys that --size adds).
    virtual void json(std::string_view key, const std::string& value) = 0;

    void numberIf(std::string_view key, float v, bool computed) final {
        if (computed)
            number(key, v);
        else
            null(key);
    }
    void textIf(std::string_view key, std::string_view v, bool computed) final {
        if (computed)
            text(key, v);
        else
            null(key);
    }
    void booleanIf(std::string_view key, bool v, bool computed) final {
        if (computed)
            boolean(key, v);
        else
            null(key);
    }
    void integerIf(std::string_view key, int v, bool computed) final {
        if (computed)
            integer(key, v);
        else
            null(key);
    }
};

// The JSON text of the values emitted, appended to out: two blanks of indent a level,
// numbers as jsonNumber writes them.
class JsonEmitter final : public ValueEmitter {
public:
    explicit JsonEmitter(std::string& out) : out_(out) {}
    void beginObject(std::string_view key, Layout layout = Layout::Lines) override;
    void endObject() override;
    void beginArray(std::string_view key, Layout layout = Layout::Lines) override;
    void endArray() override;
    void number(std::string_view key, float v) override;
    void integer(std::string_view key, long long v) override;
    void text(std::string_view key, std::string_view v) override;
    void boolean(std::string_view key, bool v) override;
    void null(std::string_view key) override;
    void json(std::string_view key, const std::string& value) override;

private:
    struct Frame {
        bool array;
        Layout layout;
        int indent;  // of the closing bracket
        int count = 0;
    };
    // What comes before a value: the separator, the indent and, in an object, the key;
    // returns the indent of an object or array that the value opens.
    int prefix(std::string_view key);
    std::string& out_;
    std::vector<Frame> open_;
};

// The object of stavrex-check --json of a checked column; extra: keys added after "fire"
// (and the load cases), each with its value as JSON text.
void emitCheck(ValueEmitter& e, const CheckData& data, const DesignState& s, const RecalcStatus& status,
               const ColumnVerdict& verdict, const std::vector<CheckLine>& checks,
               const std::vector<std::pair<std::string, std::string>>& extra = {});

}  // namespace stavrex::cli
