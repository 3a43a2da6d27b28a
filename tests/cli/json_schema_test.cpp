// The validator that holds the checker's JSON against its documented schema: it must
// find each kind of fault, or the schema test proves nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

#include "../support/json_schema.h"
#include "calc/checks.h"
#include "calc/inputs.h"

namespace {

QJsonObject parsed(const char* json) { return QJsonDocument::fromJson(json).object(); }

TEST(JsonSchema, FindsEachKindOfFault) {
    const QJsonObject schema = parsed(R"({
        "oneOf": [{"$ref": "#/$defs/thing"}, {"type": "array", "items": {"$ref": "#/$defs/thing"}}],
        "$defs": {"thing": {"type": "object", "required": ["schema", "n"], "additionalProperties": false,
            "properties": {"schema": {"const": "x/1"}, "n": {"type": ["integer", "null"]},
                           "s": {"enum": ["ok", "refused"]}, "v": {"type": "number"}}}}})");
    struct Case {
        const char* json;
        const char* fault;  // a piece of the error; empty when the document fits
    };
    const Case cases[] = {
        {R"({"schema": "x/1", "n": 3, "s": "ok", "v": 1.5})", ""},
        {R"([{"schema": "x/1", "n": null}, {"schema": "x/1", "n": 1}])", ""},
        {R"({"schema": "x/2", "n": 3})", "is not \"x/1\""},
        {R"({"schema": "x/1"})", "the key n is missing"},
        {R"({"schema": "x/1", "n": 3, "extra": 1})", "/extra: the schema does not describe this key"},
        {R"({"schema": "x/1", "n": 2.5})", "/n: 2.5 is not of type"},
        {R"({"schema": "x/1", "n": 1, "s": "maybe"})", "/s: \"maybe\" is none of the values"},
        {R"({"schema": "x/1", "n": 1, "v": "1"})", "/v: \"1\" is not of type"},
        {R"([{"schema": "x/1", "n": 1}, {"n": 1}])", "/1: the key schema is missing"},
        {R"("text")", "fits 0 of the 2 choices"},
    };
    for (const Case& c : cases) {
        const QJsonDocument doc = QJsonDocument::fromJson(c.json);
        const QJsonValue value = doc.isArray()    ? QJsonValue(doc.array())
                                 : doc.isObject() ? QJsonValue(doc.object())
                                                  : QJsonValue("text");
        const QString errors = stavrex::test::schemaErrors(value, schema, schema).join("\n");
        if (*c.fault == '\0')
            EXPECT_TRUE(errors.isEmpty()) << c.json << ": " << errors.toStdString();
        else
            EXPECT_TRUE(errors.contains(c.fault)) << c.json << ": " << errors.toStdString();
    }
}

// A keyword the validator does not know would be ignored, and the schema would then
// promise what nobody checks.
TEST(JsonSchema, RefusesKeywordsItDoesNotKnow) {
    const QJsonObject schema = parsed(R"({"type": "number", "maximum": 3})");
    EXPECT_TRUE(stavrex::test::schemaErrors(QJsonValue(5), schema, schema).join("").contains("maximum"));
}

// The documented schema itself: a JSON Schema the validator can read in full.
TEST(JsonSchema, TheCheckersSchemaIsReadable) {
    const QJsonObject& schema = stavrex::test::checkerSchema();
    ASSERT_FALSE(schema.isEmpty());
    EXPECT_EQ(schema["$schema"].toString(), "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(schema["$defs"]["check"]["properties"]["schema"]["const"].toString(), "stavrex-check/1");
}

}  // namespace

// The schema says what a value may be, as the program's own tables do: the equations are
// the rows of the table of checks, and each numeric input's bounds are those its project
// file rule takes (just inside accepted, just outside refused).
TEST(JsonSchema, BoundsAndNamesAreThoseOfTheTables) {
    const QJsonObject check = stavrex::test::checkerSchema()["$defs"].toObject()["check"].toObject();
    const QJsonObject props = check["properties"].toObject();
    QJsonArray names;
    for (const stavrex::CheckRow& row : stavrex::checkTable()) names.append(QString::fromLatin1(row.name));
    const QJsonArray schemaNames = props["checks"]
                                       .toObject()["items"]
                                       .toObject()["properties"]
                                       .toObject()["equation"]
                                       .toObject()["enum"]
                                       .toArray();
    EXPECT_EQ(schemaNames, names);

    const QJsonObject inputs = props["inputs"].toObject()["properties"].toObject();
    for (int i = 0; i < static_cast<int>(stavrex::InputId::count); ++i) {
        const stavrex::InputDef& def = stavrex::inputTable()[i];
        const QString name = QString::fromLatin1(def.name.data(), static_cast<int>(def.name.size()));
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(inputs.contains(name));
        const QJsonObject p = inputs[name].toObject();
        if (!def.fileAccept) continue;
        auto accepts = [&](double v) { return def.fileAccept(static_cast<float>(v)); };
        if (p.contains("minimum")) {
            EXPECT_TRUE(accepts(p["minimum"].toDouble()));
            EXPECT_FALSE(accepts(std::nextafter(static_cast<float>(p["minimum"].toDouble()), -1e30f)));
        } else if (p.contains("exclusiveMinimum")) {
            EXPECT_FALSE(accepts(p["exclusiveMinimum"].toDouble()));
            EXPECT_TRUE(accepts(std::nextafter(static_cast<float>(p["exclusiveMinimum"].toDouble()), 1e30f)));
        } else {
            EXPECT_TRUE(accepts(-1e30)) << "the file takes every value, the schema has no lower bound";
        }
        if (p.contains("maximum")) {
            EXPECT_TRUE(accepts(p["maximum"].toDouble()));
            EXPECT_FALSE(accepts(std::nextafter(static_cast<float>(p["maximum"].toDouble()), 1e30f)));
        } else {
            EXPECT_TRUE(accepts(1e30)) << "the file takes every value, the schema has no upper bound";
        }
    }
}
