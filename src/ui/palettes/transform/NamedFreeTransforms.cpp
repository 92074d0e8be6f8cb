/*
 * Keeps the user's list of named transforms in memory and in a property list file in the
 * application support folder. Reading fills the list from that file or, when there is none, from a
 * factory drawing whose groups pair a text label with a transformed graphic. A change goes through
 * changeRecords, which replaces the list, saves it and reads it back, so memory follows the file.
 * The unreadable_ flag links the two halves: a failed read sets it, and the next save then moves
 * the bad file aside before writing.
 */
#include "ui/palettes/transform/NamedFreeTransforms.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "foundation/NumberText.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "ui/palettes/named/NamedAttributeLists.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

QString namedFreeTransformLatin(const char *text)
{
    return QString::fromLatin1(text);
}

// Builds the error without posting it. The promise that the file is kept beside is carried out by
// saveNamedTransforms while unreadable_ is set, so the text and that step must change together.
CLVError namedFreeTransformsReadError(const QString &path, const QString &reason)
{
    return CLVError(CLVErrorCode::FileSave,
                    clvLocalizedString(QStringLiteral("The named transforms file “%1” could not be read.")).arg(path), reason,
                    clvLocalizedString(QStringLiteral("The free transform palette offers no named transforms. The file "
                                                      "is kept beside as “%1” before a named transform is saved."))
                        .arg(QFileInfo(path).fileName() + namedFreeTransformLatin(kNamedFreeTransformsCorruptSuffix)));
}

// The record of one factory group, or an empty dictionary.
PlistDictionary factoryRecordOfGraphic(const CLVGraphic &graphic)
{
    // A usable entry is a plain group of exactly two members, a text area and a free transform
    // graphic, in either order. Two members of one kind leave the other pointer null and give no
    // record.
    if (!CLVGroup::isPlainGroup(graphic))
        return {};
    const auto &members = CLVGroup::asGroup(&graphic)->groupArray();
    if (members.size() != 2)
        return {};
    const CLVGraphic *text = nullptr;
    const CLVGraphic *group = nullptr;
    for (const auto &member : members) {
        if (!member)
            return {};
        if (member->role<TextAreaRole>())
            text = member.get();
        else if (member->isKindOfClassNamed(CLVGraphic::kFreeTransformInteractiveClassName))
            group = member.get();
    }
    if (!text || !group)
        return {};
    const NamedFreeTransformLabel label = namedFreeTransformLabel(text->clvContents());
    // A graphic without a transform still makes a record, with a default-constructed one.
    const CLVAffineTrans *transform = group->graphicTransform();
    return namedFreeTransformRecord(label.name, transform ? AffineTransform(*transform) : AffineTransform(), label.delta);
}

} // namespace

// Splits a label into its directive and its name. With a word of 5 letters, a label of 10
// characters drops the first 6 and keeps a name of 4. A label that starts with neither word, or is
// no longer than the word, is kept whole as the name of an absolute transform.
NamedFreeTransformLabel namedFreeTransformLabel(const QString &label)
{
    for (const auto &[prefix, delta] : {std::pair{kNamedFreeTransformDelta, true}, std::pair{kNamedFreeTransformAbsolute, false}}) {
        const QString word = namedFreeTransformLatin(prefix);
        // The one character after the word separates it from the name, whatever it is.
        if (label.size() > word.size() && label.startsWith(word, Qt::CaseInsensitive))
            return {delta, label.mid(word.size() + 1)};
    }
    return {false, label};
}

PlistDictionary namedFreeTransformRecord(const QString &name, const AffineTransform &transform, bool delta)
{
    PlistDictionary record;
    record.insert(namedFreeTransformLatin(kNamedFreeTransformNameKey), PlistValue::string(name));
    record.insert(namedFreeTransformLatin(kNamedFreeTransformTransformKey),
                  PlistValue(plistFromTransformStruct(transform, ArchiveWriting{})));
    // The directive is stored as its word, not as a flag; namedFreeTransformIsDelta compares
    // against the same constant, so changing the constant changes how existing files read.
    record.insert(namedFreeTransformLatin(kNamedFreeTransformDirectiveKey),
                  PlistValue::string(namedFreeTransformLatin(delta ? kNamedFreeTransformDelta : kNamedFreeTransformAbsolute)));
    return record;
}

AffineTransform namedFreeTransformOf(const PlistDictionary &record)
{
    const PlistValue &transform = record.value(namedFreeTransformLatin(kNamedFreeTransformTransformKey));
    // A missing or mistyped entry is passed on as an empty dictionary, so the conversion decides
    // what it yields.
    return transformStructFromPlist(transform.isDictionary() ? transform.toDictionary() : PlistDictionary());
}

// The comparison is exact, case included, unlike the one for labels; a missing or different
// directive reads as absolute.
bool namedFreeTransformIsDelta(const PlistDictionary &record)
{
    return record.value(namedFreeTransformLatin(kNamedFreeTransformDirectiveKey)).toString()
        == namedFreeTransformLatin(kNamedFreeTransformDelta);
}

// Empty when there is no support folder. Callers test for that: a read then leaves the list empty
// and a save fails.
QString namedCustomTransformsFileName()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + namedFreeTransformLatin(kNamedFreeTransformsFileName);
}

