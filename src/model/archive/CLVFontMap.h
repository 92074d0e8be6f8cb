// Font maps: which system font stands for a font name that foreign files use (import), or which
// name foreign files know a system font by (export), per file type and direction. A font map set
// is a named collection of maps stored as one XML property list in the "FontMaps" folder of the
// application's data folder; readers on loading threads ask the current set for fonts and
// record names that no map knows, so that the user can complete them later.
#pragma once

#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velloran {

enum class FontMapDirection : std::int32_t {
    Export = 8734,
    Import = 8735,
};

// Stored keys.
inline constexpr char kFontMapSetNameKey[] = "NameFontMap";
inline constexpr char kFontMapSetMapsKey[] = "FontMapSets";
inline constexpr char kFontMapSetDirectionKey[] = "DirectionFontMapSet";
inline constexpr char kFontMapSetFileTypeKey[] = "FileTypeFontMapSet";
inline constexpr char kFontMapDirectionKey[] = "DirectionFontMap";
inline constexpr char kFontMapFileTypeKey[] = "FileTypeFontMap";
inline constexpr char kFontMapRecordsKey[] = "FontMapRecords";
inline constexpr char kFontMapRecordOSXNameKey[] = "OSXNameFontMap";
inline constexpr char kFontMapRecordMappedNameKey[] = "MappedNameFontMap";
inline constexpr char kFontMapRecordCharacterMapKey[] = "CharacterMapName";
inline constexpr char kFontMapRecordEmbeddedKey[] = "UseEmbeddedGlyphs";
// Older files said only whether Symbol characters were converted.
inline constexpr char kFontMapRecordMapSymbolKey[] = "MapSymbolCharactersFontMap";
inline constexpr char kFontMapRecordIndexKey[] = "IndexFontMapRecord";

inline constexpr char kFontMapDirectionExportName[] = "Export";
inline constexpr char kFontMapDirectionImportName[] = "Import";
inline constexpr char kFontMapsFolderName[] = "FontMaps";
inline constexpr char kFontMapSetFileExtension[] = "plist";
inline constexpr char kDefaultFontMapSetName[] = "Default";
inline constexpr char kFontMapSetCopySuffix[] = " Copy";
// Where the application's settings name the current set.
inline constexpr char kApplicationStatesDefaultsKey[] = "ApplicationStates.Calvorn";
inline constexpr char kFontMapSetNameDefaultsKey[] = "FontMapSetName";

// One row of a map.
struct CLVFontMapRecord {
    std::optional<QString> osxNameFontMap;
    std::optional<QString> mappedNameFontMap;
    std::optional<QString> characterMapName;
    // A new record prefers the glyphs embedded in the file.
    bool useEmbeddedGlyphs = true;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &stored);

    friend bool operator==(const CLVFontMapRecord &, const CLVFontMapRecord &) = default;
};

// One map. Not synchronised: a map inside a set is reached through the set, which locks.
class CLVFontMap {
public:
    [[nodiscard]] FileTypeCode fileTypeFontMap() const { return fileType_; }
    void setFileTypeFontMap(FileTypeCode type) { fileType_ = type; }
    [[nodiscard]] std::int32_t directionFontMap() const { return direction_; }
    void setDirectionFontMap(std::int32_t direction) { direction_ = direction; }
    void setDirectionFontMap(FontMapDirection direction) { direction_ = static_cast<std::int32_t>(direction); }
    [[nodiscard]] const std::vector<CLVFontMapRecord> &fontMapRecords() const { return records_; }
    [[nodiscard]] std::vector<CLVFontMapRecord> &fontMapRecords() { return records_; }
    void setFontMapRecords(std::vector<CLVFontMapRecord> records) { records_ = std::move(records); }

    // The first record with that name (exact comparison); none for no name or no match.
    [[nodiscard]] const CLVFontMapRecord *fontMapRecordWithOSXName(const std::optional<QString> &name) const;
    [[nodiscard]] const CLVFontMapRecord *fontMapRecordWithMappedName(const std::optional<QString> &name) const;
    [[nodiscard]] CLVFontMapRecord *fontMapRecordWithMappedName(const std::optional<QString> &name);

    // The system font for a foreign font name at the size. A record preferring embedded glyphs
    // answers none with *useEmbedded set; a record without a system name, or whose font is not
    // installed, answers none. With record set, a name no row has is appended as a row without
    // a system font and with embedded glyphs off, for the user to complete.
    [[nodiscard]] std::optional<QFont> fontWithMappedName(const QString &name, bool record, double pointSize,
                                                          bool *useEmbedded = nullptr);
    // The same lookup up to the font: the system name whose font answers (none where the lookup
    // answers none), with the flag written and the row recorded as there. The set calls it under
    // its lock and makes the font outside it.
    [[nodiscard]] std::optional<QString> systemNameWithMappedName(const QString &name, bool record, bool *useEmbedded);
    [[nodiscard]] std::optional<QString> osxFontNameWithMappedName(const std::optional<QString> &name) const;
    [[nodiscard]] std::optional<QString> mappedFontNameWithOSXName(const std::optional<QString> &name) const;

