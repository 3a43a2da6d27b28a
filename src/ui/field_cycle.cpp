#include "ui/field_cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include "calc/buckling_cases.h"
#include "calc/fire.h"
#include "calc/inputs.h"
#include "calc/texts.h"
#include "drawing/picture_surface.h"
#include "files/number_reading.h"
#include "ui/shown_number.h"

namespace stavrex {

// ---- colours -------------------------------------------------------------------------

void setFieldColour(QLineEdit* edit, ColourValue colour) {
    const QColor c = qtColour(colour);
    // Every accepted value turns its field white: a field set to the colour it has
    // keeps its palette.
    if (edit->testAttribute(Qt::WA_SetPalette) && edit->palette().color(QPalette::Active, QPalette::Base) == c &&
        edit->palette().color(QPalette::Inactive, QPalette::Base) == c)
        return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Active, QPalette::Base, c);
    pal.setColor(QPalette::Inactive, QPalette::Base, c);
    edit->setPalette(pal);
}

ColourValue fieldColour(const QLineEdit* edit) {
    return colourValue(edit->palette().color(QPalette::Active, QPalette::Base));
}

// ---- the tables ----------------------------------------------------------------------

namespace {

FieldMessage both(std::string text, MessageIcon icon = MessageIcon::Warning) { return {text, text, icon}; }

// A check that refuses with `message` unless `accept` holds for the stored item.
template <typename Accept>
FieldCheck rule(float DesignInputs::*item, Accept accept, FieldMessage message) {
    return [item, accept, message](const DesignState& s) -> std::optional<FieldMessage> {
        if (accept(s.*item)) return std::nullopt;
        return message;
    };
}

NumericFieldSpec row(std::string name, float DesignInputs::*item, std::string format, FieldCheck check,
                     std::string successor, std::optional<FieldMessage> emptyMessage = std::nullopt) {
    NumericFieldSpec fieldDef;
    fieldDef.objectName = std::move(name);
    fieldDef.item = item;
    fieldDef.format = std::move(format);
    fieldDef.check = std::move(check);
    fieldDef.successor = std::move(successor);
    fieldDef.emptyMessage = std::move(emptyMessage);
    return fieldDef;
}

// A row whose rule is `accept` on its own item, refused (also when empty) with `message`.
template <typename Accept>
NumericFieldSpec ruleRow(std::string name, float DesignInputs::*item, std::string format, Accept accept,
                         const FieldMessage& message, std::string successor) {
    return row(std::move(name), item, std::move(format), rule(item, accept, message), std::move(successor), message);
}

FieldMessage messageOf(const InputDef& in, MessageIcon icon = MessageIcon::Warning) {
    return {std::string(in.fieldMessage.english()), std::string(in.fieldMessage.norwegian()), icon};
}

// The row of an input of the one table of inputs: its item, rule, message and side effects.
NumericFieldSpec inputRow(std::string name, InputId id, std::string format, std::string successor) {
    const InputDef& in = inputDef(id);
    NumericFieldSpec fieldDef =
        in.fieldAccept
            ? ruleRow(std::move(name), in.item, std::move(format), in.fieldAccept, messageOf(in), std::move(successor))
            : row(std::move(name), in.item, std::move(format), FieldCheck{}, std::move(successor));
    fieldDef.absoluteValue = in.absoluteValue;
    if (in.afterTyped) fieldDef.onAccepted = in.afterTyped;
    return fieldDef;
}

std::vector<NumericFieldSpec> makeMainWindowTable() {
    std::vector<NumericFieldSpec> t;
    t.push_back(inputRow("Txt_b1", InputId::b, "0", "Txt_h1"));

    // The rule of h first, then the stored b must not exceed h (a rule of this field only).
    NumericFieldSpec h = inputRow("Txt_h1", InputId::h, "0", "Txt_Ly");
    h.check = [](const DesignState& s) -> std::optional<FieldMessage> {
        const InputDef& in = inputDef(InputId::h);
        if (!in.fieldAccept(s.h)) return messageOf(in);
        if (s.b > s.h)
            return FieldMessage{textFor("frmMain.b_above_h", false), textFor("frmMain.b_above_h", true),
                                MessageIcon::Warning};
        return std::nullopt;
    };
    t.push_back(h);

    t.push_back(inputRow("Txt_d", InputId::d, "0", "Txt_Ly"));
    // The lateral-support length follows Ly; a length of 0 is the case without buckling
    // (case 5), and a length typed over the 0 brings back the case it replaced.
    t.push_back(inputRow("Txt_Ly", InputId::Ly, "0.00", "Txt_Lz"));
    t.push_back(inputRow("Txt_Lz", InputId::Lz, "0.00", "Txt_N"));
    t.push_back(inputRow("Txt_N", InputId::N, "0.00", "Txt_My"));
    t.push_back(inputRow("Txt_My", InputId::My, "0.00", "Txt_Mz"));
    t.push_back(inputRow("Txt_Mz", InputId::Mz, "0.00", "Txt_Vy"));
    t.push_back(inputRow("Txt_Vy", InputId::Vy, "0.00", "Txt_Vz"));
    t.push_back(inputRow("Txt_Vz", InputId::Vz, "0.00", "txtprosjekt"));
    t.push_back(inputRow("Txt_kc_trykk_top", InputId::kc90_top, "0.00", ""));
    t.push_back(inputRow("Txt_kc_trykk_bunn", InputId::kc90_bunn, "0.00", ""));
    // A refused value does not hold the user in its field: it stays marked while the
    // user goes on (to mend b > h from the side of b, for instance).
    for (NumericFieldSpec& fieldDef : t) {
        fieldDef.focusBackOnRefusal = false;
        fieldDef.focusBackOnReadFailure = false;
    }
    return t;
}

std::vector<NumericFieldSpec> makeClassDialogTable() {
    // Bounds as Singles: 1.2 itself is accepted.
    NumericFieldSpec ksy = inputRow("Txt_ksy", InputId::ksys, "0.0", "");
    ksy.focusBackOnRefusal = false;
    return {ksy};
}

std::vector<NumericFieldSpec> makeLtbDialogTable() {
    NumericFieldSpec stag = inputRow("Txt_l_stag", InputId::L_vipp, "0.00", "Txt_le_fak");
    stag.focusBackOnRefusal = false;
    NumericFieldSpec fak = inputRow("Txt_le_fak", InputId::lef_factor, "0.00", "Pic_txt_input");
    fak.focusBackOnRefusal = false;
    return {stag, fak};
}

// The fire inputs live in state.fire; each row names its item by a function.
template <float FireInputs::*Item>
float* fireItem(DesignState& s) {
    return &(s.fire.*Item);
}

template <float FireInputs::*Item, typename Accept>
NumericFieldSpec fireRow(std::string name, std::string format, Accept accept, FieldMessage message,
                         std::string successor) {
    NumericFieldSpec fieldDef = row(
        std::move(name), nullptr, std::move(format),
        [accept, message](const DesignState& s) -> std::optional<FieldMessage> {
            if (accept(s.fire.*Item)) return std::nullopt;
            return message;
        },
        std::move(successor));
    fieldDef.locate = &fireItem<Item>;
    return fieldDef;
}

FieldMessage messageOf(const FireInputDef& in) {
    return {std::string(in.fieldMessage.english()), std::string(in.fieldMessage.norwegian()), MessageIcon::Warning};
}

// The row of a fire input of the table of inputs; Item is the member that its id names
// (the table test holds the two together).
template <float FireInputs::*Item>
NumericFieldSpec fireInputRow(std::string name, FireInputId id, std::string format, std::string successor) {
    const FireInputDef& in = fireInputDef(id);
    NumericFieldSpec fieldDef =
        fireRow<Item>(std::move(name), std::move(format), in.fieldAccept, messageOf(in), std::move(successor));
    fieldDef.absoluteValue = in.absoluteValue;
    return fieldDef;
}

std::vector<NumericFieldSpec> makeFireDialogTable() {
    using F = FireInputId;
    std::vector<NumericFieldSpec> t;
    t.push_back(fireInputRow<&FireInputs::t_fire>("Txt_fire_time", F::t_fire, "0.0", "Txt_beta_n"));
    NumericFieldSpec beta = fireInputRow<&FireInputs::beta_n>("Txt_beta_n", F::beta_n, "0.00", "Txt_gamma_fi");
    // A typed rate is the engineer's own unless it is the value of Table 3.1 for the
    // column's material, which then follows the material again.
    beta.onAccepted = [](DesignState& s, float) {
        const bool inTable = s.matCol >= 0 && s.matCol < kMaterialSlots;
        // Read through a const table: a write access would copy a shared table.
        const MaterialRecord& m = std::as_const(s.materials)[static_cast<std::size_t>(inTable ? s.matCol : 0)];
        const FireMaterial table = fireMaterialOf(m.Type, m.Id, m.dens);
        s.fire.betaNTyped = (inTable && table.beta_n > 0 && table.beta_n == s.fire.beta_n) ? kFalse : kTrue;
    };
    t.push_back(beta);
    t.push_back(fireInputRow<&FireInputs::gammaM_fi>("Txt_gamma_fi", F::gammaM_fi, "0.00", "Txt_fire_length_factor"));
    t.push_back(
        fireInputRow<&FireInputs::lengthFactor_fi>("Txt_fire_length_factor", F::lengthFactor_fi, "0.00", "Txt_eta_fi"));
    t.push_back(fireInputRow<&FireInputs::eta_fi>("Txt_eta_fi", F::eta_fi, "0.00", "Txt_N_fi"));
    t.push_back(fireInputRow<&FireInputs::N_fi>("Txt_N_fi", F::N_fi, "0.00", "Txt_My_fi"));
    t.push_back(fireInputRow<&FireInputs::My_fi>("Txt_My_fi", F::My_fi, "0.00", "Txt_Mz_fi"));
    t.push_back(fireInputRow<&FireInputs::Mz_fi>("Txt_Mz_fi", F::Mz_fi, "0.00", "Txt_fire_time"));
    return t;
}

std::vector<NumericFieldSpec> makeSetupDialogTable() {
    struct Factor {
        const char* name;
        float DesignInputs::*item;
        const char* next;
    };
    const Factor factors[] = {
        {"Txt_gamma_timb", &DesignInputs::gam_timb, "Txt_gamma_lam"},
        {"Txt_gamma_lam", &DesignInputs::gam_lam, "Txt_gamma_kerto"},
        {"Txt_gamma_kerto", &DesignInputs::gam_kerto, "Txt_gamma_k_bjelke"},
        {"Txt_gamma_k_bjelke", &DesignInputs::gam_kbjelke, "Txt_gamma_timb"},
    };
    std::vector<NumericFieldSpec> t;
    for (const Factor& f : factors) {
        NumericFieldSpec fieldDef =
            ruleRow(f.name, f.item, "0.00", partialFactorOk, both("Number is <= 0.1 ", MessageIcon::None), f.next);
        fieldDef.order = FieldOrder::FormatFirst;
        fieldDef.focusBackOnReadFailure = false;
        t.push_back(fieldDef);
    }
    return t;
}

}  // namespace

