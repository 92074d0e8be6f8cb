// The automation settings sheet: the server switch, the TCP port (or, on the Unix transport, the
// socket path), and the bearer token: generate, regenerate, reveal, copy, and copy a ready-made
// client configuration. Window-modal on the front drawing window.
//
// The sheet edits private settings and hands them over only on OK (the apply function records
// them and starts, restarts or stops the server); every edit makes new settings from the
// dictionary of the current ones with one entry changed. Token operations act on the keyring at
// once: a new token stays when the sheet is cancelled (the old one is gone), and the server takes
// it with its next request; Cancel and Escape drop only the other edits.
#pragma once

#include "ui/ControlTouches.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLV_API_Settings;

class ApiSettingsSheet : public QDialog {
public:
    using SettingsSource = std::function<std::shared_ptr<const CLV_API_Settings>()>;
    using SettingsApplier = std::function<void(std::shared_ptr<const CLV_API_Settings>)>;

    // current: the application's settings; apply: hands confirmed settings to the application;
    // questions: asks the sheet's alerts and questions (empty: the message box).
    ApiSettingsSheet(SettingsSource current, SettingsApplier apply, QWidget *parent = nullptr, QuestionPresenter questions = {});
    ~ApiSettingsSheet() override;

    // Shows the sheet window-modal on window with the application's current settings; beeps and
    // shows nothing without a window.
    void runAPISettingsSheet(QWidget *window);
    // Brings every control up to date with the edited settings and the keyring.
    void syncAPISettingsSheet();

    // The client configuration for the current transport, pretty-printed; empty without a token.
    [[nodiscard]] QByteArray clientConfiguration() const;
    [[nodiscard]] const std::shared_ptr<const CLV_API_Settings> &editedSettings() const { return edited_; }

    void localAPIAction();
    void revealTokenAction();
    // Takes the port typed in the port field; false (with the alert) when it is refused.
    bool portAction();
    void generateTokenAction();
    void regenerateTokenAction();
    void copyTokenAction();
    void copyClientConfiguration();
    void okApplyAPIAction();
    void cancelAPIAction();
    void reject() override;

    QCheckBox *localAPICheckBox = nullptr;
    QLabel *portLabel = nullptr;
    QLineEdit *portField = nullptr;
    QLineEdit *tokenField = nullptr;
    QLabel *tokenStatusLabel = nullptr;
    QPushButton *generateTokenButton = nullptr;
    QPushButton *regenerateTokenButton = nullptr;
    QPushButton *copyTokenButton = nullptr;
    QPushButton *copyClientConfigButton = nullptr;
    QPushButton *revealTokenButton = nullptr;
    QPushButton *okApplyButton = nullptr;
    QPushButton *cancelApplyButton = nullptr;

private:
    void setEdited(std::shared_ptr<const CLV_API_Settings> settings);
    void beep();

    SettingsSource current_;
    SettingsApplier apply_;
    const QuestionPresenter questions_;
    std::shared_ptr<const CLV_API_Settings> edited_;
    bool tokenRegeneratedForceRevealAndOK_ = false;
};

} // namespace velloran