    // No row has both a system name and a foreign name.
    [[nodiscard]] bool isEmptyFontMap() const;

    // The rows dictionary of a copy or drag; rows out of range are left out.
    [[nodiscard]] PlistDictionary pboardDictionaryWithRows(const std::vector<Index> &rows) const;
    // Inserts the rows of a rows dictionary at the row, removing the copied rows that are still
    // in this map (a drag within the map moves them). False, with nothing changed, for a
    // dictionary without rows or with a row lacking its index.
    bool pasteRow(Index row, const PlistDictionary &dictionary);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &stored);

    // "Export" or "Import", localised when asked; none for any other value.
    [[nodiscard]] static QString directionFontMapName(std::int32_t direction, bool localize);
    // Import for the Import name in that localisation, otherwise Export.
    [[nodiscard]] static FontMapDirection directionFontMapFromString(const QString &name, bool localize);
    // The localised names, Export first.
    [[nodiscard]] static const QStringList &directionFontMapNameStrings();

    friend bool operator==(const CLVFontMap &, const CLVFontMap &) = default;

private:
    FileTypeCode fileType_ = FileTypeCode::SVG;
    std::int32_t direction_ = static_cast<std::int32_t>(FontMapDirection::Export);
    std::vector<CLVFontMapRecord> records_;
};

// A named set of maps. Lookups may come from loading threads while the main thread records or
// edits, so every access to the maps takes the set's lock. Recording of a name whose map is
// missing is queued to the main thread; it reaches sets owned by a shared_ptr (which the
// queued call holds weakly, so a set released meanwhile gets nothing).
class CLVFontMapSet : public std::enable_shared_from_this<CLVFontMapSet> {
public:
    CLVFontMapSet() = default;
    CLVFontMapSet(const CLVFontMapSet &other);
    CLVFontMapSet &operator=(const CLVFontMapSet &other);

    [[nodiscard]] std::optional<QString> nameFontMapSet() const;
    void setNameFontMapSet(std::optional<QString> name);
    // The focus: the map the font map window shows.
    [[nodiscard]] FileTypeCode fileTypeFontMapSet() const;
    void setFileTypeFontMapSet(FileTypeCode type);
    [[nodiscard]] std::int32_t directionFontMapSet() const;
    void setDirectionFontMapSet(std::int32_t direction);

    // A snapshot of the maps.
    [[nodiscard]] std::vector<CLVFontMap> fontMapSet() const;
    void setFontMapSet(std::vector<CLVFontMap> maps);
    // Edits the maps under the set's lock (the window's edits). The function must not call back
    // into the set.
    void editFontMaps(const std::function<void(std::vector<CLVFontMap> &)> &edit);
    // Adds the map unless the set has one of its file type and direction; true when added.
    bool addFontMap(CLVFontMap map);

    // A copy of the map of that pair; none when the set has none.
    [[nodiscard]] std::optional<CLVFontMap> fontMapWithFileType(FileTypeCode type, FontMapDirection direction) const;

    // The readers' lookup; safe on any thread. A missing map answers none and, with record set,
    // queues recordUnmappedFont on the main thread.
    [[nodiscard]] std::optional<QFont> fontWithMappedName(const QString &name, FileTypeCode type,
                                                          FontMapDirection direction, bool record,
                                                          double pointSize, bool *useEmbedded = nullptr);
    // Adds the name as a row without a system font to the map of that pair, making the map
    // when missing; nothing when the map already has the name. Main thread.
    void recordUnmappedFont(const QString &name, FileTypeCode type, FontMapDirection direction);
    // The character map of the foreign name in the type's Import map.
    [[nodiscard]] std::optional<QString> characterMapNameWithMappedName(const QString &name, FileTypeCode type) const;

    [[nodiscard]] bool isEmptyFontMapSet() const;
    // The focus map's rows dictionary with the focus added; none without a focus map.
    [[nodiscard]] std::optional<PlistDictionary> pboardDictionaryWithRows(const std::vector<Index> &rows) const;
    // Pastes into the map the dictionary's focus names, making it when missing.
    bool pasteRow(Index row, const PlistDictionary &dictionary);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &stored);

    // The extensions offered by the window's file-type pop-up.
    [[nodiscard]] static const QStringList &fontMapFileTypeNames();

