// A named list of pattern colours: keys in the list's own order, each with the tile image that a
// pattern fill repeats. The toolbar's pattern pick offers the two-colour tiles of the toolbar
// pattern list (recoloured with two keys of the toolbar colour list); its texture pick offers the
// colour tiles of the toolbar texture list as they are.
//
// The two toolbar lists are made from the tiles shipped under resources/patterns/ (each folder an
// index.txt of "<file name> <key>" lines in the list's order, beside the PNG tiles), registered
// once per run and saved beside the colour lists, in "ColorLists" of the application's folder:
//   "ColorListName"     the list's name
//   "ColorListKeys"     an array of strings
//   "ColorListPatterns" an array of PNG data, one tile per key
// When the shipped tiles cannot be read, the list saved by an earlier run serves instead.
//
// Main thread only: the registry of lists is not guarded.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kToolbarPatternListName[] = "Toolbar.vlodoc";
inline constexpr char kToolbarTextureListName[] = "ToolbarTextures.vlodoc";
// The resource folders of the two lists' tiles.
inline constexpr char kToolbarPatternResourceFolder[] = "patterns/toolbar-patterns";
inline constexpr char kToolbarTextureResourceFolder[] = "patterns/toolbar-textures";
// A list read from a file holds at most this many tiles, each at most this many pixels a side.
inline constexpr Index kPatternColorListMaximumCount = 4096;
inline constexpr int kPatternColorListMaximumTileSide = 512;

class CLVPatternColorList {
public:
    explicit CLVPatternColorList(QString name) : name_(std::move(name)) {}

    [[nodiscard]] const QString &name() const { return name_; }
    [[nodiscard]] const QStringList &allKeys() const { return keys_; }
    [[nodiscard]] Index count() const { return keys_.size(); }
    // The tile of the key; none for a key the list does not hold.
    [[nodiscard]] std::optional<QImage> patternImageWithKey(const QString &key) const;
    // kNotFound for a key the list does not hold.
    [[nodiscard]] Index indexOfKey(const QString &key) const;
    // Adds the key at the end, or replaces the tile of a key the list holds. A null image or an
    // empty key is not added.
    void setPatternImageForKey(const QString &key, const QImage &image);

    [[nodiscard]] PlistDictionary propertyList() const;
    // None with a message in *error for anything that is not a list of this form (see above),
    // for more tiles than kPatternColorListMaximumCount, or a tile that does not decode or is
    // larger than kPatternColorListMaximumTileSide.
    [[nodiscard]] static std::optional<CLVPatternColorList> fromPropertyList(const PlistValue &value, QString *error = nullptr);
    // The list of a resource folder's index; an empty list with a message in *error when the
    // index is missing, and without the lines whose tile is missing, too large or not an image.
    [[nodiscard]] static CLVPatternColorList fromResourceFolder(const QString &name, const QString &folderPath,
                                                                QString *error = nullptr);

private:
    QString name_;
    QStringList keys_;
    std::vector<QImage> images_;
};

// The list of the name registered this run, else one saved in the colour lists folder (read
// once and registered); none when neither has it or the saved file does not read.
[[nodiscard]] std::shared_ptr<const CLVPatternColorList> savedPatternColorListNamed(const QString &name);
// Registers the list under its name for this run (replacing one of that name) and saves it;
// false when saving failed (the list stays registered).
bool registerAndSavePatternColorList(const CLVPatternColorList &list);
// Forgets the lists registered this run.
void forgetRegisteredPatternColorLists();

// The toolbar pattern and texture lists: made from the shipped tiles once per run (registered
// and saved), else the saved list, else an empty list of the name.
[[nodiscard]] std::shared_ptr<const CLVPatternColorList> nuPatternToolbarColorList();
[[nodiscard]] std::shared_ptr<const CLVPatternColorList> nuTextureToolbarColorList();

} // namespace velloran
