/*
 * Holds a dash pattern as a list of lengths, a count of how many of them apply and a phase stored
 * as a fraction of their total. It is read from a property list in a current or an older form,
 * written back, applied to a path before stroking, exported as SVG style text and compared with
 * other patterns. The immutable class keeps a dictionary beside its values, while the mutable one
 * drops it because its values can change. Drawing turns the fraction back into a distance by
 * multiplying it by totalDashLength, so the lengths and the count must be in place before a phase
 * is derived from a distance.
 */
#include "attributes/CLVDashPattern.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/MorphMethodScaling.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// The pattern of two whose dash is this many times its space is drawn with a slightly longer
// dash, at phases above half a point.
constexpr double kDashWideRatio = 1.4;
// With the ratio above, quotients from about 1.395 to 1.405 count as wide.
constexpr double kDashWideRatioTolerance = 0.005;
constexpr double kDashWidePhase = 0.5;
// A space must be longer than this before the dash is divided by it.
constexpr double kDashWideMinimumSpace = 0.0005;
constexpr double kDashWideExtension = 0.05;
// Below this the total length is no length to take fractions of.
constexpr double kDashMinimumTotal = 0.001;
// Shorter start offsets leave the phase at 0.
constexpr double kDashMinimumStartLength = 0.01;
// Dash values of older dictionaries that name a dot without its length.
constexpr double kDashOlderDotLength = 10.0;
constexpr double kDashOlderDotSpace = 5.0;

KeptUserDefault<CLVDashPattern> &keptUserDefaultDashPattern()
{
    // Built on the first call rather than at program start; the getter and the setter at the end
    // of the file share this one object.
    static KeptUserDefault<CLVDashPattern> kept(kDashPatternDefaultsKey);
    return kept;
}

// A dash length that is no finite number, or negative, reads as 0 (and the pattern then draws
// solid).
double storedDashLength(const PlistValue &value)
{
    return nonNegativeDouble(value).value_or(0);
}

double dashFractionalPart(double x)
{
    // The sign survives because trunc rounds toward zero: 2.5 gives 0.5 and -1.3 gives -0.3.
    return x - std::trunc(x);
}

} // namespace

const std::vector<QString> &standardDashNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("Long Dash"),  QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Tight"),
        QStringLiteral("Long Dash Tight"), QStringLiteral("Sparse Dot"), QStringLiteral("Dot Dash"),
        QStringLiteral("Dotted"),
    };
    return names;
}

// --- construction -------------------------------------------------------------------------------

CLVDashPattern::CLVDashPattern(const CLVDashPattern &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVDashPattern::operator=(other);
}

CLVDashPattern::CLVDashPattern()
{
    // Comes last in construction, since the dictionary is written from the values the members hold
    // at this point.
    keptPropertyList_ = propertyListRepresentation();
}

CLVDashPattern::CLVDashPattern(const CLVDashPattern &other) : CLVDashPattern(other, NoKeptPropertyList{})
{
    // A mutable source has no kept dictionary, so one is written from the values just copied.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVDashPattern::CLVDashPattern(const PlistDictionary &propertyList)
{
    const bool currentForm = readPropertyList(propertyList);
    // A dictionary in the current form is kept exactly as it came. Any other, including a
    // switched-off pattern without a sequence, is replaced by one written from the values read.
    keptPropertyList_ = currentForm ? propertyList : propertyListRepresentation();
}

CLVDashPattern::~CLVDashPattern() = default;

const std::shared_ptr<const CLVDashPattern> &CLVDashPattern::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVDashPattern> shared = makeSharedDefault<CLVDashPattern>();
    return shared;
}

Color CLVDashPattern::defaultDashSpaceColor()
{
    return Color::srgb(0.4, 0.4, 0.4, 0.7);
}

// --- reading and writing ------------------------------------------------------------------------