private:
    CLVFontMap *mapLocked(FileTypeCode type, std::int32_t direction);
    [[nodiscard]] const CLVFontMap *mapLocked(FileTypeCode type, std::int32_t direction) const;

    mutable std::mutex mutex_;
    std::optional<QString> name_;
    std::vector<CLVFontMap> maps_;
    FileTypeCode focusType_ = FileTypeCode::SVG;
    std::int32_t focusDirection_ = static_cast<std::int32_t>(FontMapDirection::Import);
};

// Reports of the set-file operations, handed to each operation by its caller: the font map
// window (through its host) and the drawing that writes the set after a read (through its
// services); the window program's shows alerts. Main thread. Null: failures are only answered.
class FontMapAlertPresenter {
public:
    virtual ~FontMapAlertPresenter() = default;
    virtual void presentFontMapError(const CLVError &error) = 0;
};

// $XDG_DATA_HOME/velloran/FontMaps (~/.local/share when XDG_DATA_HOME is unset or relative).
[[nodiscard]] QString fontMapsFolderPath();
// The set stored under the name; an empty set of that name when the file is missing or cannot
// be read; none without a name.
[[nodiscard]] std::shared_ptr<CLVFontMapSet> loadFontMapSetNamed(const std::optional<QString> &name);
// The same set shared by the lookups of a drawing's read, which only ask it for fonts (and record
// the names it lacks in it): read again only when the folder, the name or the file's size or time
// of change differ from the last read's, rather than once for every text. Never handed to an
// editor: loadFontMapSetNamed makes the copy that is changed and saved.
[[nodiscard]] std::shared_ptr<CLVFontMapSet> lookupFontMapSetNamed(const std::optional<QString> &name);
// Writes the set atomically under its name ("Default" without one) in the folder (the FontMaps
// folder when empty), making the folder when needed. Failures go to the alert presenter given; the
// answer says whether the file was written.
bool writeFontMapSetFile(const CLVFontMapSet &set, const QString &folder = {}, FontMapAlertPresenter *alerts = nullptr);
// The name for a duplicate of a set: the name with " Copy", numbered when taken.
[[nodiscard]] QString uniqueFontMapSetCopyName(const QString &name);
// Writes the built-in sets unless they are already there.
void writeMissingDefaultFontMapSets(FontMapAlertPresenter *alerts = nullptr);
// The Import row of the built-in sets (Symbol, Wolfram Mathematica, Wingdings) for a family name
// of the file type, any case: its character map recodes text set in a symbol font whatever the
// active set holds. None for another name.
[[nodiscard]] std::optional<CLVFontMapRecord> builtInImportRecordForName(const QString &name, FileTypeCode type);

// --- Editing the sets: the font map window's set operations -------------------------------------
// A set's name is its file's name in the FontMaps folder: a name that is empty, holds "/" or NUL,
// or is "." or "..", would name no file there (or one outside it) and is refused.
[[nodiscard]] bool fontMapSetNameIsSafe(const QString &name);
// True for a safe name; otherwise the refusal goes to the alert presenter. Each operation below
// tells its failures to the presenter given (none: they are only answered).
bool acceptFontMapSetName(const QString &name, FontMapAlertPresenter *alerts);
// The names of the stored sets: the folder's entries not beginning with ".", without extension,
// in the folder's name order.
[[nodiscard]] QStringList storedFontMapSetNames();
// The set to make current when the user chooses a stored one: the current set is written first.
// None, with the alert, for a refused name.
[[nodiscard]] std::shared_ptr<CLVFontMapSet> chooseFontMapSetNamed(const CLVFontMapSet &current, const QString &name,
                                                                   FontMapAlertPresenter *alerts);
// A copy of the current set under a free " Copy" name ("Font Map" stands for the Default set's
// name), written beside it; the current set is written first.
[[nodiscard]] std::shared_ptr<CLVFontMapSet> duplicateFontMapSet(const CLVFontMapSet &current, FontMapAlertPresenter *alerts);
// Renames the set and its file. Nothing for an empty name, an unnamed set or the same name; a
// refused name or a failed move leaves the set and its file as they were, with the alert.
bool renameFontMapSet(CLVFontMapSet &set, const QString &name, FontMapAlertPresenter *alerts);
// Moves the set's file to the trash (removing it when the desktop has no trash) and answers the
// set that becomes current: the stored "Default" set, or an empty one of that name. None, with
// the alert, when the file stays.
[[nodiscard]] std::shared_ptr<CLVFontMapSet> removeFontMapSet(const CLVFontMapSet &set, FontMapAlertPresenter *alerts);
// The name of the set to load at start from the recorded name: "Default" when none is recorded,
// and, with the alert, when the recorded one is refused.
[[nodiscard]] QString startingFontMapSetName(const std::optional<QString> &recorded, FontMapAlertPresenter *alerts);

} // namespace velloran
