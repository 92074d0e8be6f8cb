/*
 * Holds the drawing attributes of a shape (fill and line colours, line width, miter limit, caps,
 * joins, winding rule, stroke position) and moves them between property lists, drawing paths and
 * style objects. Immutable styles keep a dictionary beside their values, either the one they were
 * read from or one written afresh. Mutable styles are built through the constructors that take
 * NoKeptPropertyList and carry none, so copying one into an immutable style writes a new
 * dictionary. Reading, writing, matching and the archive key must agree on which fields count,
 * because they decide together whether two styles are one entry of a store.
 */
#include "attributes/CLVGraphicStyle.h"

#include "attributes/ArchivedColor.h"
#include "attributes/AttributeValues_p.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/MorphMethodScaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// The codes are cast to and from the enumerators, so they must equal the enum values. The names
// are also the text stored in property lists: rename one and older lists fall back to the default
// of the matching FromString function.
constexpr std::array<CodeName, 3> kLineJoinNames = {{{0, "Miter"}, {1, "Round"}, {2, "Bevel"}}};
constexpr std::array<CodeName, 3> kLineCapNames = {{{0, "Butt"}, {1, "Round"}, {2, "Square"}}};
constexpr std::array<CodeName, 2> kWindingRuleNames = {{{0, "Non-Zero"}, {1, "Even-Odd"}}};
// These codes do not start at 0; 992 is repeated as the fallback in strokePositionFromString, so
// the two must change together.
constexpr std::array<CodeName, 2> kStrokePositionNames = {{{992, "Front"}, {993, "Back"}}};

// The faded colours never become more transparent than this.
constexpr double kStyleMinimumFadedAlpha = 0.1;

// Whether a kept dictionary holds a colour in a form that the current writer writes again
// (a colour dictionary, or the legacy data of the older key): such a dictionary is rebuilt, so
// that the value is stored in the current form.
bool colorEntryNeedsRewrite(const PlistDictionary &kept, const char *currentKey, const char *olderKey)
{
    const PlistValue &current = kept.value(keyString(currentKey));
    // The older key counts only when the current one is absent. A colour dictionary under the
    // current key gives true, any other value there gives false without a look at the older key.
    if (!current.isNone())
        return current.isDictionary();
    return kept.contains(keyString(olderKey));
}

KeptUserDefault<CLVGraphicStyle> &keptUserDefaultStyle()
{
    // Built on the first call rather than at program start, so it does not depend on the
    // initialisation order of other static objects.
    static KeptUserDefault<CLVGraphicStyle> kept(kGraphicStyleDefaultsKey);
    return kept;
}

} // namespace

QString lineJoinName(LineJoin join, bool localize)
{
    return nameOfCode(kLineJoinNames, static_cast<std::int32_t>(join), localize);
}

QString lineCapName(LineCap cap, bool localize)
{
    return nameOfCode(kLineCapNames, static_cast<std::int32_t>(cap), localize);
}

QString windingRuleName(WindingRule rule, bool localize)
{
    return nameOfCode(kWindingRuleNames, static_cast<std::int32_t>(rule), localize);
}

QString strokePositionName(StrokePosition position, bool localize)
{
    return nameOfCode(kStrokePositionNames, static_cast<std::int32_t>(position), localize);
}

// The fallbacks are what stored files rely on: an unknown join reads as bevel, an unknown cap as
// butt (neither is the factory value).
LineJoin lineJoinFromString(QStringView name, bool localize)
{
    return static_cast<LineJoin>(codeOfName(kLineJoinNames, name, localize).value_or(2));
}

LineCap lineCapFromString(QStringView name, bool localize)
{
    return static_cast<LineCap>(codeOfName(kLineCapNames, name, localize).value_or(0));
}

WindingRule windingRuleFromString(QStringView name, bool localize)
{
    // An unknown rule reads as code 0, Non-Zero.
    return static_cast<WindingRule>(codeOfName(kWindingRuleNames, name, localize).value_or(0));
}

