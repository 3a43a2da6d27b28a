#pragma once
// The maker's notice line, web address and mail address of this build, read from
// the one resource file ":/branding/branding.ini" that a distributor may change.
// Neutral built-in values stand in when the file or a key is missing.
#include <QString>

namespace stavrex {

struct Branding {
    QString notice;     // one line: about window and report header
    QString noticeNor;  // the same in Norwegian (key "Notice[nb]"); the English one when not given
    QString noticeIn(bool norwegian) const { return norwegian && !noticeNor.isEmpty() ? noticeNor : notice; }
    QString webAddress;   // a full web address, scheme included
    QString mailAddress;  // the address alone, without "mailto:"
    QString mailLink() const { return QStringLiteral("mailto:") + mailAddress; }
};

// The built-in values.
Branding defaultBranding();
// Reads "Key = value" lines (Notice, Notice[nb], Web, Mail) from `path`; keys that are missing
// keep the built-in values. Section headers and lines starting with # or ; are ignored.
Branding readBranding(const QString& path);
// The resource file's values, read once.
const Branding& branding();

}  // namespace stavrex
