#include "AppPreferenceSheets.h"

#include "AppDocumentWindows.h"
#include "AppTxtBubblesDefaults.h"
#include "api/AutomationServer.h"
#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "ui/WindowServices.h"
#include "ui/automation/ApiSettingsSheet.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowContext.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"

#include <QApplication>
#include <QMainWindow>

namespace velloran {

AppPreferenceSheets::AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                                         AppDocumentWindows &windows)
    : delegate_(delegate), server_(server), bubbles_(bubbles), windows_(windows)
{
}

AppPreferenceSheets::~AppPreferenceSheets()
{
    // One that never ran belongs to no window.
    if (apiSettingsSheet_ && !apiSettingsSheet_->parent())
        delete apiSettingsSheet_.data();
}

void AppPreferenceSheets::registerActions(ActionTable &responder, CLVPreferencesPanel &settingsWindow)
{
    responder.addAction(QStringLiteral("apiSettingsPreferencesAction:"), [&settingsWindow](QObject *) {
        if (!settingsWindow.isVisible())
            settingsWindow.showWindow();
        settingsWindow.apiSettingsPreferencesAction();
    });
    responder.addAction(QStringLiteral("txtBubblesPreferencesAction:"), [&settingsWindow](QObject *) {
        if (!settingsWindow.isVisible())
            settingsWindow.showWindow();
        settingsWindow.openSheet(SettingsSheet::TextBubbles);
    });
}

bool AppPreferenceSheets::hasSettingsSheet(SettingsSheet sheet) const
{
    return sheet == SettingsSheet::TextBubbles;
}

void AppPreferenceSheets::openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host)
{
    if (sheet == SettingsSheet::TextBubbles)
        runTxtBubbles(host.settingsWindow());
}

void AppPreferenceSheets::runApiSettings(QWidget *window)
{
    if (!apiSettingsSheet_) {
        apiSettingsSheet_ = new ApiSettingsSheet(
            [this] { return delegate_.apiSettings(); },
            [this](std::shared_ptr<const CLV_API_Settings> settings) { delegate_.loadAPISettings(std::move(settings), &server_); });
    }
    apiSettingsSheet_->runAPISettingsSheet(window);
}

void AppPreferenceSheets::runTxtBubbles(QWidget *window)
{
    if (!window) {
        QApplication::beep();
        return;
    }
    // A font the preview text cannot take everywhere is warned of as on the front drawing's
    // canvas, when one is open.
    if (!txtBubblesSheet_) {
        CLVDocumentController *front = windows_.frontController();
        const CanvasContext *canvas = front ? front->canvasContext() : nullptr;
        const WindowContext *context = front ? WindowContext::of(front) : nullptr;
        txtBubblesSheet_ = new TxtBubblesPrefSheet(bubbles_, canvas ? canvas->services().text : TextServices{}, window,
                                                   context ? context->services().palettes.helpPages : HelpPageHandler());
    }
    txtBubblesSheet_->runTxtBubblesSheet(window);
}

} // namespace velloran
