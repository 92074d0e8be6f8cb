// The user's named custom arrows: whole arrows and custom head shapes saved under a name, kept in
// "Arrows.plist" in the application's folder and offered by the arrows palette's form and name
// pop-ups. The dimension palette and the DXF reader look shapes up by name.
//
// The file is an XML property list whose root is an array with one dictionary per entry, in set
// order: a dictionary holding "ArrowMenuName" is a whole arrow (the arrow's stored dictionary plus
// that key, its name), any other is a shape (named by its "ArrowShapeName"). The first entry of a
// name wins; a shape without a name is dropped. A file of 20 bytes or less is an empty set, kept
// as it is: the user emptied it.
//
// The seed set ships as a drawing, resources/CLVArrowShapes.vlodoc: its first layer named "Arrows"
// holds one group per shape, of a text area (the name) and a Bezier graphic (the outline). It is
// written as the file only when no file exists. A file that does not read is kept beside as
// "Arrows.plist.corrupt" before a save replaces it, and the user is told, so that a fault in the
// file never costs the user's arrows. Every write is followed by reading the file back.
//
// Main thread only, except NamedArrowShapesFromFile, which reader threads may ask.
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "model/hosts/NamedArrowShapes.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velloran {

class BezierPath;
class CLVError;

inline constexpr char kNamedArrowsFileName[] = "Arrows.plist";
inline constexpr char kNamedArrowsCorruptSuffix[] = ".corrupt";
inline constexpr char kNamedArrowMenuNameKey[] = "ArrowMenuName";
// The seed drawing: resource name and type, and the layer that holds the shapes.
inline constexpr char kNamedArrowsFactoryResource[] = "CLVArrowShapes";
inline constexpr char kNamedArrowsFactoryResourceType[] = "vlodoc";
inline constexpr char kNamedArrowsFactoryLayer[] = "Arrows";
inline constexpr qint64 kNamedArrowsFileMaxBytes = 16 * 1024 * 1024;
// File data of this length or less is an empty set.
inline constexpr qint64 kNamedArrowsEmptyFileBytes = 20;

// One named entry: a custom head shape (shape set) or a whole arrow (arrow set).
struct NamedArrowEntry {
    QString name;
    std::optional<CLVArrowShape> shape;
    std::shared_ptr<const CLVArrow> arrow;
    [[nodiscard]] bool isShape() const { return shape.has_value(); }
};

// The file's path; empty when there is no application folder.
[[nodiscard]] QString customArrowsFilePath();
// The shapes of a seed drawing, as XML property-list data; empty when the drawing does not read
// or holds no group of the seed form on its first layer named "Arrows".
[[nodiscard]] QByteArray namedArrowsDataFromFactoryDrawing(const QByteArray &drawing);
// The seed set from the resource; empty when it is missing or holds no shape.
[[nodiscard]] QByteArray defaultNamedCustomArrowsArrayData();
// The entries of file data, as the set reads them. Data of 20 bytes or less is an empty set;
// data that is not a property-list array answers false with the error.
bool namedArrowEntriesFromData(const QByteArray &data, std::vector<NamedArrowEntry> &entries, CLVError *error = nullptr);
// The entries as the file's XML property-list data.
[[nodiscard]] QByteArray namedArrowsData(const std::vector<NamedArrowEntry> &entries);

class NamedArrows {
public:
    // Reads the set: the file, else the seed set, written as the file when no file exists. A file
    // that does not read leaves the set empty and alerts once per fault.
    void constructLocalNamedCustomArrows();
    // Reads the set unless it was read before.
    void ensureRead();
    [[nodiscard]] bool isRead() const { return read_; }
    // Writes the set to the file (keeping a file that did not read beside it first), then reads
    // the file back; false with the error, alerted, when it could not be written.
    bool writeOutNamedArrowShapes(CLVError *error = nullptr);

    [[nodiscard]] const std::vector<NamedArrowEntry> &entries() const { return entries_; }
    [[nodiscard]] Index count() const { return static_cast<Index>(entries_.size()); }
    [[nodiscard]] bool isEmpty() const { return entries_.empty(); }
    // The entry at index; null when the index is not in the set.
    [[nodiscard]] const NamedArrowEntry *entryAt(Index index) const;
    // The names, in set order.
    [[nodiscard]] QStringList currentArrowNames() const;
    // The shape entries, each with its name, in set order.
    [[nodiscard]] std::vector<CLVArrowShape> currentArrowShapes() const;
    // The first entry of that name; kNotFound.
    [[nodiscard]] Index indexOfName(const QString &name) const;
    // The first shape entry whose outline matches the path (matchesArrowShapePath); kNotFound.
    [[nodiscard]] Index matchIndexOfShapePath(const BezierPath &path) const;
    // The first whole-arrow entry that matches the arrow (targetMatches); kNotFound.
    [[nodiscard]] Index matchIndexOfArrow(const CLVArrow &arrow) const;

    // Appends a shape (a new shape with that outline and name) or a whole arrow under the name,
    // writes out and reads back. A name already in the set is refused (false, nothing written).
    bool addShapeWithName(const BezierPath &outline, const QString &name, CLVError *error = nullptr);
    bool addArrowWithName(const CLVArrow &arrow, const QString &name, CLVError *error = nullptr);
    // Removes the entry (false for an index not in the set), writes out and reads back.
    bool removeEntryAt(Index index, CLVError *error = nullptr);

    // Whether the last read found a file that does not read (kept aside before the next write).
    [[nodiscard]] bool fileUnreadable() const { return unreadable_; }

private:
    std::vector<NamedArrowEntry> entries_;
    bool read_ = false;
    bool unreadable_ = false;
};

// The set the arrows palette shows, one per process.
[[nodiscard]] NamedArrows &sharedNamedArrows();

// The DXF reader's named shapes: the file's shapes, read again when the file changes. It never
// writes, seeds or alerts, so reader threads may ask.
class NamedArrowShapesFromFile : public NamedArrowShapes {
public:
    [[nodiscard]] std::vector<CLVArrowShape> currentArrowShapes() const override;

private:
    mutable std::mutex mutex_;
    mutable QString path_;
    mutable QDateTime modified_;
    mutable qint64 size_ = -1;
    mutable std::vector<CLVArrowShape> shapes_;
};

} // namespace velloran