StrokePosition strokePositionFromString(QStringView name, bool localize)
{
    return static_cast<StrokePosition>(codeOfName(kStrokePositionNames, name, localize).value_or(992));
}

// --- construction -------------------------------------------------------------------------------

CLVGraphicStyle::CLVGraphicStyle(const CLVGraphicStyle &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVGraphicStyle::operator=(other);
}

// The colours get their defaults before the list is read, because readPropertyList leaves the line
// colour alone when its archived data cannot be decoded.
CLVGraphicStyle::CLVGraphicStyle(const PlistDictionary &propertyList, NoKeptPropertyList)
    : lineColor_(defaultLineColor()), fillColor_(defaultFillColor())
{
    readPropertyList(propertyList, false);
}

CLVGraphicStyle::CLVGraphicStyle() : lineColor_(defaultLineColor()), fillColor_(defaultFillColor())
{
    // Written in the body, once the members hold their values, since the dictionary is made from
    // them.
    keptPropertyList_ = propertyListRepresentation();
}

CLVGraphicStyle::CLVGraphicStyle(const CLVGraphicStyle &other) : CLVGraphicStyle(other, NoKeptPropertyList{})
{
    // A mutable source has no dictionary, so one is written from the values just copied; otherwise
    // the source's dictionary is carried over unchanged.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVGraphicStyle::CLVGraphicStyle(const PlistDictionary &propertyList)
    : CLVGraphicStyle(propertyList, NoKeptPropertyList{})
{
    // The flags and colours tested here were set by the delegated constructor. The line's entry
    // decides when a line is accepted and has a colour; the fill's entry is looked at only
    // otherwise.
    bool rewrite = false;
    if (acceptLineStyle() && lineColor_)
        rewrite = colorEntryNeedsRewrite(propertyList, kStyleLineRGBKey, kStyleLineColorKey);
    else if (drawsFill_ && fillColor_)
        rewrite = colorEntryNeedsRewrite(propertyList, kStyleFillRGBKey, kStyleFillColorKey);
    // Keeping the list as given also preserves entries this class does not read. A rebuilt
    // dictionary holds just the keys that propertyListWith writes.
    keptPropertyList_ = rewrite ? propertyListRepresentation() : propertyList;
}

CLVGraphicStyle::~CLVGraphicStyle() = default;

const std::shared_ptr<const CLVGraphicStyle> &CLVGraphicStyle::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVGraphicStyle> shared = makeSharedDefault<CLVGraphicStyle>();
    return shared;
}

Color CLVGraphicStyle::defaultLineColor()
{
    static const Color color = Color::rgb(defaultRGBColorSpace(), 0, 0, 0, 1);
    return color;
}

Color CLVGraphicStyle::defaultFillColor()
{
    static const Color color = Color::rgb(defaultRGBColorSpace(), 0.06, 0.44, 0.98, 1);
    return color;
}

// --- reading and writing ------------------------------------------------------------------------

