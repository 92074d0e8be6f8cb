/*
 * Font conversions here reduce a family's styles to pairs of weight and slant, choose the pair
 * that suits the request, and write it back into a copy of the font with the style name cleared.
 * The trait and weight conversions first restate the given font in the same terms, because their
 * comparisons read its weight and slant directly. A size change leaves the style alone, and a
 * typeface name is split into family and style before the same write-back. The copied font sits in
 * one process-wide slot apart from all this.
 */
#include "text/attributes/TextFontManager.h"

#include "foundation/FontFamilyName.h"
#include "model/archive/ArchivedFont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace velloran {

namespace {

// A style of a family as the conversions compare them.
struct FamilyStyleFace {
    int weight = QFont::Normal;
    bool slanted = false;
};

// Fontconfig calls both slants "italic" only for true italics; an oblique style answers NO to
// the database's italic question, so its name decides too.
bool styleNameIsSlanted(const QString &family, const QString &style)
{
    return QFontDatabase::italic(family, style) || style.contains(u"Oblique", Qt::CaseInsensitive)
           || style.contains(u"Italic", Qt::CaseInsensitive);
}

bool styleNameIsOtherWidth(const QString &style)
{
    // Matched as substrings in any letter case, so "SemiCondensed" is caught by "Condensed" as
    // well.
    static const std::array<const char16_t *, 4> widthWords{u"Condensed", u"Expanded", u"Narrow", u"Extended"};
    return std::any_of(widthWords.begin(), widthWords.end(),
                       [&](const char16_t *word) { return style.contains(QStringView(word), Qt::CaseInsensitive); });
}

bool fontIsOtherWidth(const QFont &font)
{
    // A stretch left unspecified counts as normal width, the same as an explicit 100.
    const int stretch = font.stretch();
    return stretch != QFont::AnyStretch && stretch != QFont::Unstretched;
}

// The styles of the family in the font's width, each weight and slant once.
std::vector<FamilyStyleFace> familyStyleFaces(const QString &family, bool otherWidth)
{
    std::vector<FamilyStyleFace> faces;
    for (const QString &style : QFontDatabase::styles(family)) {
        if (styleNameIsOtherWidth(style) != otherWidth)
            continue;
        const FamilyStyleFace face{QFontDatabase::weight(family, style), styleNameIsSlanted(family, style)};
        // The database answers a negative weight for a style it cannot resolve; such a face would
        // distort the distance comparisons.
        if (face.weight < 0)
            continue;
        // Two styles with equal weight and slant cannot be told apart once the style name is
        // cleared, so the first stands for both.
        const bool known = std::any_of(faces.begin(), faces.end(), [&](const FamilyStyleFace &f) {
            return f.weight == face.weight && f.slanted == face.slanted;
        });
        if (!known)
            faces.push_back(face);
    }
    return faces;
}

bool weightIsBold(int weight)
{
    // The border lies at 600: a medium face (500) counts as not bold, a demi-bold one as bold.
    return weight >= QFont::DemiBold;
}

// The face among those accepted whose weight lies nearest the wanted one; the heavier wins a tie.
std::optional<FamilyStyleFace> nearestFace(const std::vector<FamilyStyleFace> &faces, int wanted,
                                           const std::function<bool(const FamilyStyleFace &)> &accepts)
{
    // With 400 and 600 on offer and 500 wanted, both lie 100 away and 600 is taken. The weight
    // test on ties also makes the result independent of the order of the faces. Stays none when no
    // face is accepted.
    std::optional<FamilyStyleFace> best;
    for (const FamilyStyleFace &face : faces) {
        if (!accepts(face))
            continue;
        if (!best || std::abs(face.weight - wanted) < std::abs(best->weight - wanted)
            || (std::abs(face.weight - wanted) == std::abs(best->weight - wanted) && face.weight > best->weight))
            best = face;
    }
    return best;
}

// The font with the face stated by its weight and slant. A style name kept from the face it had
// would outweigh them, and the text would draw in the old face: it goes.
QFont fontWithFace(QFont font, const FamilyStyleFace &face)
{
    font.setStyleName(QString());
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setItalic(face.slanted);
    return font;
}

std::optional<QFont> fontWithFaceIfChanged(const QFont &font, const std::optional<FamilyStyleFace> &face)
{
    // The caller passes the font with its family already resolved, so a difference in family name
    // alone is not reported as a change.
    if (!face || (face->weight == font.weight() && face->slanted == font.italic()))
        return std::nullopt;
    return fontWithFace(font, *face);
}

// The font with its face stated by its weight and slant rather than by a style name.
QFont fontStatingItsFace(const QFont &font)
{
    if (font.styleName().isEmpty())
        return font;
    const FontFaceTraits face = fontFaceTraitsOf(font);
    return fontWithFace(font, {face.weight, face.italic});
}

// Shared by adding and removing a trait. Bold is tested first, so a mask holding both bits is
// handled as bold alone; a mask with neither bit answers none.
std::optional<QFont> convertFontTrait(const QFont &given, std::uint64_t trait, bool have)
{
    const QFont font = fontStatingItsFace(given);
    const QString family = resolvedFontFamily(font);
    const std::vector<FamilyStyleFace> faces = familyStyleFaces(family, fontIsOtherWidth(font));
    QFont source = font;
    source.setFamily(family);
    if (trait & kTextFontTraitBold) {
        // The search aims at 700 or 400 but accepts only faces on the requested side of the bold
        // border with the same slant. In a family with 400, 600 and 800, adding bold finds 600 and
        // 800 equally near 700 and takes 800; removing it takes 400.
        const int wanted = have ? int(QFont::Bold) : int(QFont::Normal);
        const bool slanted = font.italic();
        return fontWithFaceIfChanged(source, nearestFace(faces, wanted, [&](const FamilyStyleFace &face) {
            return face.slanted == slanted && weightIsBold(face.weight) == have;
        }));
    }
    if (trait & kTextFontTraitItalic) {
        // The candidate must stay on the same side of the bold border: a bold upright font whose
        // family has only a regular italic gets none rather than losing its boldness.
        const bool bold = weightIsBold(font.weight());
        return fontWithFaceIfChanged(source, nearestFace(faces, font.weight(), [&](const FamilyStyleFace &face) {
            return face.slanted == have && weightIsBold(face.weight) == bold;
        }));
    }
    return std::nullopt;
}

std::optional<QFont> &copiedTextFontStore()
{
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other files. The reference returned lets the getter and the setter share it.
    static std::optional<QFont> copied;
    return copied;
}

} // namespace

