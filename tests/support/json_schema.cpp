#include "json_schema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <cstdlib>

namespace stavrex::test {
namespace {

QString typeOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "boolean";
    case QJsonValue::Double: return "number";
    case QJsonValue::String: return "string";
    case QJsonValue::Array: return "array";
    case QJsonValue::Object: return "object";
    default: return "undefined";
    }
}

bool hasType(const QJsonValue& v, const QString& type) {
    if (type == "integer") return v.isDouble() && std::floor(v.toDouble()) == v.toDouble();
    return typeOf(v) == type;
}

QString shown(const QJsonValue& v) {
    if (v.isString()) return '"' + v.toString() + '"';
    if (v.isDouble()) return QString::number(v.toDouble());
    return typeOf(v);
}

void check(const QJsonValue& v, const QJsonObject& schema, const QJsonObject& root, const QString& at,
           QStringList& errors) {
    static const QSet<QString> known = {"$schema",
                                        "$id",
                                        "$defs",
                                        "$ref",
                                        "title",
                                        "description",
                                        "type",
                                        "const",
                                        "enum",
                                        "properties",
                                        "required",
                                        "additionalProperties",
                                        "items",
                                        "oneOf",
                                        "minimum",
                                        "maximum",
                                        "exclusiveMinimum",
                                        "exclusiveMaximum"};
    const QString place = at.isEmpty() ? QStringLiteral("/") : at;
    for (auto it = schema.begin(); it != schema.end(); ++it)
        if (!known.contains(it.key())) errors << place + ": the validator does not know the keyword " + it.key();

    if (schema.contains("$ref")) {
        const QString ref = schema["$ref"].toString();
        const QString prefix = "#/$defs/";
        const QJsonValue target = root["$defs"].toObject()[ref.mid(prefix.size())];
        if (!ref.startsWith(prefix) || !target.isObject()) {
            errors << place + ": cannot resolve $ref " + ref;
            return;
        }
        check(v, target.toObject(), root, at, errors);
    }
    if (schema.contains("type")) {
        const QJsonValue t = schema["type"];
        const QJsonArray types = t.isArray() ? t.toArray() : QJsonArray{t};
        bool any = false;
        for (const QJsonValue& one : types) any = any || hasType(v, one.toString());
        if (!any) {
            errors << place + ": " + shown(v) + " is not of type " +
                          QString::fromUtf8(QJsonDocument(types).toJson(QJsonDocument::Compact));
            return;
        }
    }
    if (schema.contains("const") && v != schema["const"])
        errors << place + ": " + shown(v) + " is not " + shown(schema["const"]);
    // The bounds of a number (a value of another type is left to "type").
    if (v.isDouble()) {
        const double x = v.toDouble();
        if (schema.contains("minimum") && !(x >= schema["minimum"].toDouble()))
            errors << place + ": " + shown(v) + " is below the minimum " + shown(schema["minimum"]);
        if (schema.contains("maximum") && !(x <= schema["maximum"].toDouble()))
            errors << place + ": " + shown(v) + " is above the maximum " + shown(schema["maximum"]);
        if (schema.contains("exclusiveMinimum") && !(x > schema["exclusiveMinimum"].toDouble()))
            errors << place + ": " + shown(v) + " is not above " + shown(schema["exclusiveMinimum"]);
        if (schema.contains("exclusiveMaximum") && !(x < schema["exclusiveMaximum"].toDouble()))
            errors << place + ": " + shown(v) + " is not below " + shown(schema["exclusiveMaximum"]);
    }
    if (schema.contains("enum") && !schema["enum"].toArray().contains(v))
        errors << place + ": " + shown(v) + " is none of the values the schema names";
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        const QJsonObject properties = schema["properties"].toObject();
        for (const QJsonValue& r : schema["required"].toArray())
            if (!o.contains(r.toString())) errors << place + ": the key " + r.toString() + " is missing";
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString child = at + "/" + it.key();
            if (properties.contains(it.key()))
                check(it.value(), properties[it.key()].toObject(), root, child, errors);
            else if (schema["additionalProperties"] == QJsonValue(false))
                errors << child + ": the schema does not describe this key";
        }
    }
    if (v.isArray() && schema["items"].isObject()) {
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i)
            check(a[i], schema["items"].toObject(), root, at + "/" + QString::number(i), errors);
    }
    if (schema.contains("oneOf")) {
        int fitting = 0;
        QStringList why;
        const QJsonArray choices = schema["oneOf"].toArray();
        for (int i = 0; i < choices.size(); ++i) {
            QStringList e;
            check(v, choices[i].toObject(), root, at, e);
            if (e.isEmpty())
                ++fitting;
            else
                why << QString("choice %1: ").arg(i) + e.join("; ");
        }
        if (fitting != 1)
            errors << place + QString(": fits %1 of the %2 choices of oneOf").arg(fitting).arg(choices.size()) +
                          (why.isEmpty() ? QString() : " (" + why.join(" | ") + ")");
    }
}

}  // namespace

QStringList schemaErrors(const QJsonValue& value, const QJsonObject& schema, const QJsonObject& root) {
    QStringList errors;
    check(value, schema, root, QString(), errors);
    return errors;
}

const QJsonObject& checkerSchema() {
    static const QJsonObject schema = [] {
        QFile f(QString::fromLocal8Bit(std::getenv("STAVREX_SOURCE_DIR")) + "/docs/stavrex-check.schema.json");
        if (!f.open(QIODevice::ReadOnly)) return QJsonObject();
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return schema;
}

QJsonDocument checkerJson(const QByteArray& out) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(out, &parse);
    if (parse.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "not JSON (" << parse.errorString().toStdString() << "): " << out.constData();
        return doc;
    }
    if (checkerSchema().isEmpty()) {
        ADD_FAILURE() << "docs/stavrex-check.schema.json could not be read";
        return doc;
    }
    const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    const QStringList errors = schemaErrors(value, checkerSchema(), checkerSchema());
    if (!errors.isEmpty()) ADD_FAILURE() << "does not fit the schema:\n" << errors.join("\n").toStdString();
    return doc;
}

}  // namespace stavrex::test
