// Character maps: some fonts place their symbols at the codes of ordinary letters (Symbol draws
// alpha at "a") or in the Private Use Area. When a foreign file names such a font, the system
// font standing in for it would show the wrong characters; a character map converts the font's
// codes to the Unicode characters they depict.
//
// All maps live in one process-wide set, stored in $XDG_DATA_HOME/velloran/CharacterMaps.plist.
// Readers convert text on their loading threads while the main thread may load or edit the set,
// so the set is published as an immutable snapshot: a reader takes the current snapshot and keeps
// it for as long as it needs; a load or an edit makes a new set and swaps it in under one mutex.
#pragma once

#include "foundation/CLVError.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velloran {

// Stored keys.
inline constexpr char kCharacterMapEntriesKey[] = "CharMaps";
inline constexpr char kCharacterMapNameKey[] = "NameCharacterMap";
inline constexpr char kCharacterMapVersionKey[] = "VersionCharacterMap";
inline constexpr char kCharacterMapsFileName[] = "CharacterMaps.plist";

// The built-in maps, their names and the versions that renew older copies.
inline constexpr char kSymbolCharacterMapName[] = "Symbol";
inline constexpr char kMathematicaCharacterMapName[] = "Wolfram Mathematica";
inline constexpr char kWingdingsCharacterMapName[] = "Wingdings";
inline constexpr std::uint64_t kSymbolCharacterMapVersion = 1;
inline constexpr std::uint64_t kMathematicaCharacterMapVersion = 2;
inline constexpr std::uint64_t kWingdingsCharacterMapVersion = 1;

// Character-map files and the character maps file larger than this are no such file.
inline constexpr qint64 kCharacterMapFileMaxBytes = 16 * 1024 * 1024;

class CLVCharacterMap {
public:
    [[nodiscard]] const std::optional<QString> &nameCharacterMap() const { return name_; }
    void setNameCharacterMap(std::optional<QString> name) { name_ = std::move(name); }
    [[nodiscard]] std::uint64_t versionCharacterMap() const { return version_; }
    void setVersionCharacterMap(std::uint64_t version) { version_ = version; }
    // A unit with any bit of the mask set is never looked up (0xFF00 for 8-bit fonts).
    [[nodiscard]] std::uint16_t mapRangeMask() const { return mask_; }
    void setMapRangeMask(std::uint16_t mask) { mask_ = mask; }

    // The entries in the order they were added: Unicode value and font code side by side.
    [[nodiscard]] const std::vector<std::uint32_t> &unicodeChars() const { return unicode_; }
    [[nodiscard]] const std::vector<std::uint16_t> &mappedChars() const { return mapped_; }
    [[nodiscard]] std::uint64_t nMappedChars() const { return unicode_.size(); }

    // Appends an entry. A value that is no Unicode scalar value (a surrogate, or above 10FFFF)
    // is stored as U+FFFD, so that converted text never holds a lone surrogate.
    void addMapChar(std::uint16_t mappedChar, std::uint32_t unicodeChar);

    // The value of the first entry whose font code is the character's low 16 bits; the
    // character itself without one. The mask is not applied.
    [[nodiscard]] std::uint32_t unicodeCharWithMappedChar(std::uint32_t character) const;
    // The text with each unit looked up; masked units, units without an entry and surrogate
    // pairs pass through.
    [[nodiscard]] QString charMapString(const QString &text) const;

    // The title of a preview item before the character itself: "0x%04x -> 0x%08x ".
    [[nodiscard]] static QString previewItemTitle(std::uint16_t mappedChar, std::uint32_t unicodeChar);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Replaces name, version and entries; the mask becomes 0 (it is not stored).
    void loadPropertyListRepresentation(const PlistDictionary &stored);

    // Fill an empty map with a built-in's name, version, mask and entries.
    static void buildSymbolCharacterMap(CLVCharacterMap &map);
    static void buildMathematicaCharacterMap(CLVCharacterMap &map);
    static void buildWingdingsCharacterMap(CLVCharacterMap &map);

    friend bool operator==(const CLVCharacterMap &a, const CLVCharacterMap &b)
    {
        return a.name_ == b.name_ && a.version_ == b.version_ && a.mask_ == b.mask_ && a.unicode_ == b.unicode_ &&
               a.mapped_ == b.mapped_;
    }

private:
    void clearEntries();
    [[nodiscard]] std::optional<std::uint32_t> lookup(std::uint16_t code) const;

