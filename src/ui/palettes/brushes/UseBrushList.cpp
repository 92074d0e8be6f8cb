/*
 * Holds the rules of the use-brush list without a window: naming, matching, inserting, reordering
 * and deleting brushes, and turning them to and from property lists, graphics copies, the list's
 * file and the factory drawing. Brushes are shared and constant, so a rename puts a changed copy
 * in the list's slot. Two kinds of matching run through the code: inserting and looking for
 * missing factory brushes ignore names, while reordering and deleting compare them too. Reading
 * and writing the file both go through makeUseBrushNamesUnique, and a write keeps a copy of an old
 * file that cannot be read whole before replacing it.
 */
#include "ui/palettes/brushes/UseBrushList.h"

#include "attributes/CLVMutableBrush.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NameRules.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "foundation/NSRUnarchiver.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// The brush under another name.
std::shared_ptr<const CLVBrush> renamedBrush(const CLVBrush &brush, const QString &name)
{
    CLVMutableBrush copy(brush);
    copy.setNameBrush(name);
    return copy.brush();
}

// An index past the end leaves nothing out; makeUseBrushNamesUnique uses this when it passes only
// the earlier brushes.
QStringList otherNames(const BrushList &brushes, std::size_t except)
{
    QStringList names;
    for (std::size_t j = 0; j < brushes.size(); ++j) {
        if (j == except)
            continue;
        const QString name = brushes[j]->nameBrush();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool sameBrush(const CLVBrush &a, const CLVBrush &b, bool matchName)
{
    return a.targetMatches(b, true, matchName);
}

// Brushes from the graphics of a list of graphic dictionaries, with the store when there is one.
BrushList brushesOfGraphics(const PlistArray &graphics, const PlistValue &storedStore)
{
    // Declared outside the loop because the graphics are made with a pointer to it; without a
    // stored store they get a null pointer.
    std::optional<CLVArchiveStore> store;
    if (storedStore.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(storedStore.toDictionary());
    }
    BrushList brushes;
    for (const PlistValue &entry : graphics) {
        const std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(entry, store ? &*store : nullptr, nullptr);
        // A graphic counts only when it accepts a brush, has a path role and its brush is on.
        // Graphics with equal brushes each add one; insertUseBrushes sorts out such repeats.
        const PathRole *path = graphic && graphic->acceptsBrush() ? graphic->role<PathRole>() : nullptr;
        if (path && path->brush() && path->brush()->brushIsOn())
            brushes.push_back(path->brush());
    }
    return brushes;
}

} // namespace

QString useBrushTitle(const CLVBrush &brush, std::size_t index)
{
    const QString name = brush.nameBrush();
    if (!name.isEmpty())
        return name;
    // The number is shown as passed, so index 3 gives "Brush 3" in the user's language. The title
    // is only for display and is not stored in the brush.
    return QStringLiteral("%1 %2").arg(clvLocalizedString(QStringLiteral("Brush"))).arg(qulonglong(index));
}

// Entries are replaced, not edited, so a pointer taken from the list before the call may still
// show the old name. The list must hold no null brush.
void makeUseBrushNamesUnique(BrushList &brushes)
{
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        // A brush without a name takes its type's name, numbered against every other name: it
        // never takes the name the user gave a later brush.
        const bool unnamed = brushes[i]->nameBrush().isEmpty();
        if (unnamed)
            brushes[i] = renamedBrush(*brushes[i], brushTypeName(brushes[i]->brushType(), true));
        // A name of its own against the earlier names only: a later brush of the same name is
        // renumbered below, so the earliest keeps its text.
        const QString name = brushes[i]->nameBrush();
        const BrushList earlier(brushes.begin(), brushes.begin() + std::ptrdiff_t(i));
        const QString unique = uniqueName(name, unnamed ? otherNames(brushes, i) : otherNames(earlier, i));
        if (unique != name)
            brushes[i] = renamedBrush(*brushes[i], unique);
        // The new name is checked against the whole list, later brushes included, so settling this
        // clash does not start another one further down.
        for (std::size_t j = i + 1; j < brushes.size(); ++j) {
            if (brushes[j]->nameBrush() == brushes[i]->nameBrush())
                brushes[j] = renamedBrush(*brushes[j], uniqueName(brushes[j]->nameBrush(), otherNames(brushes, j)));
        }
    }
}

std::int64_t indexOfUseBrush(const BrushList &brushes, const CLVBrush &brush, bool matchName)
{
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        if (sameBrush(brush, *brushes[i], matchName))
            return std::int64_t(i);
    }
    return -1;
}

