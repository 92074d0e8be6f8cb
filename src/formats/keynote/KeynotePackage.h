// The Keynote package: a folder holding "Contents/Pkginfo", "presentation.apxl" (the prototype
// presentation with the generated slides spliced into its slide list, before the closing tag and
// the tab that indents it), the nine theme pictures and the collected PNG pictures. The
// prototype and the theme pictures are the application's own resources (resources/keynote/).
// A prototype that is missing, unreadable, empty, too large, or without a slide list to take
// the slides yields no package, so the export reports its failure; generated XML without a
// slide leaves the prototype's slides as they are.
#pragma once

#include "model/archive/CLVRange.h"
#include "model/document/FileTypeWriting.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

class KeynoteImageCollection;

// The prototype is at most this many bytes once inflated.
inline constexpr Index kKeynotePrototypeBufferBytes = 524288;
inline constexpr Index kKeynotePrototypeMaxBytes = kKeynotePrototypeBufferBytes - 16;

// The folder of the prototype and the theme pictures.
[[nodiscard]] QString keynoteResourcesPath();
// The inflated prototype read from the folder; none when it cannot be read or is empty.
[[nodiscard]] std::optional<QByteArray> keynotePrototypeData(const QString &resourcesPath);
// Where the first "<slide " starts (at the line feed nine bytes before it when the indent is
// blanks after a line feed); kNotFound for none.
[[nodiscard]] Index keynoteSlidesStartIndex(const QByteArray &data);
// Where the last "</slide-list>" ending before `end` starts (at the tab before it when a line
// feed and a tab precede it); kNotFound for none.
[[nodiscard]] Index keynoteSlidesInsertIndex(const QByteArray &data, Index end);
// The prototype with the generated slides spliced in; none when the prototype has no slide list
// end. Generated XML without slides gives the prototype unchanged.
[[nodiscard]] std::optional<QByteArray> insertKeynoteData(const QByteArray &generated, const QByteArray &prototype);
// The package of the generated XML and pictures; none when the prototype or a theme picture is
// missing.
[[nodiscard]] std::optional<FileWrapper> keynotePackage(const QByteArray &generated, const KeynoteImageCollection &images,
                                                        const QString &resourcesPath);

} // namespace velloran