bool CLVDashPattern::readPropertyList(const PlistDictionary &propertyList)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    // Every value is reset first, so a key missing from the dictionary leaves the default and not
    // what the object held before.
    dash_ = false;
    countDash_ = 0;
    patternDash_.clear();
    phaseDash_ = 0;
    nameDash_.clear();
    useColorSpaceDash_ = false;
    colorSpaceDash_.reset();

    // The space color is read even when its switch is off. When the switch is on and no color
    // could be read, the default gray stands in, so a pattern read with the switch on has a color.
    if (!value(kDashColorSpaceKey).isNone())
        colorSpaceDash_ = colorFromPropertyList(value(kDashColorSpaceKey));
    if (isYes(value(kDashUseColorSpaceKey))) {
        useColorSpaceDash_ = true;
        if (!colorSpaceDash_)
            colorSpaceDash_ = defaultDashSpaceColor();
    }
    dash_ = isYes(value(kDashOnKey));

    const bool currentForm = value(kDashSequenceKey).isArray();
    if (currentForm) {
        const PlistArray &sequence = value(kDashSequenceKey).toArray();
        // Entries past kDashMaximumCount are ignored, and the count stored below is the shortened
        // one.
        const Index count = std::min<Index>(sequence.count(), kDashMaximumCount);
        patternDash_.reserve(static_cast<std::size_t>(count));
        for (Index i = 0; i < count; ++i)
            patternDash_.push_back(storedDashLength(sequence.at(i)));
        countDash_ = count;
        // In this form the stored phase is already a fraction of the total; a missing or
        // non-finite one leaves it at 0.
        if (const auto phase = finiteDouble(value(kDashPhaseFractionKey)))
            phaseDash_ = *phase;
    } else if (dash_) {
        // The older form: a dash and a space, optionally a dot with its own space.
        const bool withDot = isYes(value(kDashDotOnKey));
        patternDash_.assign(withDot ? 4 : 2, 0.0);
        countDash_ = 2;
        if (!value(kDashLengthKey).isNone())
            patternDash_[0] = storedDashLength(value(kDashLengthKey));
        if (!value(kDashSpaceKey).isNone())
            patternDash_[1] = storedDashLength(value(kDashSpaceKey));
        if (withDot) {
            if (!value(kDotLengthKey).isNone()) {
                patternDash_[2] = storedDashLength(value(kDotLengthKey));
                // The dot's space comes from its own key when the independent switch is set,
                // otherwise the dash's space is used again. Dash 8, space 3 and dot 2 without the
                // switch read as 8, 3, 2, 3. If the chosen key is absent, the dash's space is
                // tried before the fixed length.
                const char *spaceKey = isYes(value(kIndependentSpaceKey)) ? kIndependentSpaceLengthKey : kDashSpaceKey;
                if (!value(spaceKey).isNone()) {
                    patternDash_[3] = storedDashLength(value(spaceKey));
                    countDash_ = 4;
                } else if (!value(kDashSpaceKey).isNone()) {
                    patternDash_[3] = storedDashLength(value(kDashSpaceKey));
                    countDash_ = 4;
                } else {
                    patternDash_[3] = kDashOlderDotLength;
                }
            } else {
                patternDash_[2] = kDashOlderDotLength;
                patternDash_[3] = kDashOlderDotSpace;
            }
        }
        if (const auto percent = finiteDouble(value(kDashPhaseKey))) {
            // The older phase is a percentage of the first dash, not of the whole pattern, so it
            // is converted here, after the lengths and count are set. With dash 6, space 4 and 50
            // percent, the total is 10 and the fraction is 50 * 0.01 * 6 / 10 = 0.3, which draws
            // as a distance of 3, half the dash.
            const double total = totalDashLength();
            phaseDash_ = total > kDashMinimumTotal ? *percent * 0.01 * patternDash_[0] / total : 0;
        }
    }
    // The stored name is passed through localization here, and the member holds the result. A
    // dictionary kept by the constructor still has the text as it was stored.
    if (const auto name = text(value(kDashNameKey)))
        nameDash_ = clvLocalizedString(*name);
    return currentForm;
}

PlistDictionary CLVDashPattern::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    dictionary.insert(keyString(kDashOnKey), yesNo(dash_));
    // A phase within the tolerance of 0 is left out; reading treats the missing key as 0.
    if (std::fabs(phaseDash_) > kDashPhaseTolerance)
        dictionary.insert(keyString(kDashPhaseFractionKey), numberText(phaseDash_, writing.digits));
    const Index count = std::min<Index>(countDash_, static_cast<Index>(patternDash_.size()));
    // The lengths and the space color are written only for a pattern that is on and has a count,
    // so a switched-off pattern does not carry its lengths through a write and a read.
    if (dash_ && countDash_ > 0) {
        if (useColorSpaceDash_) {
            if (auto color = propertyListFromColor(colorSpaceDash_))
                dictionary.insert(keyString(kDashColorSpaceKey), std::move(*color));
            dictionary.insert(keyString(kDashUseColorSpaceKey), yesNo(true));
        }
        PlistArray sequence;
        sequence.reserve(count);
        for (Index i = 0; i < count; ++i)
            sequence.append(numberText(patternDash_[static_cast<std::size_t>(i)], writing.digits));
        dictionary.insert(keyString(kDashSequenceKey), std::move(sequence));
    }
    if (!nameDash_.isEmpty())
        dictionary.insert(keyString(kDashNameKey), PlistValue::string(nameDash_));
    return dictionary;
}

