// The one sheet in which a palette's user names the current item before the palette saves it to
// a named list (dash patterns, arrow shapes, shadows, scales): a title, a name field, Cancel and
// Save. Save is enabled, and the default button, only for a name that is not empty and not
// already in use (exact, case-sensitive text); otherwise Cancel is the default. Return in the
// field saves only what the button would save, and otherwise cancels. A window-modal dialog on the
// palette's window, made on first use and kept.
//
// The sheets of the palettes differ only in where the names in use come from and where the
// accepted name goes; they say so by overriding takenNames() and saveName().
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velloran {

class NamedAttributeSheet : public QDialog {
public:
    ~NamedAttributeSheet() override;

    [[nodiscard]] QLineEdit *nameField() const { return nameField_; }
    [[nodiscard]] QLabel *titleField() const { return titleField_; }
    [[nodiscard]] QPushButton *saveButton() const { return saveButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

    // Enables Save and chooses the default button for the name typed now.
    void syncSaveButtons();

protected:
    NamedAttributeSheet(QWidget *parent, const QString &objectName);

    // The names Save refuses.
    [[nodiscard]] virtual QStringList takenNames() const = 0;
    // Hands over the name Save accepted.
    virtual void saveName(const QString &name) = 0;

    // Moves the sheet onto the window (when given and different), synchronises and shows it.
    void showOnWindow(QWidget *window);
    [[nodiscard]] bool nameIsNew() const;

private:
    void saveAction();

    QLabel *titleField_ = nullptr;
    QLineEdit *nameField_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