const std::vector<NumericFieldSpec>& mainWindowFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeMainWindowTable();
    return t;
}

const std::vector<NumericFieldSpec>& classDialogFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeClassDialogTable();
    return t;
}

const std::vector<NumericFieldSpec>& ltbDialogFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeLtbDialogTable();
    return t;
}

const std::vector<NumericFieldSpec>& setupDialogFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeSetupDialogTable();
    return t;
}

const std::vector<NumericFieldSpec>& fireDialogFieldTable() {
    static const std::vector<NumericFieldSpec> t = makeFireDialogTable();
    return t;
}

float* fieldItem(const NumericFieldSpec& fieldDef, DesignState& state) {
    if (fieldDef.item) return &(state.*(fieldDef.item));
    return fieldDef.locate ? fieldDef.locate(state) : nullptr;
}

const NumericFieldSpec* findFieldSpec(std::string_view objectName) {
    for (const auto* table : {&mainWindowFieldTable(), &classDialogFieldTable(), &ltbDialogFieldTable(),
                              &setupDialogFieldTable(), &fireDialogFieldTable()})
        for (const NumericFieldSpec& fieldDef : *table)
            if (fieldDef.objectName == objectName) return &fieldDef;
    return nullptr;
}

const std::vector<TextFieldSpec>& mainWindowTextFieldTable() {
    static const std::vector<TextFieldSpec> t = {
        {"txtprosjekt", &DesignInputs::projectName, "txtid"},
        {"txtid", &DesignInputs::columnId, "cboMat"},
    };
    return t;
}

