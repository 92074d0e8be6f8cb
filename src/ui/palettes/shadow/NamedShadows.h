// The user's named shadows: the file "Shadows.plist" in the application's folder, an array of
// entries {"Name": text, "Shadow": shadow dictionary}, offered by the shadow palette's pop-up.
//
// The factory set ships as a drawing, resources/CLVShadows.vlodoc: its first layer named "Paper"
// holds one group per shadow, of a text area (the name) and a Bezier graphic (whose shadow it is).
//
// The factory set replaces the file only when the file is missing or holds no property-list
// array. A list of any length the user made is kept, however short: removing shadows never brings
// the factory set back over the ones the user saved. A file that cannot be read is kept beside as
// "Shadows.plist.corrupt" before the factory set is written.
// Main thread only.
#pragma once

#include "attributes/CLVShadow.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"
#include "ui/palettes/named/NamedAttributeList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velloran {

class CLVError;

inline constexpr char kNamedShadowsFileName[] = "Shadows.plist";
inline constexpr char kNamedShadowsCorruptSuffix[] = ".corrupt";
inline constexpr char kNamedShadowNameKey[] = "Name";
inline constexpr char kNamedShadowShadowKey[] = "Shadow";
// The factory drawing: resource name and type.
inline constexpr char kNamedShadowsFactoryResource[] = "CLVShadows";
inline constexpr char kNamedShadowsFactoryResourceType[] = "vlodoc";
inline constexpr qint64 kNamedShadowsFileMaxBytes = 16 * 1024 * 1024;

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedShadowsFileName();
// The entries of a factory drawing, as XML property-list data; empty when the drawing does not
// read or holds no group of the factory shape.
[[nodiscard]] QByteArray namedShadowsDataFromFactoryDrawing(const QByteArray &drawing);
// The factory set from the resource; empty when it is missing or holds no entry.
[[nodiscard]] QByteArray defaultNamedShadowsArrayData();

class NamedShadowList : public NamedAttributeList<NamedShadowList> {
public:
    static constexpr const char *kFileName = kNamedShadowsFileName;
    static constexpr const char *kNameKey = kNamedShadowNameKey;
    static constexpr const char *kValueKey = kNamedShadowShadowKey;

    // Reads the file (or writes and reads the factory set, as above).
    void readNamedShadows();
    // Writes the list; false with the error when it could not be written (the list keeps the
    // change until the next read).
    bool saveNamedShadows(CLVError *error = nullptr) const { return saveEntries(error); }

    [[nodiscard]] bool isEmpty() const { return entries_.count() == 0; }
    // The shadow of entry index; null when the index is not in the list.
    [[nodiscard]] std::shared_ptr<const CLVShadow> shadowAt(Index index) const;
    // The first entry whose shadow the shadow matches (CLVShadow::shadowMatches); kNotFound.
    [[nodiscard]] Index indexOfShadowMatching(const CLVShadow &shadow) const;
    // Appends the entry, saves and reads again.
    bool addShadowWithName(const CLVShadow &shadow, const QString &name, CLVError *error = nullptr)
    {
        return appendNamedEntry(shadow, name, error);
    }
    // Removes the entry (nothing for an index not in the list), saves and reads again.
    bool removeShadowAt(Index index, CLVError *error = nullptr) { return removeEntryAt(index, error); }

private:
    friend class NamedAttributeList<NamedShadowList>;
    void readAgain(CLVError *) { readNamedShadows(); }
};

} // namespace velloran
