// The application's settings sheets, each made the first time it is asked for and kept: the
// settings window opens them from its toolbar (SettingsWindowSheets: theme, cursor, trackpad,
// text bubbles), and the application menu's Automation
// Settings... and Text Bubble Settings... open the same sheets through that window, which shows
// first.
#pragma once

#include "ui/preferences/SettingsWindowSheets.h"

#include <QPointer>

#include <functional>

#include <memory>

namespace velloran {

class ActionTable;
class ApiSettingsSheet;
class AppDocumentWindows;
class AppTxtBubblesDefaults;
class AutomationServer;
class CLVAppDelegate;
class CLVCursorSettingsController;
class CLVPreferencesPanel;
class CLVTrackpadSettingsCtrlr;
class CLVUIThemeController;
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

    // New live cursor settings take effect: every open drawing chooses its pointer again.
    void cursorSettingsApplied();
    // What an applied theme does to the windows that show: every drawing window, palette and
    // toolbar drawn again in it, their tool images reloaded. Without one the windows are only
    // drawn again.
    void setThemeRefresh(std::function<void()> refresh) { themeRefresh_ = std::move(refresh); }

    // The sheets made so far (tests); none before their first opening.
    [[nodiscard]] CLVCursorSettingsController *cursorSheet() const;
    [[nodiscard]] CLVTrackpadSettingsCtrlr *trackpadSheet() const;
    [[nodiscard]] CLVUIThemeController *themeSheet() const;
    [[nodiscard]] TxtBubblesPrefSheet *txtBubblesSheet() const;

private:
    void runTxtBubbles(QWidget *window);

    CLVAppDelegate &delegate_;
    AutomationServer &server_;
    AppTxtBubblesDefaults &bubbles_;
    AppDocumentWindows &windows_;
    // Lives on the window it last ran on, which deletes it; none before the first run.
    QPointer<ApiSettingsSheet> apiSettingsSheet_;
    // Each lives on the settings window, which lasts as long as the program.
    QPointer<TxtBubblesPrefSheet> txtBubblesSheet_;
    QPointer<CLVCursorSettingsController> cursorSheet_;
    QPointer<CLVTrackpadSettingsCtrlr> trackpadSheet_;
    QPointer<CLVUIThemeController> themeSheet_;
    std::function<void()> themeRefresh_;
};

} // namespace velloran
