// A named colour list: keys in the list's own order, each with its colour, a plain colour or a
// pattern colour (a tile). The toolbar's colour, gradient, pattern and texture picks read their
// colours from lists found by name (savedColorListNamed); the built-in lists are built on first
// demand and saved in the application's colour-list folder, $XDG_DATA_HOME/velloran/Colors, one
// file per list: the list's name without its last extension, with the extension "clr" (the list
// "Brick.vlodoc" is Brick.clr), so that the user can edit or replace them.
//
// A saved list is an XML property list, a dictionary of three entries:
//   "ColorListName"     the list's name
//   "ColorListKeys"     an array of strings
//   "ColorListColors"   an array of colour dictionaries (the colour dictionary form; a pattern
//                       colour is {"Image": PNG data}), one per key
// Lists written by earlier builds of the pattern lists hold "ColorListPatterns", an array of PNG
// tiles, in place of "ColorListColors"; they are read as lists of pattern colours.
//
// Looking a list up by name cleans up once per name (a mark "CheckOnceKey_<name>_clr" of level 9
// in the user defaults): the first lookup discards a stored copy of a built-in list so that its
// builder makes it again, and every lookup puts aside files of the old archived format (a
// typedstream), which this program does not read: they are renamed with the extension
// "old-format", never deleted. Copies in the colour panel's folder, $XDG_DATA_HOME/velloran/
// ColorPanel, named "<list name>.clr", are cleaned up the same way.
//
// The lists registered this run and the built-in lists made this run belong to the run's colour
// lists (ColorListsOfTheRun.h), which the program installs as its colour catalog; the registry is
// guarded: catalog colours of documents read on loading threads resolve through it.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVError;

// The name of the HSB toolbar list, which is also the application's default toolbar colour list.
inline constexpr char kDefaultToolbarColorListName[] = "Velloran";
inline constexpr char kWebSafeColorListName[] = "VLO_WebSafe";
// The web-safe list's name in drawings saved by earlier builds: their catalog colours still
// resolve through the web-safe list.
inline constexpr char kEarlierWebSafeColorListName[] = "Web Safe Colors";
inline constexpr char kCSSKeywordColorListName[] = "VLO_CSSKeyWord";
// The key under which a list's own name is kept in its dictionary form.
inline constexpr char kColorListOwnNameKey[] = "com.calvorn.colorListName";
// The folder of saved lists inside the application's folder, and their files' extension.
inline constexpr char kColorListsFolderName[] = "Colors";
inline constexpr char kColorListFileExtension[] = "clr";
// The colour panel's own folder of lists inside the application's folder.
inline constexpr char kColorPanelFolderName[] = "ColorPanel";
// The level of the check-once marks: a mark below it makes the next lookup a first check.
inline constexpr std::int64_t kColorListCheckOnceLevel = 9;
// A list read from a file holds at most this many colours; a tile of a list file is at most this
// many pixels a side.
inline constexpr Index kColorListMaximumCount = 4096;
inline constexpr int kColorListMaximumTileSide = 512;

// A list has the name it was made with and, once set, a name of its own that replaces it (a list
// copied from a stored one is made as "?" and given the stored list's name).
//
// Colours added without a key (addColor) are named from their components, "RGB_FF0000",
// "RGB_FF00007F" (alpha digits only when alpha × 255 is at most 254), "CMYK_00FFFF00",
// "GRAY_0.50_1.00"; each component × 255 cut toward zero after being held to 0-1, so that a
// wide-gamut component never makes a name of three digits. A repeated RGB name gets "_01" to
// "_99".
class CLVColorList {
public:
    explicit CLVColorList(QString name) : name_(std::move(name)) {}
    // A copy of the stored list of the name (savedColorListNamed), key by key, made as "?" with
    // the name as its own; empty when nothing is stored.
    [[nodiscard]] static CLVColorList makeWithNameCLV(const QString &name);
    // A palette of at most N colours for the indexed writers: black and white, then the picture's
    // colours by frequency, rare ones merged into similar frequent ones (ColorListFromBitmap.h);
    // without a picture, "Black" and "White". Pictures of 4 bytes a pixel (Format_RGBA8888, RGBX)
    // and 3 (Format_RGB888) are read as they are, greyscale and one-bit pictures not at all (black
    // and white alone), any other format as RGBA8888. Rows are read from their own starts, so
    // padded rows read true.
    [[nodiscard]] static CLVColorList makeWithBitmapImageRep(const QImage *image, int colorTableSizeLimit);

