#include "application/AppLifecycle.h"

#include "application/AppLaunchHosts.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/OneShotScheduler.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <exception>

#include <malloc.h>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcAppLifecycle, "velloran.application.lifecycle")

constexpr char kCheckOnceKey[] = "CheckOnceKey";
constexpr char kForceResetTextStyleKey[] = "ForceResetTextStyle";
constexpr char kOldGradientsFileName[] = "Gradients.plist";
constexpr char kMigratedFolderNames[][16] = {"UserTools", "MyMenuUserLibs"};
// Folders inside the copied folders are followed this deep at most.
constexpr int kMigrationCopyDepthMax = 16;

// Copies the folder's contents entry by entry into the target folder, which must exist; entries
// already there are skipped. Stops at the first failure.
bool copyMigratedEntries(const QString &from, const QString &to, int depth)
{
    if (depth > kMigrationCopyDepthMax)
        return false;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            if (!QDir().mkdir(target) || !copyMigratedEntries(entry.filePath(), target, depth + 1))
                return false;
        } else if (!QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// A free name beside the file for its backup: "Gradients.plist.old", then ".old 2" and on.
QString backupNameFor(const QString &path)
{
    QString candidate = path + QStringLiteral(".old");
    for (int number = 2; QFileInfo::exists(candidate) && number < 1000; ++number)
        candidate = path + QStringLiteral(".old %1").arg(number);
    return candidate;
}

} // namespace

namespace {

QStringList launchFilesOfArguments(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments.mid(1)) {
        const QFileInfo info(argument);
        if (!argument.isEmpty() && info.isFile())
            files.append(info.absoluteFilePath());
    }
    return files;
}

bool argumentsAskToPrint(const QStringList &arguments)
{
    return arguments.mid(1).contains(QLatin1String(kPrintOnLaunchOption));
}

} // namespace

QStringList openOnLaunchFilesFromArguments(const QStringList &arguments)
{
    return argumentsAskToPrint(arguments) ? QStringList() : launchFilesOfArguments(arguments);
}

QStringList printOnLaunchFilesFromArguments(const QStringList &arguments)
{
    return argumentsAskToPrint(arguments) ? launchFilesOfArguments(arguments) : QStringList();
}

AppLifecycle::AppLifecycle(CLVAppDelegate &delegate, UserDefaults &defaults, OneShotScheduler &scheduler)
    : delegate_(delegate), defaults_(defaults), scheduler_(scheduler)
{
}

AppLifecycle::~AppLifecycle()
{
    // Pending timers hold their tokens weakly: once these are gone they do nothing.
    cancel(watchdog_);
    cancel(launchLoadCheckTimer_);
    cancel(fontSetTimer_);
    // Still in dependency order: each view and window controller before its document.
    for (HangingDocument &closed : hanging_)
        cancel(closed.timer);
    while (!hanging_.empty()) {
        HangingDocument closed = std::move(hanging_.front());
        hanging_.pop_front();
        for (std::shared_ptr<void> &held : closed.held)
            held.reset();
    }
}

void AppLifecycle::schedule(std::shared_ptr<bool> &token, double seconds, std::function<void()> action)
{
    cancel(token);
    token = std::make_shared<bool>(true);
    scheduler_.callAfter(seconds, [weak = std::weak_ptr<bool>(token), action = std::move(action)] {
        if (const auto alive = weak.lock(); alive && *alive)
            action();
    });
}

void AppLifecycle::cancel(std::shared_ptr<bool> &token)
{
    if (token)
        *token = false;
    token.reset();
}

// --- launch -----------------------------------------------------------------------------------

void AppLifecycle::setPrintOnLaunch(QStringList files, PlistDictionary settings)
{
    printOnLaunch_ = std::move(files);
    printOnLaunchSettings_ = std::move(settings);
}

bool AppLifecycle::launchComplete() const
{
    return delegate_.fields().launchComplete;
}

bool AppLifecycle::launchLoadCheck(const QString &path) const
{
    if (!printOnLaunch_)
        return true;
    return printOnLaunch_->contains(path);
}

void AppLifecycle::setOpenOnLaunch(QStringList files)
{
    delegate_.fields().openOnLaunchFilenames = std::move(files);
}

void AppLifecycle::applicationDidFinishLaunching()
{
    const auto runGuarded = [](const char *what, auto &&step) {
        try {
            step();
        } catch (const std::exception &exception) {
            qCCritical(lcAppLifecycle, "%s stopped: %s", what, exception.what());
        } catch (...) {
            qCCritical(lcAppLifecycle, "%s stopped on an unknown exception", what);
        }
    };
    if (printOnLaunch_ && !printOnLaunch_->isEmpty()) {
        runGuarded("Printing at launch", [this] { printOnLaunch(); });
        return;
    }
    runGuarded("The launch", [this] { runLaunchSteps(); });
    // Even after a failed step the user gets a window to work in.
    runGuarded("Opening the drawings at launch", [this] { openOnLaunch(); });
}

