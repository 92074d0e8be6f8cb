// The libraries of the library menu, headless: the tool libraries that come with the program,
// installed into the user's "MyMenuToolLibs" folder and replaced there when the program brings
// a newer copy; the user's own libraries, copied into "MyMenuUserLibs"; which of them have
// entries (the delegate's libMenus, in load order) and whether element items show names and
// icons, kept in the application state under "MyMenuConfig.Calvorn".
//
// The menus themselves (entries, element submenus, the manage menu) are the window program's
// (ui/menus/libraries/LibraryMenus.h), which calls these steps and shows the errors they answer.
// Folder listings keep the platform's order: nothing is sorted. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVLib;
class CLVLibDocument;
class CLVLibElement;

inline constexpr char kMyMenuConfigKey[] = "MyMenuConfig.Calvorn";
inline constexpr char kMenuLibsPathsKey[] = "MenuLibsPaths";
inline constexpr char kShowNamesMyMenuKey[] = "ShowNamesMyMenu";
inline constexpr char kShowIconsMyMenuKey[] = "ShowIconsMyMenu";
// Spelled as stored files have it.
inline constexpr char kForceShowToolLibsKey[] = "ForceShwoToolLibs";
inline constexpr char kCharacterBuilderLibraryName[] = "CharacterBuilderLibrary";
// The tool libraries in the order the install copies them.
inline constexpr const char *kToolLibraryNames[] = {"Charting", "Math",  "Stellate",
                                                    "Technical", "Tools", kCharacterBuilderLibraryName};

// Entry tags: tool and user entries from 9906001, open-library entries from 9908001.
inline constexpr std::int64_t kToolUserEntryTagBase = 9906000;
inline constexpr std::int64_t kOpenLibraryEntryTagBase = 9908000;

// Where the libraries live. An empty path stands for a folder the system does not give.
struct MenuLibraryFolders {
    QString tool;   // MyMenuToolLibs in the application's support folder
    QString user;   // MyMenuUserLibs beside it
    QString bundle; // the program's folder of tool libraries (the one holding Tools.vlodoclib)

    [[nodiscard]] static MenuLibraryFolders standard();
};

// Whether the name's extension is one of the three library types' (text, binary, JSON).
[[nodiscard]] bool isLibraryFileName(const QString &fileName);
// The folder's entry names in the platform's order, "." and ".." left out; empty with the reason
// in *error when the folder cannot be listed.
[[nodiscard]] QStringList menuLibraryFolderListing(const QString &folder, QString *error = nullptr);

class MenuLibraries {
public:
    explicit MenuLibraries(CLVAppDelegate &delegate, MenuLibraryFolders folders = MenuLibraryFolders::standard());
    // Waits for the reads still running.
    ~MenuLibraries();
    MenuLibraries(const MenuLibraries &) = delete;
    MenuLibraries &operator=(const MenuLibraries &) = delete;

    [[nodiscard]] const MenuLibraryFolders &folders() const { return folders_; }
    // The tool folder's path; nothing is created.
    [[nodiscard]] QString myMenuToolLibsDirectory() const { return folders_.tool; }
    // The user folder, made with its parents when missing (or not a folder); empty when no
    // folder stands there afterwards.
    [[nodiscard]] QString myMenuUserLibsDirectory() const;

    [[nodiscard]] std::vector<std::shared_ptr<CLVLib>> &libMenus();
    [[nodiscard]] const std::vector<std::shared_ptr<CLVLib>> &libMenus() const;
    [[nodiscard]] bool showNamesMyMenu() const;
    [[nodiscard]] bool showIconsMyMenu() const;
    // Both off turns names on.
    void keepOneShown();
    // Hide names (showing icons when they are hidden), or show them; the same for icons.
    void toggleShowNames();
    void toggleShowIcons();

