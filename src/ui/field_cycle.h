#pragma once
// The editing cycle of every numeric text field of every window, written once.
// A window attaches each of its QLineEdits with the field's row of the table below
// (design-state item, accept rule, messages, display format, successor, order):
//
//   GotFocus  (unless loadingFlag): background 65280 (green), whole text selected.
//   KeyPress  Enter is swallowed and moves the focus to the successor, when the
//             field has one; every other key passes unchanged.
//   LostFocus the text is read by ReadNumber, the rule is checked and
//             - accepted: the value is stored (with its side effects), the field
//               turns 16777215 (white) and shows the value in its format with the
//               regional decimal separator; a refused field of the same window
//               whose text this value makes acceptable (h refused for b > h, then b
//               made smaller) is taken as well; then the recalculation runs;
//             - refused: the message of the language is shown (title "Stavrex"),
//               the design state keeps its last accepted value, the text stays as
//               typed and the field is marked as refused (light red, the message
//               as its tool tip) until its text is accepted or replaced; no
//               recalculation runs. Leaving the same refused text again says
//               nothing more. Where the row says so the focus goes back to the
//               field; the main window's fields let the user go on elsewhere.
//   The setup fields run "format first": the value is printed, then checked; a
//   refused factor is replaced by the previous one (shown in the field), and in
//   every case the field turns white and the recalculation runs.
//   A text that cannot be read at all (a number beyond the range of a Single)
//   stores nothing and shows "Input string mismatch " / "Ikke akseptabel karakter ".
//   An empty (or blank) text is refused with the field's message, never read as 0.
//
// A refused value never reaches the design state, so no later recalculation,
// report or project file sees it.
//
// Only the field being edited is lit: a field that held the focus and lost it
// without a FocusOut of its own (its window got the focus back from a dialog and
// gave it to another control) is left as if it had seen one.
//
// The cycle is an event filter on the QLineEdit (FocusIn, FocusOut, KeyPress), so
// it runs for real focus changes, Tab, mouse clicks and QTest alike. Window
// deactivation (another window or a message box taking over) is not a LostFocus.
//
// Background colours are set through the palette (QPalette::Base); windows must
// not style the backgrounds of these fields with style sheets.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "calc/design_state.h"
#include "drawing/surface.h"
#include "platform/platform.h"

class QLineEdit;
class QWidget;

namespace stavrex {

// ---- background colours --------------------------------------------------------
// A field that holds a text its rule refused: light red.
constexpr ColourValue kRefusedFieldColour = 0xBEBEFF;  // RGB(255, 190, 190)
void setFieldColour(QLineEdit* edit, ColourValue colour);
ColourValue fieldColour(const QLineEdit* edit);  // read back from the palette

// ---- one row of the field table --------------------------------------------------
struct FieldMessage {
    std::string english;
    std::string norwegian;
    MessageIcon icon = MessageIcon::Warning;
};

enum class FieldOrder {
    CheckFirst,   // parse, check, then white + format + recalculation when accepted
    FormatFirst,  // frmSetup: parse, format, check, then white + recalculation always
};

// The check of a row: nothing when the state (holding the candidate value) is
// acceptable, otherwise the message to show.
using FieldCheck = std::function<std::optional<FieldMessage>(const DesignState&)>;

struct NumericFieldSpec {
    std::string objectName;
    float DesignInputs::*item = nullptr;
    // For an input inside a group of the state (the fire inputs, state.fire.t_fire),
    // which a member pointer cannot name: the item's place in a state. Used when
    // `item` is empty.
    float* (*locate)(DesignState&) = nullptr;
    std::string format;          // "0", "0.0", "0.00"
    bool absoluteValue = false;  // Txt_My, Txt_Mz: a minus sign is dropped
    FieldCheck check;            // empty: always accepted
    bool focusBackOnRefusal = true;
    bool focusBackOnReadFailure = true;  // false for the setup fields
    std::string successor;               // objectName of the Enter target; empty: no Enter handling
    FieldOrder order = FieldOrder::CheckFirst;
    // Side effects of an accepted value, applied after it is stored and before the
    // recalculation, with the value it replaced (Txt_Ly, Txt_Lz).
    std::function<void(DesignState&, float previous)> onAccepted;
    // The message that refuses an empty field (the rule's own; emptyFieldMessage() for
    // a field that accepts every number). An empty text is never read as 0.
    std::optional<FieldMessage> emptyMessage;
};

// The ten numeric fields of frmMain: Txt_b1, Txt_h1, Txt_d, Txt_Ly, Txt_Lz, Txt_N,
// Txt_My, Txt_Mz, Txt_kc_trykk_top, Txt_kc_trykk_bunn.
const std::vector<NumericFieldSpec>& mainWindowFieldTable();
// frmClass: Txt_ksy.
const std::vector<NumericFieldSpec>& classDialogFieldTable();
// Frm_col_wood_vipping_input: Txt_l_stag, Txt_le_fak (Enter: Pic_txt_input).
const std::vector<NumericFieldSpec>& ltbDialogFieldTable();
// frmSetup: Txt_gamma_timb, Txt_gamma_lam, Txt_gamma_kerto, Txt_gamma_k_bjelke.
const std::vector<NumericFieldSpec>& setupDialogFieldTable();
// frmFire: Txt_fire_time, Txt_beta_n, Txt_eta_fi, Txt_N_fi, Txt_My_fi, Txt_Mz_fi,
// Txt_gamma_fi, Txt_fire_length_factor.
const std::vector<NumericFieldSpec>& fireDialogFieldTable();
// The stored item of a row in `state` (nullptr for a row without one).
float* fieldItem(const NumericFieldSpec& fieldDef, DesignState& state);
// Any row of the five tables by objectName; nullptr when there is none.
const NumericFieldSpec* findFieldSpec(std::string_view objectName);

// The two plain text fields of frmMain (txtprosjekt, txtid): GotFocus and Enter as
// above; LostFocus (unless loadingFlag) white and the text stored, no recalculation.
struct TextFieldSpec {
    std::string objectName;
    std::string DesignInputs::*item = nullptr;
    std::string successor;
};
const std::vector<TextFieldSpec>& mainWindowTextFieldTable();

// The message of a text that ReadNumber could not read.
const FieldMessage& readFailureMessage();
// The message of an empty field whose rule has no message of its own (Txt_My, Txt_Mz).
const FieldMessage& emptyFieldMessage();

// ---- the cycle ---------------------------------------------------------------------
class FieldCycle : public QObject {
    Q_OBJECT
public:
    // `recalculate` is the window's Recalculate (pure recalculation and publishing).
    FieldCycle(DesignState& state, std::function<void()> recalculate, QObject* parent = nullptr);
    ~FieldCycle() override;