    std::optional<QString> name_;
    std::uint64_t version_ = 0;
    std::uint16_t mask_ = 0;
    std::vector<std::uint32_t> unicode_;
    std::vector<std::uint16_t> mapped_;
    // Lookup pages by high byte of the code, kept beside the entries: an entry already present
    // for a code is never overwritten, so the first entry wins as in the linear search.
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    std::array<std::uint16_t, 256> pageOf_{};
    std::vector<std::array<std::uint32_t, 256>> pages_;
};

class CLVCharacterMapSet {
public:
    [[nodiscard]] const std::vector<CLVCharacterMap> &characterMaps() const { return maps_; }
    [[nodiscard]] std::vector<CLVCharacterMap> &characterMaps() { return maps_; }

    // The first map of that name (exact comparison); none without one.
    [[nodiscard]] const CLVCharacterMap *characterMapWithName(const QString &name) const;
    // Appends; names need not be unique.
    void addCharMap(CLVCharacterMap map);
    // Removes the first map of that name; true when there was one.
    bool removeCharacterMapWithName(const QString &name);
    // Appends each map's name in order, the localised "NA" for a map without one.
    void loadAllCharacterMapNames(QStringList &names) const;

    [[nodiscard]] PlistArray propertyListRepresentation() const;
    // A missing or empty array changes nothing; otherwise the maps are replaced.
    void loadPropertyListRepresentation(const PlistArray &stored);

    // Appends fresh built-in maps: Symbol, Wolfram Mathematica, Wingdings.
    static void addBuiltInCharacterMaps(CLVCharacterMapSet &set);

    friend bool operator==(const CLVCharacterMapSet &, const CLVCharacterMapSet &) = default;

private:
    std::vector<CLVCharacterMap> maps_;
};

// --- the set of the character maps file ------------------------------------------------------

// The character maps of the application folder's file, as snapshots readers take on any thread
// while the main thread loads and edits. The process's store (shared()) is the one the readers
// of other formats and the font map window use; a test makes its own over the same file.
class CharacterMapStore {
public:
    [[nodiscard]] static CharacterMapStore &shared();

    CharacterMapStore() = default;
    CharacterMapStore(const CharacterMapStore &) = delete;
    CharacterMapStore &operator=(const CharacterMapStore &) = delete;

    // The current snapshot; none until the first load.
    [[nodiscard]] std::shared_ptr<const CLVCharacterMapSet> snapshot() const;
    // The current snapshot, loading it first when there is none (the readers' first need).
    [[nodiscard]] std::shared_ptr<const CLVCharacterMapSet> snapshotLoadingIfNeeded();
    // Rebuilds the set from the character maps file, renews the built-in maps whose version rose
    // (a renewed map moves to the end) and saves when it renewed any. Answers the new snapshot.
    std::shared_ptr<const CLVCharacterMapSet> load();
    // Writes the current set to the file (XML property list, atomically); nothing without a set;
    // failures are not reported. True when written.
    bool save();
    // Edits a copy of the current set (loaded first when none was), publishes it and saves it:
    // the window's open and remove. The function must not call back into the store.
    void edit(const std::function<void(CLVCharacterMapSet &)> &change);

private:
    [[nodiscard]] std::shared_ptr<const CLVCharacterMapSet> loadLocked();
    [[nodiscard]] bool saveLocked();
    void publish(std::shared_ptr<const CLVCharacterMapSet> set);

    // Loads, saves and edits run one at a time (a reader's first load may come from a loading
    // thread); the snapshot pointer has its own short lock so that readers taking it never wait
    // behind a load's file work.
    std::mutex operationMutex_;
    mutable std::mutex snapshotMutex_;
    std::shared_ptr<const CLVCharacterMapSet> snapshot_;
};

// The file's contents; the built-in maps written as the file when it cannot be read; empty
// without an application folder.
[[nodiscard]] QByteArray characterMapsFileData();

// --- one map in a file of its own (the window's open and save) -------------------------------

enum class CharacterMapFileFormat { PropertyList, Json };

// Writes the map's dictionary as JSON or as an XML property list, atomically.
bool saveCharacterMapFile(const CLVCharacterMap &map, const QString &path, CharacterMapFileFormat format,
                          CLVError *error = nullptr);
// Reads a map from a JSON or property-list file (any property-list format); none, with the
// error, for a file that cannot be read, is larger than 16 MiB or holds no map dictionary.
[[nodiscard]] std::optional<CLVCharacterMap> openCharacterMapFile(const QString &path, CLVError *error = nullptr);
// The same from bytes already read.
[[nodiscard]] std::optional<CLVCharacterMap> characterMapFromData(const QByteArray &data, CLVError *error = nullptr);
[[nodiscard]] QByteArray characterMapData(const CLVCharacterMap &map, CharacterMapFileFormat format,
                                          CLVError *error = nullptr);

} // namespace velloran
