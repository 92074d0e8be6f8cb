// The application's settings sheets: those the settings window's toolbar opens (cursor,
// trackpad, text bubbles; the theme sheet once themes are built), each made the first time it is
// asked for and kept on the settings window, and the Automation Settings and Text Bubble
// Settings items of the application menu, which open on the front drawing window until the
// settings window hosts them.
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
class CLVCursorSettingsController;
class CLVTrackpadSettingsCtrlr;
class TxtBubblesPrefSheet;

class AppPreferenceSheets final : public SettingsWindowSheets {
public:
    AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                        AppDocumentWindows &windows);
    ~AppPreferenceSheets() override;
    AppPreferenceSheets(const AppPreferenceSheets &) = delete;
    AppPreferenceSheets &operator=(const AppPreferenceSheets &) = delete;

    // "apiSettingsPreferencesAction:" and "txtBubblesPreferencesAction:" of the responder, which
    // must not outlive the sheets.
    void registerActions(ActionTable &responder);

    [[nodiscard]] bool hasSettingsSheet(SettingsSheet sheet) const override;
    void openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host) override;

    // New live cursor settings take effect: every open drawing chooses its pointer again.
    void cursorSettingsApplied();

    // The sheets made so far (tests); none before their first opening.
    [[nodiscard]] CLVCursorSettingsController *cursorSheet() const;
    [[nodiscard]] CLVTrackpadSettingsCtrlr *trackpadSheet() const;
    [[nodiscard]] TxtBubblesPrefSheet *txtBubblesSheet() const;

private:
    void runApiSettings();
    void runTxtBubbles(QWidget *window);

    CLVAppDelegate &delegate_;
    AutomationServer &server_;
    AppTxtBubblesDefaults &bubbles_;
    AppDocumentWindows &windows_;
    std::unique_ptr<ApiSettingsSheet> apiSettingsSheet_;
    // Each lives on the window it opened on, made again should that window go.
    QPointer<TxtBubblesPrefSheet> txtBubblesSheet_;
    QPointer<CLVCursorSettingsController> cursorSheet_;
    QPointer<CLVTrackpadSettingsCtrlr> trackpadSheet_;
};

} // namespace velloran