    void attach(QLineEdit* edit, const NumericFieldSpec& fieldDef);
    void attachText(QLineEdit* edit, const TextFieldSpec& fieldDef);
    // Attaches every row whose QLineEdit is found under `root` by objectName; returns
    // the objectNames of the rows that found no field.
    std::vector<std::string> attachTable(QWidget* root, const std::vector<NumericFieldSpec>& table);
    std::vector<std::string> attachTable(QWidget* root, const std::vector<TextFieldSpec>& table);
    bool isAttached(const QLineEdit* edit) const;

    // Runs the LostFocus work of `edit` now, as if it had lost the focus; false when
    // the field refused its text (or could not read it).
    bool commit(QLineEdit* edit);

    // Called after a text field (txtprosjekt, txtid) has stored its text, which runs no
    // recalculation: the window takes it as a change of the project.
    void setOnTextStored(std::function<void()> callback) { textStored_ = std::move(callback); }

    // Shows the stored value of a numeric field in its format (used when a window
    // fills its fields from the design state); a refusal of the field ends, and the
    // colour is not touched otherwise.
    void showValue(QLineEdit* edit);
    // The text of a field for a value: shownInput() with the field's room.
    QString fieldText(const QLineEdit* edit, float value, const std::string& format) const;

    // The first field (in the order of attaching) that holds a refused text, or
    // nullptr; and the message that refused it.
    QLineEdit* refusedField() const;
    std::optional<FieldMessage> refusalOf(const QLineEdit* edit) const;
    // Every refused field shows the value in force again (the window is filled anew).
    void dropRefusals();
    // Called when a field has just refused its text (no recalculation follows).
    void setOnRefused(std::function<void()> callback) { refusedCallback_ = std::move(callback); }
    // How many messages the cycle has shown so far.
    int messagesShown() const { return messagesShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        bool numeric = true;
        NumericFieldSpec numericField;
        TextFieldSpec textField;
        bool entered = false;  // the field holds the focus (FocusIn seen)
        bool busy = false;     // LostFocus work in progress
        bool refused = false;  // it holds a text that its rule refused
        bool editedSinceRefusal = false;
        std::optional<FieldMessage> refusal;  // why (none for a silent failure)
        QString toolTipBefore;

        // The objectName of the row's Enter target (empty: no Enter handling).
        const std::string& successorName() const { return numeric ? numericField.successor : textField.successor; }
    };

    // What a field's text would give under its row, nothing stored.
    struct Judgement {
        enum Kind { Accepted, Refused, Unreadable, Failed } kind = Accepted;
        float value = 0;
        std::optional<FieldMessage> message;
    };

    Entry* entryFor(QObject* watched);
    const Entry* entryFor(const QObject* watched) const;
    void gotFocus(QLineEdit* edit);
    void lostFocus(QLineEdit* edit);
    // FocusOut work of a field that no longer holds the focus of its window.
    void left(QLineEdit* edit, Entry& entry);
    // Fields of the window of `now` that lost the focus without a FocusOut.
    void leaveStaleFields(QWidget* now);
    Judgement judge(QLineEdit* edit, const NumericFieldSpec& fieldDef);
    void refuse(QLineEdit* edit, const NumericFieldSpec& fieldDef, const Judgement& judgement);
    void endRefusal(QLineEdit* edit);
    // Stores an accepted value with its side effects and shows it (no recalculation).
    void store(QLineEdit* edit, const NumericFieldSpec& fieldDef, float value);
    // Takes the refused fields (other than `except`) that the state now accepts.
    void takeMendedFields(const QLineEdit* except);
    bool refused_ = false;  // the last LostFocus work refused its field's text
    void lostFocusNumeric(QLineEdit* edit, const NumericFieldSpec& fieldDef);
    void lostFocusText(QLineEdit* edit, const TextFieldSpec& fieldDef);
    void moveToSuccessor(QLineEdit* edit, Entry& entry);
    void focusBack(QLineEdit* edit);
    void say(const FieldMessage& message);
    void watch(QLineEdit* edit, Entry entry);

    DesignState* state_;
    std::function<void()> recalculate_;
    std::function<void()> textStored_;
    std::function<void()> refusedCallback_;
    int messagesShown_ = 0;
    std::unordered_map<const QObject*, Entry> entries_;
    std::vector<QPointer<QLineEdit>> order_;  // the fields in the order of attaching
};

}  // namespace stavrex
