// A small sheet that asks the user for a name: a prompt above a name field, OK and Cancel. The
// gradient palette names burst shapes with it; any palette may keep an instance of its own. The
// sheet checks nothing and stores nothing: OK (or Return in the field) hands the field's text,
// empty or not, to the caller's response; Cancel tells the caller's cancel action when it gave
// one. A run without a prompt shows the prompt of the previous run.
//
// Window-modal on the caller's window, made on first use and kept; never blocks. Main thread only.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace velloran {

class CLVBurstNameInput final : public QDialog {
public:
    CLVBurstNameInput();
    ~CLVBurstNameInput() override;

    // Shows the sheet on the window with the initial text selected in the field.
    void runBurstNameInputForController(QWidget *controllerWindow, std::function<void(const QString &)> responseAction,
                                        std::function<void()> cancelAction, const std::optional<QString> &prompt,
                                        const QString &initialString);
    // The two ends of the sheet: the name goes to the response, or the cancel is told.
    void newBurstNameAction();
    void cancelBurstRenameAction();

    [[nodiscard]] QLineEdit *newNameBurstTextField() const { return nameField_; }
    [[nodiscard]] QLabel *promptBurstTextField() const { return promptField_; }

private:
    std::function<void(const QString &)> responseAction_;
    std::function<void()> cancelAction_;
    QLineEdit *nameField_ = nullptr;
    QLabel *promptField_ = nullptr;
};

} // namespace velloran
