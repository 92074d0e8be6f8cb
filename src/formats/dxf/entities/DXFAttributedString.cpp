/*
 * Translates between text with inline MTEXT codes and attributed text, in both directions. The
 * import constructor settles the base attributes, cuts the string into brace groups and the
 * stretches between them, and parses each into pieces of text with attributes; attributedString
 * joins these on first use and keeps the result. Overline is no run attribute, so its ranges are
 * gathered during that joining. The export constructor takes the style from the first run and
 * writes every later run either bare or as a group of codes for what differs. Both directions
 * share the conversion functions, which work as approximate inverses within their clamped ranges.
 */
#include "formats/dxf/entities/DXFAttributedString.h"

#include "attributes/ColorBlending.h"
#include "formats/dxf/DXFColor.h"
#include "formats/dxf/entities/DXFStackedText.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kDXFCodeSmallHeight = 4;
constexpr double kDXFCodeDefaultSize = 12;
constexpr double kDXFCodeUnitTolerance = 0.05;
// Values read from text (1.05) land a rounding step beyond the tolerance they were written at.
constexpr double kDXFCodeToleranceSlack = 1e-9;
constexpr double kDXFTrackingUnitShare = 0.8;
constexpr double kDXFTrackingSmallSize = 3;
constexpr double kDXFNearWhiteTolerance = 0.01;
constexpr double kDXFExportRatioFloor = 0.1;
constexpr double kDXFExportRatioTolerance = 0.05;
constexpr double kDXFExportSlantFloor = 0.9;
constexpr double kDXFExportTrackingTolerance = 0.1;
constexpr double kDXFExportWidthTolerance = 0.07;
constexpr double kDXFMatchSizeTolerance = 0.1;
// A base font within this share of the height was sized from it.
constexpr double kDXFHeightSizedShare = 0.01;
constexpr double kDXFMatchKernTolerance = 0.5;
constexpr double kDXFMatchExpansionTolerance = 0.05;

// The length that a tracking change of 1 stands for: 8 at 10 points. A size below 3, which
// includes the 0 of a missing font, counts as 12 points and gives 9.6.
double trackingUnit(double pointSize)
{
    return kDXFTrackingUnitShare * (pointSize < kDXFTrackingSmallSize ? kDXFCodeDefaultSize : pointSize);
}

// The first brace of the kind at or after `from` that no backslash stands before; -1 for none.
qsizetype unescapedBrace(QStringView text, QChar brace, qsizetype from)
{
    for (qsizetype at = text.indexOf(brace, from); at >= 0; at = text.indexOf(brace, at + 1)) {
        if (at == 0 || text[at - 1] != u'\\')
            return at;
    }
    return -1;
}

// Text that is no number reads as 0.
double numberOf(QStringView value)
{
    return value.trimmed().toDouble();
}

// Zero, negative and unreadable numbers all become 0, so a minus sign cannot wrap round to a huge
// unsigned value.
std::uint64_t colorNumberOf(QStringView value)
{
    bool ok = false;
    const qlonglong number = value.trimmed().toLongLong(&ok);
    return ok && number > 0 ? std::uint64_t(number) : 0;
}

std::uint64_t fontTraitBits(const std::optional<QFont> &font)
{
    if (!font)
        return 0;
    std::uint64_t bits = textFontTraits(*font);
    if (dxfFontIsCondensed(*font))
        bits |= kDXFFontCondensedMask;
    return bits;
}

double fontPointSize(const std::optional<QFont> &font)
{
    return font ? font->pointSizeF() : 0;
}

