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
#include "ui/preferences/TxtBubblesPrefSheet.h"

#include <QApplication>
#include <QMainWindow>

namespace velloran {

AppPreferenceSheets::AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                                         AppDocumentWindows &windows)
    : delegate_(delegate), server_(server), bubbles_(bubbles), windows_(windows)
{
}

AppPreferenceSheets::~AppPreferenceSheets() = default;

void AppPreferenceSheets::registerActions(ActionTable &responder)
{
    responder.addAction(QStringLiteral("apiSettingsPreferencesAction:"), [this](QObject *) { runApiSettings(); });
    responder.addAction(QStringLiteral("txtBubblesPreferencesAction:"), [this](QObject *) { runTxtBubbles(); });
}

void AppPreferenceSheets::runApiSettings()
{
    if (!apiSettingsSheet_) {
        apiSettingsSheet_ = std::make_unique<ApiSettingsSheet>(
            [this] { return delegate_.apiSettings(); },
            [this](std::shared_ptr<const CLV_API_Settings> settings) { delegate_.loadAPISettings(std::move(settings), &server_); });
    }
    CLVDocumentController *front = windows_.frontController();
    apiSettingsSheet_->runAPISettingsSheet(front ? front->window() : nullptr);
}

void AppPreferenceSheets::runTxtBubbles()
{
    // The sheet needs a drawing window to sit on.
    CLVDocumentController *front = windows_.frontController();
    if (!front || !front->window()) {
        QApplication::beep();
        return;
    }
    // A font the preview text cannot take everywhere is warned of as on that window's canvas.
    if (!txtBubblesSheet_) {
        const CanvasContext *canvas = front->canvasContext();
        const WindowContext *window = WindowContext::of(front);
        txtBubblesSheet_ = new TxtBubblesPrefSheet(bubbles_, canvas ? canvas->services().text : TextServices{}, front->window(),
                                                   window ? window->services().palettes.helpPages : HelpPageHandler());
    }
    txtBubblesSheet_->runTxtBubblesSheet(front->window());
}

} // namespace velloran
