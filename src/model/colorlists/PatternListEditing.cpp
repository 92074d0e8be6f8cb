/*
 * Makes changed copies of colour lists, judges names for new ones and reads list files that come
 * from outside. The editing functions leave the list they are given untouched and return a new
 * one, which the caller has to register or save. Reading a file goes from the cheap checks to the
 * costly ones: name, file size, property list, tile sizes from the headers, and only then the list
 * itself.
 */
#include "model/colorlists/PatternListEditing.h"

#include "attributes/CLVPattern.h"
#include "foundation/ArchivedImage.h"
#include "foundation/LocalizedStrings.h"
#include "platform/PropertyList.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

// A list file larger than this was not written by anyone's pattern list.
constexpr qint64 kUntrustedListFileSizeLimit = 64 * 1024 * 1024;
// The pixels all tiles of one list file may decode to: far above any list of real tiles, far
// below what a file of crafted pictures would claim.
constexpr qint64 kUntrustedListPixelBudget = qint64(32) * 1024 * 1024;

// Copies the colours of the keys in the order given, under a new list name. Each key must exist in
// the list, because the colour found is dereferenced without a test. A renamed key keeps its
// place: A, B, C with B renamed to D gives A, D, C. With an empty renamedKey no key is renamed.
CLVColorList copyWithKeys(const CLVColorList &list, const QString &name, const QStringList &keys,
                          const QString &renamedKey = {}, const QString &newKey = {})
{
    CLVColorList copy(name);
    for (const QString &key : keys)
        copy.setColorForKey(key == renamedKey && !renamedKey.isEmpty() ? newKey : key, *list.colorWithKey(key));
    return copy;
}

// The tiles' stored sizes, read from their headers: false with the reason for a tile beyond a
// pattern's side, one whose size its header does not give, or tiles beyond the budget together.
bool tilesWithinBounds(const PlistValue &root, QString *error)
{
    // True means only that no tile breaks a limit. A root of the wrong kind passes here and is
    // left to CLVColorList::fromPropertyList to judge.
    if (!root.isDictionary())
        return true;
    QList<QByteArray> tiles;
    const PlistDictionary &dictionary = root.toDictionary();
    const PlistValue &colors = dictionary.value(QStringLiteral("ColorListColors"));
    const PlistValue &patterns = dictionary.value(QStringLiteral("ColorListPatterns"));
    // The patterns array is looked at only when there is no colors array. Entries without image
    // data are passed over, since they have no pixels to count.
    if (colors.isArray()) {
        for (const PlistValue &color : colors.toArray()) {
            if (!color.isDictionary())
                continue;
            const PlistValue &image = color.toDictionary().value(QStringLiteral("Image"));
            if (image.type() == PlistValue::Type::Data)
                tiles.append(image.toData());
        }
    } else if (patterns.isArray()) {
        for (const PlistValue &tile : patterns.toArray()) {
            if (tile.type() == PlistValue::Type::Data)
                tiles.append(tile.toData());
        }
    }
    qint64 pixels = 0;
    for (const QByteArray &data : tiles) {
        const std::optional<ImageFileHeader> header = imageFileHeader(data);
        // The sides are cut to one above the limit before they become int: a huge value cannot
        // wrap round to a small one, yet still fails the test below. A missing header gives an
        // invalid size, which fails the same test.
        const QSize size = header ? QSize(int(std::min<qint64>(header->width, kPatternMaximumTileSide + 1)),
                                          int(std::min<qint64>(header->height, kPatternMaximumTileSide + 1)))
                                  : QSize();
        if (!size.isValid() || size.width() > kPatternMaximumTileSide || size.height() > kPatternMaximumTileSide) {
            *error = clvLocalizedString(QStringLiteral("It holds a pattern tile that is not a picture of at most %1 × %1 pixels."))
                         .arg(kPatternMaximumTileSide);
            return false;
        }
        // The sum is tested after each tile, so it stops growing soon after passing the budget.
        // Tiles of 64 by 64 count 4096 pixels each: 8192 of them meet the budget exactly and still
        // pass.
        pixels += qint64(size.width()) * size.height();
        if (pixels > kUntrustedListPixelBudget) {
            *error = clvLocalizedString(QStringLiteral("Its pattern tiles are too large together."));
            return false;
        }
    }
    return true;
}

} // namespace

