/*
 * Keeps the libraries of the library menu: it installs and updates the tool libraries on disk,
 * restores the menu from stored paths, and adds or removes user libraries. The adopted libraries
 * and the two show flags live in the delegate's fields, while reads still running wait in
 * pendingReads_. A path goes through beginReadingMenuLibrary into that queue, and
 * adoptFinishedReads later moves the finished libraries into the menu list in the order they were
 * asked for. recordLibraryMenuConfig writes paths and flags back to the application state,
 * counting the waiting reads too. Files are copied into the folders whole or not at all.
 */
#include "application/MenuLibraries.h"

#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

// A tool library is a few hundred kilobytes; a user's may be large, but not without bound.
constexpr qint64 kMenuLibraryFileLimit = 64LL * 1024 * 1024;

// The read of a menu library begun in the background; none for a path that names no library
// file, is no regular file or is larger than a menu library may be.
std::unique_ptr<CLVLibDocument> beginMenuLibraryRead(const QString &path)
{
    const QFileInfo info(path);
    const FileTypeCode type = fileTypeForFileName(path);
    // These checks look at the name and the file's metadata alone, so a folder, a device or an
    // oversized file is turned away before anything is opened.
    if (!CLVLibDocument::isLibraryType(type) || !info.isFile() || info.size() > kMenuLibraryFileLimit)
        return nullptr;
    auto document = std::make_unique<CLVLibDocument>(type);
    // True means only that the read has begun; whether it gave a library is known from readFailed
    // later.
    if (!document->readFromURL(info.absoluteFilePath()))
        return nullptr;
    return document;
}

// The library the read gave, taken from its document (waiting for it); none when it did not read.
std::shared_ptr<CLVLib> menuLibraryOfRead(CLVLibDocument &document)
{
    // Asked before the library is taken, because a document that failed must not hand its library
    // to the menus as if it had been read.
    if (document.readFailed())
        return nullptr;
    // Ownership passes to the menus, so the library lives on when the document used for reading it
    // is destroyed.
    return std::shared_ptr<CLVLib>(document.takeClvLib());
}

QString menuStateKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The text form is the one looked for in the bundle and installed, so a base name is enough to
// name a tool library file.
QString toolLibraryFileName(const QString &name)
{
    return name + QLatin1Char('.') + extensionForFileType(FileTypeCode::LibraryText);
}

QString menuLibraryText(const char *text)
{
    return QCoreApplication::translate("LibraryMenu", text);
}

// The whole file's bytes; false when it is no regular file or cannot be read.
bool readMenuLibraryBytes(const QString &path, QByteArray *bytes, QString *error)
{
    RegularFileError problem;
    std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kMenuLibraryFileLimit), &problem);
    if (!read) {
        if (error)
            *error = problem.problem == RegularFileProblem::CannotOpen
                         ? problem.reason
                         : menuLibraryText("\"%1\" is not a library file that can be read.").arg(QFileInfo(path).fileName());
        return false;
    }
    *bytes = std::move(*read);
    return true;
}

// Copies by writing a temporary file beside the destination and renaming it over: whatever fails,
// the file at the destination stays as it was.
bool copyMenuLibraryFile(const QString &from, const QString &to, QString *error)
{
    QByteArray bytes;
    // The source is held in memory before the destination is touched, so a failed read ends here
    // with nothing written.
    if (!readMenuLibraryBytes(from, &bytes, error))
        return false;
    return writeFileAtomically(to, bytes, error);
}

// Dot files are left out although the folder listing includes them, so a hidden file with a
// library extension does not raise the count of installed libraries.
bool nameIsLibraryEntry(const QString &name)
{
    return !name.startsWith(QLatin1Char('.')) && isLibraryFileName(name);
}