const FieldMessage& readFailureMessage() {
    static const FieldMessage m{textFor("frmMain.input_string_mismatch", false),
                                textFor("frmMain.input_string_mismatch", true), MessageIcon::Warning};
    return m;
}

const FieldMessage& emptyFieldMessage() {
    static const FieldMessage m{textFor("frmMain.no_value_type_a_number", false),
                                textFor("frmMain.no_value_type_a_number", true), MessageIcon::Warning};
    return m;
}

// ---- the cycle -----------------------------------------------------------------------

FieldCycle::FieldCycle(DesignState& state, std::function<void()> recalculate, QObject* parent)
    : QObject(parent), state_(&state), recalculate_(std::move(recalculate)) {
    // A window that gets the focus back from a dialog gives it to one of its controls
    // without a FocusOut for the field that held it before.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now) leaveStaleFields(now);
    });
}

FieldCycle::~FieldCycle() {
    for (auto& [object, entry] : entries_) {
        (void)entry;
        const_cast<QObject*>(object)->removeEventFilter(this);
    }
}

void FieldCycle::watch(QLineEdit* edit, Entry entry) {
    if (!edit) return;
    const bool fresh = entries_.find(edit) == entries_.end();
    entry.entered = edit->hasFocus();
    entries_[edit] = std::move(entry);
    if (fresh) {
        order_.emplace_back(edit);
        edit->installEventFilter(this);
        connect(edit, &QObject::destroyed, this, [this](QObject* gone) { entries_.erase(gone); });
        // A text put in from code (a project opened, an undo) ends a refusal; typing
        // makes the next refusal a new one, with its message.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            const Entry* e = entryFor(edit);
            if (e && e->refused && !edit->isModified()) endRefusal(edit);
        });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (Entry* e = entryFor(edit)) e->editedSinceRefusal = true;
        });
    }
}