// The base attributes of a text without a style: the base font's family (else "Avenir") at the
// height, 12 points below a height of 4.
TextRunAttributes unstyledBaseAttributes(double height, const DXFFontServices &services)
{
    TextRunAttributes attributes;
    const QString family = services.baseTextFont ? services.baseTextFont->family() : QString::fromLatin1(kTextFallbackFontFamily);
    double size = std::abs(height);
    // Written as a negated comparison so that a height that is not a number also takes the
    // default. A height of 3 gives 12 points, and -10 gives 10.
    if (!(size >= kDXFCodeSmallHeight))
        size = kDXFCodeDefaultSize;
    // When the family is not installed and there is no base text font either, the attributes stay
    // without a font, so later steps must test for one.
    if (QFontDatabase::families().contains(family, Qt::CaseSensitive)) {
        QFont font(family);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        font.setPointSizeF(size);
        attributes.font = font;
    } else if (services.baseTextFont) {
        // The base text font stands in for the family, at the text's own height.
        QFont font = *services.baseTextFont;
        font.setPointSizeF(size);
        attributes.font = font;
    }
    return attributes;
}

QString colorCodeNumber(const std::optional<Color> &color, bool zeroAllowed)
{
    return color ? mtextColorNumberString(*color, zeroAllowed) : QString();
}

} // namespace

// --- conversions ----------------------------------------------------------------------------------

double obliquenessToMTextAngle(double obliqueness)
{
    // A linear scale, not a tangent: an obliqueness of 0.2 is 9 degrees, and
    // mtextAngleToObliqueness brings 9 back to 0.2.
    return 45 * obliqueness;
}

double mtextAngleToObliqueness(double angle)
{
    return angle / 45;
}

double kernToMTextTracking(double kern, double pointSize)
{
    // At 10 points the unit is 8, so a kern of 2 gives 1.25 and a kern of -2 gives 1 / 1.25 = 0.8.
    // The two signs use different formulas, and mtextTrackingToKern must mirror both.
    const double r = kern / trackingUnit(pointSize);
    if (kern >= 0)
        return std::min(1 + r, 2.0);
    return std::max(1 / (1 - r), 0.75);
}

double mtextTrackingToKern(double tracking, double pointSize)
{
    // Clamping first keeps the division below away from zero: a tracking of 0 is read as 0.75.
    const double t = std::clamp(tracking, 0.75, 2.0);
    if (std::abs(t - 1) <= kDXFCodeUnitTolerance + kDXFCodeToleranceSlack)
        return 0;
    const double u = trackingUnit(pointSize);
    return t > 1 ? (t - 1) * u : (1 - 1 / t) * u;
}

double expansionToMTextWidth(double expansion)
{
    // Expansion is the natural logarithm of the width factor, so 0 means a width of 1. Writing
    // stops at 2 although reading accepts up to 4: a width of 3 is read as about 1.10 and written
    // again as 2.
    return std::clamp(std::exp(expansion), 0.5, 2.0);
}

double mtextWidthToExpansion(double width)
{
    // The lower bound also keeps zero and negative widths out of the logarithm.
    return std::log(std::clamp(width, 0.5, 4.0));
}

// --- import ---------------------------------------------------------------------------------------

std::vector<QStringView> DXFAttributedString::chopString(QStringView string)
{
    // The pieces are views into the caller's string, which must outlive them. The text ab{\C1;x}cd
    // falls into ab, {\C1;x} and cd, with the braces kept so that the caller can tell a group from
    // a plain stretch.
    std::vector<QStringView> pieces;
    qsizetype start = 0;
    const qsizetype size = string.size();
    while (start < size) {
        const QStringView rest = string.mid(start);
        // Fewer than three characters cannot hold a group with content.
        const qsizetype open = rest.size() < 3 ? -1 : unescapedBrace(rest, u'{', 0);
        // A "}" before the group's "{" is text of the stretch before the group.
        const qsizetype close = open < 0 || open + 1 >= rest.size() ? -1 : unescapedBrace(rest, u'}', open + 1);
        if (close < 0) {
            pieces.push_back(rest);
            break;
        }
        if (open > 0)
            pieces.push_back(rest.left(open));
        // A group without content is dropped, but start still moves past it.
        if (close >= open + 2)
            pieces.push_back(rest.mid(open, close - open + 1));
        start += close + 1;
    }
    // Empty input gives one empty piece, so the caller always has something to parse.
    if (pieces.empty())
        pieces.push_back(string);
    return pieces;
}

