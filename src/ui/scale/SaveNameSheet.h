// The sheet that asks for the name under which a palette saves its current setting: a name field
// and Save, which stays disabled while the name is empty or already taken. Made once per palette
// and shown window-modal on the palette's window; the name is handed over when Save ends it.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;

namespace velloran {

class SaveNameSheet final : public QDialog {
public:
    using Saver = std::function<void(const QString &name)>;

    SaveNameSheet(QWidget *window, Saver saver);

    // Clears the field and shows the sheet; takenNames may not be saved again.
    void run(const QStringList &takenNames);

    [[nodiscard]] QLineEdit *nameField() const { return nameField_; }
    [[nodiscard]] QPushButton *saveButton() const { return saveButton_; }

private:
    void nameEdited();

    Saver saver_;
    QStringList takenNames_;
    QLineEdit *nameField_ = nullptr;
    QPushButton *saveButton_ = nullptr;
};

} // namespace velloran
