// The application's settings sheets, each made the first time it is asked for and kept: the
// settings window opens them from its toolbar (SettingsWindowSheets), and the application menu's
// Automation Settings... and Text Bubble Settings... open the same sheets through that window,
// which shows first.
#pragma once

#include "ui/preferences/SettingsWindowSheets.h"

#include <QPointer>

#include <memory>

namespace velloran {

class ActionTable;
class ApiSettingsSheet;
class AppDocumentWindows;
class AppTxtBubblesDefaults;
class AutomationServer;
class CLVAppDelegate;
class CLVPreferencesPanel;
class TxtBubblesPrefSheet;

class AppPreferenceSheets final : public SettingsWindowSheets {
public:
    AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                        AppDocumentWindows &windows);
    ~AppPreferenceSheets() override;
    AppPreferenceSheets(const AppPreferenceSheets &) = delete;
    AppPreferenceSheets &operator=(const AppPreferenceSheets &) = delete;

    // "apiSettingsPreferencesAction:" and "txtBubblesPreferencesAction:" of the responder, which
    // must not outlive the sheets: each shows the settings window, then its sheet on it.
    void registerActions(ActionTable &responder, CLVPreferencesPanel &settingsWindow);

    [[nodiscard]] bool hasSettingsSheet(SettingsSheet sheet) const override;
    void openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host) override;
    // The automation settings sheet on the window.
    void runApiSettings(QWidget *window);

private:
    void runTxtBubbles(QWidget *window);

    CLVAppDelegate &delegate_;
    AutomationServer &server_;
    AppTxtBubblesDefaults &bubbles_;
    AppDocumentWindows &windows_;
    // Lives on the window it last ran on, which deletes it; none before the first run.
    QPointer<ApiSettingsSheet> apiSettingsSheet_;
    // Lives on the settings window, which lasts as long as the program.
    QPointer<TxtBubblesPrefSheet> txtBubblesSheet_;
};

} // namespace velloran