    // The own name when set, else the name the list was made with.
    [[nodiscard]] const QString &name() const { return clvColorListName_.isEmpty() ? name_ : clvColorListName_; }
    [[nodiscard]] const QString &clvColorListName() const { return clvColorListName_; }
    void setCLVColorListName(const QString &name) { clvColorListName_ = name; }
    // In the list's order.
    [[nodiscard]] const QStringList &allKeys() const { return keys_; }
    [[nodiscard]] Index count() const { return keys_.size(); }
    // The colours in the keys' order.
    [[nodiscard]] const std::vector<Color> &colors() const { return colors_; }
    // None for a key the list does not hold.
    [[nodiscard]] std::optional<Color> colorWithKey(const QString &key) const;
    // kNotFound for a key the list does not hold.
    [[nodiscard]] Index indexOfKey(const QString &key) const;
    // Adds the key at the end, or replaces the colour of a key the list holds.
    void setColorForKey(const QString &key, const Color &color);
    // The tile of the key's pattern colour; none for a key the list does not hold or whose colour
    // is not a pattern.
    [[nodiscard]] std::optional<QImage> patternImageWithKey(const QString &key) const;
    // Sets the key's colour to the pattern colour of the tile; a null tile or an empty key is not
    // added.
    void setPatternImageForKey(const QString &key, const QImage &image);
    // True for a list without colours, or one holding at least one pattern colour: the lists the
    // pattern palette and the pattern picks offer.
    [[nodiscard]] bool potentialPatternList() const;

    // Inserts the key at the index (clamped to the list), or replaces the colour of a key the list
    // holds where it stands.
    void insertColorForKey(const QString &key, const Color &color, Index index);
    void removeColorWithKey(const QString &key);

    // Adds a grey, RGB or CMYK component colour (never a pattern or catalog colour, nor one of no
    // supported space) under a name made from it, at the end; unless duplicates are allowed, a
    // colour colorsAreEqual to one of the list is not added. True when a colour was added.
    bool addColor(const Color &color, bool allowDups = false);
    // Removes the first entry that matches: a pattern or catalog colour the same tile or names;
    // a grey or RGB colour of the same model with every component within 1/128. A CMYK colour
    // is never removed.
    void dropColor(const Color &color);
    // The list under another name with every colour under its key, in reverse order.
    [[nodiscard]] CLVColorList duplicateWithNewName(const QString &name) const;

    // The keys a colour would get in this list (see the class comment); the RGB name is one the
    // list does not hold yet (the plain name when all 99 suffixes are taken: "Color list
    // overfull" is logged).
    [[nodiscard]] QString grayNameWithColor(const Color &color) const;
    [[nodiscard]] QString rgbNameWithColor(const Color &color) const;
    [[nodiscard]] QString cmykNameWithColor(const Color &color) const;
    // A colour's name for the user: the RGB and CMYK names of its own components, a catalog
    // colour's "<list> <colour>", "Pattern" (localised), else its tool-tip description.
    [[nodiscard]] static QString colorNameWithColor(const Color &color);
    [[nodiscard]] static QString colorNameWithRGBColor(const Color &color);
    [[nodiscard]] static QString colorNameWithCMYKColor(const Color &color);

    // The dictionary form: the own name under kColorListOwnNameKey (when set) and every key with
    // its colour dictionary. Loading replaces the own name and every colour; keys whose value is
    // no colour are skipped. Dictionaries keep no order: a loaded list's keys are sorted.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The file form (see the top of this file).
    [[nodiscard]] PlistDictionary propertyList() const;
    // None with a message in *error for anything that is not a list of this form: a missing
    // name, keys and colours of different counts, more than kColorListMaximumCount, a key that
    // is not a string or repeats, a colour or tile that does not read.
    [[nodiscard]] static std::optional<CLVColorList> fromPropertyList(const PlistValue &value, QString *error = nullptr);

private:
    QString name_;
    QString clvColorListName_;
    QStringList keys_;
    std::vector<Color> colors_;
};

