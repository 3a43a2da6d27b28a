#include "layout/captions.h"

#include "platform/branding.h"

namespace stavrex {

const std::vector<CaptionRow>& captionTable() {
    static const std::vector<CaptionRow> rows = [] {
        std::vector<CaptionRow> out;
        for (const TextRow& row : textTable()) {
            const std::string::size_type at = row.key.find(kCaptionSeparator);
            if (at == std::string::npos) continue;
            out.push_back({row.key.substr(0, at), row.key.substr(at + 1), row.english, row.norwegian});
        }
        return out;
    }();
    return rows;
}

QString captionFor(std::string_view window, std::string_view control, bool norwegian) {
    std::string key(window);
    key += kCaptionSeparator;
    key += control;
    return hasText(key) ? uiText(key, norwegian) : QString();
}

QString uiText(std::string_view key, bool norwegian) { return QString::fromStdString(textFor(key, norwegian)); }

std::string reportTitleText(bool norwegian) { return textFor("report.title", norwegian); }

std::string versionTextValue(bool norwegian) { return textFor("report.version", norwegian) + kVersionNumber; }

std::string titlePrefixText() { return std::string(kProductName) + ": "; }

QString makerNotice(bool norwegian) { return branding().noticeIn(norwegian); }

}  // namespace stavrex