DXFAttributedString::DXFAttributedString(const std::optional<QString> &string, DXFFontStyleRecord *styleRecord,
                                         double height, double autocadUnits, const DXFFontServices &services,
                                         double baseObliqueness)
    : string_(string.value_or(QString())), services_(services), basePointSize_(height), autocadUnits_(autocadUnits)
{
    TextRunAttributes base;
    if (styleRecord)
        styleRecord->loadAttributes(base, height, services_);
    else
        base = unstyledBaseAttributes(height, services_);
    // The height is the capitals': the font found at that size is sized again so that its
    // capitals stand that tall (a font given its own default size keeps it).
    if (base.font && height > 0 && std::abs(base.font->pointSizeF() - height) <= kDXFHeightSizedShare * height)
        base.font->setPointSizeF(dxfPointSizeForCapitals(*base.font, height));
    // A slant of 0 means none was given, and the style's own slant stands.
    if (baseObliqueness != 0)
        base.obliqueness = baseObliqueness;
    if (!string) {
        // A missing text is an empty text in the base attributes.
        cached_ = AttributedText{};
        return;
    }
    for (QStringView piece : chopString(string_)) {
        // Each piece is parsed from the base attributes, so whatever a group sets ends with its
        // closing brace.
        if (piece.size() >= 3 && piece.front() == u'{' && piece.back() == u'}')
            piece = piece.mid(1, piece.size() - 2);
        parsePiece(piece, base);
    }
}

void DXFAttributedString::parsePiece(QStringView piece, const TextRunAttributes &base)
{
    // The last entry of pieces_ is the open piece: codes change its attributes while text collects
    // apart, and the text is stored in it only when a code or the end of the piece comes. So
    // a\C1;b gives a in the base attributes and b in colour 1.
    pieces_.push_back({DXFCodedAttributes{base, false}, std::nullopt});
    QString text;
    const qsizetype size = piece.size();
    // The next ";" from where a code stands, found once for a stretch of codes.
    qsizetype nextSemicolon = -2;
    qsizetype at = 0;
    while (at < size) {
        const QChar c = piece[at];
        if (c != u'\\' || at + 1 >= size) {
            // A backslash that ends the piece stays as text.
            text.append(c);
            ++at;
            continue;
        }
        const QChar letter = piece[at + 1];
        // Escaped braces and backslashes become plain characters here, which is why the search for
        // groups has to pass over escaped braces.
        if (letter == u'{' || letter == u'}' || letter == u'\\') {
            text.append(letter);
            at += 2;
            continue;
        }
        // A paragraph, a column and a dimension text's break each begin a new line (a text area
        // has one column); "\~" is a space no line breaks at.
        if (letter == u'P' || letter == u'N' || letter == u'X' || letter == u'~') {
            text.append(letter == u'~' ? QChar(0x00A0) : QChar(u'\n'));
            at += 2;
            continue;
        }
        // A code after text starts a piece of its own, in a copy of the attributes so far.
        if (!text.isEmpty()) {
            Piece &current = pieces_.back();
            current.text = std::move(text);
            text = QString();
            pieces_.push_back({current.attributes, std::nullopt});
        }
        // Fetched anew, because the push above may have moved the elements. Codes with no text
        // between them land in this same piece.
        DXFCodedAttributes &current = pieces_.back().attributes;
        // Over- and underline and strike-through turn on with the capital letter and off with
        // the small one; they take no value, so the text after them stays text.
        if (const QString toggles = QStringLiteral("OoLlKk"); toggles.contains(letter)) {
            const bool on = letter.isUpper();
            if (letter.toUpper() == u'O')
                current.overline = on;
            else if (letter.toUpper() == u'L')
                current.attributes.underline = on ? 1 : 0;
            else
                current.attributes.strike = on ? 1 : 0;
            at += 2;
            continue;
        }
        // The start value -2 forces the first search, while -1 is final: once no semicolon is
        // left, none is looked for again, and a long text full of codes is not rescanned for each
        // one.
        if (nextSemicolon != -1 && nextSemicolon < at)
            nextSemicolon = piece.indexOf(u';', at);
        if (nextSemicolon < 0 || nextSemicolon == at + 2) {
            // No value: the backslash and the letter are skipped and nothing is set.
            at += 2;
            continue;
        }
        // The value lies between the letter and the semicolon: for \H2x; it is 2x.
        const QStringView value = piece.mid(at + 2, nextSemicolon - at - 2);
        if (letter == u'S') {
            // The stack's runs, then the text after it in the attributes before it.
            const DXFCodedAttributes around = current;
            // Each part fills the open piece and opens another in the surrounding attributes,
            // ready for the next part or for the text that follows. These attributes are held as a
            // copy, since the pushes can move the element that current refers to.
            for (auto &[part, attributes] : dxfStackedRuns(value, around)) {
                pieces_.back() = {std::move(attributes), std::move(part)};
                pieces_.push_back({around, std::nullopt});
            }
        } else {
            applyCode(letter, value, current, base);
        }
        at = nextSemicolon + 1;
    }
    // A last piece opened by a code with no text after it stays empty and is left out when the
    // pieces are joined.
    if (!text.isEmpty())
        pieces_.back().text = std::move(text);
}

