/*
 * Bridges the launch and quit sequences to Qt and POSIX signals, mostly by handing each step to
 * the delegate, the document controller or a menu helper. A signal becomes a byte in a socket
 * pair, which wakes the event loop, and the quit then runs as ordinary code through the lifecycle.
 * An event filter on the application object supplies two other triggers: palette changes and
 * closing windows. The documents and the menu bar arrive through setters, so steps that use the
 * documents do nothing until these are set.
 */
#include "AppShellHost.h"

#include "AppMenuTags.h"
#include "AppUserInterfaceTheme.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "model/document/CLVPanelStates.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/Bundle.h"
#include "ui/CursorLoader.h"
#include "ui/frame/AlertWindows.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/text/SharedFontFamilyMenu.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcAppShell, "velloran.app.shell")

// Written by the signal handler, read by the notifier; the handler does nothing else.
int appShellSignalSockets[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write() are allowed. Qt
// calls, allocation and logging must stay out of here and belong in the notifier's slot.
extern "C" void appShellSignalHandler(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(appShellSignalSockets[0], &byte, 1);
}

} // namespace

// A filter on the application object sees the events of every object in the main thread, so no
// window has to register itself.
AppShellHost::AppShellHost(CLVAppDelegate &delegate, AppLifecycle &lifecycle)
    : delegate_(delegate), lifecycle_(lifecycle)
{
    qApp->installEventFilter(this);
}

AppShellHost::~AppShellHost()
{
    // qApp is null once the application object has been destroyed, and then there is no filter
    // left to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

void AppShellHost::buildEdgeResizeCursor()
{
    if (!edgeResizeCursor_)
        edgeResizeCursor_ = std::make_unique<EdgeResizeCursor>(Bundle::main());
}

void AppShellHost::setDocuments(CLVAppDocController *documents, const DocumentWindowHost *windows)
{
    documents_ = documents;
    windows_ = windows;
}

// Needs both pointers from setDocuments; with either one null, nothing is built. The
// configurations follow the windows' order, front to back.
void AppShellHost::buildOpenAtTerminateDocConfigDicts()
{
    if (documents_ && windows_)
        documents_->buildOpenAtTerminateDocConfigDicts(windows_->documentsFrontToBack());
}

void AppShellHost::punchPendingPasteboards()
{
    if (!windows_)
        return;
    // A null entry or a drawing without a graphic controller is passed over, so one such document
    // does not keep the rest from providing their data.
    for (CLVDocument *document : windows_->documentsFrontToBack()) {
        if (DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr)
            controller->providePasteboardPendingData();
    }
}

void AppShellHost::buildFontFamilyMenu()
{
    SharedFontFamilyMenu::shared().fontsSettled();
}

void AppShellHost::updateTextTableSeparatorMenu()
{
    // The namespace is spelled out because this method hides the free function of the same name.
    velloran::updateTextTableSeparatorMenu(mainMenu_, delegate_.fields().textTableSeparator);
}

void AppShellHost::setupSystemPanelCheckMarkChecking()
{
    // The active window is looked up when the command runs, not now, so the toggle acts on
    // whichever window is active at that moment.
    velloran::setupSystemPanelCheckMarkChecking(mainMenu_, this,
                                                [] { toggleWindowFullScreen(QApplication::activeWindow()); });
}

bool AppShellHost::watchTerminationSignals()
{
    // Close-on-exec keeps child programs from inheriting the sockets. On failure no handler is
    // installed, so both signals keep the disposition they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, appShellSignalSockets) != 0) {
        qCWarning(lcAppShell, "Termination signals are not watched: no socket pair");
        return false;
    }
    // The notifier exists before the handlers are installed, so a signal arriving straight
    // afterwards already has a reader.
    signalNotifier_ = new QSocketNotifier(appShellSignalSockets[1], QSocketNotifier::Read, this);
    QObject::connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // The byte has to be taken out, or the socket would stay readable and the notifier would
        // fire again. Two signals leave two bytes, and each activation takes one.
        [[maybe_unused]] const ssize_t read = ::read(appShellSignalSockets[1], &byte, 1);
        lifecycle_.vlodocTerminate();
    });
    struct sigaction action = {};
    action.sa_handler = appShellSignalHandler;
    sigemptyset(&action.sa_mask);
    // Lets restartable system calls that a signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    // True only when both handlers are in place; SIGINT is not tried if SIGTERM could not be set.
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// Critical leaves the switch for the final return, which also catches a value outside the
// enumeration, so an unknown severity shows as the gravest.
int alertIconOfSeverity(AlertSeverity severity)
{
    switch (severity) {
    case AlertSeverity::Question:
        return QMessageBox::Question;
    case AlertSeverity::Warning:
        return QMessageBox::Warning;
    case AlertSeverity::Information:
        return QMessageBox::Information;
    case AlertSeverity::Critical:
        break;
    }
    return QMessageBox::Critical;
}

// Logs before showing the box, because the box blocks until it is dismissed and may not appear at
// all. The texts go in as arguments of a fixed format, so a percent sign in a message is printed
// as it stands.
void AppShellHost::showAlert(AlertSeverity severity, const QString &message, const QString &informative)
{
    switch (severity) {
    case AlertSeverity::Critical:
        qCCritical(lcAppShell, "%s: %s", qUtf8Printable(message), qUtf8Printable(informative));
        break;
    case AlertSeverity::Warning:
        qCWarning(lcAppShell, "%s: %s", qUtf8Printable(message), qUtf8Printable(informative));
        break;
    case AlertSeverity::Question:
    case AlertSeverity::Information:
        qCInfo(lcAppShell, "%s: %s", qUtf8Printable(message), qUtf8Printable(informative));
        break;
    }
    showMessageBox(alertIconOfSeverity(severity), message, informative);
}

void AppShellHost::showMessageBox(int icon, const QString &message, const QString &informative)
{
    // The offscreen platform has no one to press OK, so exec() would wait forever; the log line is
    // then the only trace of the alert.
    if (QApplication::platformName() == u"offscreen")
        return;
    // On the drawing window the launch opened, above the palettes.
    // Titled by its message, so that the window list and the desktop's task bar name what it is about.
    QMessageBox box(QMessageBox::Icon(icon), message, message, QMessageBox::Ok,
                    alertParentWindow(&MainWindowTracker::shared()));
    box.setInformativeText(informative);
    box.exec();
}

void AppShellHost::terminate()
{
    QCoreApplication::quit();
}

void AppShellHost::installUserInterfaceTheme()
{
    readDesktopAccentColor();
    delegate_.installUserInterfaceTheme();
}

void AppShellHost::setUserInterfaceStatics()
{
    delegate_.setUserInterfaceStatics();
}

bool AppShellHost::eventFilter(QObject *watched, QEvent *event)
{
    // Qt tells every widget of a palette change too; the application's own event stands for the
    // change once.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        // The accent is read before the refresh callback, so that windows redrawn by it find the
        // new colour.
        readDesktopAccentColor();
        if (themeRefresh_)
            themeRefresh_();
    }
    // Stands for the will-close notification of every window.
    if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        delegate_.checkClosingWindow();
    // The base filter returns false, so watched events are only observed here and still reach
    // their receivers.
    return QObject::eventFilter(watched, event);
}

} // namespace velloran