void CLVGraphicStyle::readPropertyList(const PlistDictionary &propertyList, bool loading)
{
    // Older files hold archived colour data under "FillColor" and "LineColor", which wins over
    // the colour dictionary. Data that is no colour gives the fill its default colour and leaves
    // the line with the colour it has.
    if (propertyList.contains(keyString(kStyleFillColorKey)))
        fillColor_ = colorFromArchivedData(propertyList.value(keyString(kStyleFillColorKey))).value_or(defaultFillColor());
    else
        fillColor_ = colorFromPropertyList(propertyList.value(keyString(kStyleFillRGBKey))).value_or(defaultFillColor());

    if (propertyList.contains(keyString(kStyleLineColorKey))) {
        if (auto archived = colorFromArchivedData(propertyList.value(keyString(kStyleLineColorKey))))
            lineColor_ = archived;
    } else {
        const PlistValue &lineRGB = propertyList.value(keyString(kStyleLineRGBKey));
        // When loading into an existing style, a list without a line colour leaves the present
        // one; during construction the same list gives the default. The fill has no such
        // exception, so loading a list with no fill entry replaces the fill colour too.
        if (!loading || !lineRGB.isNone())
            lineColor_ = colorFromPropertyList(lineRGB).value_or(defaultLineColor());
    }

    // A missing key keeps the present value, which lets a partial list change just what it names.
    const PlistValue &drawsFill = propertyList.value(keyString(kStyleDrawsFillKey));
    if (!drawsFill.isNone())
        drawsFill_ = isYes(drawsFill);
    const PlistValue &drawsLine = propertyList.value(keyString(kStyleDrawsLineKey));
    if (!drawsLine.isNone())
        drawsLine_ = isYes(drawsLine);
    // Widths and miter limits that are no number, not finite or negative keep their value.
    if (const auto width = nonNegativeDouble(propertyList.value(keyString(kStyleLineWidthKey))))
        lineWidth_ = *width;
    if (const auto limit = nonNegativeDouble(propertyList.value(keyString(kStyleMiterLimitKey))))
        miterLimit_ = *limit;
    // Stored names are the unlocalized ones, hence false. Unlike a bad width, a text that matches
    // no name does not keep the present value but takes the fallback of its FromString function.
    if (const auto name = text(propertyList.value(keyString(kStyleWindingRuleKey))))
        windingRule_ = windingRuleFromString(*name, false);
    if (const auto name = text(propertyList.value(keyString(kStyleLineCapStyleKey))))
        lineCapStyle_ = lineCapFromString(*name, false);
    if (const auto name = text(propertyList.value(keyString(kStyleLineJoinStyleKey))))
        lineJoinStyle_ = lineJoinFromString(*name, false);
    if (const auto name = text(propertyList.value(keyString(kStyleStrokePositionKey))))
        strokePosition_ = strokePositionFromString(*name, false);
}

PlistDictionary CLVGraphicStyle::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    // At most ten keys: sized once rather than grown a doubling at a time.
    dictionary.reserve(10);
    // The colour of a fill that is not drawn is left out, so it is not restored from the
    // dictionary. targetMatches ignores it under the same condition.
    if (drawsFill_) {
        if (auto colorDictionary = propertyListFromColor(fillColor_))
            dictionary.insert(keyString(kStyleFillRGBKey), std::move(*colorDictionary));
    }
    if (acceptLineStyle()) {
        if (auto colorDictionary = propertyListFromColor(lineColor_))
            dictionary.insert(keyString(kStyleLineRGBKey), std::move(*colorDictionary));
    }
    dictionary.insert(keyString(kStyleDrawsFillKey), yesNo(drawsFill_));
    dictionary.insert(keyString(kStyleDrawsLineKey), yesNo(drawsLine_));
    dictionary.insert(keyString(kStyleMiterLimitKey), numberText(miterLimit_, writing.digits));
    dictionary.insert(keyString(kStyleLineWidthKey), numberText(lineWidth_, writing.digits));
    const auto putName = [&dictionary](const char *key, const QString &name) {
        // A null name leaves its key out, and readPropertyList then keeps the value the style
        // already has.
        if (!name.isNull())
            dictionary.insert(keyString(key), PlistValue::string(name));
    };
    putName(kStyleLineCapStyleKey, lineCapName(lineCapStyle_, false));
    putName(kStyleLineJoinStyleKey, lineJoinName(lineJoinStyle_, false));
    putName(kStyleWindingRuleKey, velloran::windingRuleName(windingRule_, false));
    putName(kStyleStrokePositionKey, velloran::strokePositionName(strokePosition_, false));
    return dictionary;
}

// --- queries ------------------------------------------------------------------------------------

void CLVGraphicStyle::applyStyleToBezier(BezierPath &path, double minLineWidth) const
{
    // The minimum affects the path alone, not the style: with a minimum of 1, a width of 0.25 is
    // drawn as 1 and a width of 3 stays 3.
    path.setLineWidth(std::max(lineWidth_, minLineWidth));
    path.setMiterLimit(miterLimit_);
    path.setLineJoinStyle(lineJoinStyle_);
    path.setLineCapStyle(lineCapStyle_);
    path.setWindingRule(windingRule_);
}

