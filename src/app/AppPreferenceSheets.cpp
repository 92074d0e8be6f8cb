/*
 * Makes the settings sheets on demand and runs them on the settings window. A request arrives from
 * a menu action or from the window itself; the matching sheet is built if its guarded pointer is
 * null, then run, so a sheet deleted with its window is simply built again. What a sheet needs
 * from the program is given to it as callbacks when it is built, and these reach back into the
 * delegate, the open drawing windows or the settings window's host.
 */
#include "AppPreferenceSheets.h"

#include "AppDocumentWindows.h"
#include "AppTxtBubblesDefaults.h"
#include "api/AutomationServer.h"
#include "application/CLVAppDelegate.h"
#include "application/SystemAccentColor.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "ui/WindowServices.h"
#include "ui/automation/ApiSettingsSheet.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowContext.h"
#include "ui/preferences/CLVCursorSettingsController.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/preferences/CLVTrackpadSettingsCtrlr.h"
#include "ui/preferences/CLVUIThemeController.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace velloran {

AppPreferenceSheets::AppPreferenceSheets(CLVAppDelegate &delegate, AutomationServer &server, AppTxtBubblesDefaults &bubbles,
                                         AppDocumentWindows &windows)
    : delegate_(delegate), server_(server), bubbles_(bubbles), windows_(windows)
{
}

// The guarded pointer is already null if a window deleted the sheet, and a sheet that still has a
// parent is left for that parent to delete, so nothing is deleted twice.
AppPreferenceSheets::~AppPreferenceSheets()
{
    // One that never ran belongs to no window.
    if (apiSettingsSheet_ && !apiSettingsSheet_->parent())
        delete apiSettingsSheet_.data();
}

// The actions hold the settings window by reference, so it must last as long as the responder can
// call them. The window is shown first because the sheet runs on it; one already visible is not
// shown again.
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
    // With no default case, a compiler that checks enum switches can point out a newly added sheet
    // here; until it is listed, it gets the false below.
    switch (sheet) {
    case SettingsSheet::Cursor:
    case SettingsSheet::Trackpad:
    case SettingsSheet::TextBubbles:
    case SettingsSheet::Theme:
        return true;
    }
    return false;
}

void AppPreferenceSheets::openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host)
{
    QWidget *window = host.settingsWindow();
    const CLVDocumentController *front = windows_.frontController();
    const WindowContext *frontContext = front ? WindowContext::of(front) : nullptr;
    // Looked up on each call, but taken in only by a cursor or theme sheet built in this same
    // call. With no drawing in front the handler is empty.
    const HelpPageHandler helpPages = frontContext ? frontContext->services().palettes.helpPages : HelpPageHandler();
    switch (sheet) {
    case SettingsSheet::Cursor:
        // Building and running are separate steps: the services are handed over once, while the
        // run below happens at each request.
        if (!cursorSheet_) {
            CLVCursorSettingsController::Services services;
            services.cursorSettingsApplied = [this] { cursorSettingsApplied(); };
            services.accentColor = [] { return systemAccentColor(); };
            services.helpPages = helpPages;
            cursorSheet_ = new CLVCursorSettingsController(delegate_, std::move(services), window);
        }
        cursorSheet_->runCursorSettingsSheet(window);
        break;
    case SettingsSheet::Trackpad:
        if (!trackpadSheet_)
            trackpadSheet_ = new CLVTrackpadSettingsCtrlr(delegate_, window);
        trackpadSheet_->runTrackpadSettings(window);
        break;
    case SettingsSheet::TextBubbles:
        runTxtBubbles(window);
        break;
    case SettingsSheet::Theme:
        if (!themeSheet_) {
            CLVUIThemeController::Services services;
            // Every window draws itself again from the new theme at once, and the palettes'
            // and toolbars' tool images take the theme's icon style.
            services.themeApplied = [this](bool) {
                // Read when a theme is applied, not when the sheet is built, so a refresh set
                // later still counts. It replaces the plain repaint below, which only schedules a
                // redraw of each widget.
                if (themeRefresh_) {
                    themeRefresh_();
                    return;
                }
                for (QWidget *widget : QApplication::allWidgets())
                    widget->update();
            };
            // The host is captured by reference and called long after this method returns, so it
            // must outlive the theme sheet.
            services.refreshDefaultButtons = [&host] { host.refreshDefaultButtons(); };
            services.alert = [](QWidget *parent, const QString &message, const QString &informative) {
                // The message serves as both title and text. exec() returns only once the box is
                // dismissed, so the box can live on the stack; it blocks its parent window, not
                // the whole program.
                QMessageBox box(QMessageBox::Information, message, message, QMessageBox::Ok, parent);
                box.setInformativeText(informative);
                box.setWindowModality(Qt::WindowModal);
                box.exec();
            };
            services.helpPages = helpPages;
            themeSheet_ = new CLVUIThemeController(delegate_, std::move(services), window);
        }
        themeSheet_->runUIThemeSheet(window);
        break;
    }
}

CLVCursorSettingsController *AppPreferenceSheets::cursorSheet() const
{
    return cursorSheet_;
}

CLVTrackpadSettingsCtrlr *AppPreferenceSheets::trackpadSheet() const
{
    return trackpadSheet_;
}

CLVUIThemeController *AppPreferenceSheets::themeSheet() const
{
    return themeSheet_;
}

TxtBubblesPrefSheet *AppPreferenceSheets::txtBubblesSheet() const
{
    return txtBubblesSheet_;
}

// Also the callback the cursor sheet is given. Null controllers and those without a document
// window are passed over.
void AppPreferenceSheets::cursorSettingsApplied()
{
    for (CLVDocumentController *controller : windows_.controllersFrontToBack()) {
        if (CLVDocumentWindow *window = controller ? CLVDocumentWindow::windowOf(*controller) : nullptr)
            window->selectedToolDidChange();
    }
}


void AppPreferenceSheets::runApiSettings(QWidget *window)
{
    if (!apiSettingsSheet_) {
        // Built without a parent, which is why the destructor has a case for it. The first
        // callback asks the delegate for its settings at each call, so the sheet isn't tied to
        // those current when it was built; the second passes the new settings on together with the
        // server.
        apiSettingsSheet_ = new ApiSettingsSheet(
            [this] { return delegate_.apiSettings(); },
            [this](std::shared_ptr<const CLV_API_Settings> settings) { delegate_.loadAPISettings(std::move(settings), &server_); });
    }
    apiSettingsSheet_->runAPISettingsSheet(window);
}

void AppPreferenceSheets::runTxtBubbles(QWidget *window)
{
    // Checked before anything is built, since the sheet takes this window at its making.
    if (!window) {
        QApplication::beep();
        return;
    }
    // A font the preview text cannot take everywhere is warned of as on the front drawing's
    // canvas, when one is open.
    if (!txtBubblesSheet_) {
        CLVDocumentController *front = windows_.frontController();
        // Canvas and window context are tested separately: either may be missing, and the sheet
        // then gets default text services or an empty help handler.
        const CanvasContext *canvas = front ? front->canvasContext() : nullptr;
        const WindowContext *context = front ? WindowContext::of(front) : nullptr;
        txtBubblesSheet_ = new TxtBubblesPrefSheet(bubbles_, canvas ? canvas->services().text : TextServices{}, window,
                                                   context ? context->services().palettes.helpPages : HelpPageHandler());
    }
    txtBubblesSheet_->runTxtBubblesSheet(window);
}

} // namespace velloran
