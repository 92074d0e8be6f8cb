// A named colour list: keys in the list's own order, each with its colour. The toolbar's colour,
// gradient, pattern and texture picks read their colours from lists found by name
// (savedColorListNamed); the two built-in lists, the HSB toolbar list and the web-safe list, are
// built once per run and saved as property lists in "ColorLists" of the application's folder, so
// that the user can edit or replace them.
//
// A saved list is an XML property list, a dictionary of three entries:
//   "ColorListName"   the list's name
//   "ColorListKeys"   an array of strings
//   "ColorListColors" an array of colour dictionaries (the colour dictionary form), one per key
//
// The registry of lists is guarded: catalog colours of documents read on loading threads resolve
// through it (installColorListCatalog).
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVError;

// The name of the HSB toolbar list, which is also the application's default toolbar colour list.
inline constexpr char kDefaultToolbarColorListName[] = "Velloran";
inline constexpr char kWebSafeColorListName[] = "Web Safe Colors";
// The folder of saved lists inside the application's folder.
inline constexpr char kColorListsFolderName[] = "ColorLists";

class CLVColorList {
public:
    explicit CLVColorList(QString name) : name_(std::move(name)) {}

    [[nodiscard]] const QString &name() const { return name_; }
    // In the list's order.
    [[nodiscard]] const QStringList &allKeys() const { return keys_; }
    [[nodiscard]] Index count() const { return keys_.size(); }
    // None for a key the list does not hold.
    [[nodiscard]] std::optional<Color> colorWithKey(const QString &key) const;
    // kNotFound for a key the list does not hold.
    [[nodiscard]] Index indexOfKey(const QString &key) const;
    // Adds the key at the end, or replaces the colour of a key the list holds.
    void setColorForKey(const QString &key, const Color &color);

    [[nodiscard]] PlistDictionary propertyList() const;
    // None with a message in *error for anything that is not a list of this form: a missing
    // name, keys and colours of different counts, a key that is not a string or repeats, a
    // colour that does not read.
    [[nodiscard]] static std::optional<CLVColorList> fromPropertyList(const PlistValue &value, QString *error = nullptr);

private:
    QString name_;
    QStringList keys_;
    std::vector<Color> colors_;
};

// The file of a saved list of the name: the name as it stands, in the lists folder; empty for a
// name that would leave the folder or hide the file, or without an application folder.
[[nodiscard]] QString colorListFilePath(const QString &name);
// The property list saved under the name; none without a file, for a file above the size limit,
// or one that does not parse. Colour and pattern lists share the folder and these two.
[[nodiscard]] std::optional<PlistValue> readColorListFile(const QString &name, qint64 sizeLimit);
// Saves the property list (XML) under the name, making the folder; the reason when it fails,
// empty when it is saved.
[[nodiscard]] QString writeColorListFile(const QString &name, const PlistValue &propertyList);
// The list of the name: one registered this run, else one saved in the lists folder (read once
// and registered); none when neither has it or the saved file does not read.
[[nodiscard]] std::shared_ptr<const CLVColorList> savedColorListNamed(const QString &name);
// Registers the list under its name for this run (replacing one of that name) and saves it; the
// list stays registered when saving fails, which answers false with the error in *error.
bool registerAndSaveColorList(const CLVColorList &list, CLVError *error = nullptr);
// Forgets the lists registered this run (tests start each case from the saved files).
void forgetRegisteredColorLists();

// The HSB toolbar list: 256 keys "HSB_" and six hexadecimal digits (hue, saturation,
// brightness), 16 to a row: a row of greys from white to black, seven rows of the sixteen hues
// growing in saturation at full brightness, then eight rows of them darkening. Built, registered
// and saved once per run; later calls answer the registered list.
[[nodiscard]] std::shared_ptr<const CLVColorList> velloranHSBToolbarColorList();
// Builds the HSB toolbar list again, registers and saves it.
[[nodiscard]] std::shared_ptr<const CLVColorList> rebuildVelloranHSBToolbarColorList();
// The web-safe list: the 216 keys "WS_" and six digits, red slowest, each of 0, 3, 6, 9, C, F
// doubled. Built once per run like the HSB list.
[[nodiscard]] std::shared_ptr<const CLVColorList> webSafeColorList();

// Installs the lookup of catalog colours (setColorCatalogFunction): a catalog names a list
// (savedColorListNamed, or one of the two built-in lists), the colour a key of it. The
// composition root installs it at start-up.
void installColorListCatalog();

} // namespace velloran
