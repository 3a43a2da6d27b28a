#include "platform/scripted_platform.h"

namespace stavrex {

ScriptedPlatform::ScriptedPlatform() = default;

std::vector<QString> ScriptedPlatform::shellTargets() const {
    std::vector<QString> out;
    for (const RecordedRequest& r : requests_)
        if (r.kind == RequestKind::ShellOpen) out.push_back(r.target);
    return out;
}

void ScriptedPlatform::clearRecords() {
    messages_.clear();
    requests_.clear();
}

void ScriptedPlatform::message(const QString& text, MessageIcon icon, const QString& title) {
    RecordedMessage m{text, title, icon, false};
    messages_.push_back(m);
    RecordedRequest r;
    r.kind = RequestKind::Message;
    r.text = text;
    requests_.push_back(r);
    if (hook_) hook_(m);
}

bool ScriptedPlatform::question(const QString& text, MessageIcon icon, const QString& title) {
    RecordedMessage m{text, title, icon, true};
    messages_.push_back(m);
    RecordedRequest r;
    r.kind = RequestKind::Question;
    r.text = text;
    requests_.push_back(r);
    if (hook_) hook_(m);
    if (questionAnswers_.empty()) return false;
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
}

std::optional<QString> ScriptedPlatform::openFile(const FileDialogRequest& request) {
    RecordedRequest r;
    r.kind = RequestKind::OpenFile;
    r.file = request;
    requests_.push_back(r);
    if (openAnswers_.empty()) return std::nullopt;
    std::optional<QString> a = openAnswers_.front();
    openAnswers_.pop_front();
    return a;
}

std::optional<QString> ScriptedPlatform::saveFile(const FileDialogRequest& request) {
    RecordedRequest r;
    r.kind = RequestKind::SaveFile;
    r.file = request;
    requests_.push_back(r);
    if (saveAnswers_.empty()) return std::nullopt;
    std::optional<QString> a = saveAnswers_.front();
    saveAnswers_.pop_front();
    return a;
}

bool ScriptedPlatform::printDialog(QPrinter& /*printer*/) {
    RecordedRequest r;
    r.kind = RequestKind::Print;
    requests_.push_back(r);
    if (printAnswers_.empty()) return false;
    const bool ok = printAnswers_.front();
    printAnswers_.pop_front();
    return ok;
}

bool ScriptedPlatform::shellOpen(const QString& target) {
    RecordedRequest r;
    r.kind = RequestKind::ShellOpen;
    r.target = target;
    requests_.push_back(r);
    return shellResult_;
}

char ScriptedPlatform::decimalSeparator() const { return separator_ ? separator_ : localeDecimalSeparator(); }

}  // namespace stavrex
