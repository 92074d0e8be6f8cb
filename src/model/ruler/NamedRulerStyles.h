// The user's named ruler styles: the file "RulerStyles.plist" in the application's folder (see
// ApplicationSupportFiles.h), an XML property list holding an array of ruler style dictionaries,
// each with its "NameRulerStyle". The ruler palette offers them in its pop-up, saves the current
// style under a new name and removes the recognised one. Main thread only.
#pragma once

#include "model/ruler/CLVRulerStyle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velloran {

class CLVError;

// Shorter data cannot hold a property list with a style in it and is read as an empty list.
inline constexpr qint64 kNamedRulerStylesMinBytes = 21;
// A larger file is not read.
inline constexpr qint64 kNamedRulerStylesMaxBytes = 16 * 1024 * 1024;

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedRulerStylesFilePath();
// The named styles the data holds, in order: each entry loaded over the factory look; entries
// without a name are dropped. Empty for short, unreadable or non-array data.
[[nodiscard]] std::vector<CLVRulerStyle> namedRulerStylesFromData(const QByteArray &data);

class NamedRulerStyles {
public:
    enum class Change { Done, Nothing, Beep, WriteFailed };

    // Reads the file (a missing or damaged one gives an empty list).
    void constructLocalNamedRulerStyles();
    [[nodiscard]] const std::vector<CLVRulerStyle> &styles() const { return styles_; }
    // The names of the styles that have one, in order.
    [[nodiscard]] QStringList currentNames() const;
    // The first style whose name is the given non-empty one.
    [[nodiscard]] const CLVRulerStyle *styleNamed(const QString &name) const;
    // The first style that the target matches in the palette's tolerant sense.
    [[nodiscard]] const CLVRulerStyle *styleMatching(const CLVRulerStyle &target) const;

    // A copy of the target under the name goes to the top of the list and the file is written.
    // An empty name does nothing; a name already taken beeps and writes nothing.
    Change addCurrentWithName(const CLVRulerStyle &target, const QString &name, CLVError *error = nullptr);
    // Removes the first style of the name and writes the file; beeps when there is none.
    Change removeStyleNamed(const QString &name, CLVError *error = nullptr);

private:
    bool writeOutNamedRulerStyles(CLVError *error) const;

    std::vector<CLVRulerStyle> styles_;
};

} // namespace velloran
