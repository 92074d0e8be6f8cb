// The application's preference sheets that the application responder opens on the front drawing
// window: Automation Settings and Text Bubble Settings, each made the first time it is asked for.
#pragma once

#include <QPointer>

#include <memory>

namespace velloran {

class ActionTable;
class ApiSettingsSheet;
class AppDocumentWindows;
class AppTxtBubblesDefaults;
class AutomationServer;
class CLVAppDelegate;
class TxtBubblesPrefSheet;

class AppPreferenceSheets {
public:
    AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                        AppDocumentWindows &windows);
    ~AppPreferenceSheets();
    AppPreferenceSheets(const AppPreferenceSheets &) = delete;
    AppPreferenceSheets &operator=(const AppPreferenceSheets &) = delete;

    // "apiSettingsPreferencesAction:" and "txtBubblesPreferencesAction:" of the responder, which
    // must not outlive the sheets.
    void registerActions(ActionTable &responder);

private:
    void runApiSettings();
    void runTxtBubbles();

    CLVAppDelegate &delegate_;
    AutomationServer &server_;
    AppTxtBubblesDefaults &bubbles_;
    AppDocumentWindows &windows_;
    std::unique_ptr<ApiSettingsSheet> apiSettingsSheet_;
    // Lives on a drawing window, which deletes it when it closes.
    QPointer<TxtBubblesPrefSheet> txtBubblesSheet_;
};

} // namespace velloran
