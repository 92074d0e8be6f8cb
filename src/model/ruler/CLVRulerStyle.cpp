/*
 * Builds ruler styles, compares them and turns them into property lists and back. Construction has
 * two levels: the factory look comes from the tagged constructor, and the public constructor lays
 * the shared default over it. That shared default is made on first use by reading the user
 * defaults into a factory style, a path that must not pass through the public constructor, which
 * itself asks for the shared default. Loading changes a style in place and skips what it can't
 * use, so the starting values show through. Two comparisons serve different callers, one nearly
 * exact and one forgiving.
 */
#include "model/ruler/CLVRulerStyle.h"

#include "attributes/ArchivedColor.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedFont.h"
#include "platform/UserDefaults.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>
#include <memory>

namespace velloran {

namespace {

constexpr double kRulerDefaultFontSize = 10;
// Strict equality still forgives the rounding of number text.
constexpr double kRulerStrictTolerance = 0.001;
// The palette's recognition of a named style forgives what its controls cannot show.
constexpr double kRulerLooseThicknessTolerance = 1.5;
// With this tolerance, border weights of 1 and 1.1 count as the same, while 1 and 1.2 do not.
constexpr double kRulerLooseWeightTolerance = 0.15;
constexpr double kRulerLooseFontSizeTolerance = 0.2;

// Reads the palette at the moment of the call, so a style keeps the colour it was created with
// even if the palette changes later. The result is always an sRGB colour or the fixed light grey.
Color rulerWindowBackgroundColor()
{
    // The palette belongs to the GUI application. With no application object, or with a plain
    // QCoreApplication as in a command-line tool, the cast gives null and the fixed grey is used
    // instead.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Color::gray(0.93);
    const QColor window = QGuiApplication::palette().color(QPalette::Window).toRgb();
    return Color::srgb(window.redF(), window.greenF(), window.blueF(), window.alphaF());
}

// The holder is a function-local static, so it is created at the first call and starts out empty.
// defaultRulerStyle() is what fills it.
std::unique_ptr<CLVRulerStyle> &sharedDefaultRulerStyle()
{
    static std::unique_ptr<CLVRulerStyle> style;
    return style;
}

// Only the exact string YES counts as on. A stored boolean, a number or a lower-case yes reads as
// off, so a key that is present with such a value turns its switch off rather than leaving it
// alone.
bool rulerStyleIsYes(const PlistValue &value)
{
    return value.isString() && value.toString() == QStringLiteral("YES");
}

PlistValue rulerStyleYesNo(bool on)
{
    return PlistValue::string(on ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// The ruler's style is a setting of the drawing, written at the default precision.
PlistValue rulerStyleNumber(double value)
{
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

// The number stored under key when it is one and lies within [0, max]; none otherwise, so that
// the caller keeps its value.
std::optional<double> rulerStyleNumberIn(const PlistDictionary &dictionary, const char *key, double max, bool round)
{
    const PlistValue &stored = dictionary.value(QString::fromLatin1(key));
    double value = 0;
    switch (stored.type()) {
    case PlistValue::Type::String:
        value = doubleValueOfText(stored.toString());
        break;
    case PlistValue::Type::Integer:
        value = double(stored.toInteger());
        break;
    case PlistValue::Type::Real:
        value = stored.toReal();
        break;
    default:
        return std::nullopt;
    }
    // Rounding comes before the range check, so the limits apply to the rounded number. With a
    // maximum of 70, a stored 70.4 becomes 70 and is kept, while 70.5 becomes 71 and is refused;
    // -0.4 becomes 0 and is kept.
    if (round)
        value = std::floor(value + 0.5);
    // The finite test is needed because NaN compares false with both limits and would otherwise
    // pass as a valid number.
    if (!std::isfinite(value) || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// A colour from the legacy archived data under legacyKey when that key is present (kept as it is
// when the data holds no colour), else from the colour dictionary under key.
void loadRulerStyleColor(const PlistDictionary &dictionary, const char *legacyKey, const char *key,
                         std::optional<Color> &color)
{
    if (dictionary.contains(QString::fromLatin1(legacyKey))) {
        if (std::optional<Color> legacy = colorFromArchivedData(dictionary.value(QString::fromLatin1(legacyKey))))
            color = legacy;
        // The return stands outside the inner test, so the legacy key wins by being present, not
        // by being readable. propertyListRepresentation() writes no legacy keys, so its own output
        // takes the second branch.
        return;
    }
    if (dictionary.contains(QString::fromLatin1(key))) {
        if (std::optional<Color> read = colorFromPropertyList(dictionary.value(QString::fromLatin1(key))))
            color = read;
    }
}

// When there is nothing to write the key is left out altogether. A later load then finds no key
// and keeps whatever colour its target already has.
void insertRulerStyleColor(PlistDictionary &dictionary, const char *key, const std::optional<Color> &color)
{
    if (std::optional<PlistDictionary> written = propertyListFromColor(color))
        dictionary.insert(QString::fromLatin1(key), *written);
}

// Compares through CLVFont records instead of QFont's own equality, so the same rules apply as for
// archived fonts.
bool rulerFontsMatchStrictly(const QFont &a, const QFont &b) { return CLVFont(a).targetMatches(CLVFont(b)); }

// Only the size is forgiven: 10 and 10.1 points match, 10 and 10.5 do not. The trait mask and the
// font name must be equal.
bool rulerFontsMatchLoosely(const QFont &a, const QFont &b)
{
    const CLVFont recordA(a);
    const CLVFont recordB(b);
    return std::abs(recordA.fontPointSize() - recordB.fontPointSize()) <= kRulerLooseFontSizeTolerance
           && recordA.nsFontTraitMask() == recordB.nsFontTraitMask()
           && recordA.fontNameCLVFont() == recordB.fontNameCLVFont();
}

} // namespace

// Sets only the two members whose values must be looked up at run time; the others take their
// initialisers from the class. The private tag keeps this constructor apart from the public one,
// which depends on the shared default.
CLVRulerStyle::CLVRulerStyle(FactoryTag)
    : rulerFont_(QFontDatabase::systemFont(QFontDatabase::GeneralFont))
    , backgroundColor_(rulerWindowBackgroundColor())
{
    rulerFont_.setPointSizeF(kRulerDefaultFontSize);
}

CLVRulerStyle CLVRulerStyle::initDefaultDefault() { return CLVRulerStyle(FactoryTag{}); }

CLVRulerStyle::CLVRulerStyle()
    : CLVRulerStyle(FactoryTag{})
{
    // Needs defaultRulerStyle() to be built from initDefaultDefault(). If it used this
    // constructor, the holder would still be empty and the two would call each other without end.
    copyRulerStyleAttributes(*this, defaultRulerStyle());
}

// Works attribute by attribute through the setters. A member added to the class needs a line here
// too, or new styles will keep its factory value instead of the shared default's.
void copyRulerStyleAttributes(CLVRulerStyle &target, const CLVRulerStyle &source)
{
    target.setRulerFont(source.rulerFont());
    target.setTickPattern(source.tickPattern());
    target.setAutoLightDarkMode(source.autoLightMode());
    target.setWidthVerticalRuler(source.widthVerticalRuler());
    target.setHeightHorizontalRuler(source.heightHorizontalRuler());
    target.setRulerHasBorder(source.rulerHasBorder());
    target.setRulerHasBackgroundColor(source.rulerHasBackgroundColor());
    target.setRulerBorderWeight(source.rulerWeight());
    target.setRulerBackgroundColor(source.rulerBackgroundColor());
    target.setRulerBorderColor(source.rulerBorderColor());
    target.setRulerTextColor(source.rulerTextColor());
    target.setNameRulerStyle(source.nameRulerStyle());
}

// Reads the user defaults anew at each call, whereas defaultRulerStyle() keeps the result of its
// first call. Keys absent from the stored dictionary leave the factory values in place.
CLVRulerStyle rulerStyleOfUserDefaults()
{
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kRulerStyleDefaultsKey));
    if (stored.isDictionary())
        style.loadPropertyListRepresentation(stored.toDictionary());
    return style;
}

CLVRulerStyle &defaultRulerStyle()
{
    std::unique_ptr<CLVRulerStyle> &style = sharedDefaultRulerStyle();
    // The holder is assigned only after the style is complete, so nothing called while building it
    // may ask for the shared default.
    if (!style)
        style = std::make_unique<CLVRulerStyle>(rulerStyleOfUserDefaults());
    return *style;
}

// The name is left out of the comparison too, so two styles that look alike but are named
// differently match.
bool CLVRulerStyle::targetMatches(const CLVRulerStyle &other) const
{
    if (&other == this)
        return true;
    if (autoLightDarkMode_ != other.autoLightDarkMode_ || hasBorder_ != other.hasBorder_
        || hasBackgroundColor_ != other.hasBackgroundColor_)
        return false;
    // Patterns are compared by style number alone; their tick lists are not looked at.
    if (tickPattern_.tickPatternStyle() != other.tickPattern_.tickPatternStyle())
        return false;
    if (std::abs(borderWeight_ - other.borderWeight_) >= kRulerStrictTolerance
        || std::abs(heightHorizontal_ - other.heightHorizontal_) >= kRulerStrictTolerance
        || std::abs(widthVertical_ - other.widthVertical_) >= kRulerStrictTolerance)
        return false;
    // The switches were found equal above, so testing this style's own switch covers both. Colours
    // are still compared in automatic mode, although the rulers do not draw with them then.
    if (hasBackgroundColor_ && !colorsAreEqual(backgroundColor_, other.backgroundColor_))
        return false;
    if (hasBorder_ && !colorsAreEqual(borderColor_, other.borderColor_))
        return false;
    return rulerFontsMatchStrictly(rulerFont_, other.rulerFont_);
}

// Not transitive, because each pair is judged by its own distance: vertical widths of 18 and 19
// match, 19 and 20 match, but 18 and 20 differ by more than 1.5. Don't use it to group or sort
// styles.
bool CLVRulerStyle::rulerStyleMatchesRulerStyle(const CLVRulerStyle &other) const
{
    if (std::abs(widthVertical_ - other.widthVertical_) > kRulerLooseThicknessTolerance
        || std::abs(heightHorizontal_ - other.heightHorizontal_) > kRulerLooseThicknessTolerance)
        return false;
    if (hasBorder_ != other.hasBorder_ || autoLightDarkMode_ != other.autoLightDarkMode_
        || hasBackgroundColor_ != other.hasBackgroundColor_)
        return false;
    if (std::abs(borderWeight_ - other.borderWeight_) > kRulerLooseWeightTolerance)
        return false;
    // Unlike targetMatches(), this compares the colours whatever the switches say, so a differing
    // border colour matters even when the border is off.
    if (!colorsAreEqual(backgroundColor_, other.backgroundColor_) || !colorsAreEqual(textColor_, other.textColor_)
        || !colorsAreEqual(borderColor_, other.borderColor_))
        return false;
    return &other == this || rulerFontsMatchLoosely(rulerFont_, other.rulerFont_);
}

PlistDictionary CLVRulerStyle::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kRulerTickPatternKey), tickPattern_.propertyListRepresentation());
    insertRulerStyleColor(dictionary, kRulerBackgroundRGBKey, backgroundColor_);
    insertRulerStyleColor(dictionary, kRulerBorderRGBKey, borderColor_);
    insertRulerStyleColor(dictionary, kRulerTextRGBKey, textColor_);
    dictionary.insert(QString::fromLatin1(kRulerHasBorderKey), rulerStyleYesNo(hasBorder_));
    dictionary.insert(QString::fromLatin1(kRulerHasBackgroundColorKey), rulerStyleYesNo(hasBackgroundColor_));
    dictionary.insert(QString::fromLatin1(kRulerAutoLightDarkModeKey), rulerStyleYesNo(autoLightDarkMode_));
    dictionary.insert(QString::fromLatin1(kRulerBorderLineWidthKey), rulerStyleNumber(borderWeight_));
    dictionary.insert(QString::fromLatin1(kRulerHeightHorizontalRulerKey), rulerStyleNumber(heightHorizontal_));
    dictionary.insert(QString::fromLatin1(kRulerWidthVerticalRulerKey), rulerStyleNumber(widthVertical_));
    // An empty name is treated as no name. Loading such a dictionary over a named style leaves the
    // old name there.
    if (name_ && !name_->isEmpty())
        dictionary.insert(QString::fromLatin1(kRulerNameKey), PlistValue::string(*name_));
    dictionary.insert(QString::fromLatin1(kRulerFontKey), CLVFont(rulerFont_).propertyListDictionary());
    return dictionary;
}

// Each attribute is read on its own, so one unusable colour or number does not stop the rest. Lay
// the dictionary over a factory style, as rulerStyleOfUserDefaults() does, when leftovers of an
// earlier style must not show.
void CLVRulerStyle::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const auto has = [&dictionary](const char *key) { return dictionary.contains(QString::fromLatin1(key)); };
    const auto stored = [&dictionary](const char *key) -> const PlistValue & {
        return dictionary.value(QString::fromLatin1(key));
    };
    if (has(kRulerAutoLightDarkModeKey))
        autoLightDarkMode_ = rulerStyleIsYes(stored(kRulerAutoLightDarkModeKey));
    if (has(kRulerTickPatternKey))
        tickPattern_.loadPropertyListRepresentation(stored(kRulerTickPatternKey).toDictionary());
    if (has(kRulerFontKey)) {
        // The record starts fresh, so the present font contributes nothing. When the key exists,
        // the font is replaced as a whole.
        CLVFont record;
        record.loadPropertyListRepresentation(stored(kRulerFontKey));
        rulerFont_ = record.nsFont();
    }
    if (has(kRulerBackgroundRGBKey)) {
        if (std::optional<Color> color = colorFromPropertyList(stored(kRulerBackgroundRGBKey)))
            backgroundColor_ = color;
    }
    loadRulerStyleColor(dictionary, kRulerLegacyBorderColorKey, kRulerBorderRGBKey, borderColor_);
    loadRulerStyleColor(dictionary, kRulerLegacyTextColorKey, kRulerTextRGBKey, textColor_);
    if (has(kRulerHasBorderKey))
        hasBorder_ = rulerStyleIsYes(stored(kRulerHasBorderKey));
    if (has(kRulerHasBackgroundColorKey))
        hasBackgroundColor_ = rulerStyleIsYes(stored(kRulerHasBackgroundColorKey));
    // The weight is not rounded, so a hairline of 0.5 survives, whereas the two thicknesses below
    // become whole points: a stored 19.6 gives 20.
    if (std::optional<double> weight = rulerStyleNumberIn(dictionary, kRulerBorderLineWidthKey, kRulerMaxBorderWeight, false))
        borderWeight_ = *weight;
    if (std::optional<double> height =
            rulerStyleNumberIn(dictionary, kRulerHeightHorizontalRulerKey, kRulerMaxThickness, true))
        heightHorizontal_ = *height;
    if (std::optional<double> width = rulerStyleNumberIn(dictionary, kRulerWidthVerticalRulerKey, kRulerMaxThickness, true))
        widthVertical_ = *width;
    if (has(kRulerNameKey) && stored(kRulerNameKey).isString())
        name_ = stored(kRulerNameKey).toString();
}

} // namespace velloran