void FieldCycle::attach(QLineEdit* edit, const NumericFieldSpec& fieldDef) {
    Entry e;
    e.numeric = true;
    e.numericField = fieldDef;
    watch(edit, std::move(e));
}

void FieldCycle::attachText(QLineEdit* edit, const TextFieldSpec& fieldDef) {
    Entry e;
    e.numeric = false;
    e.textField = fieldDef;
    watch(edit, std::move(e));
}

namespace {
template <typename Row, typename AttachFn>
std::vector<std::string> attachRows(QWidget* root, const std::vector<Row>& table, AttachFn attachFn) {
    std::vector<std::string> missing;
    for (const Row& r : table) {
        const QString name = QString::fromStdString(r.objectName);
        QLineEdit* edit = nullptr;
        if (root && root->objectName() == name) edit = qobject_cast<QLineEdit*>(root);
        if (!edit && root) edit = root->findChild<QLineEdit*>(name);
        if (edit)
            attachFn(edit, r);
        else
            missing.push_back(r.objectName);
    }
    return missing;
}
}  // namespace

std::vector<std::string> FieldCycle::attachTable(QWidget* root, const std::vector<NumericFieldSpec>& table) {
    return attachRows(root, table, [this](QLineEdit* e, const NumericFieldSpec& r) { attach(e, r); });
}

std::vector<std::string> FieldCycle::attachTable(QWidget* root, const std::vector<TextFieldSpec>& table) {
    return attachRows(root, table, [this](QLineEdit* e, const TextFieldSpec& r) { attachText(e, r); });
}