    // --- launch --------------------------------------------------------------------------------
    // The flags of the stored configuration (in the application-state dictionary); a flag it
    // does not hold stays.
    void readConfigFlags(const PlistDictionary &states);
    // Adds a missing late CharacterBuilderLibrary, and replaces each installed tool library older
    // than the program's copy of it. A replacement is written beside the installed file and
    // renamed over it, so a copy that fails keeps the installed library. Errors are ignored.
    void checkForUpdatedToolLibs();
    // Makes the tool folder and copies in each tool library missing there; the first error, for
    // an alert, or empty.
    [[nodiscard]] QString installMyMenuToolLibs();
    // Begins reading the menu libraries: the stored paths when one names a library file;
    // otherwise, on the first show (no "ForceShwoToolLibs" in the stored configuration), the
    // install and every entry of the tool folder, the marker stored. Each file is read and built
    // in the background, so that launching waits on none; adoptFinishedReads() takes them in.
    // Files that do not open are skipped without a word. Answers the install's error, empty when
    // none.
    [[nodiscard]] QString restoreLibraries(const PlistValue &storedPaths);
    // Begins reading one more menu library in the background, after those under way; false for
    // a path that names no library file, no regular file or one too large.
    bool beginReadingMenuLibrary(const QString &path);
    // Appends to the menu libraries, in the order they were begun, each whose read has finished
    // and every one before it has: a library read fast waits for one begun before it, so the list
    // keeps its load order. Answers the libraries appended (one that did not read is dropped).
    std::vector<std::shared_ptr<CLVLib>> adoptFinishedReads();
    [[nodiscard]] bool hasPendingReads() const { return !pendingReads_.empty(); }
    // The library of a library file, read whole; none when it does not read.
    [[nodiscard]] static std::shared_ptr<CLVLib> openMenuLibrary(const QString &path);
    // The full paths of the menu libraries that have one, in order, then those still being read:
    // a configuration recorded meanwhile keeps them.
    [[nodiscard]] QStringList libMenuPathsDicts() const;
    // Stores the configuration: the paths (when there are any) and the two flags.
    bool recordLibraryMenuConfig();

    // --- the tool section ----------------------------------------------------------------------
    // The tool libraries' names (file names without extension) in the folder's order. A listing
    // that fails or is empty runs the install and lists again; *listingError holds why the last
    // listing failed, *installError the install's error.
    [[nodiscard]] QStringList toolLibraryNames(QString *listingError, QString *installError);
    // The first menu library kept in the tool folder under that title; none when it is not shown.
    [[nodiscard]] CLVLib *shownToolLibrary(const QString &name) const;
    // The file name (without extension) behind a localised title in the tool folder; the title
    // itself when no library's localised name matches.
    [[nodiscard]] QString resolveLibraryNameWithLocalizedName(const QString &title) const;
    // The tool library of that name: its text form, else its binary form; empty when neither
    // is a file.
    [[nodiscard]] QString toolLibraryPathForName(const QString &name) const;
    // Takes off the menu libraries the first one whose localised title is the title.
    void removeToolLibraryWithTitle(const QString &title);

    // --- user libraries ------------------------------------------------------------------------
    struct AddOutcome {
        bool reading = false; // the copy is being read, to join libMenus once it has
        QString error;        // the write's failure, for an alert
    };
    // Copies the file into the user folder (replacing one of that name) and begins reading the
    // copy in the background. An unreadable file gives neither a read nor an error.
    [[nodiscard]] AddOutcome addUserLibraryFile(const QString &path);
    // Deletes the file of the menu library with that tag and takes it off the list. False, with
    // the reason in *error when the delete failed, and nothing changed, when the library has no
    // file or the file cannot be deleted.
    bool removeUserLibraryWithTag(std::int64_t tag, QString *error);

    // --- entries -------------------------------------------------------------------------------
    // base + n for the smallest n from `first` to 99 that no tag in use takes, else base + 100.
    [[nodiscard]] static std::int64_t newMenuTag(int first, std::int64_t base, const std::vector<std::int64_t> &tagsInUse);
    // The element's localised name; else the menu name of its graphic's kind; else "??".
    [[nodiscard]] static QString libMenuTitleForElement(const CLVLibElement &element);

private:
    [[nodiscard]] PlistDictionary storedConfig() const;

    // A menu library being read: its document, let go once its library is taken.
    struct PendingRead {
        QString path;
        std::unique_ptr<CLVLibDocument> document;
    };

    CLVAppDelegate &delegate_;
    MenuLibraryFolders folders_;
    std::vector<PendingRead> pendingReads_;
};

} // namespace velloran
