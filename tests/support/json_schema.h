#pragma once
// The JSON that stavrex-check prints, held against the schema the documentation gives
// (docs/stavrex-check.schema.json). The validator knows the part of JSON Schema
// (draft 2020-12) that the file uses and refuses any other keyword, so that a schema
// it cannot judge does not pass by being ignored.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace stavrex::test {

// What in value does not fit schema, one line each with the place ("/inputs/b: ...");
// empty when it fits. root is the document that "$ref": "#/$defs/..." points into.
QStringList schemaErrors(const QJsonValue& value, const QJsonObject& schema, const QJsonObject& root);

// The schema file of the checker's JSON output, read from the source tree.
const QJsonObject& checkerSchema();

// out parsed as JSON; the calling test fails when it does not parse or does not fit the
// checker's schema. Every test that reads the checker's JSON reads it through this.
QJsonDocument checkerJson(const QByteArray& out);

}  // namespace stavrex::test
