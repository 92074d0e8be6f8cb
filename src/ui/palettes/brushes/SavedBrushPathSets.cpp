/*
 * Keeps the list of saved sets with its current index, and reads and writes the list's file. The
 * not-found index is larger than any real list size, so the single comparison in indexInside
 * covers both "none current" and "past the end", and the editing methods rely on it. Reading and
 * saving both make the names unique; saving does so in the caller's list, so the list in memory
 * and the file agree.
 */
#include "ui/palettes/brushes/SavedBrushPathSets.h"

#include "attributes/BrushPathQueries.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/PropertyList.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

SavedBrushPathSets::SavedBrushPathSets()
{
    sets_.reserve(kSavedBrushPathsFirstRoom);
}

CLVBrushPathsPtr SavedBrushPathSets::returnBrushPlaceholderPath() const
{
    return indexInside() ? sets_[std::size_t(index_)] : nullptr;
}

QString SavedBrushPathSets::longestName() const
{
    QString longest;
    for (const CLVBrushPathsPtr &set : sets_) {
        const QString &name = set->nameBrushPath();
        // Strictly longer is needed to replace the candidate, which keeps the earliest of equal
        // lengths. An empty name that is not null still counts as a name.
        if (!name.isNull() && (longest.isNull() || name.size() > longest.size()))
            longest = name;
    }
    return longest;
}

void SavedBrushPathSets::setSets(BrushPathSetList sets)
{
    sets_ = std::move(sets);
    // The old index would point at an unrelated set of the new list.
    index_ = kSavedBrushPathsNotFound;
}

void SavedBrushPathSets::add(CLVBrushPathsPtr set)
{
    if (!set)
        return;
    sets_.push_back(std::move(set));
    // The index is set only after the oldest set is erased, since erasing shifts the rest down: a
    // 41st set leaves 40, and the new one is current at 39.
    if (sets_.size() > kSavedBrushPathsMostSets)
        sets_.erase(sets_.begin());
    index_ = sets_.size() - 1;
}

bool SavedBrushPathSets::replace(CLVBrushPathsPtr set)
{
    if (!set || !indexInside())
        return false;
    sets_[std::size_t(index_)] = std::move(set);
    return true;
}

bool SavedBrushPathSets::remove()
{
    const bool removed = indexInside();
    if (removed)
        sets_.erase(sets_.begin() + std::ptrdiff_t(index_));
    // The index stays put after a removal, so the following set becomes current. Of three sets,
    // removing the one at 1 leaves 1 on the former third; removing the one at 2 moves the index to
    // 1. An index that was already outside is brought in here too, although nothing was removed.
    if (!indexInside())
        index_ = sets_.empty() ? kSavedBrushPathsNotFound : sets_.size() - 1;
    return removed;
}

void SavedBrushPathSets::makeLastCurrentWhenOutside()
{
    // index + 1 wraps nothing here: the not-found value is the largest signed one, not the
    // largest unsigned one, so the test is the plain "not inside".
    if (!sets_.empty() && !indexInside())
        index_ = sets_.size() - 1;
}

QString savedBrushPathsFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kSavedBrushPathsFileName));
}

BrushPathSetList readSavedBrushPathsFile(const QString &path)
{
    BrushPathSetList sets;
    if (path.isEmpty())
        return sets;
    const std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kSavedBrushPathsFileMaxBytes), nullptr);
    if (!read)
        return sets;
    const QByteArray &data = *read;
    QString error;
    const PlistValue root = plistFromData(data, nullptr, &error);
    if (!error.isEmpty() || !root.isArray())
        return sets;
    for (const PlistValue &element : root.toArray()) {
        if (!element.isDictionary())
            continue;
        auto set = std::make_shared<const CLVBrushPaths>(element.toDictionary());
        // A set that holds no outline is no set the palette can show or make a brush of.
        if (set->nBrushPaths() > 0)
            sets.push_back(std::move(set));
    }
    // Runs after the empty sets are dropped, so that they take no name away from a set that is
    // kept.
    makeBrushPathsNamesUnique(sets);
    return sets;
}

bool saveSavedBrushPathsFile(BrushPathSetList &sets, CLVError *error)
{
    const QString path = savedBrushPathsFilePath();
    if (path.isEmpty())
        return setFirstError(error, fileSaveError());
    // An empty list is stored as no file at all. A folder at the path is left alone and counts as
    // success.
    if (sets.empty()) {
        const QFileInfo info(path);
        // Nothing saved and no file: there is nothing to do, and nothing failed.
        if (!info.exists() || info.isDir())
            return true;
        if (!QFile::remove(path))
            return setFirstError(error, fileSaveError());
        return true;
    }
    makeBrushPathsNamesUnique(sets);
    PlistArray array;
    for (const CLVBrushPathsPtr &set : sets) {
        if (set)
            array.append(PlistValue(set->immutablePropertyList()));
    }
    QString writeError;
    // Either sign of failure returns before the write, so a file saved earlier keeps its contents.
    const QByteArray data = plistToData(PlistValue(array), PlistFormat::Xml, &writeError);
    if (data.isEmpty() || !writeError.isEmpty())
        return setFirstError(error, fileSaveError());
    return writeApplicationSupportFile(QString::fromLatin1(kSavedBrushPathsFileName), data, error);
}

} // namespace velloran