bool FieldCycle::isAttached(const QLineEdit* edit) const { return entries_.count(edit) > 0; }

FieldCycle::Entry* FieldCycle::entryFor(QObject* watched) {
    auto it = entries_.find(watched);
    return it == entries_.end() ? nullptr : &it->second;
}

const FieldCycle::Entry* FieldCycle::entryFor(const QObject* watched) const {
    auto it = entries_.find(watched);
    return it == entries_.end() ? nullptr : &it->second;
}

bool FieldCycle::commit(QLineEdit* edit) {
    refused_ = false;
    lostFocus(edit);
    return !refused_;
}

QString shownInput(float value, std::string_view pattern, char decimalSeparator,
                   const std::function<bool(const QString&)>& fits) {
    const auto readsBack = [value](const QString& text) {
        try {
            return ReadNumber(text.toStdString()) == value;
        } catch (const std::exception&) {
            return false;
        }
    };
    const auto fitting = [&fits](const QString& text) { return !fits || fits(text); };
    const QString fixed = shownNumber(value, pattern, decimalSeparator);
    if (!std::isfinite(value) || (readsBack(fixed) && fitting(fixed))) return fixed;
    // With `digits` significant digits, in the mantissa-and-exponent form ("1.5E+06").
    const auto exponentForm = [&](int digits) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*E", digits - 1, static_cast<double>(value));
        std::string text(buffer);
        const std::size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        std::replace(mantissa.begin(), mantissa.end(), '.', decimalSeparator);
        return QString::fromStdString(mantissa + text.substr(e));
    };
    // The most digits that fit, in the plain form where it fits, else with an exponent.
    QString text;
    for (int digits = 7; digits >= 1; --digits) {
        text = QString::fromStdString(FormatShortest(value, decimalSeparator, digits));
        if (fitting(text)) return text;
        text = exponentForm(digits);
        if (fitting(text)) return text;
    }
    return text;
}

QString FieldCycle::fieldText(const QLineEdit* edit, float value, const std::string& format) const {
    // The room for text: the field less its frame and the line edit's own margins.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins m = edit->textMargins();
    const int room = edit->width() - 2 * frame - m.left() - m.right() - 4;
    const QFontMetrics metrics = edit->fontMetrics();
    return shownInput(value, format, platform().decimalSeparator(),
                      [&](const QString& text) { return metrics.horizontalAdvance(text) <= room; });
}

void FieldCycle::showValue(QLineEdit* edit) {
    Entry* e = entryFor(edit);
    if (!e || !e->numeric) return;
    if (const float* item = fieldItem(e->numericField, *state_))
        edit->setText(fieldText(edit, *item, e->numericField.format));
    if (e->refused) endRefusal(edit);
}

QLineEdit* FieldCycle::refusedField() const {
    for (const QPointer<QLineEdit>& edit : order_) {
        if (!edit) continue;
        const Entry* e = entryFor(edit.data());
        if (e && e->refused) return edit.data();
    }
    return nullptr;
}

std::optional<FieldMessage> FieldCycle::refusalOf(const QLineEdit* edit) const {
    const Entry* e = entryFor(edit);
    if (!e || !e->refused) return std::nullopt;
    return e->refusal;
}

void FieldCycle::dropRefusals() {
    for (const QPointer<QLineEdit>& edit : order_) {
        if (!edit) continue;
        const Entry* e = entryFor(edit.data());
        if (e && e->refused) showValue(edit.data());
    }
}

