/*
 * Holds a colour as three whole steps of 1/255, in the order red, green, blue, with an alpha
 * beside them, and converts it to and from Color values, typed hex text and packed integers.
 * Colours come in and are compared through the working space that managedColorSpace_ picks, and
 * colorHexColorSpec goes out through the same one, so a step means the same in each direction. The
 * steps are 64-bit and are not capped at 255 when set.
 */
#include "plugins/hexcolors/CLVHexColorSpec.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A component read from a colour that was built from k / 255 may come back a hair below k
// after the multiplication; this much is no colour difference.
constexpr double kHexStepNoise = 1e-9;

// Floors to a step after adding the noise, so 50.9999999999 reads as 51. Negative input becomes 0
// before the cast, since converting a negative real to an unsigned type is undefined. Input above
// 1 gives a step above 255.
std::uint64_t componentStep(double c)
{
    return std::uint64_t(std::max(0.0, std::floor(c * 255 + kHexStepNoise)));
}

} // namespace

void CLVHexColorSpec::loadWithHexColorSpec(const CLVHexColorSpec *spec)
{
    // A null spec resets to opaque black in Display P3; otherwise every field is copied, the
    // colour space included.
    if (spec) {
        *this = *spec;
        return;
    }
    components_ = {0, 0, 0};
    remainders_ = {0, 0, 0};
    alphaComp_ = 1.0;
    managedColorSpace_ = HexManagedColorSpace::DisplayP3;
}

double CLVHexColorSpec::remainderWithIndex(int index) const
{
    return index >= 0 && index < 3 ? remainders_[std::size_t(index)] : 0;
}

// Indexes outside 0 to 2 are ignored here and read as 0 by the getters, so callers need no range
// check of their own.
void CLVHexColorSpec::setComponent(std::uint64_t value, int index)
{
    if (index >= 0 && index < 3)
        components_[std::size_t(index)] = value;
}

std::uint64_t CLVHexColorSpec::componentWithIndex(int index) const
{
    return index >= 0 && index < 3 ? components_[std::size_t(index)] : 0;
}

int CLVHexColorSpec::colorSubComponentWithComponentIndex(int component, int digit) const
{
    const std::uint64_t value = componentWithIndex(component);
    // Digit 1 is the high hex digit and any other number the low one: 0xA7 gives 0xA for digit 1
    // and 7 for digit 0.
    return int(digit == 1 ? (value >> 4) & 0xF : value & 0xF);
}

// Typing C over 0x3F gives 0xCF for digit 1 and 0x3C for digit 0. With Shift held, digit 1 fills
// both places and gives 0xCC; Shift changes nothing for digit 0.
void CLVHexColorSpec::setColorSubComponent(int value, int component, int digit, std::uint64_t modifierFlags)
{
    const std::uint64_t nibble = std::uint64_t(value) & 0xF;
    const std::uint64_t old = componentWithIndex(component);
    std::uint64_t result;
    if (digit == 1)
        result = (modifierFlags & kHexShiftModifierFlag) ? (nibble << 4) | nibble : (nibble << 4) | (old & 0xF);
    else
        result = (old & ~std::uint64_t(0xF)) | nibble;
    setComponent(result, component);
}

void CLVHexColorSpec::setColorHexColorSpec(const std::optional<Color> &color)
{
    // Cleared first, so a missing colour, or one without components in the working space, leaves
    // black.
    components_ = {0, 0, 0};
    const std::optional<std::array<double, 3>> working = hexWorkingComponents(color, managedColorSpace_);
    if (!working)
        return;
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = (*working)[i];
        // The cast cuts downwards after the small rounding has been added. Negative components of
        // wide colours stop at 0, but those above 1 are kept and give steps above 255.
        components_[i] = std::uint64_t(std::max(0.0, (c + kHexComponentRounding) * 255));
        // What the cut left over, on the 0 to 1 scale and not in steps: 0.5 stored as step 127
        // leaves 0.5 - 127 / 255, about 0.00196. isExact reads these.
        remainders_[i] = c - double(components_[i]) / 255.0;
    }
}

// The colour is always opaque; alphaComp_ is not carried into it.
Color CLVHexColorSpec::colorHexColorSpec() const
{
    return Color::rgb(hexWorkingColorSpace(managedColorSpace_), double(components_[0]) / 255.0,
                      double(components_[1]) / 255.0, double(components_[2]) / 255.0, 1.0);
}

bool CLVHexColorSpec::isExact() const
{
    return std::all_of(remainders_.begin(), remainders_.end(), [](double r) { return r < kHexExactRemainder; });
}

bool CLVHexColorSpec::isEqualToColor(const std::optional<Color> &color) const
{
    const std::optional<std::array<double, 3>> working = hexWorkingComponents(color, managedColorSpace_);
    if (!working)
        return false;
    // Equality is by step, not by real value: 0.5 and 0.501 both fall in step 127 and count as
    // equal.
    for (std::size_t i = 0; i < 3; ++i) {
        if (componentStep((*working)[i]) != components_[i])
            return false;
    }
    return true;
}

