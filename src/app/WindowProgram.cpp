// The window program's face: made from its parts (WindowProgramParts.h), launched, and run in the
// event loop until the quit steps have run.
#include "ProgramServices.h"
#include "WindowProgramParts.h"

#include "model/colorlists/DefaultPatternColorLists.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

namespace velloran {

WindowProgram::WindowProgram(const QStringList &arguments, const ServicesEdit &edit, CLVAPIKeychain apiKeychain)
    : parts_(std::make_unique<Parts>(arguments, edit, std::move(apiKeychain)))
{
}

WindowProgram::~WindowProgram() = default;

CLVAppDelegate &WindowProgram::delegate()
{
    return parts_->delegate;
}

AppDocumentWindows &WindowProgram::windows()
{
    return parts_->windows;
}

CLVPreferencesPanel *WindowProgram::settingsWindow()
{
    return parts_->settingsWindow.get();
}

RepeatCommand *WindowProgram::repeatCommand()
{
    return parts_->menus ? &parts_->menus->repeat() : nullptr;
}

MenuKeySets *WindowProgram::menuKeys()
{
    return parts_->menus ? &parts_->menus->menuKeys() : nullptr;
}

const WindowProgramServices &WindowProgram::services() const
{
    return parts_->services;
}

void WindowProgram::finishLaunching()
{
    parts_->lifecycle.applicationDidFinishLaunching();
    if (parts_->menus)
        parts_->menus->launch();
    // The built-in pattern lists are put in the colour-list folder once the window is up, where
    // the user's pattern lists and the export's list menus find them.
    QTimer::singleShot(0, &parts_->shell, [] { installDefaultPatternColorList(); });
}

int WindowProgram::run(QApplication &application)
{
    Parts &p = *parts_;
    // The quit steps run once, whichever way the quit comes: closing the last window, the
    // session's end, or the event loop ending some other way (the backstop). Quit from the menu
    // and the session's end ask about unsaved changes first, where the session lets them ask;
    // closing the last window asked already; SIGTERM and SIGINT ask nothing (AppShellHost).
    AppLifecycle &lifecycle = p.lifecycle;
    AppDocumentWindows &windows = p.windows;
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &p.shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &p.shell, [&lifecycle, &windows, &p](QSessionManager &session) {
        if (!lifecycle.terminating() && session.allowsInteraction()) {
            const bool kept = !windows.reviewUnsavedDrawings() || !p.libraryDocuments.reviewUnsavedLibraries();
            session.release();
            if (kept) {
                session.cancel();
                return;
            }
        }
        lifecycle.vlodocTerminate();
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &p.shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&application, &QGuiApplication::fontDatabaseChanged, &p.shell, [&lifecycle] { lifecycle.fontSetChanged(); });
    // The shared font-family menu is let go; the lifecycle makes it again once the fonts settle.
    QObject::connect(&application, &QGuiApplication::fontDatabaseChanged, &p.shell,
                     [] { SharedFontFamilyMenu::shared().fontSetChanged(); });

    // "Did finish launching", once the event loop runs: the launch steps, then the drawings given
    // on the command line, or one untitled drawing.
    QTimer::singleShot(0, &p.shell, [this] { finishLaunching(); });
    return application.exec();
}

} // namespace velloran
