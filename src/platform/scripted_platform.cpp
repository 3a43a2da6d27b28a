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
    saveChangesAsked_ = 0;
}

void ScriptedPlatform::recordMessage(const QString& text, MessageIcon icon, const QString& title, bool question) {
    const RecordedMessage m{text, title, icon, question};
    messages_.push_back(m);
    RecordedRequest r;
    r.kind = question ? RequestKind::Question : RequestKind::Message;
    r.text = text;
    requests_.push_back(r);
    if (hook_) hook_(m);
}

void ScriptedPlatform::message(const QString& text, MessageIcon icon, const QString& title) {
    recordMessage(text, icon, title, false);
}

bool ScriptedPlatform::question(const QString& text, MessageIcon icon, const QString& title) {
    recordMessage(text, icon, title, true);
    if (questionAnswers_.empty()) return false;
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
}

std::optional<QString> ScriptedPlatform::askText(const QString& prompt, const QString& initial, const QString& title) {
    (void)initial;
    RecordedRequest r;
    r.kind = RequestKind::Text;
    r.text = prompt;
    requests_.push_back(r);
    if (hook_) hook_(RecordedMessage{prompt, title, MessageIcon::None, true});
    if (textAnswers_.empty()) return std::nullopt;
    const bool given = textAnswers_.front().has_value();
    const QString text = given ? *textAnswers_.front() : QString();  // by value, as takeAnswer below
    textAnswers_.pop_front();
    if (!given) return std::nullopt;
    return text;
}

SaveChangesAnswer ScriptedPlatform::askSaveChanges(const SaveChangesQuestion& question) {
    ++saveChangesAsked_;
    lastSaveChanges_ = question;
    RecordedRequest r;
    r.kind = RequestKind::SaveChanges;
    r.text = question.text;
    requests_.push_back(r);
    if (hook_) hook_(RecordedMessage{question.text, kProgramTitle, MessageIcon::Warning, true});
    if (saveChangesAnswers_.empty()) return SaveChangesAnswer::Cancel;
    const SaveChangesAnswer a = saveChangesAnswers_.front();
    saveChangesAnswers_.pop_front();
    return a;
}

namespace {
// Takes the next queued answer; an empty queue answers as a cancelled dialog.
// (Copies the path out by value: copying the optional itself trips a false
// maybe-uninitialized warning of GCC 12 at -O2.)
std::optional<QString> takeAnswer(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) return std::nullopt;
    const bool answered = queue.front().has_value();
    const QString path = answered ? *queue.front() : QString();
    queue.pop_front();
    if (!answered) return std::nullopt;
    return path;
}
}  // namespace

std::optional<QString> ScriptedPlatform::openFile(const FileDialogRequest& request) {
    RecordedRequest r;
    r.kind = RequestKind::OpenFile;
    r.file = request;
    requests_.push_back(r);
    return takeAnswer(openAnswers_);
}

std::optional<QString> ScriptedPlatform::saveFile(const FileDialogRequest& request) {
    RecordedRequest r;
    r.kind = RequestKind::SaveFile;
    r.file = request;
    requests_.push_back(r);
    return takeAnswer(saveAnswers_);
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
