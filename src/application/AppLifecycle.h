// The application's start and end: the launch sequence when launching has finished (under a
// 15-second watchdog), printing files at launch without windows, the one-time migration of the
// previous major version's user files, the font-set watch, the delayed release of closed
// documents, and the termination steps.
//
// Headless: every window, menu, printer, user tool and server is reached through the hosts of
// AppLaunchHosts.h, and every timer through the OneShotScheduler, so tests run the whole
// sequence on a fake clock. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class AppLaunchHost;
class AutomationServerHost;
class CLVAppDelegate;
class CLVAppDocController;
class DocumentPrintHost;
class OneShotScheduler;
class UserDefaults;
class UserToolsHost;

// The option that asks for the files given to be printed rather than opened.
inline constexpr char kPrintOnLaunchOption[] = "--print";

// The files to open at launch: the arguments after the program's name that name existing files,
// as absolute paths, in their order; none when they are to be printed. Qt has taken its own
// options out of them by then.
[[nodiscard]] QStringList openOnLaunchFilesFromArguments(const QStringList &arguments);
// The files to print at launch: with --print among the arguments, those same files; else none.
[[nodiscard]] QStringList printOnLaunchFilesFromArguments(const QStringList &arguments);

class AppLifecycle {
public:
    static constexpr double kWatchdogSeconds = 15;
    static constexpr double kLaunchLoadCheckSeconds = 12;
    static constexpr double kFontSetChangeSeconds = 20;
    static constexpr double kHangingReleaseSeconds = 2;
    static constexpr std::int64_t kCheckOnceVersion = 9;

    AppLifecycle(CLVAppDelegate &delegate, UserDefaults &defaults, OneShotScheduler &scheduler);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle &) = delete;
    AppLifecycle &operator=(const AppLifecycle &) = delete;

    // Not owned; each must outlive this object. None skips its steps.
    void setLaunchHost(AppLaunchHost *host) { launchHost_ = host; }
    // The user's tool sets: loaded near the end of launching, told of the quit.
    void setUserToolsHost(UserToolsHost *host) { userTools_ = host; }
    void setAutomationServerHost(AutomationServerHost *host) { server_ = host; }
    void setDocumentPrintHost(DocumentPrintHost *host) { printHost_ = host; }
    // The document controller, made when launching is about to finish; none opens no document.
    void setDocumentController(CLVAppDocController *controller) { documentController_ = controller; }

    // --- launch -------------------------------------------------------------------------------
    // The files to print at launch, with their settings; kept until launching has finished.
    void setPrintOnLaunch(QStringList files, PlistDictionary settings = {});
    // The files given to open at launch (the command line's); kept until launching has finished.
    void setOpenOnLaunch(QStringList files);
    // The sequence. When files wait to be printed, only the preparation runs, they are printed
    // and the application quits. Otherwise the files given to open are opened, each in its window,
    // or one untitled drawing when none is given or none could be opened. An exception inside the
    // sequence is caught and logged here, so none crosses the event loop; the watchdog then still
    // shows its alert.
    void applicationDidFinishLaunching();
    // Whether a drawing given to print at launch did not print: the program then exits with 1.
    [[nodiscard]] bool launchPrintFailed() const { return launchPrintFailed_; }
    [[nodiscard]] bool launchComplete() const;
    [[nodiscard]] bool watchdogPending() const { return static_cast<bool>(watchdog_); }
    // True until 12 seconds after the sequence ended.
    [[nodiscard]] bool launchCheck() const { return launchCheck_; }
    // Whether the document reader should load the file: always without a print-on-launch list,
    // never with an empty one, else only the listed files.
    [[nodiscard]] bool launchLoadCheck(const QString &path) const;
    [[nodiscard]] bool printCheckNeeded() const { return printOnLaunch_.has_value(); }
    // The files to print at launch while they wait; none when the launch prints nothing.
    [[nodiscard]] const std::optional<QStringList> &printOnLaunchFiles() const { return printOnLaunch_; }

    // --- the migration ----------------------------------------------------------------------
    // Once per installation ("CheckOnceKey" below 9): the old named-gradients file is moved
    // aside and the previous version's user tools and library menus are copied over. Answers
    // whether it ran.
    bool checkUserSettingsFromOlderVersion();

    // --- the installed fonts ----------------------------------------------------------------
    // A burst of changes is handled once, 20 seconds after the last.
    void fontSetChanged();

    // --- closed documents -------------------------------------------------------------------
    // Keeps the closed document's view, window controller and document (each when given)
    // alive and releases one every 2 seconds, view first: the view's tear-down still reaches
    // the controller and the document. Each closed document keeps its own pace, so a drawing is
    // gone 6 seconds after its close however many were closed before it.
    void hangDeallocatingDocument(std::shared_ptr<void> document, std::shared_ptr<void> view,
                                  std::shared_ptr<void> controller);
    [[nodiscard]] std::size_t hangingCount() const;

    // --- termination ------------------------------------------------------------------------
    // The Quit command, the last window's close, SIGTERM, SIGINT and the session's end all come
    // here; the steps run once.
    void vlodocTerminate();
    // "Will terminate": stops the automation server. Once.
    void applicationWillTerminate();
    [[nodiscard]] bool terminating() const { return terminateRan_; }

private:
    void runLaunchSteps();
    void printOnLaunch();
    void openOnLaunch();
    void signalBeginFinishLaunching();
    void signalEndFinishLaunching();
    void schedule(std::shared_ptr<bool> &token, double seconds, std::function<void()> action);
    static void cancel(std::shared_ptr<bool> &token);
    struct HangingDocument {
        // In release order.
        std::vector<std::shared_ptr<void>> held;
        std::shared_ptr<bool> timer;
    };
    void releaseOneHanging(HangingDocument *closed);

    CLVAppDelegate &delegate_;
    UserDefaults &defaults_;
    OneShotScheduler &scheduler_;
    AppLaunchHost *launchHost_ = nullptr;
    UserToolsHost *userTools_ = nullptr;
    AutomationServerHost *server_ = nullptr;
    DocumentPrintHost *printHost_ = nullptr;
    CLVAppDocController *documentController_ = nullptr;

    std::optional<QStringList> printOnLaunch_;
    PlistDictionary printOnLaunchSettings_;
    std::int64_t printsOutstanding_ = 0;
    bool launchPrintFailed_ = false;
    bool launchCheck_ = true;
    bool terminateRan_ = false;
    bool willTerminateRan_ = false;
    std::shared_ptr<bool> watchdog_;
    std::shared_ptr<bool> launchLoadCheckTimer_;
    std::shared_ptr<bool> fontSetTimer_;
    // Closed documents in the order they were closed; a list, so that each stays where its
    // timer finds it.
    std::list<HangingDocument> hanging_;
};

} // namespace velloran
