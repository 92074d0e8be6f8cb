/*
 * Turns a text's font, size, kerning, underline and stroke values into the titles, selections and
 * flags that menus show. The functions hold no changing state between calls. Body style titles
 * also work in reverse, as a chosen title is compared with the localized ones to decide which
 * attributes apply. The last functions order family names with the favourites ahead.
 */
#include "text/fonts/FontMenuTitles.h"

#include "foundation/LocalizedStrings.h"
#include "model/archive/ArchivedFont.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

QString localized(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// A whole number of points, as the size list shows it; sizes beyond an int are cut to one.
long long wholePoints(double pointSize)
{
    if (!std::isfinite(pointSize))
        return 0;
    const double cut = std::trunc(pointSize);
    // The clamp works on the double because converting a value outside the range of long long is
    // undefined.
    return (long long)std::clamp(cut, -1e15, 1e15);
}

} // namespace

const std::vector<int> &standardFontSizes()
{
    // Must stay ascending: fontSizeTitles puts an unlisted size before the first entry larger than
    // it.
    static const std::vector<int> sizes{9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
    return sizes;
}

FontSizeTitles fontSizeTitles(double pointSize)
{
    const long long current = wholePoints(pointSize);
    FontSizeTitles titles;
    bool found = false;
    for (const int size : standardFontSizes()) {
        // Without the found flag, every later size would add the current one again. A size of 10.5
        // is cut to 10 and selects the listed entry at index 1.
        if (!found && current <= size) {
            found = true;
            if (current != size)
                titles.titles.append(QString::number(current));
            // A listed size is not appended yet, so the count is its index; an unlisted one was
            // just appended, so the count is one too high. For 15, six sizes precede it, the count
            // is 7 and the selection 6.
            titles.selected = int(titles.titles.size());
            if (current != size)
                --titles.selected;
        }
        titles.titles.append(QString::number(size));
    }
    if (!found) {
        titles.titles.append(QString::number(current));
        titles.selected = int(titles.titles.size()) - 1;
    }
    return titles;
}

QString fontFamilyTitle(const std::optional<QFont> &font)
{
    if (!font || font->family().isEmpty())
        return QString::fromLatin1(kNoFontFamilyTitle);
    // A family the machine lacks is drawn in the one the font system puts in its place: the title
    // names what the user sees, while the text keeps the name it was given.
    if (!QFontDatabase::hasFamily(font->family())) {
        const QString drawnWith = QFontInfo(*font).family();
        if (!drawnWith.isEmpty())
            return drawnWith;
    }
    return font->family();
}

QString kernStateTitle(const TextRunAttributes &attributes)
{
    const std::optional<double> kern = textKern(attributes);
    // No kern and a kern of 0 are separate states with separate titles; 1.5 is shown as 1.500.
    if (!kern)
        return localized("Default Kerning");
    if (*kern == 0)
        return localized("Kerning None");
    return QStringLiteral("%1: %2").arg(localized("Kern"), QString::asprintf("%0.3f", *kern));
}

QString fontStyleSummaryTitle(bool bold, bool italic, bool underlined)
{
    if (bold && italic && underlined)
        return localized("BoldItalic-Underline");
    QStringList words;
    if (bold)
        words.append(localized("Bold"));
    if (italic)
        words.append(localized("Italic"));
    if (underlined)
        words.append(localized("Underline"));
    if (words.isEmpty())
        return localized("Regular");
    return words.join(QLatin1Char(' '));
}

// The title tells what choosing the item leads to: the trait's removal, or the PostScript name of
// the converted font. The flag is false when the conversion yields no font; without a font to
// convert, the plain word comes with true.
TraitItem fontTraitItem(const std::optional<QFont> &font, std::uint64_t trait)
{
    const QString word = localized(trait == kTextFontTraitBold ? "Bold" : "Italic");
    if (!font)
        return {word, true};
    const bool has = (textFontTraits(*font) & trait) != 0;
    if (has)
        return {localized("Remove") + word, convertFontToNotHaveTrait(*font, trait).has_value()};
    const std::optional<QFont> converted = convertFontToHaveTrait(*font, trait);
    if (!converted)
        return {word, false};
    return {postScriptNameOf(*converted), true};
}

QString underlineItemTitle(bool underlined)
{
    const QString word = localized("Underline");
    return underlined ? localized("Remove") + word : word;
}

TextLineItems textLineItems(std::int64_t styleValue)
{
    const std::int64_t value = styleValue & 0xFFFF;
    TextLineItems items;
    switch (value & kTextLineStyleMask) {
    case 1:
        items.selected = kTextLineItemSingle;
        break;
    case 2:
        items.selected = kTextLineItemThick;
        break;
    case 9:
        items.selected = kTextLineItemDouble;
        break;
    // A style other than 0, 1, 2 and 9 selects None, yet the next switch checks no style item for
    // it.
    default:
        items.selected = kTextLineItemNone;
        break;
    }
    switch (value & kTextLineStyleMask) {
    case 0:
        items.checked.push_back(kTextLineItemNone);
        break;
    case 1:
    case 2:
    case 9:
        items.checked.push_back(items.selected);
        break;
    default:
        break;
    }
    // The pattern is judged apart from the style, so a value of 0 checks both None and Solid,
    // while style 9 with pattern 1 checks Double and Dot.
    switch ((value & kTextLinePatternMask) >> 8) {
    case 1:
        items.checked.push_back(kTextLineItemDot);
        break;
    case 2:
        items.checked.push_back(kTextLineItemDash);
        break;
    case 3:
        items.checked.push_back(kTextLineItemDashDot);
        break;
    case 4:
        items.checked.push_back(kTextLineItemDashDotDot);
        break;
    default:
        items.checked.push_back(kTextLineItemSolid);
        break;
    }
    if (value & kTextLineByWordBit)
        items.checked.push_back(kTextLineItemByWord);
    return items;
}

// Only the sign counts: 2 is Outline and -2 Stroke. Zero and NaN fail both tests and give Normal.
TextBodyStyle textBodyStyleOfStrokeWidth(double width)
{
    if (width > 0)
        return TextBodyStyle::Outline;
    if (width < 0)
        return TextBodyStyle::Stroke;
    return TextBodyStyle::Normal;
}

QString textBodyStyleTitle(TextBodyStyle style)
{
    switch (style) {
    case TextBodyStyle::Outline:
        return localized("Outline");
    case TextBodyStyle::Stroke:
        return localized("Stroke");
    case TextBodyStyle::Normal:
        break;
    }
    return localized("Normal");
}

// The comparison is with localized text, so the title must be in the language textBodyStyleTitle
// now answers in. Stroke passes both this test and the next function's, Outline only this one,
// Normal only the other.
bool enableStrokeAttributesWithMenuSelection(const QString &title)
{
    return title == textBodyStyleTitle(TextBodyStyle::Stroke) || title == textBodyStyleTitle(TextBodyStyle::Outline);
}

bool enableBodyAttributesWithMenuSelection(const QString &title)
{
    return title == textBodyStyleTitle(TextBodyStyle::Normal) || title == textBodyStyleTitle(TextBodyStyle::Stroke);
}

void removeDuplicateFamilyNames(QStringList &names)
{
    if (names.size() < 2)
        return;
    names.removeDuplicates();
}

bool arrayContainsString(const QString &name, const QStringList &names)
{
    return names.contains(name);
}

int compareFamiliesFavoritesFirst(const QString &a, const QString &b, const QStringList *favorites)
{
    if (favorites) {
        const bool aFavorite = favorites->contains(a);
        const bool bFavorite = favorites->contains(b);
        if (aFavorite && !bFavorite)
            return -1;
        if (bFavorite && !aFavorite)
            return 1;
    }
    // Two favourites, or two others, compare by character code, so favourites do not keep their
    // own list's order and "Z" comes before "a".
    return QString::compare(a, b, Qt::CaseSensitive);
}

QStringList familiesFavoritesFirst(const QStringList &families, const QStringList &favorites)
{
    QStringList sorted = families;
    std::stable_sort(sorted.begin(), sorted.end(), [&favorites](const QString &a, const QString &b) {
        return compareFamiliesFavoritesFirst(a, b, &favorites) < 0;
    });
    const auto firstOther = std::find_if(sorted.begin(), sorted.end(),
                                         [&favorites](const QString &name) { return !arrayContainsString(name, favorites); });
    if (firstOther == sorted.end())
        return sorted;
    const qsizetype at = firstOther - sorted.begin();
    sorted.insert(at, QString::fromLatin1(kFamilyListBlankEntry));
    // Inserting at the same index pushes the blank entry down: A, B, C with favourite C becomes C,
    // dashed, blank, A, B. With no favourite among the families, the two entries lead the list.
    sorted.insert(at, QString::fromLatin1(kFamilyListDashedEntry));
    return sorted;
}

} // namespace velloran