// --- queries ------------------------------------------------------------------------------------

double CLVDashPattern::totalDashLength() const
{
    // The smaller of count and size bounds the loop, so a count larger than the list cannot read
    // past its end, and values held beyond the count add nothing to the total.
    const Index count = std::min<Index>(countDash_, static_cast<Index>(patternDash_.size()));
    double total = 0;
    for (Index i = 0; i < count; ++i)
        total += patternDash_[static_cast<std::size_t>(i)];
    return total;
}

namespace {

// The counted lengths when they can be drawn as dashes; empty when the stroke is solid.
std::vector<double> drawableDashLengths(bool dash, Index countDash, const std::vector<double> &pattern)
{
    const Index count = std::min<Index>(countDash, static_cast<Index>(pattern.size()));
    if (!dash || count <= 0)
        return {};
    std::vector<double> lengths(pattern.begin(), pattern.begin() + count);
    // One length that is too short makes the whole stroke solid, not just that dash; callers take
    // the empty list as the sign for it.
    if (std::any_of(lengths.begin(), lengths.end(), [](double l) { return std::fabs(l) < kDashMinimumLength; }))
        return {};
    return lengths;
}

} // namespace

// Solid patterns clear any dash the path already had, so a reused path does not keep an old one.
void CLVDashPattern::setDashPatternInBezier(BezierPath &path) const
{
    std::vector<double> lengths = drawableDashLengths(dash_, countDash_, patternDash_);
    if (lengths.empty()) {
        path.setLineDash({}, 0);
        return;
    }
    // The phase is taken from the stored lengths before the dash is extended. For 7 and 5 with a
    // fraction of 0.25 it is 0.25 * 12 = 3; as 7 / 5 is 1.4 and 3 is above 0.5, the dash becomes
    // 7.05 while the phase stays 3. Only the local copy of the lengths changes.
    const double phase = phaseDash_ * totalDashLength();
    if (lengths.size() == 2 && std::fabs(phase) > kDashWidePhase && std::fabs(lengths[1]) > kDashWideMinimumSpace &&
        std::fabs(lengths[0] / lengths[1] - kDashWideRatio) <= kDashWideRatioTolerance)
        lengths[0] += kDashWideExtension;
    path.setLineDash(std::move(lengths), phase);
}

// Adds a distance along the line to the pattern's own phase, for a path that starts partway
// through the dashes. The wide-dash extension is not applied in this variant.
void CLVDashPattern::setDashPatternInBezier(BezierPath &path, double phaseDistanceToStart) const
{
    std::vector<double> lengths = drawableDashLengths(dash_, countDash_, patternDash_);
    if (lengths.empty()) {
        path.setLineDash({}, 0);
        return;
    }
    const double total = totalDashLength();
    // The inner fmod reduces the distance before the phase is added, and the outer one brings the
    // sum back within one pattern length. With a total of 10, a distance of 23 and a fraction of
    // 0.9, this is 3 + 9 = 12, then 2. A negative sum keeps its sign.
    const double phase = std::fmod(std::fmod(phaseDistanceToStart, total) + phaseDash_ * total, total);
    // fmod yields NaN for a zero total or an infinite distance; the phase then falls back to 0.
    path.setLineDash(std::move(lengths), std::isfinite(phase) ? phase : 0);
}

// Strokes through the current graphics context and does nothing when there is none. The path is
// changed on the way: it keeps the dash set last.
void CLVDashPattern::strokeWithBezier(BezierPath &path, const CLVGraphicStyle &style) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    if (drawableDashLengths(dash_, countDash_, patternDash_).empty()) {
        path.setLineDash({}, 0);
        style.applyLineColor(*context);
        context->strokePath(path);
        return;
    }
    // The space color is stroked first as a solid line, and the dashes then go over it, so it
    // shows only in the gaps. In the reverse order it would cover the dashes.
    if (useColorSpaceDash_) {
        path.setLineDash({}, 0);
        context->setColor(graphicsColorFromColor(colorSpaceDash_.value_or(defaultDashSpaceColor())));
        context->strokePath(path);
    }
    setDashPatternInBezier(path);
    style.applyLineColor(*context);
    context->strokePath(path);
}