CLVSupportedColorSpace CLVGraphicStyle::clvSupportedColorSpace() const
{
    if (drawsFill_ && drawsLine_)
        return supportedColorSpaceOfColors(fillColor_, lineColor_);
    // With neither fill nor line drawn, the line colour still decides.
    return supportedColorSpaceOfColor(drawsFill_ ? fillColor_ : lineColor_);
}

// Returns null when no colour had to change, so the caller must be ready to go on with this style.
// Colours that are not drawn are converted as well, and an absent colour stays absent.
std::shared_ptr<const CLVGraphicStyle> CLVGraphicStyle::mapToColorSpace(CLVSupportedColorSpace space) const
{
    CLVMutableGraphicStyle mapped(*this);
    bool changed = false;
    const auto convert = [space, &changed](std::optional<Color> &color) {
        if (!color || color->space == space)
            return;
        color = colorConvertedToSupportedColorSpace(*color, space);
        changed = true;
    };
    std::optional<Color> fill = fillColor_;
    std::optional<Color> line = lineColor_;
    convert(fill);
    convert(line);
    if (!changed)
        return nullptr;
    mapped.setFillColor(fill);
    mapped.setLineColor(line);
    // The copy is made from a mutable style without a dictionary, so the result gets one that
    // describes the converted colours.
    return std::make_shared<const CLVGraphicStyle>(mapped);
}

int CLVGraphicStyle::hashIndex() const
{
    // Packs four yes/no facts into 0 to 15; the second bit is set when the line is not drawn. Fill
    // without line, butt caps and miter joins give 1 + 2 + 4 + 8 = 15. targetMatches compares
    // these fields exactly, so matching styles share an index; width and miter limit match within
    // a tolerance and are kept out.
    return (drawsFill_ ? 1 : 0) + (drawsLine_ ? 0 : 2) + (lineCapStyle_ == LineCap::Butt ? 4 : 0) +
           (lineJoinStyle_ == LineJoin::Miter ? 8 : 0);
}

bool CLVGraphicStyle::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVGraphicStyle *other = matchCandidate<CLVGraphicStyle, CLVMutableGraphicStyle>(*this, object);
    if (!other)
        return false;
    // Every field the style writes is compared, drawn or not: a style that draws no line still
    // writes its width, caps and joins, and they come back when its line is turned on, so two
    // styles that differ there are two entries of a store rather than one read back as the other.
    if (windingRule_ != other->windingRule_ || drawsLine_ != other->drawsLine_ || drawsFill_ != other->drawsFill_)
        return false;
    // The negated "less than" makes a NaN difference count as a mismatch, which a plain "greater
    // or equal" test would let through. A difference of exactly the tolerance is a mismatch too.
    if (!(std::fabs(lineWidth_ - other->lineWidth_) < kStyleLineWidthTolerance) || lineCapStyle_ != other->lineCapStyle_
        || lineJoinStyle_ != other->lineJoinStyle_ || !(std::fabs(miterLimit_ - other->miterLimit_) < kStyleMiterLimitTolerance)
        || strokePosition_ != other->strokePosition_)
        return false;
    // The line colour is written when the line may be drawn.
    if (acceptLineStyle() != other->acceptLineStyle() || (acceptLineStyle() && !colorsAreEqual(lineColor_, other->lineColor_)))
        return false;
    // Both drawsFill_ flags are known to be equal here, so testing one is enough.
    return drawsFill_ ? colorsAreEqual(fillColor_, other->fillColor_) : true;
}