bool CLVHexColorSpec::isCloseToColor(const std::optional<Color> &color) const
{
    const std::optional<std::array<double, 3>> working = hexWorkingComponents(color, managedColorSpace_);
    if (!working)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint64_t step = componentStep((*working)[i]);
        // The smaller is taken from the larger because an unsigned difference below zero would
        // wrap to a huge number.
        const std::uint64_t distance = step > components_[i] ? step - components_[i] : components_[i] - step;
        if (distance > kHexCloseComponentDistance)
            return false;
    }
    return true;
}

bool CLVHexColorSpec::isMatchToColorSpec(const CLVHexColorSpec &other, std::uint64_t limit) const
{
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint64_t a = components_[i];
        const std::uint64_t b = other.components_[i];
        // The limit itself is already too far, unlike in isCloseToColor: a limit of 1 asks for
        // equal steps, and 0 matches nothing.
        if ((a > b ? a - b : b - a) >= limit)
            return false;
    }
    return true;
}

// Reads two digits per component from the left, after one optional "#". Missing digits count as 0,
// so "#12345" gives 0x12, 0x34, 0x50, and anything past the sixth digit is ignored.
void CLVHexColorSpec::setWithString(const QString &text)
{
    components_ = {0, 0, 0};
    QStringView digits(text);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    for (std::size_t i = 0; i < 3; ++i) {
        const qsizetype at = qsizetype(i) * 2;
        const std::uint64_t high = at < digits.size() ? std::uint64_t(decodeHex(digits[at])) : 0;
        const std::uint64_t low = at + 1 < digits.size() ? std::uint64_t(decodeHex(digits[at + 1])) : 0;
        components_[i] = (high << 4) | low;
    }
}

void CLVHexColorSpec::setRedHexCompWithString(const QString &text, HexComponentDisplay display)
{
    components_[0] = readComponent(text, display);
}

void CLVHexColorSpec::setGreenHexCompWithString(const QString &text, HexComponentDisplay display)
{
    components_[1] = readComponent(text, display);
}

void CLVHexColorSpec::setBlueHexCompWithString(const QString &text, HexComponentDisplay display)
{
    components_[2] = readComponent(text, display);
}

QString CLVHexColorSpec::redStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const
{
    return compStringHexColorSpec(components_[0], form, display);
}

QString CLVHexColorSpec::greenStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const
{
    return compStringHexColorSpec(components_[1], form, display);
}

QString CLVHexColorSpec::blueStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const
{
    return compStringHexColorSpec(components_[2], form, display);
}

QString CLVHexColorSpec::fullStringHexColorSpec(HexEntryForm form) const
{
    return hexCompStringHexColorSpec(components_[0], form) + hexCompStringHexColorSpec(components_[1], form)
        + hexCompStringHexColorSpec(components_[2], form);
}

QString CLVHexColorSpec::fullSpacedStringHexColorSpec(HexEntryForm form) const
{
    return QStringLiteral("%1 %2 %3")
        .arg(hexCompStringHexColorSpec(components_[0], form), hexCompStringHexColorSpec(components_[1], form),
             hexCompStringHexColorSpec(components_[2], form));
}

QString CLVHexColorSpec::rgbDecimalString(HexEntryForm form) const
{
    // The form changes only the case of the keyword, as the numbers are decimal. The casts below
    // are needed because "%llu" takes exactly an unsigned long long, which std::uint64_t is not on
    // every platform.
    const char *format = form == HexEntryForm::Uppercase ? "RGB(%llu, %llu, %llu);" : "rgb(%llu, %llu, %llu);";
    return QString::asprintf(format, static_cast<unsigned long long>(components_[0]),
                             static_cast<unsigned long long>(components_[1]),
                             static_cast<unsigned long long>(components_[2]));
}

std::uint64_t CLVHexColorSpec::javaRGBInt() const
{
    // 0x12, 0x34, 0x56 give 0x123456. The channels stay apart only while each step is at most 255.
    return components_[0] * 65536 + components_[1] * 256 + components_[2];
}

std::uint64_t CLVHexColorSpec::javaRGBAInt() const
{
    // Alpha goes into bits 24 to 31, above red: 0.5 becomes 127 and turns 0x123456 into
    // 0x7F123456. The clamp keeps it within those eight bits.
    const std::uint64_t alpha = std::uint64_t(std::clamp(alphaComp_, 0.0, 1.0) * 255);
    return javaRGBInt() + (alpha << 24);
}

QString CLVHexColorSpec::description() const
{
    return QString::asprintf("HexColorSpec:  red 0x%02llx  green 0x%02llx  blue 0x%02llx\n",
                             static_cast<unsigned long long>(components_[0]),
                             static_cast<unsigned long long>(components_[1]),
                             static_cast<unsigned long long>(components_[2]));
}

} // namespace velloran