bool FieldCycle::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::EnabledChange) {
        // A field switched off (the other section type chosen) no longer holds a
        // refused text: it shows the value in force.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const Entry* e = edit ? entryFor(watched) : nullptr;
        if (e && e->refused && !edit->isEnabled()) {
            showValue(edit);
            setFieldColour(edit, kWhite);
        }
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonPress) {
        // A field that shows values it does not take (the loads while load cases fill
        // them) takes no focus of its own; a click on it still takes the focus from the
        // field being edited, whose selected text would otherwise be replaced by what
        // the user types next, believing it goes here.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && edit->isReadOnly() && edit->focusPolicy() == Qt::NoFocus && entryFor(watched) && !edit->hasFocus())
            edit->setFocus(Qt::MouseFocusReason);
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // qobject_cast also fails for a field that is half destroyed (its QWidget base
    // clears the focus after the QLineEdit layer is gone).
    QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !entryFor(watched)) return false;

    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        Entry* e = entryFor(watched);
        if (e->successorName().empty()) return false;  // no Enter handling: the key passes on
        moveToSuccessor(edit, *e);
        return true;  // swallowed: no character, no default button
    }

    // The field does its own focus work first (QLineEdit deselects on focus out),
    // so that the cycle has the last word on colour and selection.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QPointer<QLineEdit> guard(edit);
    static_cast<QObject*>(edit)->event(event);
    if (!guard) return true;
    Entry* e = entryFor(edit);
    if (!e) return true;

    if (type == QEvent::FocusIn) {
        // A read-only field is not entered: nothing to light, select or take on leaving.
        if (edit->isReadOnly()) return true;
        if (!e->entered) {
            e->entered = true;
            gotFocus(edit);
            if (reason == Qt::MouseFocusReason) {
                // The click that gave the focus places the cursor after this event;
                // select the text again once it has.
                QPointer<FieldCycle> self(this);
                QTimer::singleShot(0, edit, [self, guard] {
                    if (self && guard && guard->hasFocus() && self->state_->loadingFlag == kFalse) guard->selectAll();
                });
            }
        }
        return true;
    }

    // FocusOut. Another window (or a message box) taking over, or a menu opening,
    // leaves the field holding the focus of its window: no LostFocus.
    if ((reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
        edit->window()->focusWidget() == edit)
        return true;
    if (!e->entered) return true;
    left(edit, *e);
    return true;
}

void FieldCycle::left(QLineEdit* edit, Entry& entry) {
    entry.entered = false;
    if (!edit->isVisible()) return;  // its window is going away
    if (!edit->isEnabled()) {
        // Disabled while it held the focus (the other section type was chosen): its
        // edit is dropped, and it shows the value that stays in force.
        showValue(edit);
        setFieldColour(edit, kWhite);
        return;
    }
    lostFocus(edit);
}

void FieldCycle::leaveStaleFields(QWidget* now) {
    QWidget* window = now->window();
    for (const QPointer<QLineEdit>& edit : std::vector<QPointer<QLineEdit>>(order_)) {
        if (!edit || edit == now || edit->window() != window || window->focusWidget() == edit) continue;
        Entry* e = entryFor(edit.data());
        if (e && e->entered && !e->busy) left(edit.data(), *e);
    }
}

void FieldCycle::gotFocus(QLineEdit* edit) {
    if (state_->loadingFlag != kFalse) return;
    setFieldColour(edit, kFocusGreen);
    edit->selectAll();
}