// The application's colour-list folder; empty without an application folder.
[[nodiscard]] QString colorListFolderPath();
// The file of a saved list of the name: the name without its last extension, with the extension
// "clr", in the lists folder; empty for a name that would leave the folder or hide the file, or
// without an application folder.
[[nodiscard]] QString colorListFilePath(const QString &name);
// True for the file of the old archived format (a typedstream), which is never read as a list.
[[nodiscard]] bool isOldFormatColorListFile(const QString &path);
// The list of the name. Registered lists (made or read this run, empty ones too) answer first; else
// the saved file, read and registered. On the main thread, the first lookup of a name (its
// check-once mark missing or below kColorListCheckOnceLevel) discards the saved copy of a
// built-in list (isBuiltInColorListName) so that the caller builds it afresh, and answers the
// registered empty list of the name, if any; a user's list is read back. Old-format files are put
// aside. None for an empty name, a missing or unreadable file, and a stored list without colours.
[[nodiscard]] std::shared_ptr<const CLVColorList> savedColorListNamed(const QString &name);
// Writes the list to its file, making the folder, and marks its name as checked; a registered
// list of the name becomes the written one. Nothing for a list without a name. False when writing fails, with the error in *error (also logged; the
// first failure of a run is shown through the application folder's alert presenter).
bool writeApplicationColorList(const CLVColorList &list, CLVError *error = nullptr);
// Deletes the file of the name; a failure is ignored. A list registered this run still answers.
void removeApplicationColorListFile(const QString &name);
// Deletes the file of the name and forgets the lists registered this run that it stored: the list
// is gone, as the user who removed or renamed it expects.
void removeApplicationColorList(const QString &name);
// Registers the list under its name for this run (replacing one of that name) and writes it; the
// list stays registered when writing fails, which answers false with the error in *error.
bool registerAndSaveColorList(const CLVColorList &list, CLVError *error = nullptr);
// The lists registered this run (by name), then one list read from each .clr file of the lists
// folder (any case of the extension), named after its file without the extension; old-format
// files are put aside and skipped.
[[nodiscard]] std::vector<std::shared_ptr<const CLVColorList>> availableAndApplicationColorLists();
// Whether a list of the name is registered this run or has its file, found without reading any
// file: what launch asks, so that it never waits on the lists themselves.
[[nodiscard]] bool colorListExistsWithoutReading(const QString &name);
// The pattern lists and the plain colour lists among those, in that order.
[[nodiscard]] std::vector<std::shared_ptr<const CLVColorList>> availablePatternColorLists();
[[nodiscard]] std::vector<std::shared_ptr<const CLVColorList>> availableNonPatternColorLists();
// True for the names of the lists this program builds itself: their stored copies are made again
// on a name's first lookup.
[[nodiscard]] bool isBuiltInColorListName(const QString &name);


// The built-in lists, each made on its first request of a run and kept for the run. The HSB
// toolbar, web-safe and CSS keyword lists are read from their stored files when those pass a
// test colour ("HSB_F0FFFF", "WS_FF0000" pure red; "orange" with a green above 0.3), else built
// afresh and written, so that a file made by another rule is replaced.
//   velloranHSBToolbarColorList: "Velloran", 256 keys "HSB_" + hue, saturation, brightness:
//     white, the fifteen greys 00 to E0, then for each hue 10 to F0 the brightnesses FF, C0, 80,
//     40, each with the saturations FF, C0, 80, 40.
//   webSafeColorList: "VLO_WebSafe", the 216 keys "WS_" + the levels 00, 33, 66, 99, CC, FF,
//     greys and primaries first.
//   cssKeywordColorList: "VLO_CSSKeyWord", the 17 CSS keyword colours.
//   windows16ColorList: a copy of the Windows 16 list of the pattern lists.
[[nodiscard]] std::shared_ptr<const CLVColorList> velloranHSBToolbarColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> webSafeColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> cssKeywordColorList();
[[nodiscard]] std::shared_ptr<const CLVColorList> windows16ColorList();
// Builds the HSB toolbar list again, registers and saves it.
[[nodiscard]] std::shared_ptr<const CLVColorList> rebuildVelloranHSBToolbarColorList();
// The fixed palettes the image writers name by kind: 0 "VLO_WebSafe", 1 "VLO_CSSKeyWord"; an empty
// name for any other kind; and back (any other name is 0).
[[nodiscard]] QString nameFromCLVColorList(int kind);
[[nodiscard]] int colorListFromString(const QString &name);

} // namespace velloran
