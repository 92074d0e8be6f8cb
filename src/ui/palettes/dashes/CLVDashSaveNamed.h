// The sheet that asks for the name to save the host's current item under (a dash pattern, and the
// other named items that borrow it). Save is enabled, and the default button, only for a name that
// is not empty and not already used (exact, case-sensitive text); otherwise Cancel is the default.
// A window-modal dialog on the host's window, made by the host on first use and reused.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velloran {

class DashNamePanelHost {
public:
    virtual ~DashNamePanelHost() = default;
    [[nodiscard]] virtual QStringList currentDashNames() const = 0;
    virtual void addCurrentDashWithName(const QString &name) = 0;
    // The window the sheet is attached to; may be null.
    [[nodiscard]] virtual QWidget *saveNameAttachWindow() const = 0;
};

inline constexpr char kSaveNamedDashAutosaveName[] = "CLVSaveNamedDash";

class CLVDashSaveNamed : public QDialog {
public:
    explicit CLVDashSaveNamed(QWidget *parent = nullptr);
    ~CLVDashSaveNamed() override;

    // Not owned.
    void setHostDashesPanel(DashNamePanelHost *host) { host_ = host; }
    // Attaches to the host's window, clears nothing typed before, synchronises and shows.
    void runSaveNamedDash();
    void runSaveNamedDashWithTitle(const QString &title);

    void syncSaveNamedDashPanel();

    [[nodiscard]] QLineEdit *nameField() const { return nameField_; }
    [[nodiscard]] QLabel *titleField() const { return titleField_; }
    [[nodiscard]] QPushButton *saveButton() const { return saveButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

private:
    void saveSaveNamedDashAction();
    [[nodiscard]] bool nameIsNew() const;

    DashNamePanelHost *host_ = nullptr;
    QString saveTitle_;
    QLineEdit *nameField_ = nullptr;
    QLabel *titleField_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
