// The validator that holds the checker's JSON against its documented schema: it must
// find each kind of fault, or the schema test proves nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "../support/json_schema.h"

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
