/*
 * Changes a whole attributed text in one of two ways and answers whether it was edited. Family,
 * size and trait changes go through a temporary text storage, which lets each run keep its other
 * attributes. Colour, underline, kerning, regular and pasted fonts go through
 * flattenTxtBubblesText, which replaces the runs with a single one based on the first character,
 * so differences between runs are lost. Both paths refuse an empty text, and no state is kept
 * between calls.
 */
#include "ui/preferences/TxtBubblesPrefText.h"

#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

constexpr std::int64_t kTxtBubblesSingleUnderline = 1;

// A run-by-run edit through a storage over the text.
bool editTxtBubblesRuns(AttributedText &text, const std::function<void(TextStorage &, Index length)> &edit)
{
    // Refused before a storage is built, so the edit can count on a length of at least 1.
    if (text.text.isEmpty())
        return false;
    TextStorage storage(text);
    edit(storage, storage.length());
    // The result is assigned back to the caller's text. The true that follows means the edit ran,
    // even if the runs came out the same as before.
    text = storage.attributedText();
    return true;
}

} // namespace

TextRunAttributes txtBubblesFirstAttributes(const AttributedText &text)
{
    // A text with characters but no runs, or whose first run has no attributes object, also reads
    // as default attributes.
    if (text.text.isEmpty() || text.runs.empty() || !text.runs.front().attributes)
        return {};
    return *text.runs.front().attributes;
}

// For example, "abc" in bold followed by "de" in plain becomes one bold run covering all 5
// characters, with the edit applied on top.
bool flattenTxtBubblesText(AttributedText &text, const std::function<void(TextRunAttributes &)> &edit)
{
    if (text.text.isEmpty())
        return false;
    // The edit works on a fresh copy, because the old attributes object is held by a shared
    // pointer and other texts may be using it too.
    auto attributes = std::make_shared<TextRunAttributes>(txtBubblesFirstAttributes(text));
    edit(*attributes);
    text.runs = {TextRun{0, Index(text.text.size()), std::move(attributes)}};
    return true;
}

bool setTxtBubblesTextFamily(AttributedText &text, const QString &family, const TextServices &services)
{
    if (family.isEmpty())
        return false;
    return editTxtBubblesRuns(text, [&family, &services](TextStorage &storage, Index length) {
        setFontFamilyInRange(family, 0, length, storage, services);
    });
}

bool setTxtBubblesTextSize(AttributedText &text, double size)
{
    // NaN, infinity, zero and negative sizes are turned away here, before any run is touched.
    if (!std::isfinite(size) || size <= 0)
        return false;
    return editTxtBubblesRuns(text, [size](TextStorage &storage, Index length) {
        (void)setFontSizeInRange(0, length, storage, size);
    });
}

bool toggleTxtBubblesTextTrait(AttributedText &text, std::uint64_t trait)
{
    return editTxtBubblesRuns(text, [trait](TextStorage &storage, Index length) {
        toggleFontTraitInRange(trait, 0, length, storage);
    });
}

bool stepTxtBubblesTextSize(AttributedText &text, double step)
{
    return editTxtBubblesRuns(text, [step](TextStorage &storage, Index length) {
        (void)stepFontSizeInRange(step, 0, length, storage);
    });
}

bool setTxtBubblesTextColor(AttributedText &text, const Color &color)
{
    return flattenTxtBubblesText(text, [&color](TextRunAttributes &attributes) { attributes.foreColor = color; });
}

bool toggleTxtBubblesTextUnderline(AttributedText &text)
{
    // The first character decides for the whole text: if it is underlined and the rest is not, the
    // result has no underline anywhere.
    return flattenTxtBubblesText(text, [](TextRunAttributes &attributes) {
        attributes.underline = attributes.underline == 0 ? kTxtBubblesSingleUnderline : 0;
    });
}

bool regularTxtBubblesText(AttributedText &text)
{
    return flattenTxtBubblesText(text, [](TextRunAttributes &attributes) {
        QFont font = attributes.font.value_or(textFallbackFont());
        // The traits are taken off one after the other, each from the result of the step before. A
        // failed conversion leaves the font as it was, so the other trait is still tried.
        for (const std::uint64_t trait : {kTextFontTraitBold, kTextFontTraitItalic}) {
            if (const std::optional<QFont> plain = convertFontToNotHaveTrait(font, trait))
                font = *plain;
        }
        // A family without a plain style still loses the traits as far as the font can say.
        font.setBold(false);
        font.setItalic(false);
        attributes.font = font;
    });
}

bool deltaKernTxtBubblesText(AttributedText &text, double delta)
{
    if (!std::isfinite(delta))
        return false;
    const TextRunAttributes first = txtBubblesFirstAttributes(text);
    // A stored kern that is not finite counts as 0, so one bad value does not carry on into the
    // sum.
    const double kern = (std::isfinite(first.kern) ? first.kern : 0) + delta;
    return flattenTxtBubblesText(text, [kern](TextRunAttributes &attributes) {
        // Loosening by 0.125 and then tightening by 0.125 gives 0, which is below the 0.005 limit,
        // so hasKern is cleared and the text is back to the font's own kerning. That differs from
        // kernOffTxtBubblesText, which stores an explicit 0.
        const bool kept = std::fabs(kern) >= kTxtBubblesSmallestKern;
        attributes.kern = kept ? kern : 0;
        attributes.hasKern = kept;
    });
}

bool kernOffTxtBubblesText(AttributedText &text)
{
    return flattenTxtBubblesText(text, [](TextRunAttributes &attributes) {
        attributes.kern = 0;
        // Both kerning resets store a kern of 0, so this flag is all that tells "none" from
        // "default".
        attributes.hasKern = true;
    });
}

bool kernDefaultTxtBubblesText(AttributedText &text)
{
    return flattenTxtBubblesText(text, [](TextRunAttributes &attributes) {
        attributes.kern = 0;
        attributes.hasKern = false;
    });
}

bool setTxtBubblesTextFont(AttributedText &text, const QFont &font)
{
    return flattenTxtBubblesText(text, [&font](TextRunAttributes &attributes) { attributes.font = font; });
}

} // namespace velloran