void DXFAttributedString::applyCode(QChar letter, QStringView value, DXFCodedAttributes &current,
                                    const TextRunAttributes &base)
{
    TextRunAttributes &attributes = current.attributes;
    switch (letter.unicode()) {
    // Case matters for this letter: the capital carries a colour index, the small one a true
    // colour number. For fonts and heights both cases mean the same.
    case u'C':
        attributes.foreColor = DXFColor::withColorIndex(colorNumberOf(value)).color(false, CLVSupportedColorSpace::SRGB);
        break;
    case u'c':
        attributes.foreColor =
            DXFColor::withTrueColorNumber(colorNumberOf(value)).color(false, CLVSupportedColorSpace::SRGB);
        break;
    case u'Q': {
        // Fractions of a degree are cut off, so 22.5 is read as 22.
        const double degrees = std::trunc(numberOf(value));
        if (degrees != 0)
            attributes.obliqueness = mtextAngleToObliqueness(degrees);
        break;
    }
    case u'T': {
        const double tracking = numberOf(value);
        if (std::abs(tracking - 1) > kDXFCodeUnitTolerance + kDXFCodeToleranceSlack) {
            // The kern is worked out from the font size in force at this code: \T1.5; at 10 points
            // gives 0.5 * 8 = 4. A height code further on does not rescale it, so the order of the
            // codes counts.
            attributes.kern = mtextTrackingToKern(tracking, fontPointSize(attributes.font));
            attributes.hasKern = true;
        }
        break;
    }
    case u'W': {
        const double width = numberOf(value);
        if (std::abs(width - 1) > kDXFCodeUnitTolerance + kDXFCodeToleranceSlack)
            attributes.expansion = mtextWidthToExpansion(width);
        break;
    }
    case u'f':
    case u'F': {
        // The code's font is resolved against the base attributes, not the current ones. If no
        // font is found, the current one stays.
        const DXFFont font = DXFFont::fromFontString(value.toString(), std::make_shared<TextRunAttributes>(base));
        if (std::optional<QFont> found = font.font(services_)) {
            // Another face keeps the capitals of the one it follows, not its point size.
            if (attributes.font && found->pointSizeF() > 0)
                found->setPointSizeF(dxfPointSizeForCapitals(*found, attributes.font->pointSizeF()
                                                                          * dxfCapitalShare(*attributes.font)));
            attributes.font = std::move(found);
        }
        break;
    }
    case u'H':
    case u'h': {
        if (!attributes.font)
            break;
        double size = 0;
        // A trailing x makes the value a factor of the current size: 0.5x at 20 points gives 10,
        // and a lone x keeps the size.
        if (!value.isEmpty() && (value.back() == u'x' || value.back() == u'X')) {
            const QStringView factor = value.left(value.size() - 1).trimmed();
            size = attributes.font->pointSizeF() * (factor.isEmpty() ? 1 : numberOf(factor));
        } else {
            // An absolute height is the capitals' as well.
            const double number = numberOf(value);
            // Absolute heights are in drawing units: 2.5 with a unit factor of 4 means capitals 10
            // high. A factor that is not above 0 leaves the number as it is.
            const double capitals = autocadUnits_ > 0 ? number * autocadUnits_ : number;
            size = capitals > 0 && std::isfinite(capitals) ? dxfPointSizeForCapitals(*attributes.font, capitals) : 0;
        }
        // Zero, negative and infinite sizes end here and leave the font as it was.
        if (std::isfinite(size) && size > 0)
            attributes.font->setPointSizeF(size);
        break;
    }
    default:
        // The caller has already stepped over the letter and its value, so an unknown code
        // vanishes from the text without effect.
        break;
    }
}

