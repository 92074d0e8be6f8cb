/*
 * Keeps the recorded outlines in memory, newest last, and writes the whole list out again at each
 * recording. Reading replaces the list and notes whether the file was unreadable; the next
 * recording uses that note to move the file aside before it writes. The index follows the newest
 * entry after a read or a recording, and stepping moves it round the list. A failed write leaves
 * the list in memory as recorded.
 */
#include "ui/palettes/arrows/ArrowShapeHistory.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

// A file this short holds no entry worth keeping.
constexpr qint64 kHistoryMinimumBytes = 10;

void presentHistoryError(const CLVError &error)
{
    postApplicationSupportFailure(error);
}

CLVError historyKeptAsideError(const QString &asidePath)
{
    return CLVError(CLVErrorCode::ApplicationSupportFile,
                    clvLocalizedString(QStringLiteral("The arrow shape history could not be read.")),
                    clvLocalizedString(QStringLiteral("It was kept as %1 and a new history was started."))
                        .arg(QFileInfo(asidePath).fileName()));
}

CLVError historyNotReplacedError()
{
    return CLVError(CLVErrorCode::ApplicationSupportFile,
                    clvLocalizedString(QStringLiteral("The arrow shape history could not be read.")),
                    clvLocalizedString(QStringLiteral("It could not be set aside, so it was not replaced.")));
}

} // namespace

QString arrowShapeHistoryFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::fromLatin1(kArrowShapeHistoryFileName);
}

std::optional<BezierPath> ArrowShapeHistory::read()
{
    read_ = true;
    const QString path = arrowShapeHistoryFileName();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    // Only a regular file of a bounded size: a FIFO would wait for ever, a link to a device
    // grow without end.
    const std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kArrowShapeHistoryFileMaxBytes), nullptr);
    // Stays empty both when the bytes could not be read and when they do not parse, so the two
    // failures share the branch below.
    std::optional<std::vector<CLVArrowShape>> stored;
    if (data)
        stored = arrowShapeHistoryFromData(*data);
    if (!stored) {
        // Too short to hold an entry is an empty history; anything longer is the user's and is
        // kept before a recording replaces it.
        unreadableFile_ = QFileInfo(path).size() > kHistoryMinimumBytes;
        return std::nullopt;
    }
    unreadableFile_ = false;
    entries_ = std::move(*stored);
    index_ = int(entries_.size()) - 1;
    return entries_.back().arrowShapePath();
}

bool ArrowShapeHistory::record(const BezierPath &outline, const NamedShapeLookup &namedShape, CLVError *error)
{
    // Entries that hold the outline move to the newest place; a named one stands for it.
    bool namedEntryMoved = false;
    // The count is fixed before the loop because matches are pushed to the back: each original
    // entry is tested once and a moved one is not met again. With A, B, C and a match on an
    // unnamed A, the list becomes B, C, A and the scan ends after C.
    const std::size_t present = entries_.size();
    for (std::size_t scanned = 0, index = 0; scanned < present; ++scanned) {
        if (!entries_[index].matchesArrowShapePath(outline)) {
            ++index;
            continue;
        }
        CLVArrowShape moved = std::move(entries_[index]);
        // The next entry slides into this place, so index stays put here and advances only past an
        // entry that does not match.
        entries_.erase(entries_.begin() + std::ptrdiff_t(index));
        const bool named = !moved.arrowShapeName().isEmpty();
        entries_.push_back(std::move(moved));
        if (named) {
            namedEntryMoved = true;
            break;
        }
    }
    if (!namedEntryMoved) {
        // The fallback number is the count before the new entry is added: with three entries held,
        // the fourth is named "Shape_03".
        QString name = namedShape ? namedShape(outline) : QString();
        if (name.isEmpty())
            name = QString::asprintf("Shape_%02ld", long(entries_.size()));
        entries_.emplace_back(outline, name, false);
    }
    // A recording adds at most one entry, so dropping the oldest one makes up for it.
    if (entries_.size() > std::size_t(kArrowShapeHistoryDepth))
        entries_.erase(entries_.begin());
    index_ = int(entries_.size()) - 1;

    const QString path = arrowShapeHistoryFileName();
    // The file may have gone since it was read, and then there is nothing to set aside. If setting
    // it aside fails, the flag stays up, so the next recording tries again before anything is
    // written over it.
    if (unreadableFile_ && !path.isEmpty() && QFileInfo::exists(path)) {
        if (!setNamedListFileAside(path, kArrowShapeHistoryCorruptSuffix)) {
            const CLVError kept = historyNotReplacedError();
            presentHistoryError(kept);
            if (error)
                *error = kept;
            return false;
        }
        presentHistoryError(historyKeptAsideError(path + QString::fromLatin1(kArrowShapeHistoryCorruptSuffix)));
    }
    unreadableFile_ = false;
    const QByteArray data = arrowShapeHistoryData(entries_);
    // Returning here, before the write, leaves the file on disk as it is.
    if (data.isEmpty()) {
        const CLVError failed = fileSaveError();
        presentHistoryError(failed);
        if (error)
            *error = failed;
        return false;
    }
    // The write shows its own alert once in a run.
    return writeApplicationSupportFile(QString::fromLatin1(kArrowShapeHistoryFileName), data, error);
}

std::optional<BezierPath> ArrowShapeHistory::step(int stepperValue)
{
    if (entries_.empty())
        return std::nullopt;
    // A value equal to the index steps down. With three entries, index 2 and value 3 give 3, which
    // wraps to 0; index 0 and value 0 give -1, which wraps to 2.
    index_ = index_ < stepperValue ? index_ + 1 : index_ - 1;
    if (index_ < 0)
        index_ = int(entries_.size()) - 1;
    else if (index_ >= int(entries_.size()))
        index_ = 0;
    return entries_[std::size_t(index_)].arrowShapePath();
}

bool ArrowShapeHistory::clear()
{
    if (entries_.empty())
        return false;
    entries_.clear();
    // The unreadable-file flag is left alone, so a file still waiting to be set aside is not
    // forgotten by clearing.
    index_ = -1;
    return true;
}

} // namespace velloran