// Puts two spellings of a folder into one form by text alone: "/a/b/../c/" becomes "/a/c".
// Symbolic links are not resolved, so a folder and a link to it remain different places.
QString samePlace(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

MenuLibraryFolders MenuLibraryFolders::standard()
{
    // A folder that cannot be found stays an empty string, and the methods that use it have to
    // test for that.
    MenuLibraryFolders folders;
    const QString support = applicationSupportFolderPath();
    if (!support.isEmpty()) {
        folders.tool = QDir(support).filePath(QStringLiteral("MyMenuToolLibs"));
        folders.user = QDir(support).filePath(QStringLiteral("MyMenuUserLibs"));
    }
    // The bundle folder is found through one library known to be in it: the folder that holds that
    // file is taken as the source of all the shipped ones.
    const QString tools = Bundle::main().pathForResource(QStringLiteral("libraries/Tools"),
                                                         extensionForFileType(FileTypeCode::LibraryText));
    if (!tools.isEmpty())
        folders.bundle = QFileInfo(tools).absolutePath();
    return folders;
}

bool isLibraryFileName(const QString &fileName)
{
    // Only the part after the last dot counts, in either case. A name without a dot, or one that
    // ends in a dot, has no extension and is no library.
    const QString extension = QFileInfo(fileName).suffix();
    if (extension.isEmpty())
        return false;
    for (const FileTypeCode type : {FileTypeCode::LibraryText, FileTypeCode::LibraryBinary, FileTypeCode::LibraryJSON})
        if (extension.compare(extensionForFileType(type), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList menuLibraryFolderListing(const QString &folder, QString *error)
{
    // An empty result has two meanings: a folder that cannot be listed sets the error, an empty
    // folder does not. On success the error is left as it was, so a caller that uses the string
    // again has to clear it first. The entries come unsorted, hidden ones included.
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable()) {
        if (error)
            *error = menuLibraryText("The folder \"%1\" could not be listed.").arg(folder);
        return {};
    }
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

MenuLibraries::MenuLibraries(CLVAppDelegate &delegate, MenuLibraryFolders folders)
    : delegate_(delegate), folders_(std::move(folders))
{
}

QString MenuLibraries::myMenuUserLibsDirectory() const
{
    if (folders_.user.isEmpty())
        return {};
    const QFileInfo info(folders_.user);
    if (!info.isDir()) {
        // A file in the folder's place is left alone: the folder then is not there.
        QDir().mkpath(folders_.user);
    }
    // The disk is looked at again instead of trusting mkpath's result, so an empty answer covers
    // both a failed creation and a file that stands in the way.
    return QFileInfo(folders_.user).isDir() ? folders_.user : QString();
}

MenuLibraries::~MenuLibraries() = default;

// This is the delegate's own list and not a copy, so changes made through it are what the menus
// hold.
std::vector<std::shared_ptr<CLVLib>> &MenuLibraries::libMenus()
{
    return delegate_.fields().libMenus;
}

const std::vector<std::shared_ptr<CLVLib>> &MenuLibraries::libMenus() const
{
    return delegate_.fields().libMenus;
}

bool MenuLibraries::showNamesMyMenu() const
{
    return delegate_.fields().showNamesMyMenu;
}

bool MenuLibraries::showIconsMyMenu() const
{
    return delegate_.fields().showIconsMyMenu;
}

// Keeps the rule that a menu entry shows its name, its icon or both, never neither; names win when
// stored settings turn both off.
void MenuLibraries::keepOneShown()
{
    AppDelegateFields &fields = delegate_.fields();
    if (!fields.showNamesMyMenu && !fields.showIconsMyMenu)
        fields.showNamesMyMenu = true;
}

void MenuLibraries::toggleShowNames()
{
    AppDelegateFields &fields = delegate_.fields();
    // Turning names off while icons are off turns icons on. Names only becomes icons only, both
    // becomes icons only, and icons only becomes both.
    if (fields.showNamesMyMenu) {
        fields.showNamesMyMenu = false;
        if (!fields.showIconsMyMenu)
            fields.showIconsMyMenu = true;
    } else {
        fields.showNamesMyMenu = true;
    }
}

void MenuLibraries::toggleShowIcons()
{
    AppDelegateFields &fields = delegate_.fields();
    // The mirror of toggleShowNames: icons only becomes names only, so one of the two flags is
    // always left on.
    if (fields.showIconsMyMenu) {
        fields.showIconsMyMenu = false;
        if (!fields.showNamesMyMenu)
            fields.showNamesMyMenu = true;
    } else {
        fields.showIconsMyMenu = true;
    }
}

// --- launch ------------------------------------------------------------------------------------------

void MenuLibraries::readConfigFlags(const PlistDictionary &states)
{
    // A flag changes only when its key holds a string, and only the exact text "YES" turns it on:
    // "yes" turns it off, while a missing key keeps the current value.
    const PlistValue &configValue = states.value(menuStateKey(kMyMenuConfigKey));
    if (configValue.isDictionary()) {
        const PlistDictionary &config = configValue.toDictionary();
        AppDelegateFields &fields = delegate_.fields();
        if (const PlistValue &names = config.value(menuStateKey(kShowNamesMyMenuKey)); names.isString())
            fields.showNamesMyMenu = names.toString() == u"YES";
        if (const PlistValue &icons = config.value(menuStateKey(kShowIconsMyMenuKey)); icons.isString())
            fields.showIconsMyMenu = icons.toString() == u"YES";
    }
    // Runs even when no configuration was stored, since the flags' current values have to keep the
    // rule as well.
    keepOneShown();
}

void MenuLibraries::checkForUpdatedToolLibs()
{
    const QString &tool = folders_.tool;
    if (tool.isEmpty() || folders_.bundle.isEmpty())
        return;
    const QDir toolDir(tool);
    const QDir bundleDir(folders_.bundle);
    QString error;
    // A folder installed before the letter library came with the program gets it, without an entry.
    QStringList entries = menuLibraryFolderListing(tool, &error);
    // The letter library is added only to a folder that already has two libraries or more. It
    // counts as present under any extension, as the base name alone is compared.
    const auto libraryCount = std::count_if(entries.begin(), entries.end(), nameIsLibraryEntry);
    const bool haveLetters = std::any_of(entries.begin(), entries.end(), [](const QString &entry) {
        return QFileInfo(entry).completeBaseName() == QLatin1String(kCharacterBuilderLibraryName);
    });
    if (libraryCount >= 2 && !haveLetters) {
        const QString name = toolLibraryFileName(QString::fromLatin1(kCharacterBuilderLibraryName));
        if (QFileInfo(bundleDir.filePath(name)).exists())
            (void)copyMenuLibraryFile(bundleDir.filePath(name), toolDir.filePath(name), &error);
    }

    // The copy above may have left a message, and a listing that succeeds does not clear it.
    // Without this the update below would be skipped for the wrong reason.
    error.clear();
    entries = menuLibraryFolderListing(tool, &error);
    if (!error.isEmpty())
        return;
    for (const QString &entry : entries) {
        if (!isLibraryFileName(entry))
            continue;
        const QFileInfo installed(toolDir.filePath(entry));
        const QFileInfo shipped(bundleDir.filePath(toolLibraryFileName(installed.completeBaseName())));
        // A file in the tool folder without a shipped library of the same base name is passed
        // over, so a library put there by the user is not touched.
        if (!installed.exists() || !shipped.exists())
            continue;
        const QDateTime installedDate = installed.lastModified();
        const QDateTime shippedDate = shipped.lastModified();
        // Only an installed file strictly older than the shipped one is replaced. Equal dates, or
        // a date that cannot be read, leave it alone.
        if (!installedDate.isValid() || !shippedDate.isValid() || installedDate >= shippedDate)
            continue;
        // The installed name, extension included, is kept.
        (void)copyMenuLibraryFile(shipped.filePath(), installed.filePath(), &error);
    }
}

QString MenuLibraries::installMyMenuToolLibs()
{
    const QString &tool = folders_.tool;
    if (tool.isEmpty())
        return applicationSupportFolderError().description();
    // Each step keeps its own error so that the earliest cause can be told: a parent folder that
    // could not be made also makes the later steps fail.
    QString parentError;
    QString toolError;
    QString listingError;
    QString copyError;
    const QString parent = QFileInfo(tool).absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        parentError = menuLibraryText("The folder \"%1\" could not be made.").arg(parent);
    if (!QFileInfo(tool).isDir() && !QDir().mkpath(tool))
        toolError = menuLibraryText("The folder \"%1\" could not be made.").arg(tool);
    if (QFileInfo(tool).isDir()) {
        const QStringList shipped = menuLibraryFolderListing(folders_.bundle, &listingError);
        if (!shipped.isEmpty()) {
            for (const char *name : kToolLibraryNames) {
                const QString fileName = toolLibraryFileName(QString::fromLatin1(name));
                const QFileInfo destination(QDir(tool).filePath(fileName));
                // exists() follows a link and is false when its target is gone, so links are
                // tested by themselves. Without that, the rename would put a file in place of the
                // user's link.
                if (destination.exists() || destination.isSymLink())
                    continue;
                // The first failed copy ends the installation. Libraries copied before it stay,
                // and a later call goes on from there because existing files are skipped.
                if (!copyMenuLibraryFile(QDir(folders_.bundle).filePath(fileName), destination.filePath(), &copyError))
                    break;
            }
        }
    }
    // The errors are looked through in the order of the steps and the first one set is returned;
    // an empty string means that all went well.
    for (const QString *error : {&parentError, &toolError, &listingError, &copyError})
        if (!error->isEmpty())
            return *error;
    return {};
}

QString MenuLibraries::restoreLibraries(const PlistValue &storedPaths)
{
    QStringList paths;
    if (storedPaths.isArray())
        for (const PlistValue &path : storedPaths.toArray())
            if (path.isString())
                paths.append(path.toString());
    QString installError;
    // One stored path with a library's name is enough to keep the whole list, and the unfit ones
    // are then refused one by one when their read is to begin. A list without any, an empty one
    // included, is treated as nothing stored.
    if (std::none_of(paths.begin(), paths.end(), [](const QString &path) { return isLibraryFileName(path); })) {
        paths.clear();
        PlistDictionary config = storedConfig();
        // The key's presence decides, not its value: once it is stored, an empty menu stays empty
        // instead of being filled with the tool libraries again.
        if (!config.contains(menuStateKey(kForceShowToolLibsKey))) {
            // The first show: every installed tool library gets its entry.
            installError = installMyMenuToolLibs();
            const QDir toolDir(folders_.tool);
            for (const QString &entry : menuLibraryFolderListing(folders_.tool))
                paths.append(toolDir.filePath(entry));
            // The mark is set only when the folder gave entries, so an installation that left
            // nothing is tried again at the next restore.
            if (!paths.isEmpty()) {
                config.insert(menuStateKey(kForceShowToolLibsKey), PlistValue::string(QStringLiteral("YES")));
                delegate_.recordAppState(PlistValue(config), menuStateKey(kMyMenuConfigKey));
            }
        }
    }
    for (const QString &path : paths)
        beginReadingMenuLibrary(path);
    return installError;
}

bool MenuLibraries::beginReadingMenuLibrary(const QString &path)
{
    std::unique_ptr<CLVLibDocument> document = beginMenuLibraryRead(path);
    if (!document)
        return false;
    // The absolute path is kept beside the document so that libMenuPathsDicts can name the library
    // before it has been read.
    pendingReads_.push_back({QFileInfo(path).absoluteFilePath(), std::move(document)});
    return true;
}

std::vector<std::shared_ptr<CLVLib>> MenuLibraries::adoptFinishedReads()
{
    std::vector<std::shared_ptr<CLVLib>> adopted;
    auto read = pendingReads_.begin();
    // Stops at the first read still running, which keeps the menu in the stored order. With A and
    // C finished and B not, A is adopted now and C waits for B.
    for (; read != pendingReads_.end() && read->document->readFinished(); ++read) {
        // A read that failed adds nothing, yet it leaves the queue with the others below.
        if (std::shared_ptr<CLVLib> library = menuLibraryOfRead(*read->document)) {
            libMenus().push_back(library);
            adopted.push_back(std::move(library));
        }
    }
    pendingReads_.erase(pendingReads_.begin(), read);
    return adopted;
}

std::shared_ptr<CLVLib> MenuLibraries::openMenuLibrary(const QString &path)
{
    // Waits for the read to end, unlike beginReadingMenuLibrary, and leaves the menu list alone:
    // what becomes of the library is up to the caller.
    const std::unique_ptr<CLVLibDocument> document = beginMenuLibraryRead(path);
    return document ? menuLibraryOfRead(*document) : nullptr;
}

QStringList MenuLibraries::libMenuPathsDicts() const
{
    QStringList paths;
    for (const std::shared_ptr<CLVLib> &library : libMenus())
        if (const std::optional<QString> path = library ? library->fullFilePathLib() : std::nullopt)
            paths.append(*path);
    // Libraries still being read count as entries. If they were left out, a configuration recorded
    // during launch would lose their paths.
    for (const PendingRead &read : pendingReads_)
        paths.append(read.path);
    return paths;
}

bool MenuLibraries::recordLibraryMenuConfig()
{
    // Starts empty and not from storedConfig, and the list of paths gets a key only when there is
    // at least one path.
    PlistDictionary config;
    const QStringList paths = libMenuPathsDicts();
    if ((!libMenus().empty() || hasPendingReads()) && !paths.isEmpty()) {
        PlistArray list;
        for (const QString &path : paths)
            list.append(PlistValue::string(path));
        config.insert(menuStateKey(kMenuLibsPathsKey), PlistValue(std::move(list)));
    }
    config.insert(menuStateKey(kShowNamesMyMenuKey), PlistValue::string(showNamesMyMenu() ? QStringLiteral("YES") : QStringLiteral("NO")));
    config.insert(menuStateKey(kShowIconsMyMenuKey), PlistValue::string(showIconsMyMenu() ? QStringLiteral("YES") : QStringLiteral("NO")));
    return delegate_.recordAppState(PlistValue(std::move(config)), menuStateKey(kMyMenuConfigKey));
}

PlistDictionary MenuLibraries::storedConfig() const
{
    const PlistValue config = delegate_.appStateObjectForKey(menuStateKey(kMyMenuConfigKey));
    return config.isDictionary() ? config.toDictionary() : PlistDictionary();
}

// --- the tool section ----------------------------------------------------------------------------------

QStringList MenuLibraries::toolLibraryNames(QString *listingError, QString *installError)
{
    QString error;
    QStringList entries = menuLibraryFolderListing(folders_.tool, &error);
    // A folder that is missing or empty is installed and then listed again, so the first use of
    // the tool section fills it.
    if (!error.isEmpty() || entries.isEmpty()) {
        const QString installed = installMyMenuToolLibs();
        if (installError)
            *installError = installed;
        error.clear();
        entries = menuLibraryFolderListing(folders_.tool, &error);
    }
    // Written even when it is empty, so the caller sees the outcome of the last listing. The
    // install error is written only if an installation was tried.
    if (listingError)
        *listingError = error;
    QStringList names;
    for (const QString &entry : entries)
        if (isLibraryFileName(entry))
            names.append(QFileInfo(entry).completeBaseName());
    return names;
}

CLVLib *MenuLibraries::shownToolLibrary(const QString &name) const
{
    // An empty path would be taken by QDir as the working directory, and a library there would
    // pass for a tool library.
    if (folders_.tool.isEmpty())
        return nullptr;
    const QString tool = samePlace(folders_.tool);
    // Folder and title both have to match, so a user library with the same title is not mistaken
    // for the tool one. The pointer stays owned by the menu list and ends with its entry.
    for (const std::shared_ptr<CLVLib> &library : libMenus())
        if (library && library->pathLib() && samePlace(*library->pathLib()) == tool && library->titleLib() == name)
            return library.get();
    return nullptr;
}

QString MenuLibraries::resolveLibraryNameWithLocalizedName(const QString &title) const
{
    // Works backwards from the localized title by translating each installed name and comparing. A
    // title that matches none comes back unchanged, so a plain library name can be passed as well.
    for (const QString &entry : menuLibraryFolderListing(folders_.tool)) {
        if (!isLibraryFileName(entry))
            continue;
        const QString name = QFileInfo(entry).completeBaseName();
        if (clvLocalizedString(name) == title)
            return name;
    }
    return title;
}

QString MenuLibraries::toolLibraryPathForName(const QString &name) const
{
    if (folders_.tool.isEmpty())
        return {};
    const QDir tool(folders_.tool);
    // The text form is preferred and the binary one is tried only when no text file exists. The
    // last test turns a folder of that name into an empty answer.
    QString path = tool.filePath(toolLibraryFileName(name));
    if (!QFileInfo(path).exists())
        path = tool.filePath(name + QLatin1Char('.') + extensionForFileType(FileTypeCode::LibraryBinary));
    return QFileInfo(path).isFile() ? path : QString();
}

void MenuLibraries::removeToolLibraryWithTitle(const QString &title)
{
    // Only a library kept in the tool folder: a user library of the same name keeps its entry.
    const QString tool = samePlace(folders_.tool);
    std::vector<std::shared_ptr<CLVLib>> &libraries = libMenus();
    // Here the title is the localized one, as the menu shows it. Only the first match leaves the
    // list, and its file stays on disk.
    const auto found = std::find_if(libraries.begin(), libraries.end(), [&](const std::shared_ptr<CLVLib> &library) {
        return library && library->pathLib() && samePlace(*library->pathLib()) == tool &&
               clvLocalizedString(library->titleLib().value_or(QString())) == title;
    });
    if (found != libraries.end())
        libraries.erase(found);
}

// --- user libraries --------------------------------------------------------------------------------------

MenuLibraries::AddOutcome MenuLibraries::addUserLibraryFile(const QString &path)
{
    // The chosen file is read before the user folder is asked for, so an unreadable file does not
    // cause that folder to be made.
    QByteArray bytes;
    if (!readMenuLibraryBytes(path, &bytes, nullptr))
        return {};
    const QString user = myMenuUserLibsDirectory();
    if (user.isEmpty())
        return {false, menuLibraryText("The folder \"%1\" could not be made.").arg(folders_.user)};
    // The file keeps its name, so one of the same name in the user folder is replaced.
    const QString destination = QDir(user).filePath(QFileInfo(path).fileName());
    QString error;
    if (!writeFileAtomically(destination, bytes, &error))
        return {false, error};
    // Success here means that the read has begun; the library joins the menu when
    // adoptFinishedReads takes it.
    return {beginReadingMenuLibrary(destination), {}};
}

bool MenuLibraries::removeUserLibraryWithTag(std::int64_t tag, QString *error)
{
    std::vector<std::shared_ptr<CLVLib>> &libraries = libMenus();
    const auto found = std::find_if(libraries.begin(), libraries.end(), [tag](const std::shared_ptr<CLVLib> &library) {
        return library && library->menuTagLibrary() == tag;
    });
    // An unknown tag, and below a library without a file, give false with the error untouched.
    // Only a deletion that failed sets a text.
    if (found == libraries.end())
        return false;
    const std::optional<QString> path = (*found)->fullFilePathLib();
    if (!path || !QFileInfo(*path).isFile())
        return false;
    QFile file(*path);
    if (!file.remove()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The entry goes only after the file, so a file that could not be deleted keeps its place in
    // the menu.
    libraries.erase(found);
    return true;
}

// --- entries ----------------------------------------------------------------------------------------------

std::int64_t MenuLibraries::newMenuTag(int first, std::int64_t base, const std::vector<std::int64_t> &tagsInUse)
{
    // Gives the lowest free number from first up to 99, where a first below 1 counts as 1. With
    // base 1000, first 1 and the tags 1001 and 1002 in use, the answer is 1003. When none is free
    // the answer is base + 100, which is not checked against the tags in use.
    for (int n = std::max(first, 1); n <= 99; ++n)
        if (std::find(tagsInUse.begin(), tagsInUse.end(), base + n) == tagsInUse.end())
            return base + n;
    return base + 100;
}

QString MenuLibraries::libMenuTitleForElement(const CLVLibElement &element)
{
    // The element's own name comes first, then the kind of its graphic, then a placeholder, so a
    // menu entry never has an empty title for want of a name.
    if (const std::optional<QString> &name = element.nameElement(); name && !name->isEmpty())
        return clvLocalizedString(*name);
    std::shared_ptr<CLVGraphic> graphic;
    // Only these two kinds are asked for a graphic; an arrange tool without a name goes straight
    // to the placeholder.
    if (element.elementClass() == LibElementClass::Graphic || element.elementClass() == LibElementClass::CreateTool)
        graphic = element.graphicElement();
    if (graphic) {
        const QString kind = graphic->graphicClass().typeNameForMenu();
        if (!kind.isEmpty())
            return kind;
    }
    return QStringLiteral("??");
}

} // namespace velloran
