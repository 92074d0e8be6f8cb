/*
 * Keeps a list of named arrow shapes and whole arrows in step with one property list file in the
 * application support folder. Reading fills the list from the file, or from a factory drawing if
 * there is no file yet. Each accepted change edits the list, writes all of it out and reads it
 * back, so memory ends up reflecting the file. A file that could not be read is remembered as such
 * and is set aside before anything is written in its place. A second reader at the end takes only
 * the shapes from the same file and keeps them behind a mutex until the file changes.
 */
#include "ui/palettes/arrows/NamedArrows.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

QString namedArrowsLatin(const char *text)
{
    return QString::fromLatin1(text);
}

void presentNamedArrowsError(const CLVError &error)
{
    postApplicationSupportFailure(error);
}

CLVError namedArrowsReadError(const QString &path, const QString &reason)
{
    return CLVError(CLVErrorCode::FileSave,
                    clvLocalizedString(QStringLiteral("The named arrows file “%1” could not be read.")).arg(path), reason,
                    clvLocalizedString(QStringLiteral("The arrows palette offers no named arrows. The file is kept "
                                                      "beside as “%1” before a named arrow is saved."))
                        .arg(QFileInfo(path).fileName() + namedArrowsLatin(kNamedArrowsCorruptSuffix)));
}

// Missing and unreadable are kept apart because a missing file is seeded from the factory drawing,
// while an unreadable one must not be overwritten by the seed.
enum class NamedArrowsFileRead { Missing, Read, Unreadable };

// The file's bytes, at most the cap; a larger or unopenable file is unreadable.
NamedArrowsFileRead readNamedArrowsFile(const QString &path, QByteArray &data, QString &reason)
{
    // The existence test follows links and is false for a link whose target is gone. The second
    // test keeps such a link from counting as missing, so no seed is written in its place.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return NamedArrowsFileRead::Missing;
    RegularFileError problem;
    std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kNamedArrowsFileMaxBytes), &problem);
    if (!read) {
        reason = problem.problem == RegularFileProblem::TooLarge
                     ? clvLocalizedString(QStringLiteral("The file is larger than 16 MB."))
                     : problem.reason;
        return NamedArrowsFileRead::Unreadable;
    }
    data = std::move(*read);
    return NamedArrowsFileRead::Read;
}

bool namedArrowNameIsListed(const std::vector<NamedArrowEntry> &entries, const QString &name)
{
    // Names are compared exactly, so two that differ only in case are different names.
    return std::any_of(entries.begin(), entries.end(), [&name](const NamedArrowEntry &entry) { return entry.name == name; });
}

} // namespace

QString customArrowsFilePath()
{
    // An empty path means there is no support folder; the callers test for it before they touch
    // the disk.
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + namedArrowsLatin(kNamedArrowsFileName);
}