CLVColorList colorListWithColorInFront(const CLVColorList &list, const QString &key, const Color &color)
{
    CLVColorList copy(list.name());
    // The given colour goes in first and any older entry of the same key is skipped below, so the
    // key moves instead of appearing twice: A, B, C with C in front becomes C, A, B.
    copy.setColorForKey(key, color);
    for (const QString &other : list.allKeys()) {
        if (other != key)
            copy.setColorForKey(other, *list.colorWithKey(other));
    }
    return copy;
}

CLVColorList colorListWithoutKey(const CLVColorList &list, const QString &key)
{
    QStringList keys = list.allKeys();
    // A key that is not in the list removes nothing, and the result is a plain copy.
    keys.removeAll(key);
    return copyWithKeys(list, list.name(), keys);
}

CLVColorList colorListWithRenamedKey(const CLVColorList &list, const QString &key, const QString &newKey)
{
    // A new key that is empty or already taken gives the list back unchanged, with no sign to the
    // caller. This covers renaming a key to itself.
    if (newKey.isEmpty() || list.indexOfKey(newKey) != kNotFound)
        return list;
    return copyWithKeys(list, list.name(), list.allKeys(), key, newKey);
}

CLVColorList duplicateColorListWithNewName(const CLVColorList &list, const QString &name)
{
    return list.duplicateWithNewName(name);
}

std::optional<QString> newColorListNameProblem(const QString &name)
{
    const QString path = colorListFilePath(name);
    if (path.isEmpty())
        return clvLocalizedString(QStringLiteral("A list name cannot be empty, hold “/” or start with “.”."));
    // File paths are compared, not names, because the file is what would be replaced. The disk
    // check finds files that no list stands for, and the loop finds lists that have no file yet.
    bool taken = QFileInfo::exists(path);
    for (const std::shared_ptr<const CLVColorList> &list : availableAndApplicationColorLists())
        taken = taken || colorListFilePath(list->name()) == path;
    if (taken)
        return clvLocalizedString(QStringLiteral("The list “%1” would replace the file of a list that exists: choose another name."))
            .arg(name);
    return std::nullopt;
}

std::optional<CLVColorList> readUntrustedColorListFile(const QString &path, QString *error)
{
    QString reason;
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    QFile file(path);
    std::optional<CLVColorList> list;
    // An empty path counts against the name only when there is a list folder; without a folder the
    // path says nothing about the name.
    if (colorListFilePath(name).isEmpty() && !colorListFolderPath().isEmpty()) {
        reason = clvLocalizedString(QStringLiteral("Its name cannot name a list."));
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else if (file.size() > kUntrustedListFileSizeLimit) {
        reason = clvLocalizedString(QStringLiteral("It is too large for a colour list."));
    } else {
        const PlistValue root = plistFromData(file.readAll(), nullptr, &reason);
        // The tile headers must be checked before the list is read from the property list, so that
        // oversized pictures are refused before they are decoded.
        if (reason.isEmpty() && tilesWithinBounds(root, &reason)) {
            // The list takes the name of its file, whatever name it holds inside:
            // "My.Bricks.vlodoc" becomes "My.Bricks".
            if (std::optional<CLVColorList> read = CLVColorList::fromPropertyList(root, &reason))
                list = copyWithKeys(*read, name, read->allKeys());
        }
        if (!list && reason.isEmpty())
            reason = clvLocalizedString(QStringLiteral("It is not a colour list."));
    }
    // The error text is written only on failure and may be null. Both arguments go into one arg
    // call, so a "%2" within a file name is not replaced by the reason.
    if (!list && error)
        *error = clvLocalizedString(QStringLiteral("The file “%1” cannot be read as a colour list. %2")).arg(info.fileName(), reason);
    return list;
}

} // namespace velloran
