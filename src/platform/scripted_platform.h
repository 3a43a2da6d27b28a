#pragma once
// A platform for tests: it records every message and every dialog request and
// answers each dialog from a queue filled beforehand (answers of one kind are
// taken in order; an empty queue answers "cancel" / "No"). Nothing is shown.
//
//   ScriptedPlatform p;
//   ScopedPlatform use(p);
//   p.queueSaveAnswer("/tmp/x.stvx");
//   ... code under test ...
//   EXPECT_EQ(p.messages().at(0).text, " b > h ");
#include <deque>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace stavrex {

enum class RequestKind { Message, Question, SaveChanges, OpenFile, SaveFile, Print, ShellOpen, Text };

struct RecordedMessage {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    bool question = false;  // a Yes/No question rather than an OK box
};

struct RecordedRequest {
    RequestKind kind = RequestKind::Message;
    FileDialogRequest file;  // OpenFile / SaveFile
    QString target;          // ShellOpen
    QString text;            // Message / Question; Text: the prompt
};

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();

    // ---- answers, taken in order by kind ----
    void queueOpenAnswer(std::optional<QString> path) { openAnswers_.push_back(std::move(path)); }
    void queueSaveAnswer(std::optional<QString> path) { saveAnswers_.push_back(std::move(path)); }
    void queuePrintAnswer(bool accepted) { printAnswers_.push_back(accepted); }
    void queueQuestionAnswer(bool yes) { questionAnswers_.push_back(yes); }
    // A typed line; an empty queue answers as a cancelled box.
    void queueTextAnswer(std::optional<QString> text) { textAnswers_.push_back(std::move(text)); }
    // "Save changes to ...?": an empty queue answers Cancel.
    void queueSaveChangesAnswer(SaveChangesAnswer a) { saveChangesAnswers_.push_back(a); }
    // How many times "Save changes to ...?" was asked, and the last question.
    int saveChangesAsked() const { return saveChangesAsked_; }
    const SaveChangesQuestion& lastSaveChangesQuestion() const { return lastSaveChanges_; }
    // Result of every shell hand-over (default true).
    void setShellResult(bool ok) { shellResult_ = ok; }
    // Called while a message or question is "on screen", e.g. to look at the focus.
    void onMessage(std::function<void(const RecordedMessage&)> hook) { hook_ = std::move(hook); }

    // ---- screen and regional settings (defaults: 96 dpi, the default QLocale) ----
    void setDpi(double x, double y) {
        dpiX_ = x;
        dpiY_ = y;
    }
    // The screen's free area; empty (the default): not known, no limit.
    void setAvailableScreenGeometry(const QRect& r) { available_ = r; }
    void setDecimalSeparator(char c) { separator_ = c; }
    void useLocaleDecimalSeparator() { separator_ = 0; }

    // ---- what happened ----
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    std::vector<QString> shellTargets() const;
    const RecordedMessage* lastMessage() const { return messages_.empty() ? nullptr : &messages_.back(); }
    void clearRecords();

    // ---- Platform ----
    void message(const QString& text, MessageIcon icon, const QString& title) override;
    bool question(const QString& text, MessageIcon icon, const QString& title) override;
    SaveChangesAnswer askSaveChanges(const SaveChangesQuestion& question) override;
    std::optional<QString> askText(const QString& prompt, const QString& initial, const QString& title) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    bool shellOpen(const QString& target) override;
    double dpiX() const override { return dpiX_; }
    double dpiY() const override { return dpiY_; }
    QRect availableScreenGeometry() const override { return available_; }
    char decimalSeparator() const override;

private:
    // Records a message box or a question and lets the hook look at it.
    void recordMessage(const QString& text, MessageIcon icon, const QString& title, bool question);

    std::deque<std::optional<QString>> openAnswers_, saveAnswers_, textAnswers_;
    std::deque<bool> printAnswers_, questionAnswers_;
    std::deque<SaveChangesAnswer> saveChangesAnswers_;
    int saveChangesAsked_ = 0;
    SaveChangesQuestion lastSaveChanges_;
    bool shellResult_ = true;
    std::function<void(const RecordedMessage&)> hook_;
    double dpiX_ = 96, dpiY_ = 96;
    QRect available_;
    char separator_ = 0;  // 0: the default QLocale's
    std::vector<RecordedMessage> messages_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace stavrex