// Collects the records of the first layer bearing the factory name and ignores later ones. Entries
// that do not load or do not have the expected shape are skipped one by one. With no record left
// the result is empty bytes rather than an empty array, which readNamedTransforms takes as nothing
// to install.
QByteArray namedFreeTransformsDataFromFactoryDrawing(const QByteArray &drawing)
{
    const PlistValue document = plistFromData(drawing);
    if (!document.isDictionary())
        return {};
    const PlistValue &layers = document.toDictionary().value(QStringLiteral("CLVLayersList"));
    PlistArray records;
    for (const PlistValue &layer : layers.toArray()) {
        if (!layer.isDictionary()
            || layer.toDictionary().value(QStringLiteral("LayerName")).toString()
                   != namedFreeTransformLatin(kNamedFreeTransformsFactoryLayer))
            continue;
        for (const PlistValue &entry : layer.toDictionary().value(QStringLiteral("GraphicsList")).toArray()) {
            const std::shared_ptr<CLVGraphic> graphic = CLVGraphic::graphicWithPropertyListRepresentation(entry, nullptr, nullptr);
            if (!graphic)
                continue;
            PlistDictionary record = factoryRecordOfGraphic(*graphic);
            if (!record.isEmpty())
                records.append(PlistValue(std::move(record)));
        }
        break;
    }
    if (records.count() == 0)
        return {};
    return plistToData(PlistValue(records), PlistFormat::Xml);
}

QByteArray defaultNamedCustomFreeTransformsArrayData()
{
    const QByteArray drawing = readFactoryResource(kNamedFreeTransformsFactoryResource,
                                                   kNamedFreeTransformsFactoryResourceType, kNamedFreeTransformsFileMaxBytes);
    return drawing.isEmpty() ? QByteArray() : namedFreeTransformsDataFromFactoryDrawing(drawing);
}

// Made on the first call. Nothing here reads the file; that is left to readNamedTransforms.
NamedFreeTransforms &sharedNamedFreeTransforms()
{
    static NamedFreeTransforms list;
    return list;
}

void NamedFreeTransforms::readNamedTransforms()
{
    ++readCount_;
    // Cleared before anything can fail, so every early return below leaves an empty list and not
    // the previous one.
    records_ = PlistArray();
    unreadable_ = false;
    const QString path = namedCustomTransformsFileName();
    if (path.isEmpty())
        return;
    QByteArray data;
    QFile file(path);
    if (!file.exists()) {
        data = defaultNamedCustomFreeTransformsArrayData();
        // Without factory data there is no file to protect, so unreadable_ stays false.
        if (data.isEmpty())
            return;
        (void)writeApplicationSupportFile(namedFreeTransformLatin(kNamedFreeTransformsFileName), data);
    } else {
        RegularFileError problem;
        std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kNamedFreeTransformsFileMaxBytes), &problem);
        if (!read) {
            unreadable_ = true;
            postApplicationSupportFailure(namedFreeTransformsReadError(path, problem.reason));
            return;
        }
        data = std::move(*read);
    }
    QString reason;
    const PlistValue parsed = plistFromData(data, nullptr, &reason);
    // The outer array is checked here but not its entries; recordAt copes with one that is not a
    // dictionary.
    if (!parsed.isArray()) {
        unreadable_ = true;
        postApplicationSupportFailure(namedFreeTransformsReadError(path, reason));
        return;
    }
    records_ = parsed.toArray();
}

bool NamedFreeTransforms::saveNamedTransforms(CLVError *error)
{
    if (records_.count() == 0)
        return true;
    const QString path = namedCustomTransformsFileName();
    CLVError failure;
    bool written = false;
    if (path.isEmpty()) {
        failure = fileSaveError();
        // Failures found in this method are posted here; those of saveNamedEntries are not, or the
        // user would be alerted twice.
        postApplicationSupportFailure(failure);
    } else if (unreadable_ && QFile::exists(path)
               && !setNamedListFileAside(path, kNamedFreeTransformsCorruptSuffix)) {
        // Writing over a file that did not read would lose what the user may still recover.
        failure = fileSaveErrorWithReason(
            clvLocalizedString(QStringLiteral("The unreadable named transforms file could not be kept beside as “%1”."))
                .arg(path + namedFreeTransformLatin(kNamedFreeTransformsCorruptSuffix)));
        postApplicationSupportFailure(failure);
    } else {
        // The shared writer alerts its own failures.
        written = saveNamedEntries(records_, kNamedFreeTransformsFileName, &failure);
    }
    if (!written)
        (void)setFirstError(error, failure);
    return written;
}

// An index out of range and an entry that is not a dictionary both give an empty dictionary, so
// callers need one test.
PlistDictionary NamedFreeTransforms::recordAt(Index index) const
{
    if (index < 0 || index >= records_.count() || !records_.at(index).isDictionary())
        return {};
    return records_.at(index).toDictionary();
}

QStringList NamedFreeTransforms::currentArrowNames() const
{
    return namedEntryNames(records_, kNamedFreeTransformNameKey);
}

// Works on a copy and appends without looking for an equal name, so duplicates are possible.
bool NamedFreeTransforms::addRecord(const PlistDictionary &record, CLVError *error)
{
    PlistArray records = records_;
    records.append(PlistValue(record));
    return changeRecords(std::move(records), error);
}

bool NamedFreeTransforms::removeRecordAt(Index index, CLVError *error)
{
    // A bad index returns false before anything is saved and leaves error untouched.
    if (index < 0 || index >= records_.count())
        return false;
    PlistArray records = records_;
    records.removeAt(index);
    return changeRecords(std::move(records), error);
}

// The order matters: the save writes records_, so the new list must be in place first, and the
// result must be taken before the read. When a write fails, the read drops the unsaved change and
// brings back what the file holds; for example, a record added to a list of three leaves three
// again.
bool NamedFreeTransforms::changeRecords(PlistArray records, CLVError *error)
{
    records_ = std::move(records);
    const bool saved = saveNamedTransforms(error);
    readNamedTransforms();
    return saved;
}

} // namespace velloran
