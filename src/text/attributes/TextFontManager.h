// The font conversions that the text commands pass fonts through: another style of the same
// family for a trait or a weight, another size, another family. They ask the font database
// (fontconfig), so "can change" means the database offers such a style. A conversion that
// finds nothing answers none, and the caller keeps the font it had.
//
// Styles of another width (condensed, expanded) are a different face of the family here: a
// plain font converts only to plain styles, a condensed one only to condensed ones.
//
// The application keeps one copied font for "Copy Font" and "Paste Font": the desktop has no
// font clipboard.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// The font manager's trait bits that the commands use.
inline constexpr std::uint64_t kTextFontTraitItalic = 1;
inline constexpr std::uint64_t kTextFontTraitBold = 2;

// The family that text without a font is treated as having, and its size.
inline constexpr char kTextFallbackFontFamily[] = "Avenir";
inline constexpr double kTextFallbackFontSize = 12.0;

// The italic and bold bits of the font.
[[nodiscard]] std::uint64_t textFontTraits(const QFont &font);
// The font's weight on the font manager's scale of 1 to 14 (5 regular, 9 bold).
[[nodiscard]] int weightOfFont(const QFont &font);
// The style of the font's family with the trait (bold: the nearest bold weight; italic: the
// slanted style of the nearest weight), keeping the other trait; none when the family has none
// or the font already is that style.
[[nodiscard]] std::optional<QFont> convertFontToHaveTrait(const QFont &font, std::uint64_t trait);
[[nodiscard]] std::optional<QFont> convertFontToNotHaveTrait(const QFont &font, std::uint64_t trait);
// The next heavier or lighter style of the family with the same slant; none at either end.
[[nodiscard]] std::optional<QFont> convertWeightOfFont(const QFont &font, bool heavier);
// The font at the size; none when the size is no size (not finite, not positive) or the font
// already has it.
[[nodiscard]] std::optional<QFont> convertFontToSize(const QFont &font, double size);
// The family's style nearest the font's weight and slant, at the font's size; none when the
// database has no such family.
[[nodiscard]] std::optional<QFont> convertFontToFamily(const QFont &font, const QString &family);
// The typeface named as "Family Style" (or "Family-Style"), or a family alone (its style nearest
// the font's), at the font's size; none when the database has no such face.
[[nodiscard]] std::optional<QFont> convertFontToTypeface(const QFont &font, const QString &typeface);
// The family the database gives for the font (a family it lacks is substituted).
[[nodiscard]] QString resolvedFontFamily(const QFont &font);
// The fall-back font: "Avenir", regular, 12 points, as the database gives it.
[[nodiscard]] QFont textFallbackFont();

// The font kept by "Copy Font"; none until a font is copied.
[[nodiscard]] std::optional<QFont> copiedTextFont();
void setCopiedTextFont(std::optional<QFont> font);

} // namespace velloran