QString CLVDashPattern::dashNamedListName(const QString &name)
{
    (void)standardDashNames();
    return name;
}

QString CLVDashPattern::svgDashes() const
{
    if (!dash_)
        return {};
    QString style = QStringLiteral("stroke-dasharray:");
    const Index count = std::min<Index>(countDash_, static_cast<Index>(patternDash_.size()));
    for (Index i = 0; i < count; ++i) {
        if (i > 0)
            style += QLatin1Char(',');
        style += compactNumberString(kExportNumberDigits, patternDash_[static_cast<std::size_t>(i)]);
    }
    // The offset is written as a distance, like the lengths: a fraction of 0.25 over a total of 12
    // gives 3.
    if (std::fabs(phaseDash_) > kDashPhaseTolerance) {
        const double total = totalDashLength();
        style += QStringLiteral(";stroke-dashoffset:") +
                 compactNumberString(kExportNumberDigits, total > kDashMinimumTotal ? phaseDash_ * total : 0);
    }
    return style;
}

CLVSupportedColorSpace CLVDashPattern::clvSupportedColorSpace() const
{
    // The space color matters only while it would be drawn; the line color belongs to the style
    // and is not considered here.
    if (!dash_ || !useColorSpaceDash_)
        return CLVSupportedColorSpace::None;
    return supportedColorSpaceOfColor(colorSpaceDash_);
}

// --- comparisons --------------------------------------------------------------------------------

namespace {

bool dashLengthsWithin(const std::vector<double> &a, const std::vector<double> &b, Index count, double tolerance)
{
    // An entry missing from either list counts as 0. The negated comparison also makes a NaN
    // difference fail, which a plain "greater than" test would let through.
    for (Index i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const double x = index < a.size() ? a[index] : 0;
        const double y = index < b.size() ? b[index] : 0;
        if (!(std::fabs(x - y) <= tolerance))
            return false;
    }
    return true;
}

} // namespace

// Compares how two patterns look, so names are ignored and the phase counts only on request.
// targetMatches is the fuller comparison, with name and phase always included for patterns that
// are on.
bool CLVDashPattern::matchesPattern(const CLVDashPattern &other, bool includePhase) const
{
    if (dash_ != other.dash_ || countDash_ != other.countDash_ || useColorSpaceDash_ != other.useColorSpaceDash_)
        return false;
    if (useColorSpaceDash_ && !colorsAreEqual(colorSpaceDash_, other.colorSpaceDash_))
        return false;
    if (includePhase && std::fabs(phaseDash_ - other.phaseDash_) > kDashPhaseTolerance)
        return false;
    return dashLengthsWithin(patternDash_, other.patternDash_, countDash_, kDashLengthMatchTolerance);
}

int CLVDashPattern::hashIndex() const
{
    // Equal patterns share a bin: a switched-off one is equal to any other of its name.
    if (!dash_)
        return nameDash_.isEmpty() ? 0 : 8;
    // The bin is a sum of independent bits from 0 to 15: 1 for a positive phase, 2 for three or
    // more lengths, 4 more if the first exceeds the second, and 8 for a name. A named pattern 6,
    // 4, 2, 4 with phase 0.2 lands in 15.
    int bin = phaseDash_ > 0 ? 1 : 0;
    if (countDash_ >= 3 && patternDash_.size() >= 2) {
        bin += 2;
        if (patternDash_[0] > patternDash_[1])
            bin += 4;
    }
    if (!nameDash_.isEmpty())
        bin += 8;
    return bin;
}

