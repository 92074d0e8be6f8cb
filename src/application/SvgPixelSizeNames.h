// The names of the SVG pixel sizes that the settings window lists, the application state stores
// under "SVGPixelSize" and the SVG reader and writer read back: 0 for 72, 1 for 90 and 2 for 96
// pixels per inch, each named by its number, a space and the words "Pixels Per Inch".
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

inline constexpr int kSvgPixelSize72 = 0;
inline constexpr int kSvgPixelSize90 = 1;
inline constexpr int kSvgPixelSize96 = 2;

// The name of size 0, 1 or 2, its words localised when asked ("90 Pixels Per Inch"); the words
// alone for any other size.
[[nodiscard]] QString svgPixelsPerInchName(int size, bool localize);
// The three localised names in size order, built once and kept.
[[nodiscard]] const QStringList &svgPixelsPerInchNameStrings();
// The size of a name, compared with the localised and the plain names; 0 (72 pixels per inch)
// when none matches.
[[nodiscard]] int svgPixelsPerInchFromString(const QString &name);
// The pixels per inch of a size: 72, 90 or 96; 72 for any other size.
[[nodiscard]] int svgPixelsPerInchOfSize(int size);

} // namespace velloran
