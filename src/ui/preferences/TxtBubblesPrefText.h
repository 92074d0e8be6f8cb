// The text edits of the text bubble settings: each changes the preview bubble's whole text. Some
// work run by run (family, size, bold, italic, bigger, smaller); the others flatten the text,
// rebuilding it as one run that carries the first character's attributes with the change made.
// Each answers whether it changed anything it was asked to; an empty text is never changed.
//
// TxtBubblesPrefEditor applies them to its preview (src/ui/preferences/).
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

struct Color;
struct TextServices;

// Kerning of a smaller magnitude is no kerning: the attribute is removed.
inline constexpr double kTxtBubblesSmallestKern = 0.005;
inline constexpr double kTxtBubblesKernStep = 0.125;

// The first character's attributes; empty attributes for an empty text.
[[nodiscard]] TextRunAttributes txtBubblesFirstAttributes(const AttributedText &text);

// The whole text as one run of the first character's attributes changed by the edit.
bool flattenTxtBubblesText(AttributedText &text, const std::function<void(TextRunAttributes &)> &edit);

// Run by run; a family that cannot show every character is warned of through the services.
bool setTxtBubblesTextFamily(AttributedText &text, const QString &family, const TextServices &services);
bool setTxtBubblesTextSize(AttributedText &text, double size);
// The bold or italic trait (kTextFontTraitBold, kTextFontTraitItalic): added to every run when
// the first lacks it, else removed from every run.
bool toggleTxtBubblesTextTrait(AttributedText &text, std::uint64_t trait);
// Each run's size cut to whole points, then one point more or less.
bool stepTxtBubblesTextSize(AttributedText &text, double step);

// Flattened.
bool setTxtBubblesTextColor(AttributedText &text, const Color &color);
// Single underline when the first character has none, else none.
bool toggleTxtBubblesTextUnderline(AttributedText &text);
// The first character's font without bold and italic.
bool regularTxtBubblesText(AttributedText &text);
// The first character's kerning (0 when it has none) plus the delta.
bool deltaKernTxtBubblesText(AttributedText &text, double delta);
// Kerning off (a kern of 0), or the font's own kerning (no kern attribute).
bool kernOffTxtBubblesText(AttributedText &text);
bool kernDefaultTxtBubblesText(AttributedText &text);
bool setTxtBubblesTextFont(AttributedText &text, const QFont &font);

} // namespace velloran
