// The user's named hatches: the file "Hatches.plist" in the application's folder, an array of
// entries {"HatchName": text, "Hatch": hatch dictionary}, offered by the hatch palette's pop-up.
//
// The factory set ships as a drawing in the binary property-list form,
// resources/NamedHatches.vlodata (made by scripts/make-named-hatches): its first layer named
// "Paper" holds one group per hatch, of a text area (the name) and a Bezier graphic (whose hatch
// it is). It is written as the file only when there is no file; a file that does not parse gives
// an empty list and is left as it is, so nothing the user saved is ever overwritten.
// Main thread only.
#pragma once

#include "attributes/CLVHatch.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"
#include "ui/palettes/named/NamedAttributeList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velloran {

class CLVError;

inline constexpr char kNamedHatchesFileName[] = "Hatches.plist";
inline constexpr char kNamedHatchNameKey[] = "HatchName";
inline constexpr char kNamedHatchHatchKey[] = "Hatch";
// The factory drawing: resource name and type.
inline constexpr char kNamedHatchesFactoryResource[] = "NamedHatches";
inline constexpr char kNamedHatchesFactoryResourceType[] = "vlodata";
inline constexpr qint64 kNamedHatchesFileMaxBytes = 16 * 1024 * 1024;

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedHatchesFileName();
// The entries of a factory drawing (a typedstream or binary property list), as XML property-list
// data; empty when the drawing does not read or holds no group of the factory shape.
[[nodiscard]] QByteArray namedHatchesDataFromFactoryDrawing(const QByteArray &drawing);
// The factory set from the resource; empty when it is missing, unreadable or holds no entry.
[[nodiscard]] QByteArray defaultNamedHatchesArrayData();

class NamedHatchList : public NamedAttributeList<NamedHatchList> {
public:
    static constexpr const char *kFileName = kNamedHatchesFileName;
    static constexpr const char *kNameKey = kNamedHatchNameKey;
    static constexpr const char *kValueKey = kNamedHatchHatchKey;

    // Reads the file, writing the factory set first when there is no file.
    void readNamedHatches();
    // Writes the list; false with the error when the list is empty or could not be written.
    bool saveNamedHatches(CLVError *error = nullptr) const { return saveEntries(error); }

    // One hatch per entry, in order (the default hatch for an entry without "Hatch").
    [[nodiscard]] const std::vector<std::shared_ptr<const CLVHatch>> &hatches() const { return hatches_; }
    // The first entry whose hatch the hatch matches (CLVHatch::matchesHatch); -1 for none.
    [[nodiscard]] Index indexOfHatchMatching(const CLVHatch &hatch) const;
    // Appends the entry, saves and reads again. The list keeps the entry when saving fails.
    bool addHatchWithName(const CLVHatch &hatch, const QString &name, CLVError *error = nullptr)
    {
        return appendNamedEntry(hatch, name, error);
    }
    // Removes the entry, saves and reads again; false for an index not in the list.
    bool removeHatchAt(Index index, CLVError *error = nullptr) { return removeEntryAt(index, error); }

private:
    friend class NamedAttributeList<NamedHatchList>;
    void takeEntries(const PlistArray &entries)
    {
        takeListEntries(entries);
        makeHatches();
    }
    void readAgain(CLVError *) { readNamedHatches(); }
    void makeHatches();

    std::vector<std::shared_ptr<const CLVHatch>> hatches_;
};

} // namespace velloran