std::uint64_t textFontTraits(const QFont &font)
{
    const FontFaceTraits face = fontFaceTraitsOf(font);
    std::uint64_t traits = 0;
    if (face.italic)
        traits |= kTextFontTraitItalic;
    if (weightIsBold(face.weight))
        traits |= kTextFontTraitBold;
    return traits;
}

int weightOfFont(const QFont &font)
{
    // The CSS weights 100 to 900 on the font manager's scale.
    static constexpr std::array<int, 9> scale{2, 3, 4, 5, 6, 8, 9, 10, 11};
    // Rounds to the nearest hundred, halves upwards, then clamps to the table: 400 gives step 4
    // and the answer 5, 700 gives step 7 and 9, while 350 already counts as 400. A weight of 1
    // would give step 0 and is raised to 1.
    const int step = std::clamp((font.weight() + 50) / 100, 1, 9);
    return scale[static_cast<std::size_t>(step - 1)];
}

std::optional<QFont> convertFontToHaveTrait(const QFont &font, std::uint64_t trait)
{
    return convertFontTrait(font, trait, true);
}

std::optional<QFont> convertFontToNotHaveTrait(const QFont &font, std::uint64_t trait)
{
    return convertFontTrait(font, trait, false);
}

std::optional<QFont> convertWeightOfFont(const QFont &given, bool heavier)
{
    const QFont font = fontStatingItsFace(given);
    const QString family = resolvedFontFamily(font);
    const int weight = font.weight();
    const bool slanted = font.italic();
    std::optional<FamilyStyleFace> next;
    for (const FamilyStyleFace &face : familyStyleFaces(family, fontIsOtherWidth(font))) {
        // Strict comparison drops the current weight itself, so the step always moves. Of the
        // faces left, the one closest to the old weight is kept: with 300, 400 and 700, heavier
        // from 400 gives 700 and lighter gives 300.
        if (face.slanted != slanted || (heavier ? face.weight <= weight : face.weight >= weight))
            continue;
        if (!next || (heavier ? face.weight < next->weight : face.weight > next->weight))
            next = face;
    }
    if (!next)
        return std::nullopt;
    QFont source = font;
    source.setFamily(family);
    return fontWithFace(source, *next);
}