// Example: C, A, D inserted at 1 into A, B give A, C, D, B, with two inserted and A reported as a
// duplicate.
UseBrushInsertion insertUseBrushes(BrushList &list, const BrushList &brushes, std::int64_t index)
{
    UseBrushInsertion result;
    // Decided once, against the size before any insertion; tested inside the loop, an index too
    // large at first could fall within the grown list and split the new brushes up.
    const bool append = index < 0 || index > std::int64_t(list.size());
    std::int64_t at = index;
    for (const std::shared_ptr<const CLVBrush> &brush : brushes) {
        if (!brush)
            continue;
        // Searches the list as it grows, so a brush given twice in one call is also caught. What
        // is reported is the brush already listed, under the name the user sees there.
        if (const std::int64_t found = indexOfUseBrush(list, *brush, false); found >= 0) {
            result.duplicates.push_back(list[std::size_t(found)]);
            continue;
        }
        if (append) {
            list.push_back(brush);
        } else {
            list.insert(list.begin() + at, brush);
            // Moves on only after a real insertion, which keeps the new brushes together and in
            // their given order.
            ++at;
        }
        ++result.inserted;
    }
    return result;
}

// The result holds just what the order names: a listed brush missing from it is dropped, and one
// the list did not have is added. The order must be a separate list, because this one is cleared
// before the order is read.
void reorderUseBrushes(BrushList &list, const BrushList &order)
{
    const BrushList old = list;
    list.clear();
    for (const std::shared_ptr<const CLVBrush> &brush : order) {
        const std::int64_t found = indexOfUseBrush(old, *brush, true);
        list.push_back(found >= 0 ? old[std::size_t(found)] : brush);
    }
}

std::size_t deleteUseBrushes(BrushList &list, const BrushList &brushes)
{
    std::size_t removed = 0;
    for (const std::shared_ptr<const CLVBrush> &brush : brushes) {
        // Searched afresh for each brush, because every erase shifts the positions behind it. One
        // given brush removes at most one entry.
        const std::int64_t found = indexOfUseBrush(list, *brush, true);
        if (found < 0)
            continue;
        list.erase(list.begin() + found);
        ++removed;
    }
    return removed;
}

// Data that is no array gives an empty list, and elements that are no dictionaries are skipped.
// Names are left as stored; readUseBrushesFile makes them unique afterwards.
BrushList brushesFromPropertyListData(const QByteArray &data)
{
    BrushList brushes;
    const PlistValue root = plistFromData(data);
    if (!root.isArray())
        return brushes;
    for (const PlistValue &element : root.toArray()) {
        if (element.isDictionary())
            brushes.push_back(std::make_shared<const CLVBrush>(element.toDictionary()));
    }
    return brushes;
}

// An empty list is still written as an array, which lets writeUseBrushesFile take empty bytes as a
// failure.
QByteArray brushesPropertyListData(const BrushList &brushes)
{
    PlistArray array;
    for (const std::shared_ptr<const CLVBrush> &brush : brushes)
        array.append(PlistValue(brush->immutablePropertyList()));
    return plistToData(PlistValue(array), PlistFormat::Xml);
}

BrushList brushesOfGraphicsCopy(const PlistValue &copy)
{
    if (!copy.isDictionary())
        return {};
    const PlistDictionary &dictionary = copy.toDictionary();
    return brushesOfGraphics(dictionary.value(QStringLiteral("GraphicsList")).toArray(),
                             dictionary.value(QStringLiteral("ArchiveMatchStore")));
}

QByteArray graphicsCopyOfBrushPaths(const CLVBrushPaths &paths)
{
    PlistArray graphics;
    for (const CLVBrushPathPtr &path : paths.brushPaths()) {
        CLVBezier bezier;
        // A brush path without an outline becomes a graphic with an empty path instead of being
        // left out.
        bezier.setBezPath(path->pathBrushPath().value_or(BezierPath()));
        // Comes before the name and the style, so that these are applied last.
        bezier.loadNullProperties();
        if (!paths.nameBrushPath().isEmpty())
            bezier.setNameGraphic(paths.nameBrushPath());
        if (path->gStyleBrushPath())
            bezier.setGraphicStyle(path->gStyleBrushPath());
        graphics.append(PlistValue(bezier.propertyListRepresentation()));
    }
    if (graphics.isEmpty())
        return {};
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    return plistToData(PlistValue(copy), PlistFormat::Xml);
}

QString useBrushesFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(latin(kUseBrushesFileName));
}

BrushList readUseBrushesFile(const QString &path)
{
    BrushList brushes;
    if (path.isEmpty())
        return brushes;
    const std::optional<QByteArray> bytes = readRegularFile(path, std::uint64_t(kUseBrushesFileMaxBytes), nullptr);
    if (!bytes)
        return brushes;
    brushes = brushesFromPropertyListData(*bytes);
    makeUseBrushNamesUnique(brushes);
    return brushes;
}

// Stricter than the reader: an array of two dictionaries and a string reads as two brushes, yet
// gives false here, since rewriting it would lose the third element. A file over the size limit
// gives false as well.
bool useBrushesFileReadsWhole(const QString &path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, std::uint64_t(kUseBrushesFileMaxBytes), nullptr);
    if (!bytes)
        return false;
    const PlistValue root = plistFromData(*bytes);
    if (!root.isArray())
        return false;
    for (const PlistValue &element : root.toArray()) {
        if (!element.isDictionary())
            return false;
    }
    return true;
}

QString damagedUseBrushesFilePath(const QString &path)
{
    return path + QStringLiteral(".damaged");
}