const AttributedText &DXFAttributedString::attributedString()
{
    // Besides saving work, this keeps the overline ranges from being added a second time.
    if (cached_)
        return *cached_;
    AttributedText built;
    if (pieces_.empty()) {
        built.text = string_;
    } else {
        for (const Piece &piece : pieces_) {
            if (!piece.text || piece.text->isEmpty())
                continue;
            // Taken before the text is appended, so that the run and the overline range both start
            // where this piece will stand.
            const Index location = built.text.size();
            const Index length = piece.text->size();
            if (piece.attributes.overline) {
                if (!overlines_)
                    overlines_ = CLVRangeArray();
                overlines_->addRange({location, length});
            }
            built.text.append(*piece.text);
            built.runs.push_back({location, length, std::make_shared<const TextRunAttributes>(piece.attributes.attributes)});
        }
    }
    cached_ = std::move(built);
    return *cached_;
}

void DXFAttributedString::replaceAttributedString(AttributedText text)
{
    // Only the joined text is replaced; string_ and any overline ranges already gathered keep what
    // they held.
    cached_ = std::move(text);
}

const std::optional<CLVRangeArray> &DXFAttributedString::overlinesRangeArray()
{
    (void)attributedString();
    return overlines_;
}

// --- export ---------------------------------------------------------------------------------------

QString excapeNewlines(const QString &text)
{
    // The export also runs this over text that already carries codes, so backslashes and braces
    // must pass through unchanged. parsePiece reads the \P back as a new line.
    QString escaped = text;
    escaped.replace(u'\n', QStringLiteral("\\P"));
    escaped.replace(u'\r', QStringLiteral("\\P"));
    escaped.replace(QChar(0x201D), QChar(u'"'));
    return escaped;
}

QString insertMTextColorCode(const QString &text, const std::optional<Color> &color)
{
    // A run that already names its colour, in either form of the code, is left alone.
    if (text.contains(QLatin1String("\\c"), Qt::CaseInsensitive))
        return text;
    const QString number = colorCodeNumber(color, false);
    if (number.isEmpty())
        return text;
    // The code goes inside the first group, ahead of its other codes, so that it ends with the
    // group. Text without a brace is wrapped in a group for the same reason.
    const qsizetype brace = text.indexOf(u'{');
    if (brace < 0)
        return QStringLiteral("{\\c%1;%2}").arg(number, text);
    if (brace == text.size() - 1)
        return text;
    return text.left(brace + 1) + QStringLiteral("\\c") + number + u';' + text.mid(brace + 1);
}