QByteArray namedArrowsDataFromFactoryDrawing(const QByteArray &drawing)
{
    // Each group pairs a text, which gives the name, with a path, which gives the outline. A group
    // with an empty name or no outline yields nothing.
    const auto shapeOfGroup = [](const CLVGraphic &nameText, const CLVGraphic &bezier) {
        const QString name = nameText.clvContents();
        const std::optional<BezierPath> outline = bezier.bezPath();
        if (name.isEmpty() || !outline || outline->isEmpty())
            return std::optional<PlistDictionary>();
        const CLVArrowShape shape(*outline, name, false);
        return std::optional<PlistDictionary>(shape.propertyListRepresentation());
    };
    const PlistArray entries = factoryDrawingEntries(plistFromData(drawing), shapeOfGroup, kNamedArrowsFactoryLayer);
    // Returns empty bytes, not the XML of an empty list, so that the caller can tell there is no
    // seed to write.
    if (entries.count() == 0)
        return {};
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QByteArray defaultNamedCustomArrowsArrayData()
{
    const QByteArray drawing = readFactoryResource(kNamedArrowsFactoryResource, kNamedArrowsFactoryResourceType,
                                                   kNamedArrowsFileMaxBytes);
    return drawing.isEmpty() ? QByteArray() : namedArrowsDataFromFactoryDrawing(drawing);
}

bool namedArrowEntriesFromData(const QByteArray &data, std::vector<NamedArrowEntry> &entries, CLVError *error)
{
    // Cleared first, so a failed read leaves an empty list and not a mix of old and new entries.
    entries.clear();
    // A file this small counts as an empty list and succeeds without being parsed, so it raises no
    // alert.
    if (data.size() <= kNamedArrowsEmptyFileBytes)
        return true;
    QString reason;
    const PlistValue root = plistFromData(data, nullptr, &reason);
    if (!root.isArray()) {
        // The parser's own reason is preferred; the general text serves when the data parsed but
        // its root is not an array.
        if (reason.isEmpty())
            reason = clvLocalizedString(QStringLiteral("The file holds no list of arrows."));
        return setFirstError(error, CLVError(CLVErrorCode::FileSave, reason));
    }
    const QString menuNameKey = namedArrowsLatin(kNamedArrowMenuNameKey);
    entries.reserve(std::size_t(root.toArray().count()));
    for (const PlistValue &element : root.toArray()) {
        // Elements of another type are skipped, so one odd element does not cost the user the rest
        // of the list.
        if (!element.isDictionary())
            continue;
        const PlistDictionary &dictionary = element.toDictionary();
        // This key tells the two kinds apart: a dictionary that has it is a whole arrow, and one
        // without it is read as a shape that carries its own name.
        if (dictionary.contains(menuNameKey)) {
            const QString name = dictionary.value(menuNameKey).toString();
            // Of several entries with the same name the first one wins, across both kinds. This
            // keeps names unique, which the lookups by name rely on.
            if (name.isEmpty() || namedArrowNameIsListed(entries, name))
                continue;
            entries.push_back({name, std::nullopt, std::make_shared<const CLVArrow>(dictionary)});
            continue;
        }
        CLVArrowShape shape = CLVArrowShape::fromPropertyList(dictionary);
        // The name is copied out before the shape is moved into the entry below.
        const QString name = shape.arrowShapeName();
        if (name.isEmpty() || namedArrowNameIsListed(entries, name))
            continue;
        entries.push_back({name, std::move(shape), nullptr});
    }
    return true;
}

QByteArray namedArrowsData(const std::vector<NamedArrowEntry> &entries)
{
    PlistArray array;
    array.reserve(Index(entries.size()));
    for (const NamedArrowEntry &entry : entries) {
        if (entry.shape) {
            array.append(PlistValue(entry.shape->propertyListRepresentation()));
        } else if (entry.arrow) {
            PlistDictionary dictionary = entry.arrow->immutablePropertyList();
            // Adds the key by which the reader recognises a whole arrow. Without it the dictionary
            // would come back as a shape.
            dictionary.insert(namedArrowsLatin(kNamedArrowMenuNameKey), PlistValue::string(entry.name));
            array.append(PlistValue(std::move(dictionary)));
        }
    }
    return plistToData(PlistValue(std::move(array)), PlistFormat::Xml);
}

// --- the set ------------------------------------------------------------------------------------------

void NamedArrows::constructLocalNamedCustomArrows()
{
    entries_.clear();
    // Set before any return, so a failed or empty read also counts as done and is not repeated,
    // with its alert, by each later addition.
    read_ = true;
    unreadable_ = false;
    const QString path = customArrowsFilePath();
    if (path.isEmpty())
        return;
    QByteArray data;
    QString reason;
    switch (readNamedArrowsFile(path, data, reason)) {
    case NamedArrowsFileRead::Unreadable:
        // The list stays empty, and the flag makes the next write set the file aside first.
        unreadable_ = true;
        presentNamedArrowsError(namedArrowsReadError(path, reason));
        return;
    case NamedArrowsFileRead::Missing:
        data = defaultNamedCustomArrowsArrayData();
        // A seed drawing without shapes writes nothing, so the next read tries again.
        if (data.isEmpty())
            return;
        (void)writeApplicationSupportFile(namedArrowsLatin(kNamedArrowsFileName), data);
        // The seed goes on to be parsed like a file's contents. The result of writing it is
        // ignored, so the factory arrows are on offer even if the file could not be made.
        break;
    case NamedArrowsFileRead::Read:
        break;
    }
    CLVError error;
    // The bytes were read but hold no list. This is treated like an unreadable file, so its
    // contents are also kept before the next write.
    if (!namedArrowEntriesFromData(data, entries_, &error)) {
        unreadable_ = true;
        presentNamedArrowsError(namedArrowsReadError(path, error.description()));
    }
}

void NamedArrows::ensureRead()
{
    // Adding to a list that was never read would write a file holding the new entry alone, and the
    // saved ones would be lost.
    if (!read_)
        constructLocalNamedCustomArrows();
}

bool NamedArrows::writeOutNamedArrowShapes(CLVError *error)
{
    CLVError failure;
    const QString path = customArrowsFilePath();
    // The data is made from the changed list before anything on disk is touched.
    const QByteArray data = namedArrowsData(entries_);
    bool written = false;
    if (path.isEmpty() || data.isEmpty()) {
        failure = fileSaveError();
        // Only a file that failed to read and still exists is moved aside. If the move fails
        // nothing is written, and the file stays where it is.
        presentNamedArrowsError(failure);
    } else if (unreadable_ && QFile::exists(path) && !setNamedListFileAside(path, kNamedArrowsCorruptSuffix)) {
        // Writing over a file that did not read would lose whatever the user can still recover.
        failure = fileSaveErrorWithReason(
            clvLocalizedString(QStringLiteral("The unreadable named arrows file could not be kept beside as “%1”."))
                .arg(path + namedArrowsLatin(kNamedArrowsCorruptSuffix)));
        presentNamedArrowsError(failure);
    } else {
        // The shared writer alerts its own failures.
        written = writeApplicationSupportFile(namedArrowsLatin(kNamedArrowsFileName), data, &failure);
    }
    if (!written)
        (void)setFirstError(error, failure);
    // Runs after failures too, so an addition or removal that did not reach the disk is not left
    // in memory. It replaces all the entries, so pointers from entryAt do not survive a write.
    constructLocalNamedCustomArrows();
    return written;
}

const NamedArrowEntry *NamedArrows::entryAt(Index index) const
{
    // The pointer leads into the vector and holds only until the set is next changed or read.
    return index >= 0 && index < count() ? &entries_[std::size_t(index)] : nullptr;
}

QStringList NamedArrows::currentArrowNames() const
{
    QStringList names;
    names.reserve(qsizetype(entries_.size()));
    for (const NamedArrowEntry &entry : entries_)
        names.append(entry.name);
    return names;
}

std::vector<CLVArrowShape> NamedArrows::currentArrowShapes() const
{
    std::vector<CLVArrowShape> shapes;
    for (const NamedArrowEntry &entry : entries_) {
        // Whole arrows are left out, so positions in this list do not correspond to positions in
        // the set.
        if (entry.shape)
            shapes.push_back(*entry.shape);
    }
    return shapes;
}

Index NamedArrows::indexOfName(const QString &name) const
{
    for (Index i = 0; i < count(); ++i) {
        if (entries_[std::size_t(i)].name == name)
            return i;
    }
    return kNotFound;
}

Index NamedArrows::matchIndexOfShapePath(const BezierPath &path) const
{
    // Counts entries of both kinds, so the result can be passed to entryAt or removeEntryAt; the
    // first match wins.
    for (Index i = 0; i < count(); ++i) {
        const NamedArrowEntry &entry = entries_[std::size_t(i)];
        if (entry.shape && entry.shape->matchesArrowShapePath(path))
            return i;
    }
    return kNotFound;
}

Index NamedArrows::matchIndexOfArrow(const CLVArrow &arrow) const
{
    for (Index i = 0; i < count(); ++i) {
        const NamedArrowEntry &entry = entries_[std::size_t(i)];
        // Only whole arrows are compared; named shapes are passed over.
        if (entry.arrow && entry.arrow->targetMatches(arrow))
            return i;
    }
    return kNotFound;
}

bool NamedArrows::addShapeWithName(const BezierPath &outline, const QString &name, CLVError *error)
{
    ensureRead();
    // An empty or taken name is refused with false. Nothing is written and the error is left
    // unset.
    if (name.isEmpty() || namedArrowNameIsListed(entries_, name))
        return false;
    entries_.push_back({name, CLVArrowShape(outline, name, false), nullptr});
    return writeOutNamedArrowShapes(error);
}

bool NamedArrows::addArrowWithName(const CLVArrow &arrow, const QString &name, CLVError *error)
{
    ensureRead();
    if (name.isEmpty() || namedArrowNameIsListed(entries_, name))
        return false;
    entries_.push_back({name, std::nullopt, std::make_shared<const CLVArrow>(arrow)});
    return writeOutNamedArrowShapes(error);
}

bool NamedArrows::removeEntryAt(Index index, CLVError *error)
{
    // A position outside the set changes nothing and returns false.
    if (!entryAt(index))
        return false;
    // The entry goes from memory first, since the write saves the list as it stands.
    entries_.erase(entries_.begin() + std::ptrdiff_t(index));
    return writeOutNamedArrowShapes(error);
}

NamedArrows &sharedNamedArrows()
{
    // Built at the first call and then shared by all callers, so they see the same entries and the
    // same read state.
    static NamedArrows set;
    return set;
}

// --- the DXF reader's shapes ----------------------------------------------------------------------------

std::vector<CLVArrowShape> NamedArrowShapesFromFile::currentArrowShapes() const
{
    const QString path = customArrowsFilePath();
    const QFileInfo info(path);
    // The lock covers the comparison, the refill and the copy that is returned, so a caller cannot
    // see a half-filled list.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (path.isEmpty() || !info.exists()) {
        shapes_.clear();
        // No real file has size -1, so the next file to appear is read even if its path and time
        // equal the remembered ones.
        size_ = -1;
        return {};
    }
    // The file is parsed again only if its path, modification time or size differs from the last
    // look; otherwise the kept shapes are returned.
    if (path != path_ || info.lastModified() != modified_ || info.size() != size_) {
        path_ = path;
        modified_ = info.lastModified();
        size_ = info.size();
        // The file's marks are already stored at this point, so one that fails to read gives an
        // empty list and is not tried again until it changes.
        shapes_.clear();
        QByteArray data;
        QString reason;
        std::vector<NamedArrowEntry> entries;
        // Failures are silent here, and a missing file is not seeded; alerts and seeding belong to
        // the set above.
        if (readNamedArrowsFile(path, data, reason) == NamedArrowsFileRead::Read && namedArrowEntriesFromData(data, entries)) {
            for (NamedArrowEntry &entry : entries) {
                if (entry.shape)
                    shapes_.push_back(std::move(*entry.shape));
            }
        }
    }
    return shapes_;
}

} // namespace velloran