void AppLifecycle::openOnLaunch()
{
    if (!documentController_)
        return;
    const QStringList files = delegate_.fields().openOnLaunchFilenames.value_or(QStringList());
    delegate_.fields().openOnLaunchFilenames.reset();
    std::vector<std::pair<QString, CLVError>> failures;
    for (const QString &file : files) {
        CLVError error;
        // A library file opens as a library document and answers no drawing; it fails, and is
        // said, only with an error (one read in the background says why itself once it is read).
        if (!documentController_->openDocumentWithContentsOfURL(file, true, &error) && !error.isNull())
            failures.emplace_back(file, error);
    }
    // A window to work in: without one, nothing on the desktop would show that the program runs.
    if (documentController_->documents().empty()) {
        CLVError error;
        if (!documentController_->openUntitledDocumentAndDisplay(true, &error))
            qCCritical(lcAppLifecycle, "No new drawing could be made: %s", qUtf8Printable(error.description()));
    }
    // The alerts come once a drawing window shows: an alert closed as the only window would end
    // the run.
    if (launchHost_) {
        for (const auto &[file, error] : failures)
            launchHost_->showAlert(AlertSeverity::Warning, error.description(), QStringLiteral("%1\n%2\n%3")
                                                            .arg(file, error.failureReason(), error.recoverySuggestion())
                                                            .trimmed());
    }
}

void AppLifecycle::runLaunchSteps()
{
    signalBeginFinishLaunching();
    checkUserSettingsFromOlderVersion();
    if (launchHost_) {
        launchHost_->installUserInterfaceTheme();
        launchHost_->setUserInterfaceStatics();
    }
    // Restoring the palettes moves and closes windows: none of that is a change to record.
    delegate_.fields().holdOffRecordPanelStates = true;
    delegate_.restorePanelStates();
    delegate_.fields().holdOffRecordPanelStates = false;
    delegate_.restoreAppStates();
    if (launchHost_) {
        launchHost_->setupMenuWatch();
        launchHost_->setupSystemPanelCheckMarkChecking();
        launchHost_->updateTextTableSeparatorMenu();
    }
    if (userTools_)
        userTools_->loadUserTools();
    if (launchHost_)
        launchHost_->prepareFileMenus();
    fontSetChanged();
    delegate_.fields().launchComplete = true;
    delegate_.fields().launchHoldOff = false;
    if (launchHost_)
        launchHost_->buildEdgeResizeCursor();
    signalEndFinishLaunching();
    if (launchHost_) {
        launchHost_->refreshFineScaleButtons();
        launchHost_->addMenuIcons();
    }
    if (server_)
        server_->applyHTTPServerSettings();
    if (launchHost_)
        launchHost_->syncManagerFlush();
}

void AppLifecycle::signalBeginFinishLaunching()
{
    schedule(watchdog_, kWatchdogSeconds, [this] {
        watchdog_.reset();
        if (launchHost_)
            launchHost_->showAlert(AlertSeverity::Critical, clvLocalizedString(QStringLiteral("LAUNCH ERROR")),
                                   clvLocalizedString(QStringLiteral(
                                       "Velloran failed to launch. Post Launch internal integrity check failed.")));
    });
}

void AppLifecycle::signalEndFinishLaunching()
{
    cancel(watchdog_);
    // No version warning: whether the system is newer than the newest release we know has no
    // meaning on Linux.
    schedule(launchLoadCheckTimer_, kLaunchLoadCheckSeconds, [this] {
        launchLoadCheckTimer_.reset();
        defaults_.removeValue(QString::fromLatin1(kForceResetTextStyleKey));
        QString message;
        if (!defaults_.synchronize(&message))
            qCWarning(lcAppLifecycle, "The settings were not saved: %s", qUtf8Printable(message));
        launchCheck_ = false;
    });
}

void AppLifecycle::printOnLaunch()
{
    const QStringList files = *printOnLaunch_;
    printsOutstanding_ = files.size();
    for (const QString &file : files) {
        auto done = [this, file](bool printed) {
            if (!printed) {
                qCWarning(lcAppLifecycle, "\"%s\" could not be printed", qUtf8Printable(file));
                launchPrintFailed_ = true;
            }
            if (--printsOutstanding_ == 0 && launchHost_) {
                // Nothing was restored, so nothing is recorded: the quit steps would write
                // factory palette states over the user's.
                applicationWillTerminate();
                launchHost_->terminate();
            }
        };
        if (printHost_)
            printHost_->openAndPrintWithoutDisplay(file, printOnLaunchSettings_, std::move(done));
        else
            done(false);
    }
}

