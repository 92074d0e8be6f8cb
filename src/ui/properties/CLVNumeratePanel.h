// The numbering sheet: sets up and runs automatic numbering on the drawing's own settings (there
// is no working copy, so Cancel keeps every change), offering only the choices that make sense
// for the drawing. Number and Renumber run the numbering as one "Auto Numerate" step, make the
// settings the application default and offer the run again as the Edit menu's Repeat; the
// application's settings defaults keep the last run for it.
// Window-modal on the drawing's window, made once per window; its document is a plain pointer
// that cleanControllerTriad clears.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVDocument;
class CLVNumerate;
class DocumentSettingsDefaults;

class CLVNumeratePanel final : public QDialog {
public:
    // Neither is owned; both must outlive the sheet or be cleared with cleanControllerTriad.
    CLVNumeratePanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults);

    void cleanControllerTriad();
    // Shows the drawing's settings and opens the sheet.
    void runNumerate();
    void syncNumeratePanel();

    // Repeat: the last run's first number, step, suffix and prefix go into the drawing's
    // settings, which then number it. Enabled while there is a last run and a selection.
    static void repeatNumerate(CLVDocument &document, const CLVNumerate &lastRun);
    [[nodiscard]] static bool repeatNumerateEnabled(const CLVDocument *document, const CLVNumerate *lastRun);

    [[nodiscard]] QComboBox *targetPopup() const { return targetPopup_; }
    [[nodiscard]] QComboBox *choicePopup() const { return choicePopup_; }
    [[nodiscard]] QComboBox *sequencePopup() const { return sequencePopup_; }
    [[nodiscard]] QComboBox *referencePopup() const { return referencePopup_; }
    [[nodiscard]] QCheckBox *pageSequenceBox() const { return pageSequence_; }
    [[nodiscard]] QCheckBox *updateFirstNumberBox() const { return updateFirst_; }
    [[nodiscard]] QCheckBox *prefixBox() const { return usePrefix_; }
    [[nodiscard]] QCheckBox *suffixBox() const { return useSuffix_; }
    [[nodiscard]] QLineEdit *prefixField() const { return prefix_; }
    [[nodiscard]] QLineEdit *suffixField() const { return suffix_; }
    [[nodiscard]] QLineEdit *firstNumberField() const { return firstNumber_; }
    [[nodiscard]] QLineEdit *stepField() const { return step_; }
    [[nodiscard]] QPushButton *numberButton() const { return numberButton_; }
    [[nodiscard]] QPushButton *renumberButton() const { return renumberButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

private:
    void buildControls();
    void setupNumeratePopups();
    // Copies the prefix and suffix fields, applies the change, shows the values.
    void changeSettings(const std::function<void(CLVNumerate &)> &change);
    void setEnablesWithTargetPopup();
    void setEnablesWithChoicePopup();
    void setEnablesWithReferencePopup();
    void callNumerate(bool renumber);

    CLVDocument *document_ = nullptr;
    DocumentSettingsDefaults *defaults_ = nullptr;

    QComboBox *targetPopup_ = nullptr;
    QComboBox *choicePopup_ = nullptr;
    QComboBox *sequencePopup_ = nullptr;
    QComboBox *referencePopup_ = nullptr;
    QCheckBox *pageSequence_ = nullptr;
    QCheckBox *updateFirst_ = nullptr;
    QCheckBox *usePrefix_ = nullptr;
    QCheckBox *useSuffix_ = nullptr;
    QLineEdit *prefix_ = nullptr;
    QLineEdit *suffix_ = nullptr;
    QLineEdit *firstNumber_ = nullptr;
    QLineEdit *step_ = nullptr;
    QPushButton *numberButton_ = nullptr;
    QPushButton *renumberButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
};

} // namespace velloran
