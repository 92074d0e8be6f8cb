// The change sheet of the menu-keys panel: edits a working copy of one merged record (its title,
// its key and the Command, Option, Control and Shift boxes) and commits it as a user change. A
// key already used by another item asks "OK to Replace" first; replacing takes the key from the
// other item.
//
// The key field takes one character, or "F1" to "F34" for a function key. Letters are stored in
// lower case, or in capitals with Shift; a key that is not a function key gets Command when no
// modifier is set. A key field left empty keeps the key.
//
// The record being edited and the one a question would take the key from are held shared: a
// load or reset that replaces the sets while the question is open leaves them valid.
#pragma once

#include "ui/menus/keys/CLVMenuRecord.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVMenuKeysPanel;

class CLVChangeMenuKeys final : public QDialog {
public:
    explicit CLVChangeMenuKeys(CLVMenuKeysPanel *panel);

    // Starts the sheet on the parent window for the merged record.
    void runChangeMenuKeysWithParentWindow(QWidget *parentWindow, const MenuRecordPtr &menuRecord);

    void syncChangeMenuKeysPanel();
    void readTextStrings();
    void applyChangesAndExit();

    void titleChangeMenuKeysTextAction();
    void keyEquivalentChangeMenuKeysTextAction();
    void shiftChangeMenuKeysButton();
    void commandChangeMenuKeysButton();
    void controlChangeMenuKeysButton();
    void alternateChangeMenuKeysButton();
    void changeChangeMenuKeysButton();
    void cancelChangeMenuKeysButton();

    // The working copy while the sheet runs; none otherwise.
    [[nodiscard]] const MenuRecordPtr &menuRecord() const { return menuRecord_; }
    [[nodiscard]] const MenuRecordPtr &targetMenuRecord() const { return targetMenuRecord_; }

    [[nodiscard]] QLineEdit *titleField() const { return titleField_; }
    [[nodiscard]] QLineEdit *keyEquivalentField() const { return keyField_; }
    [[nodiscard]] QLabel *fullPathField() const { return fullPathField_; }
    [[nodiscard]] QCheckBox *commandButton() const { return commandButton_; }
    [[nodiscard]] QCheckBox *alternateButton() const { return alternateButton_; }
    [[nodiscard]] QCheckBox *controlButton() const { return controlButton_; }
    [[nodiscard]] QCheckBox *shiftButton() const { return shiftButton_; }
    [[nodiscard]] QPushButton *changeButton() const { return changeButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

    // The key typed into the field: a function key for "F1" to "F34", else the first character;
    // none for empty text.
    [[nodiscard]] static std::optional<QString> keyOfFieldText(const QString &text, bool *isFunctionKey);

private:
    void syncFullMenuPath();
    void syncKeyModifier();
    void syncTitle();
    void syncChangeButtonEnable();
    [[nodiscard]] std::optional<QString> titleOfField() const;
    void modifierButtonChanged(QCheckBox *button, std::uint64_t flag);
    void endSheet();

    CLVMenuKeysPanel *panel_ = nullptr;
    MenuRecordPtr menuRecord_;
    MenuRecordPtr targetMenuRecord_;
    MenuRecordPtr replacingMenuRecord_;
    QLineEdit *titleField_ = nullptr;
    QLineEdit *keyField_ = nullptr;
    QLabel *fullPathField_ = nullptr;
    QCheckBox *commandButton_ = nullptr;
    QCheckBox *alternateButton_ = nullptr;
    QCheckBox *controlButton_ = nullptr;
    QCheckBox *shiftButton_ = nullptr;
    QPushButton *changeButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
