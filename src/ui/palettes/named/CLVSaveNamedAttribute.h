// The sheet in which the user names the attribute a palette saves to its named list (arrow
// shapes, shadows, gradients, transforms, hatches). It knows nothing of the attribute: it asks the
// host for the names in use and hands the accepted name back. Save is enabled, and the default
// button, only for a name that is not empty and not already used (exact, case-sensitive text); a
// single space passes that test but Save never hands it on. The name field keeps its text between
// runs. A window-modal dialog on the host's window, made by the host on first use and kept.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velloran {

class SaveNamedAttributeHost {
public:
    virtual ~SaveNamedAttributeHost() = default;
    [[nodiscard]] virtual QStringList currentArrowNames() const = 0;
    virtual void addCurrentArrowShapeWithName(const QString &name) = 0;
    // The host palette's window; may be null.
    [[nodiscard]] virtual QWidget *saveNamedAttributeWindow() const = 0;
};

inline constexpr char kSaveNamedAttributeAutosaveName[] = "CLVSaveNamedAttribute";

class CLVSaveNamedAttribute : public QDialog {
public:
    explicit CLVSaveNamedAttribute(QWidget *parent = nullptr);
    ~CLVSaveNamedAttribute() override;

    // Not owned; hosts clear it when they go away.
    void setHostArrowPanel(SaveNamedAttributeHost *host) { host_ = host; }
    void runSaveNamedArrowWithTitle(const QString &title);
    void syncSaveNamedArrowPanel();

    [[nodiscard]] QLineEdit *nameField() const { return nameField_; }
    [[nodiscard]] QLabel *titleField() const { return titleField_; }
    [[nodiscard]] QPushButton *saveButton() const { return saveButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

private:
    void saveSaveNamedArrowAction();

    SaveNamedAttributeHost *host_ = nullptr;
    QLineEdit *nameField_ = nullptr;
    QLabel *titleField_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