QString mtextFontCode(const TextRunAttributes &attributes, const DXFFontServices &services)
{
    const QString family = attributes.font ? attributes.font->family() : QString();
    const QString name = family.isEmpty() ? QString::fromLatin1(kTextFallbackFontFamily) : dxfExportFontName(family, services);
    const std::uint64_t traits = fontTraitBits(attributes.font);
    // The closing semicolon is left to the caller, so that two codes can be compared as whole
    // strings: a change of name or of one flag rewrites the full code.
    return QStringLiteral("\\f%1|b%2|i%3|c%4")
        .arg(name)
        .arg((traits & kDXFFontBoldMask) ? 1 : 0)
        .arg((traits & kDXFFontItalicMask) ? 1 : 0)
        .arg((traits & kDXFFontCondensedMask) ? 1 : 0);
}

// Not symmetric: a run without a family matches whatever family b has, so the run goes first and
// the reference second. Obliqueness and overlines are left for the caller to test.
bool mtextRunAttributesMatch(const TextRunAttributes &a, const TextRunAttributes &b)
{
    if (std::abs(fontPointSize(a.font) - fontPointSize(b.font)) > kDXFMatchSizeTolerance)
        return false;
    const QString familyA = a.font ? a.font->family() : QString();
    const QString familyB = b.font ? b.font->family() : QString();
    if (!familyA.isEmpty() && familyA != familyB)
        return false;
    const std::uint64_t traitMask = kDXFFontItalicMask | kDXFFontBoldMask | kDXFFontCondensedMask;
    if ((fontTraitBits(a.font) & traitMask) != (fontTraitBits(b.font) & traitMask))
        return false;
    if (a.foreColor.has_value() != b.foreColor.has_value())
        return false;
    if (a.foreColor && !colorsAreEqual(a.foreColor, b.foreColor))
        return false;
    if (a.underline != b.underline)
        return false;
    return std::abs(a.kern - b.kern) <= kDXFMatchKernTolerance &&
           std::abs(a.expansion - b.expansion) <= kDXFMatchExpansionTolerance;
}

namespace {

bool overlineMeets(const std::optional<CLVRangeArray> &overlines, CLVRange range)
{
    return overlines && overlines->rangeIntersectingRange(range).location != kNotFound;
}

// One run as a group of its own, with the codes by which it differs from the first run.
QString codedRun(const AttributedText &text, const TextRunAttributes &run, CLVRange range, double baseSize,
                 const std::optional<CLVRangeArray> &overlines, const TextRunAttributes &base,
                 const DXFFontServices &services)
{
    const QString runText = text.text.mid(range.location, range.length);
    const double size = fontPointSize(run.font);
    QString number = colorCodeNumber(run.foreColor, false);
    if (!number.isEmpty() && colorCodeNumber(base.foreColor, false) == number)
        number.clear();
    QString piece = QStringLiteral("{");
    const QString fontCode = mtextFontCode(run, services);
    if (fontCode != mtextFontCode(base, services))
        piece += fontCode + u';';
    // The floor keeps a first run without a font, whose size is 0, out of the division. Against 10
    // points, a run of 15 writes \H1.50x; and one of 10.4 writes nothing. This must come before
    // the tracking code, which a reader converts by the size then in force.
    if (baseSize > kDXFExportRatioFloor && std::abs(size / baseSize - 1) > kDXFExportRatioTolerance)
        piece += QString::asprintf("\\H%.2fx;", size / baseSize);
    if (!number.isEmpty())
        piece += QStringLiteral("\\c%1;").arg(number);
    const double slant = obliquenessToMTextAngle(run.obliqueness);
    // The floor lies above the half degree at which the rounded number would become 0.
    if (std::abs(slant) >= kDXFExportSlantFloor)
        piece += QString::asprintf("\\Q%.0f;", slant);
    const double tracking = kernToMTextTracking(run.kern, size);
    if (std::abs(tracking - 1) >= kDXFExportTrackingTolerance)
        piece += QString::asprintf("\\T%.2f;", tracking);
    const double width = expansionToMTextWidth(run.expansion);
    if (std::abs(width - 1) >= kDXFExportWidthTolerance)
        piece += QString::asprintf("\\W%.2f;", width);
    // These two take no semicolon, just as parsePiece reads them, and need no switching off,
    // because the group ends right after the text.
    if (run.underline != 0)
        piece += QStringLiteral("\\L");
    if (overlineMeets(overlines, range))
        piece += QStringLiteral("\\O");
    return piece + runText + u'}';
}

} // namespace