bool CLVGraphicStyle::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    // What targetMatches compares, under the same conditions.
    key.addWhole(std::uint64_t(windingRule_));
    // Three flags share one number: line drawn, fill drawn and line accepted give 1 + 2 + 4 = 7.
    // They go in ahead of the colours because they determine which colours follow.
    key.addWhole(std::uint64_t(drawsLine_ ? 1 : 0) + (drawsFill_ ? 2 : 0) + (acceptLineStyle() ? 4 : 0));
    key.addWhole(std::uint64_t(lineCapStyle_));
    key.addWhole(std::uint64_t(lineJoinStyle_));
    key.addWhole(std::uint64_t(strokePosition_));
    // The tolerances are those of targetMatches; changing one place alone would let the key and
    // the comparison disagree.
    key.addNear(lineWidth_, kStyleLineWidthTolerance);
    key.addNear(miterLimit_, kStyleMiterLimitTolerance);
    if (acceptLineStyle())
        addColorToArchiveMatchKey(key, lineColor_);
    if (drawsFill_)
        addColorToArchiveMatchKey(key, fillColor_);
    return true;
}

// --- the mutable style --------------------------------------------------------------------------

CLVMutableGraphicStyle::CLVMutableGraphicStyle() : CLVGraphicStyle(PlistDictionary(), NoKeptPropertyList{}) {}

CLVMutableGraphicStyle::CLVMutableGraphicStyle(const CLVGraphicStyle &other)
    : CLVGraphicStyle(other, NoKeptPropertyList{})
{
}

// Needed besides the constructor above, which takes the base type and so is no copy constructor:
// the implicit one would call the copy constructor of CLVGraphicStyle and give the mutable style a
// dictionary that later changes make stale.
CLVMutableGraphicStyle::CLVMutableGraphicStyle(const CLVMutableGraphicStyle &other)
    : CLVGraphicStyle(other, NoKeptPropertyList{})
{
}

CLVMutableGraphicStyle::CLVMutableGraphicStyle(const PlistDictionary &propertyList)
    : CLVGraphicStyle(propertyList, NoKeptPropertyList{})
{
}

void CLVMutableGraphicStyle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    readPropertyList(propertyList, true);
}

bool CLVMutableGraphicStyle::applyMorphMethod(const MorphMethodScaling &morph)
{
    if (!morph.scaleLineWidthMorphMethod())
        return false;
    // Only the width factor is used, and the miter limit is not scaled: a line width of 2 with a
    // factor of 1.5 becomes 3. The result is true even for a factor of 1.
    lineWidth_ *= morph.scaleFactorMorphMethod().width;
    return true;
}

// The counterpart of applyStyleToBezier. Colours, the drawing flags and the stroke position keep
// their values, and a width that was raised to a minimum on the path is taken as it stands there.
void CLVMutableGraphicStyle::loadGraphicStyleFromBezier(const BezierPath &path)
{
    miterLimit_ = path.miterLimit();
    lineWidth_ = path.lineWidth();
    lineJoinStyle_ = path.lineJoinStyle();
    lineCapStyle_ = path.lineCapStyle();
    windingRule_ = path.windingRule();
}

void CLVMutableGraphicStyle::fadeColorsWithFraction(double fraction)
{
    const double fillAlpha = fillColor_ ? fillColor_->alpha : 0;
    // One opacity, derived from the fill, goes to both colours. A fill alpha of 0.8 and a fraction
    // of 0.5 give 0.4; a fraction of 0.05 would give 0.04 and is raised to 0.1, as is the 0 used
    // without a fill colour.
    const double alpha = std::max(kStyleMinimumFadedAlpha, fillAlpha * fraction);
    if (fillColor_)
        fillColor_ = fillColor_->withAlpha(alpha);
    if (lineColor_)
        lineColor_ = lineColor_->withAlpha(alpha);
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVGraphicStyle> userDefaultGraphicStyle()
{
    return keptUserDefaultStyle().get();
}

// Stores into the same object that userDefaultGraphicStyle reads.
template <>
void setUserDefault<CLVGraphicStyle>(std::shared_ptr<const CLVGraphicStyle> style)
{
    keptUserDefaultStyle().set(std::move(style));
}

void setNoFillNoLine(PlistDictionary &propertyList)
{
    // Both flags are written out, because a style read from a list without them keeps its initial
    // values.
    propertyList.insert(keyString(kStyleDrawsFillKey), yesNo(false));
    propertyList.insert(keyString(kStyleDrawsLineKey), yesNo(false));
}

} // namespace velloran
