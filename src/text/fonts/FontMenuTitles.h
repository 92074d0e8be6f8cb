// What the font and style menus show, apart from their widgets: the standard size list with a
// text's own size put in its place, the family title of a text without a font, the kerning
// state's title, the style summary of a font, the line and pattern items that an underline or
// strikethrough value checks, the body style of a stroke width, and the family lists that put
// the favourite families first.
//
// Main thread only (the trait items ask the font database).
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/TextBodyStyles.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// The family title of a text with no font, or a font with no family.
inline constexpr char kNoFontFamilyTitle[] = "- - - - - -";
// The two entries between the favourites and the other families of the recent-fonts list.
inline constexpr char kFamilyListDashedEntry[] = "- - - - - -";
inline constexpr char kFamilyListBlankEntry[] = "      ";

// --- sizes ---------------------------------------------------------------------------------------
// 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288.
[[nodiscard]] const std::vector<int> &standardFontSizes();
struct FontSizeTitles {
    QStringList titles;
    int selected = -1;
};
// The standard sizes with the size (truncated to a whole number) selected: inserted before the
// first larger standard size when it is none of them, appended after 288 when above it.
[[nodiscard]] FontSizeTitles fontSizeTitles(double pointSize);

// --- family ----------------------------------------------------------------------------------
// The font's family, or the family it is drawn with when the machine lacks it; the no-font title
// without a font or family.
[[nodiscard]] QString fontFamilyTitle(const std::optional<QFont> &font);

// --- kerning ---------------------------------------------------------------------------------
// "Default Kerning" without a kern, "Kerning None" for a kern of 0, else "Kern: 0.250".
[[nodiscard]] QString kernStateTitle(const TextRunAttributes &attributes);

// --- style -----------------------------------------------------------------------------------
// "Regular", "Bold", "Bold Italic", "Italic Underline", ... for the font's traits and the
// underline, each word localised on its own; all three give "BoldItalic-Underline".
[[nodiscard]] QString fontStyleSummaryTitle(bool bold, bool italic, bool underlined);
struct TraitItem {
    QString title;
    bool enabled = true;
};
// The bold (trait 2) or italic (trait 1) item of a font: "Remove" before the trait's word when the
// font has it, disabled when the font has no face without it; else titled with the name of the
// face with the trait, disabled when there is none. Without a font: the trait's word, enabled.
[[nodiscard]] TraitItem fontTraitItem(const std::optional<QFont> &font, std::uint64_t trait);
// "Underline", or "Remove" before it when underlined.
[[nodiscard]] QString underlineItemTitle(bool underlined);

// --- underline and strikethrough -------------------------------------------------------------
// Offsets of the ten items from the pop-up's first tag (403027 underline, 423027 strike).
enum TextLineItem : int {
    kTextLineItemNone = 0,
    kTextLineItemSingle = 1,
    kTextLineItemThick = 2,
    kTextLineItemDouble = 3,
    kTextLineItemSolid = 4,
    kTextLineItemDot = 5,
    kTextLineItemDash = 6,
    kTextLineItemDashDot = 7,
    kTextLineItemDashDotDot = 8,
    kTextLineItemByWord = 9,
};
struct TextLineItems {
    int selected = kTextLineItemNone;
    std::vector<int> checked;
};
// The item a style value selects (its line: none, single, thick, double) and the items it checks:
// its line (none for a line of another kind), its pattern (solid for any unknown pattern) and,
// with bit 0x8000, by word. Only the low 16 bits count.
[[nodiscard]] TextLineItems textLineItems(std::int64_t styleValue);

// --- body style ------------------------------------------------------------------------------
// Normal for 0, Outline above 0 (outline only), Stroke below (filled and outlined).
[[nodiscard]] TextBodyStyle textBodyStyleOfStrokeWidth(double width);
// "Normal", "Outline", "Stroke", localised.
[[nodiscard]] QString textBodyStyleTitle(TextBodyStyle style);
// Whether the stroke colour and width apply (Stroke, Outline), and the body colour (Normal, Stroke).
[[nodiscard]] bool enableStrokeAttributesWithMenuSelection(const QString &title);
[[nodiscard]] bool enableBodyAttributesWithMenuSelection(const QString &title);

// --- family lists ----------------------------------------------------------------------------
// Every later name equal to an earlier one goes.
void removeDuplicateFamilyNames(QStringList &names);
[[nodiscard]] bool arrayContainsString(const QString &name, const QStringList &names);
// Negative when a comes first: a favourite before any other family, else by plain comparison.
[[nodiscard]] int compareFamiliesFavoritesFirst(const QString &a, const QString &b, const QStringList *favorites);
// The families sorted favourites first, with the dashed and blank entries before the first family
// that is no favourite (first of all when none is; none when every family is one).
[[nodiscard]] QStringList familiesFavoritesFirst(const QStringList &families, const QStringList &favorites);

} // namespace velloran
