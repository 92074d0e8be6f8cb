// What the two old forms of archived styled text (keyed archives and typedstreams) share once
// their values are read: the attribute names of a run, the font of a name and size, colours from
// their components, and the bounds that keep hostile numbers out of layout.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace velloran {

inline constexpr char16_t kArchivedFontAttribute[] = u"NSFont";
inline constexpr char16_t kArchivedParagraphAttribute[] = u"NSParagraphStyle";
// Paragraph lengths beyond any page are read as 0; font sizes beyond this take the default.
inline constexpr double kArchivedMaxParagraphLength = 1e6;
inline constexpr double kArchivedMaxFontSize = 10000;

// The colour member of a run that the attribute name sets, or null for other names.
[[nodiscard]] std::optional<Color> TextRunAttributes::*archivedColorAttribute(QStringView name);
// Sets the number attribute of that name (whole-number attributes take the value's integer
// part); false for names that are no number attribute and for values that are not finite.
bool setArchivedNumberAttribute(TextRunAttributes &run, QStringView name, double value);
// The font of an archived PostScript name; its style comes from the name's suffix ("-Bold").
// A size that is missing, not positive or beyond the maximum takes the default size.
[[nodiscard]] std::optional<QFont> archivedFontFromName(const QString &name, std::optional<double> size);
// A colour of an archived colour space (the NSRColor codes) from its components with alpha,
// clamped to [0, 1]; none for a wrong count or components that are not finite.
[[nodiscard]] std::optional<Color> archivedColorFromComponents(std::uint8_t space, std::span<const double> components);
// A tab stop's or alignment's code when it is one of the five alignments, else none.
[[nodiscard]] std::optional<std::int64_t> archivedAlignment(std::int64_t code);

} // namespace velloran