bool writeUseBrushesFile(BrushList &list, CLVError *error)
{
    const QString path = useBrushesFilePath();
    if (path.isEmpty())
        return setFirstError(error, fileSaveError());
    makeUseBrushNamesUnique(list);
    const QByteArray data = brushesPropertyListData(list);
    if (data.isEmpty())
        return setFirstError(error, fileSaveError());
    if (!QFileInfo::exists(path))
        return writeApplicationSupportFile(latin(kUseBrushesFileName), data, error);
    // Brushes the old file may still hold, beyond what could be read of it, are not lost to
    // the rewrite: the file is kept as it was, the last damaged one replacing any earlier.
    if (!useBrushesFileReadsWhole(path)) {
        const QString kept = damagedUseBrushesFilePath(path);
        // QFile::copy does not overwrite, so an earlier kept file has to go first. If the copy
        // then fails, the write is given up and the old file stays in place.
        QFile::remove(kept);
        if (!QFile::copy(path, kept))
            return setFirstError(error, fileSaveError());
    }
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // open or a short write leaves the old list intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return setFirstError(error, fileSaveError());
    return true;
}

BrushList factoryBrushesFromDrawing(const QByteArray &drawing)
{
    const NSRValue root = NSRUnarchiver::unarchiveObjectWithData(drawing);
    if (root.type() != NSRValue::Type::PropertyList || !root.toPropertyList().isDictionary())
        return {};
    const PlistDictionary &document = root.toPropertyList().toDictionary();
    for (const PlistValue &layer : document.value(QStringLiteral("CLVLayersList")).toArray()) {
        if (!layer.isDictionary() || layer.toDictionary().value(QStringLiteral("LayerName")).toString() != latin(kFactoryDrawingLayerName))
            continue;
        // Returns from the first layer with the name, even if it gives no brush. The store is
        // taken from the document, not from the layer.
        return brushesOfGraphics(layer.toDictionary().value(QStringLiteral("GraphicsList")).toArray(),
                                 document.value(QStringLiteral("ArchiveMatchStore")));
    }
    return {};
}

BrushList factoryBrushes()
{
    const QByteArray drawing = readFactoryResource(kFactoryBrushesResource, kFactoryBrushesResourceType, kUseBrushesFileMaxBytes);
    return drawing.isEmpty() ? BrushList() : factoryBrushesFromDrawing(drawing);
}

BrushList missingFactoryBrushes(const BrushList &list, const BrushList &factory)
{
    BrushList missing;
    for (const std::shared_ptr<const CLVBrush> &brush : factory) {
        // Names are ignored, so a factory brush the user has renamed counts as present. The second
        // test drops repeats within the factory list: with A listed and A, B, B in the factory,
        // only one B is missing.
        if (indexOfUseBrush(list, *brush, false) < 0 && indexOfUseBrush(missing, *brush, false) < 0)
            missing.push_back(brush);
    }
    return missing;
}

bool isBrushListData(const QByteArray &data)
{
    const PlistValue root = plistFromData(data);
    if (!root.isArray() || root.toArray().count() == 0)
        return false;
    // Only the first element is looked at, so this recognises the kind of data and does not vouch
    // for the other elements.
    const PlistValue &first = root.toArray().at(0);
    return first.isDictionary() && !first.toDictionary().value(latin(kBrushTypeKey)).isNone();
}

bool brushImportFileAcceptable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // A folder is accepted whatever its name or contents; the tests below are for files.
    if (info.isDir())
        return true;
    const QString extension = info.suffix();
    if (extension.compare(QStringLiteral("plist"), Qt::CaseInsensitive) != 0
        && extension.compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0)
        return false;
    if (info.size() < kBrushImportSmallestBytes || info.size() > kBrushImportLargestBytes)
        return false;
    const std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kBrushImportLargestBytes), nullptr);
    if (!read)
        return false;
    const QByteArray &data = *read;
    // The size is tested again on the bytes read, as the file may have changed since its size was
    // asked for.
    return data.size() >= kBrushImportSmallestBytes && data.size() <= kBrushImportLargestBytes && isBrushListData(data);
}

QString duplicateBrushesMessage(const BrushList &duplicates)
{
    const QString already = clvLocalizedString(QStringLiteral("already present in your Use table"));
    QStringList names;
    for (const std::shared_ptr<const CLVBrush> &brush : duplicates) {
        QString name = brush->nameBrush();
        if (name.isEmpty())
            name = brushTypeName(brush->brushType(), true);
        if (!name.isEmpty())
            names.append(name);
    }
    if (names.isEmpty())
        return {};
    // Goes by the number of duplicates, not of names. One brush "Ink" gives "Brush: Ink already
    // present in your Use table"; "Ink" and "Dots" give "Brushes: Ink, Dots already present in
    // your Use table".
    if (duplicates.size() == 1)
        return QStringLiteral("%1: %2 %3").arg(clvLocalizedString(QStringLiteral("Brush")), names.first(), already);
    return clvLocalizedString(QStringLiteral("Brushes: ")) + names.join(QStringLiteral(", ")) + QLatin1Char(' ') + already;
}

} // namespace velloran