bool CLVDashPattern::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVDashPattern *other = matchCandidate<CLVDashPattern, CLVMutableDashPattern>(*this, object);
    if (!other)
        return false;
    // When both are off, nothing but the name is compared; leftover lengths, phases or colors do
    // not make them differ.
    if (!dash_ && !other->dash_)
        return nameDash_ == other->nameDash_;
    if (dash_ != other->dash_ || countDash_ != other->countDash_ || useColorSpaceDash_ != other->useColorSpaceDash_)
        return false;
    if (useColorSpaceDash_ && !colorsAreEqual(colorSpaceDash_, other->colorSpaceDash_))
        return false;
    if (nameDash_ != other->nameDash_ || !(std::fabs(phaseDash_ - other->phaseDash_) < kDashPhaseTolerance))
        return false;
    return dashLengthsWithin(patternDash_, other->patternDash_, countDash_, kDashLengthStoreTolerance);
}

// --- the mutable pattern ------------------------------------------------------------------------

CLVMutableDashPattern::CLVMutableDashPattern()
{
    // The base constructor has just written a dictionary; it is dropped because later changes to
    // the values would leave it out of date.
    keptPropertyList_.reset();
}

CLVMutableDashPattern::CLVMutableDashPattern(const CLVDashPattern &other) : CLVDashPattern(other, NoKeptPropertyList{})
{
}

CLVMutableDashPattern::CLVMutableDashPattern(const CLVMutableDashPattern &other)
    : CLVDashPattern(other, NoKeptPropertyList{})
{
}

CLVMutableDashPattern::CLVMutableDashPattern(const PlistDictionary &propertyList)
{
    keptPropertyList_.reset();
    // The returned form flag is not needed, as no dictionary is kept here.
    readPropertyList(propertyList);
}

void CLVMutableDashPattern::setPhaseDashWithLength(double length)
{
    // The phase is cleared first, so a short length, a switched-off pattern or a tiny total leaves
    // it at 0. Otherwise whole repeats are removed: a length of 25 over a total of 10 gives 0.5,
    // and -3 gives -0.3.
    phaseDash_ = 0;
    const double total = totalDashLength();
    if (std::fabs(length) > kDashMinimumStartLength && dash_ && countDash_ != 0 && total > kDashMinimumTotal)
        phaseDash_ = dashFractionalPart(length / total);
}

void CLVMutableDashPattern::setToSpaceFirstPhase()
{
    const double total = totalDashLength();
    // Moves the phase on by the first dash's share, so a pattern that began with its dash begins
    // with its space. For 6 and 4, a phase of 0 becomes 0.6, and 0.7 becomes 1.3, cut back to 0.3.
    if (dash_ && countDash_ != 0 && total > kDashMinimumTotal && !patternDash_.empty())
        phaseDash_ = dashFractionalPart(phaseDash_ + patternDash_[0] / total);
}

void CLVMutableDashPattern::applyScale(double factor)
{
    if (!dash_ || countDash_ <= 0)
        return;
    const Index count = std::min<Index>(countDash_, static_cast<Index>(patternDash_.size()));
    for (Index i = 0; i < count; ++i)
        patternDash_[static_cast<std::size_t>(i)] *= factor;
    phaseDash_ *= factor;
}

bool CLVMutableDashPattern::applyMorphMethod(const MorphMethodScaling &morph)
{
    if (!dash_ || countDash_ <= 0 || !morph.scaleDashesMorphMethod())
        return false;
    // Only the width factor is used, since a dash length has no separate horizontal and vertical
    // size. The result tells the caller whether scaling took place.
    applyScale(morph.scaleFactorMorphMethod().width);
    return true;
}

void CLVMutableDashPattern::loadDashPatternFromBezier(const BezierPath &path)
{
    const std::vector<double> &lengths = path.dashPattern();
    if (lengths.empty()) {
        dash_ = false;
        phaseDash_ = 0;
        patternDash_.clear();
        nameDash_.clear();
        countDash_ = 0;
        return;
    }
    // The lengths, the switch and the count are set before the total is taken, because
    // totalDashLength reads them. A path with 6 and 4 at a phase of 3 gives 0.3. The name and the
    // space color stay as they were, whereas a solid path clears the name.
    patternDash_ = lengths;
    dash_ = true;
    countDash_ = static_cast<Index>(lengths.size());
    const double total = totalDashLength();
    phaseDash_ = total > kDashMinimumTotal ? path.dashPhase() / total : path.dashPhase();
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVDashPattern> userDefaultDashPattern()
{
    return keptUserDefaultDashPattern().get();
}

template <>
void setUserDefault<CLVDashPattern>(std::shared_ptr<const CLVDashPattern> pattern)
{
    keptUserDefaultDashPattern().set(std::move(pattern));
}

} // namespace velloran