// --- the migration ----------------------------------------------------------------------------

bool AppLifecycle::checkUserSettingsFromOlderVersion()
{
    const QString checkKey = QString::fromLatin1(kCheckOnceKey);
    if (defaults_.value(checkKey).toInteger() > kCheckOnceVersion - 1)
        return false;
    const QString folder = applicationSupportFolderPath();
    const QString gradients = folder + u'/' + QLatin1String(kOldGradientsFileName);
    const QFileInfo gradientsInfo(gradients);
    // The old gradients file is also the gradient palette's current one: it is moved aside, never
    // deleted, so a lost "CheckOnceKey" costs no named gradients.
    if (!folder.isEmpty() && gradientsInfo.isFile() && !gradientsInfo.isSymLink()
        && QFile::rename(gradients, backupNameFor(gradients))) {
        const QString oldFolder = previousVersionApplicationSupportFolderPath();
        for (const char *name : kMigratedFolderNames) {
            const QString from = oldFolder + u'/' + QLatin1String(name);
            const QString to = folder + u'/' + QLatin1String(name);
            if (!QFileInfo(from).isDir())
                continue;
            if (!QFileInfo(to).isDir() && !QDir().mkdir(to))
                continue;
            if (!copyMigratedEntries(from, to, 0))
                qCWarning(lcAppLifecycle, "Copying \"%s\" of the previous version stopped", name);
        }
    }
    defaults_.setInteger(checkKey, kCheckOnceVersion);
    QString message;
    if (!defaults_.synchronize(&message))
        qCWarning(lcAppLifecycle, "The settings were not saved: %s", qUtf8Printable(message));
    return true;
}

// --- the installed fonts ----------------------------------------------------------------------

void AppLifecycle::fontSetChanged()
{
    schedule(fontSetTimer_, kFontSetChangeSeconds, [this] {
        fontSetTimer_.reset();
        if (launchHost_)
            launchHost_->buildFontFamilyMenu();
    });
}

// --- closed documents -------------------------------------------------------------------------

void AppLifecycle::hangDeallocatingDocument(std::shared_ptr<void> document, std::shared_ptr<void> view,
                                            std::shared_ptr<void> controller)
{
    HangingDocument closed;
    for (std::shared_ptr<void> *held : {&view, &controller, &document}) {
        if (*held)
            closed.held.push_back(std::move(*held));
    }
    if (closed.held.empty())
        return;
    hanging_.push_back(std::move(closed));
    HangingDocument *added = &hanging_.back();
    schedule(added->timer, kHangingReleaseSeconds, [this, added] { releaseOneHanging(added); });
}

std::size_t AppLifecycle::hangingCount() const
{
    std::size_t count = 0;
    for (const HangingDocument &closed : hanging_)
        count += closed.held.size();
    return count;
}

void AppLifecycle::releaseOneHanging(HangingDocument *closed)
{
    closed->timer.reset();
    // Released outside the list, so that a destructor that closes another document may append.
    std::shared_ptr<void> released = std::move(closed->held.front());
    closed->held.erase(closed->held.begin());
    const bool last = closed->held.empty();
    if (last)
        hanging_.remove_if([closed](const HangingDocument &entry) { return &entry == closed; });
    else
        schedule(closed->timer, kHangingReleaseSeconds, [this, closed] { releaseOneHanging(closed); });
    released.reset();
    // A drawing's memory was freed in many small blocks, on the threads that read its layers as
    // well: the allocator gives what it no longer uses back to the system, so that a closed
    // drawing stops counting against the program.
    if (last)
        malloc_trim(0);
}

// --- termination ------------------------------------------------------------------------------

void AppLifecycle::vlodocTerminate()
{
    if (terminateRan_)
        return;
    terminateRan_ = true;
    if (launchHost_) {
        launchHost_->punchPendingPasteboards();
        launchHost_->buildOpenAtTerminateDocConfigDicts();
    }
    if (userTools_)
        userTools_->userToolsSignalTerminate();
    // Palette states are recorded only when the launch restored them; otherwise this would write
    // factory values over the user's.
    if (delegate_.fields().launchComplete)
        delegate_.callRecordPanelStates();
    applicationWillTerminate();
    if (launchHost_)
        launchHost_->terminate();
}

void AppLifecycle::applicationWillTerminate()
{
    if (willTerminateRan_)
        return;
    willTerminateRan_ = true;
    if (server_)
        server_->stopHTTPServer();
}

} // namespace velloran
