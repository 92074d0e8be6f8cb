// The user's named gradients: the file "Gradients.plist" in the application's folder, an XML
// property list of entries {"GradientName": text, "Gradient": gradient dictionary}, offered by the
// gradient palette's named-gradient pop-up.
//
// The factory set ships as a drawing in the native form, resources/CLVNamedGradients.vlodoc (made
// by scripts/make-named-gradients): its layer "Paper" holds one group per gradient, of a text area
// (the name) and a Bezier graphic (whose gradient it is). It becomes the file when there is none.
//
// The file is the user's: an entry without a name or a readable gradient dictionary is skipped
// (and so kept out of the menu), and a file that does not parse is kept aside as
// "Gradients.plist.bad" before the factory set takes its place, so nothing is lost silently.
// Main thread only.
#pragma once

#include "attributes/CLVGradientFill.h"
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

inline constexpr char kNamedGradientsFileName[] = "Gradients.plist";
inline constexpr char kNamedGradientsSetAsideSuffix[] = ".bad";
inline constexpr char kNamedGradientNameKey[] = "GradientName";
inline constexpr char kNamedGradientGradientKey[] = "Gradient";
inline constexpr char kNamedGradientsFactoryResource[] = "CLVNamedGradients";
inline constexpr char kNamedGradientsFactoryResourceType[] = "vlodoc";
inline constexpr qint64 kNamedGradientsFileMaxBytes = 16 * 1024 * 1024;

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedGradientsFileName();
// The entries of a factory drawing (a native document in either property-list form), as XML
// property-list data in the file's form; empty when the drawing does not read or holds no group
// of the factory shape.
[[nodiscard]] QByteArray namedGradientsDataFromFactoryDrawing(const QByteArray &drawing);
// The factory set from the resource; empty when it is missing, unreadable or holds no entry.
[[nodiscard]] QByteArray defaultNamedGradientsArrayData();

class NamedGradientList : public NamedAttributeList<NamedGradientList> {
public:
    static constexpr const char *kFileName = kNamedGradientsFileName;
    static constexpr const char *kNameKey = kNamedGradientNameKey;
    static constexpr const char *kValueKey = kNamedGradientGradientKey;

    // Reads the file; with none, or with one set aside because it did not parse, the factory set
    // is written as the file first. A set-aside file is reported in *error.
    void readNamedGradients(CLVError *error = nullptr);
    // Writes the list atomically; false with the error when the list is empty or was not written.
    bool saveNamedGradients(CLVError *error = nullptr) const { return saveEntries(error); }

    // One fill per entry, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<const CLVGradientFill>> &gradients() const { return gradients_; }
    // The first entry whose gradient the fill matches (targetMatches); -1 for none.
    [[nodiscard]] Index indexOfGradientMatching(const CLVGradientFill &fill) const;
    // Appends the entry, saves and reads again. The list keeps the entry when saving fails.
    bool addGradientWithName(const CLVGradientFill &fill, const QString &name, CLVError *error = nullptr)
    {
        return appendNamedEntry(fill, name, error);
    }
    // Removes the entry, saves and reads again; false for an index not in the list.
    bool removeGradientAt(Index index, CLVError *error = nullptr) { return removeEntryAt(index, error); }

private:
    friend class NamedAttributeList<NamedGradientList>;
    // Keeps the entries with a name and a gradient dictionary, and their fills.
    void takeEntries(const PlistArray &entries);
    void readAgain(CLVError *error) { readNamedGradients(error); }

    std::vector<std::shared_ptr<const CLVGradientFill>> gradients_;
};

} // namespace velloran
