// The free transform palette's named transforms: absolute ones, which replace the transform of
// each graphic they are applied to, and incremental ones, applied after it. They live in
// "CLVFreeTransforms.vlodoc" in the application's folder, an XML property list whose root is an
// array of records {"Name": text, "Transform": {the six "coefficient..." numbers}, "Directive":
// "Absolute" or "Delta"}, in the order they were added.
//
// When the file is missing it is made from the factory drawing, resources/CLVFreeTransforms.vlodoc
// (scripts/make-free-transforms): each top-level plain group on its layer "Paper" of exactly a
// text area (the label) and a free-transform group (the transform) is one record. A label
// beginning with "Delta" (or else "Absolute"), in any case and longer than the word, is of that
// kind and named from the second character after the word; any other label is an absolute
// transform named by the whole label.
//
// A file that does not read leaves the list empty and is kept: the user is told, and before the
// next save writes over it, it is kept beside as "CLVFreeTransforms.vlodoc.corrupt". Every change
// is saved and the file read again, so the list always mirrors the file. Main thread only.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

class CLVError;

inline constexpr char kNamedFreeTransformsFileName[] = "CLVFreeTransforms.vlodoc";
inline constexpr char kNamedFreeTransformsCorruptSuffix[] = ".corrupt";
inline constexpr char kNamedFreeTransformsFactoryResource[] = "CLVFreeTransforms";
inline constexpr char kNamedFreeTransformsFactoryResourceType[] = "vlodoc";
inline constexpr char kNamedFreeTransformsFactoryLayer[] = "Paper";
inline constexpr qint64 kNamedFreeTransformsFileMaxBytes = 16 * 1024 * 1024;
inline constexpr char kNamedFreeTransformNameKey[] = "Name";
inline constexpr char kNamedFreeTransformTransformKey[] = "Transform";
inline constexpr char kNamedFreeTransformDirectiveKey[] = "Directive";
inline constexpr char kNamedFreeTransformAbsolute[] = "Absolute";
inline constexpr char kNamedFreeTransformDelta[] = "Delta";

// The kind and name a factory label gives.
struct NamedFreeTransformLabel {
    bool delta = false;
    QString name;
};
[[nodiscard]] NamedFreeTransformLabel namedFreeTransformLabel(const QString &label);

// One record of the file.
[[nodiscard]] PlistDictionary namedFreeTransformRecord(const QString &name, const AffineTransform &transform, bool delta);
// A record's transform: missing coefficients count as 0, and a linear part too near singular
// reads as the identity's (the translation kept).
[[nodiscard]] AffineTransform namedFreeTransformOf(const PlistDictionary &record);
[[nodiscard]] bool namedFreeTransformIsDelta(const PlistDictionary &record);

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedCustomTransformsFileName();
// The records of a factory drawing as XML property-list data; empty when it does not read or
// holds no group of the factory form.
[[nodiscard]] QByteArray namedFreeTransformsDataFromFactoryDrawing(const QByteArray &drawing);
// The factory set from the resource; empty when it is missing or holds no record.
[[nodiscard]] QByteArray defaultNamedCustomFreeTransformsArrayData();

class NamedFreeTransforms {
public:
    // Empties the list and reads the file (or writes the factory set as the file when there is
    // none). A file that does not read leaves the list empty and alerts.
    void readNamedTransforms();
    // Writes the list (nothing for an empty one), first keeping aside a file that did not read;
    // false with the error, alerted, when it could not be written.
    bool saveNamedTransforms(CLVError *error = nullptr);

    [[nodiscard]] const PlistArray &records() const { return records_; }
    [[nodiscard]] Index count() const { return records_.count(); }
    // The record at index; empty for an index not in the list.
    [[nodiscard]] PlistDictionary recordAt(Index index) const;
    // The "Name" of every record, in order.
    [[nodiscard]] QStringList currentArrowNames() const;
    // Appends the record, saves and reads again; false when the save failed (the re-read then
    // brings the list back to the file).
    bool addRecord(const PlistDictionary &record, CLVError *error = nullptr);
    // Removes the record, saves and reads again; false for an index not in the list.
    bool removeRecordAt(Index index, CLVError *error = nullptr);
    // Whether the last read found a file that does not read.
    [[nodiscard]] bool fileUnreadable() const { return unreadable_; }
    // Counts the reads, so that a menu built from the list knows when to build again.
    [[nodiscard]] std::uint64_t readCount() const { return readCount_; }

private:
    bool changeRecords(PlistArray records, CLVError *error);

    PlistArray records_;
    bool unreadable_ = false;
    std::uint64_t readCount_ = 0;
};

// The list both forms of the free transform palette show, one per process.
[[nodiscard]] NamedFreeTransforms &sharedNamedFreeTransforms();

} // namespace velloran