DXFAttributedString::DXFAttributedString(const AttributedText &text, const std::optional<CLVRangeArray> &overlines,
                                         DXFStyleTable &styleTable, const DXFFontServices &services)
    : services_(services)
{
    const CLVRange whole{0, Index(text.text.size())};
    const bool overlined = overlines && overlines->count() > 0;
    // Splitting at the overline ranges makes each run overlined either wholly or not at all, so a
    // test for mere overlap is enough later.
    const std::vector<TextAttributeRun> runs =
        overlined ? attributeRunsSplitAtRanges(whole, text, *overlines) : rangesForAttributedString(whole, text);
    cached_ = text;
    // Without runs there is nothing to take a style from: the base style record is not set and the
    // text is written as it stands.
    if (runs.empty()) {
        string_ = text.text;
        return;
    }
    const TextRunAttributes &first = *runs.front().attributes;
    baseStyleRecord_ = styleTable.dxfStyleRecordWithNSAttributes(first, services_);
    // Written as the height of its capitals, which a reader sizes the font by.
    basePointSize_ = first.font ? first.font->pointSizeF() * dxfCapitalShare(*first.font) : 0;
    // A single run is described by the style record taken from it, so colour is the one code
    // written here.
    if (runs.size() == 1) {
        QString coded = excapeNewlines(text.text);
        if (first.foreColor) {
            // Near white is written as black, and zero is allowed so that black's number is not
            // left out.
            const bool white = colorIsNearWhite(first.foreColor, kDXFNearWhiteTolerance);
            const QString number = white ? mtextColorNumberString(Color::srgb(0, 0, 0), true)
                                         : mtextColorNumberString(*first.foreColor, false);
            if (!number.isEmpty())
                coded = QStringLiteral("{\\c%1;%2}").arg(number, coded);
        }
        string_ = coded;
        return;
    }
    // Relative heights are read against the current font's size, so the ratio is to the first
    // run's point size: a run keeps its size through export and import.
    const double ratioBase = fontPointSize(first.font);
    // The first run gets no codes but its colour, since the style record stands for the rest and
    // later runs are compared with it.
    QString coded = excapeNewlines(text.text.mid(runs.front().range.location, runs.front().range.length));
    coded = insertMTextColorCode(coded, first.foreColor);
    for (std::size_t index = 1; index < runs.size(); ++index) {
        const TextAttributeRun &run = runs[index];
        const TextRunAttributes &attributes = *run.attributes;
        QString piece;
        // A run that looks like the first is written bare and relies on the style. Slant and
        // overline are tested here because the match does not cover them.
        if (mtextRunAttributesMatch(attributes, first) && !overlineMeets(overlines, run.range) &&
            attributes.obliqueness == 0)
            piece = text.text.mid(run.range.location, run.range.length);
        else
            piece = codedRun(text, attributes, run.range, ratioBase, overlines, first, services_);
        if (piece.isEmpty())
            continue;
        // Supplies the colour where codedRun left it out for being equal to the first run's: that
        // colour ended with the first run's group, so each later run has to name its own.
        coded += insertMTextColorCode(excapeNewlines(piece), attributes.foreColor);
    }
    string_ = coded;
}

} // namespace velloran