void FieldCycle::moveToSuccessor(QLineEdit* edit, Entry& entry) {
    QWidget* window = edit->window();
    std::string next = entry.successorName();
    // A successor that cannot take the focus (a field switched off) passes Enter on
    // to its own successor, once round the window's fields at most.
    for (std::size_t hops = 0; !next.empty() && hops <= entries_.size(); ++hops) {
        const QString name = QString::fromStdString(next);
        QWidget* target = window->objectName() == name ? window : window->findChild<QWidget*>(name);
        if (!target || target == edit) return;
        // A field that takes no focus (the load fields while load cases fill them) is passed.
        if (target->isEnabled() && target->isVisible() && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
        const Entry* skipped = entryFor(target);
        if (!skipped) return;
        next = skipped->successorName();
    }
}

void FieldCycle::lostFocus(QLineEdit* edit) {
    Entry* e = entryFor(edit);
    if (!e || e->busy) return;
    e->busy = true;
    const bool numeric = e->numeric;
    // Copies: the table of entries may change while messages and the recalculation run.
    const NumericFieldSpec numericField = numeric ? e->numericField : NumericFieldSpec{};
    const TextFieldSpec textField = numeric ? TextFieldSpec{} : e->textField;
    QPointer<QLineEdit> guard(edit);
    if (numeric)
        lostFocusNumeric(edit, numericField);
    else
        lostFocusText(edit, textField);
    if (guard)
        if (Entry* again = entryFor(guard.data())) again->busy = false;
}

void FieldCycle::lostFocusText(QLineEdit* edit, const TextFieldSpec& fieldDef) {
    if (state_->loadingFlag != kFalse || !fieldDef.item) return;
    setFieldColour(edit, kWhite);
    state_->*(fieldDef.item) = edit->text().toStdString();
    if (textStored_) textStored_();
}

FieldCycle::Judgement FieldCycle::judge(QLineEdit* edit, const NumericFieldSpec& fieldDef) {
    Judgement j;
    float* const stored = fieldItem(fieldDef, *state_);
    // An empty field says nothing: it is refused (with the rule's message) before
    // ReadNumber could read it as 0, and the value in force stays.
    if (edit->text().trimmed().isEmpty()) {
        j.kind = Judgement::Refused;
        j.message = fieldDef.emptyMessage ? *fieldDef.emptyMessage : emptyFieldMessage();
        return j;
    }
    // A text the user did not touch is the stored value as shown: leaving the field
    // keeps that value whole (b = 2.6 shown as 3, h = 1234567 shown as 1.23E+06).
    // A text set by a window in the bare pattern counts as untouched as well.
    const bool untouched = !edit->isModified() && (edit->text() == fieldText(edit, *stored, fieldDef.format) ||
                                                   edit->text() == shownNumber(*stored, fieldDef.format));
    float value = 0;
    try {
        value = untouched ? *stored : ReadNumber(edit->text().toStdString());
    } catch (const NumberOverflow&) {
        j.kind = Judgement::Unreadable;
        j.message = readFailureMessage();
        return j;
    } catch (const std::exception&) {
        j.kind = Judgement::Failed;
        return j;
    }
    if (fieldDef.absoluteValue) value = std::fabs(value);
    if (value == 0) value = 0;  // no negative zero in the state or on screen
    j.value = value;
    if (fieldDef.check) {
        // The rule looks at the state holding the candidate; the state is left as it was.
        const float previous = *stored;
        *stored = value;
        j.message = fieldDef.check(*state_);
        *stored = previous;
        if (j.message) j.kind = Judgement::Refused;
    }
    return j;
}

void FieldCycle::lostFocusNumeric(QLineEdit* edit, const NumericFieldSpec& fieldDef) {
    float* const stored = fieldItem(fieldDef, *state_);
    if (!stored) return;
    QPointer<QLineEdit> guard(edit);
    const Judgement j = judge(edit, fieldDef);

    if (fieldDef.order == FieldOrder::FormatFirst) {
        if (j.kind == Judgement::Unreadable || j.kind == Judgement::Failed) {
            // Nothing is stored.
            refused_ = true;
            if (j.message) say(*j.message);
            if (guard && fieldDef.focusBackOnReadFailure) focusBack(guard);
            return;
        }
        edit->setText(fieldText(edit,
                                j.kind == Judgement::Refused && edit->text().trimmed().isEmpty() ? *stored : j.value,
                                fieldDef.format));
        if (j.kind == Judgement::Refused) {
            refused_ = true;
            // The refused factor never reaches a calculation: the previous one stays.
            say(*j.message);
            if (!guard) return;
            guard->setText(fieldText(guard, *stored, fieldDef.format));
            if (fieldDef.focusBackOnRefusal) focusBack(guard);
        } else {
            *stored = j.value;
        }
        if (!guard) return;
        setFieldColour(guard, kWhite);
        if (recalculate_) recalculate_();
        return;
    }

    if (j.kind != Judgement::Accepted) {
        refuse(edit, fieldDef, j);
        return;
    }
    store(edit, fieldDef, j.value);
    takeMendedFields(edit);
    if (recalculate_) recalculate_();
}

void FieldCycle::store(QLineEdit* edit, const NumericFieldSpec& fieldDef, float value) {
    float* const stored = fieldItem(fieldDef, *state_);
    const float previous = *stored;
    *stored = value;
    if (fieldDef.onAccepted) fieldDef.onAccepted(*state_, previous);
    edit->setText(fieldText(edit, *stored, fieldDef.format));
    if (entryFor(edit) && entryFor(edit)->refused) endRefusal(edit);
    setFieldColour(edit, edit->hasFocus() && entryFor(edit) && entryFor(edit)->entered ? kFocusGreen : kWhite);
}

void FieldCycle::refuse(QLineEdit* edit, const NumericFieldSpec& fieldDef, const Judgement& judgement) {
    refused_ = true;
    QPointer<QLineEdit> guard(edit);
    Entry* e = entryFor(edit);
    if (!e) return;
    // The same refused text left once more: its message has been shown.
    const bool saidAlready = e->refused && !e->editedSinceRefusal;
    if (!e->refused) e->toolTipBefore = edit->toolTip();
    e->refused = true;
    e->editedSinceRefusal = false;
    e->refusal = judgement.message;
    if (judgement.message) {
        const FieldMessage& m = *judgement.message;
        edit->setToolTip(QString::fromStdString(state_->language == "Nor" ? m.norwegian : m.english).trimmed());
    }
    // Marked now, so that the mark stands while the message is on screen.
    setFieldColour(edit, edit->hasFocus() ? kFocusGreen : kRefusedFieldColour);
    if (judgement.message && !saidAlready) say(*judgement.message);
    if (!guard) return;
    // Still the field being edited (a command took its text): lit; otherwise marked.
    setFieldColour(guard, guard->hasFocus() ? kFocusGreen : kRefusedFieldColour);
    const bool back =
        judgement.kind == Judgement::Refused ? fieldDef.focusBackOnRefusal : fieldDef.focusBackOnReadFailure;
    if (back) focusBack(guard);
    if (refusedCallback_) refusedCallback_();
}

void FieldCycle::endRefusal(QLineEdit* edit) {
    Entry* e = entryFor(edit);
    if (!e || !e->refused) return;
    e->refused = false;
    e->editedSinceRefusal = false;
    e->refusal.reset();
    edit->setToolTip(e->toolTipBefore);
    setFieldColour(edit, edit->hasFocus() && e->entered ? kFocusGreen : kWhite);
}

void FieldCycle::takeMendedFields(const QLineEdit* except) {
    // One value can make another acceptable (b made smaller mends an h refused for
    // b > h); a field taken so can in turn mend another, so go round until none is.
    for (std::size_t round = 0; round <= order_.size(); ++round) {
        bool took = false;
        for (const QPointer<QLineEdit>& edit : std::vector<QPointer<QLineEdit>>(order_)) {
            if (!edit || edit == except || edit->hasFocus() || !edit->isEnabled()) continue;
            Entry* e = entryFor(edit.data());
            if (!e || !e->refused || !e->numeric || e->busy || e->numericField.order != FieldOrder::CheckFirst)
                continue;
            const NumericFieldSpec fieldDef = e->numericField;
            if (!fieldItem(fieldDef, *state_)) continue;
            const Judgement j = judge(edit.data(), fieldDef);
            if (j.kind != Judgement::Accepted) continue;
            store(edit.data(), fieldDef, j.value);
            took = true;
        }
        if (!took) return;
    }
}

void FieldCycle::focusBack(QLineEdit* edit) {
    edit->setFocus(Qt::OtherFocusReason);
    if (!edit->hasFocus()) {
        // Its window is not active (a message box was in front): the focus comes back
        // with the window's activation; show the field lit meanwhile.
        if (entryFor(edit)) gotFocus(edit);
    }
}

void FieldCycle::say(const FieldMessage& message) {
    const std::string& text = state_->language == "Nor" ? message.norwegian : message.english;
    if (text.empty()) return;
    ++messagesShown_;
    platform().message(QString::fromStdString(text), message.icon);
}

}  // namespace stavrex
