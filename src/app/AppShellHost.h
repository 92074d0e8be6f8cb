// The program's side of the launch and termination sequences: the alerts, the end of the event
// loop, the quit requests from signals, the observation of every top-level window's close, and
// the user-interface theme (the delegate's, with the desktop's accent, read again whenever the
// application's palette changes). The menus, palettes and cursors that later launch steps
// prepare join with their own subsystems; until then those steps find nothing to prepare.
#pragma once

#include "application/AppLaunchHosts.h"

#include <QObject>

#include <functional>
#include <memory>

class QMenuBar;
class QSocketNotifier;

namespace velloran {

class AppLifecycle;
class CLVAppDelegate;
class CLVAppDocController;
class DocumentWindowHost;
class EdgeResizeCursor;

// The message box icon an alert of the severity shows (a QMessageBox::Icon).
[[nodiscard]] int alertIconOfSeverity(AlertSeverity severity);

class AppShellHost final : public QObject, public AppLaunchHost {
public:
    AppShellHost(CLVAppDelegate &delegate, AppLifecycle &lifecycle);
    ~AppShellHost() override;

    // The document controller and its windows, whose configurations the quit keeps.
    void setDocuments(CLVAppDocController *documents, const DocumentWindowHost *windows);

    // The menu bar whose tagged items the launch prepares; none until the menus are built.
    void setMainMenu(QMenuBar *mainMenu) { mainMenu_ = mainMenu; }

    // SIGTERM and SIGINT reach the main thread through a socket pair and run the quit steps at
    // once. They ask nothing about unsaved changes: no user may be there to answer (a service
    // manager or a script waits for the exit), so the drawings' unsaved changes are dropped.
    bool watchTerminationSignals();

    // What redraws every window in the new look after the desktop's accent or palette changed
    // (AppWindowUtilities::refreshAllWindows). Empty: the windows show it as they next repaint.
    void setThemeRefresh(std::function<void()> refresh) { themeRefresh_ = std::move(refresh); }

    // The desktop's accent, then the delegate's stored theme or "Tahoe".
    void installUserInterfaceTheme() override;
    // The handles take the current theme's shape, outline and outline colour.
    void setUserInterfaceStatics() override;
    // Shows, places and stacks the palettes as the restored palette states say (at first launch
    // the factory states, which show the Tools palette).
    void setupMenuWatch() override {}
    void setupSystemPanelCheckMarkChecking() override;
    void updateTextTableSeparatorMenu() override;
    void prepareFileMenus() override {}
    void buildFontFamilyMenu() override;
    void buildEdgeResizeCursor() override;
    void refreshFineScaleButtons() override {}
    void addMenuIcons() override {}
    void syncManagerFlush() override {}
    void showAlert(AlertSeverity severity, const QString &message, const QString &informative) override;
    // Every open drawing renders what its copies promised, before the program goes.
    void punchPendingPasteboards() override;
    void buildOpenAtTerminateDocConfigDicts() override;
    void terminate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A modal box with the icon (a QMessageBox::Icon), over the drawing window.
    void showMessageBox(int icon, const QString &message, const QString &informative);

    CLVAppDelegate &delegate_;
    AppLifecycle &lifecycle_;
    QSocketNotifier *signalNotifier_ = nullptr;
    CLVAppDocController *documents_ = nullptr;
    const DocumentWindowHost *windows_ = nullptr;
    QMenuBar *mainMenu_ = nullptr;
    std::function<void()> themeRefresh_;
    // Made once at launch; gone with the shell, before the application object.
    std::unique_ptr<EdgeResizeCursor> edgeResizeCursor_;
};

} // namespace velloran