std::optional<QFont> convertFontToSize(const QFont &font, double size)
{
    // The size is compared exactly, so even a tiny difference converts. A font sized in pixels
    // reports -1 points and therefore never equals a valid size.
    if (!std::isfinite(size) || size <= 0 || size == font.pointSizeF())
        return std::nullopt;
    QFont converted = font;
    converted.setPointSizeF(size);
    return converted;
}

std::optional<QFont> convertFontToFamily(const QFont &font, const QString &family)
{
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return std::nullopt;
    QFont converted = font;
    // The styles are looked up under the name as given, foundry included, while the converted font
    // carries the name without it.
    converted.setFamily(fontFamilyWithoutFoundry(family));
    const std::vector<FamilyStyleFace> faces = familyStyleFaces(family, fontIsOtherWidth(font));
    // The traits the new family has are kept: the slant when it has a slanted style, the weight
    // nearest the old one.
    const bool slantAvailable = std::any_of(faces.begin(), faces.end(),
                                            [&](const FamilyStyleFace &f) { return f.slanted == font.italic(); });
    // When no face has the old slant the search turns to the opposite one, so an italic font moved
    // to an upright-only family becomes upright instead of failing.
    const bool slanted = slantAvailable ? font.italic() : !font.italic();
    if (const std::optional<FamilyStyleFace> face =
            nearestFace(faces, font.weight(), [&](const FamilyStyleFace &f) { return f.slanted == slanted; }))
        return fontWithFace(converted, *face);
    // Reached when the family has no style in the font's width: the family changes and the rest of
    // the font stays.
    return converted;
}

std::optional<QFont> convertFontToTypeface(const QFont &font, const QString &typeface)
{
    const QString name = typeface.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // A whole family name is tried before any splitting, so a family whose name contains a space
    // is not mistaken for a shorter family plus a style.
    if (QFontDatabase::hasFamily(name))
        return convertFontToFamily(font, name);
    for (const QString &family : QFontDatabase::families()) {
        // At least one character must follow the joint. For "Avenir Oblique" and the family
        // "Avenir" the joint is at index 6 and the style starts at index 7.
        if (!name.startsWith(family) || name.size() <= family.size() + 1)
            continue;
        const QChar joint = name.at(family.size());
        if (joint != u' ' && joint != u'-')
            continue;
        const QString style = name.mid(family.size() + 1);
        // One family name can begin another, so a matching prefix is not enough: the remainder
        // must be a style of this family, otherwise the search goes on.
        if (!QFontDatabase::styles(family).contains(style, Qt::CaseInsensitive))
            continue;
        QFont converted = font;
        converted.setFamily(fontFamilyWithoutFoundry(family));
        converted.setStyleName({});
        const int weight = QFontDatabase::weight(family, style);
        // The style is carried over as weight and slant, not by name; a weight the database cannot
        // tell becomes normal.
        return fontWithFace(converted, {weight < 0 ? int(QFont::Normal) : weight, styleNameIsSlanted(family, style)});
    }
    return std::nullopt;
}

QString resolvedFontFamily(const QFont &font)
{
    if (QFontDatabase::hasFamily(font.family()))
        return font.family();
    // For a family the database lacks, QFontInfo reports the family of the font actually matched,
    // which gives the conversions real styles to search.
    return QFontInfo(font).family();
}

QFont textFallbackFont()
{
    QFont font(QString::fromLatin1(kTextFallbackFontFamily));
    font.setPointSizeF(kTextFallbackFontSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

std::optional<QFont> copiedTextFont()
{
    return copiedTextFontStore();
}

void setCopiedTextFont(std::optional<QFont> font)
{
    copiedTextFontStore() = std::move(font);
}

} // namespace velloran
