// What the launch and termination sequences ask of the parts above and beside the application
// delegate. The window side implements AppLaunchHost; the user tools, the automation server and
// the printing of documents are separate interfaces so that tests give each a double. A missing
// host skips its steps.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velloran {

// How an alert is shown: a question asks, a warning tells of something that did not happen (the
// user's work is kept), information tells, and a critical alert tells of a failure of the program
// itself.
enum class AlertSeverity { Question, Warning, Information, Critical };

// The launch steps that touch windows, menus and cursors, in the order the sequence calls them.
class AppLaunchHost {
public:
    virtual void installUserInterfaceTheme() = 0;
    virtual void setUserInterfaceStatics() = 0;
    virtual void setupMenuWatch() = 0;
    virtual void setupSystemPanelCheckMarkChecking() = 0;
    virtual void updateTextTableSeparatorMenu() = 0;
    virtual void prepareFileMenus() = 0;
    // The shared font-family menu, rebuilt after the installed fonts changed.
    virtual void buildFontFamilyMenu() = 0;
    virtual void buildEdgeResizeCursor() = 0;
    virtual void refreshFineScaleButtons() = 0;
    virtual void addMenuIcons() = 0;
    virtual void syncManagerFlush() = 0;
    // A modal alert (recorded instead in tests and headless runs), shown with the icon of the
    // severity its caller chose.
    virtual void showAlert(AlertSeverity severity, const QString &message, const QString &informative) = 0;
    // Every open drawing provides the data it promised to the clipboard.
    virtual void punchPendingPasteboards() = 0;
    // The document controller keeps the open drawings' window configurations, front first.
    virtual void buildOpenAtTerminateDocConfigDicts() = 0;
    // Ends the event loop; the termination steps have run.
    virtual void terminate() = 0;

protected:
    ~AppLaunchHost() = default;
};

// The user's tool sets (AppLifecycle::setUserToolsHost): loaded near the end of launching, with
// the palettes open at the last quit reopened, and told of the quit before the palette states are
// recorded, so that the palettes open at quit stay recorded as open.
class UserToolsHost {
public:
    virtual void loadUserTools() = 0;
    virtual void userToolsSignalTerminate() = 0;

protected:
    ~UserToolsHost() = default;
};

class AutomationServerHost {
public:
    // Starts or stops the server as its settings say.
    virtual void applyHTTPServerSettings() = 0;
    virtual void stopHTTPServer() = 0;

protected:
    ~AutomationServerHost() = default;
};

// Opens a drawing without showing it, prints it without a window and closes it.
class DocumentPrintHost {
public:
    // Calls done exactly once, with whether the document opened and printed.
    virtual void openAndPrintWithoutDisplay(const QString &path, const PlistDictionary &settings,
                                            std::function<void(bool printed)> done) = 0;

protected:
    ~DocumentPrintHost() = default;
};

} // namespace velloran
