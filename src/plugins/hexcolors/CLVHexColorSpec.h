// The colour at the centre of the web and CSS colour page: three components in 1/255 steps, what
// was left of each when a colour was cut to those steps, an opacity for the code snippets and the
// packed integer with alpha, and the managed colour space whose working space (HexColorCodes.h)
// it converts and builds colours in. A plain copyable value.
//
// Component index 0 is red, 1 green, 2 blue; digit index 1 is a component's high hexadecimal
// digit, any other index its low one.
#pragma once

#include "plugins/hexcolors/HexColorCodes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velloran {

// The Shift bit of the modifier flags: setting a high digit with it sets both digits.
inline constexpr std::uint64_t kHexShiftModifierFlag = 0x20000;

class CLVHexColorSpec {
public:
    CLVHexColorSpec() = default;
    explicit CLVHexColorSpec(HexManagedColorSpace managed) : managedColorSpace_(managed) {}

    // Every field of the other spec; none sets the components and remainders to 0, alpha to 1
    // and the managed space to Display P3.
    void loadWithHexColorSpec(const CLVHexColorSpec *spec);

    [[nodiscard]] std::uint64_t redHexComp() const { return components_[0]; }
    [[nodiscard]] std::uint64_t greenHexComp() const { return components_[1]; }
    [[nodiscard]] std::uint64_t blueHexComp() const { return components_[2]; }
    void setRedHexComp(std::uint64_t value) { components_[0] = value; }
    void setGreenHexComp(std::uint64_t value) { components_[1] = value; }
    void setBlueHexComp(std::uint64_t value) { components_[2] = value; }
    void setHexRed(std::uint64_t red, std::uint64_t green, std::uint64_t blue) { components_ = {red, green, blue}; }
    [[nodiscard]] double redRemainder() const { return remainders_[0]; }
    [[nodiscard]] double greenRemainder() const { return remainders_[1]; }
    [[nodiscard]] double blueRemainder() const { return remainders_[2]; }
    [[nodiscard]] double remainderWithIndex(int index) const;
    void clearRemainders() { remainders_ = {0, 0, 0}; }
    [[nodiscard]] double alphaComp() const { return alphaComp_; }
    void setAlphaComp(double alpha) { alphaComp_ = alpha; }
    [[nodiscard]] HexManagedColorSpace managedColorSpace() const { return managedColorSpace_; }
    void setManagedColorSpace(HexManagedColorSpace managed) { managedColorSpace_ = managed; }

    // Index 0-2; a larger index stores nothing and reads 0.
    void setComponent(std::uint64_t value, int index);
    [[nodiscard]] std::uint64_t componentWithIndex(int index) const;
    // One hexadecimal digit (0-15) of a component.
    [[nodiscard]] int colorSubComponentWithComponentIndex(int component, int digit) const;
    // Replaces one digit and keeps the other; with the Shift flag on a high digit, both digits
    // become the value (10 gives 170).
    void setColorSubComponent(int value, int component, int digit, std::uint64_t modifierFlags = 0);

    // Components cut from the colour converted into the working space (integer part of
    // (c + 0.00005) × 255), remainders c − component / 255; black for no colour, a pattern or a
    // colour that is not RGB. The opacity is not taken.
    void setColorHexColorSpec(const std::optional<Color> &color);
    // The components as an opaque colour of the working space.
    [[nodiscard]] Color colorHexColorSpec() const;
    // Every remainder below kHexExactRemainder (a slightly negative one counts as exact).
    [[nodiscard]] bool isExact() const;
    // Each component equals the integer part of the colour's c × 255 in the working space.
    [[nodiscard]] bool isEqualToColor(const std::optional<Color> &color) const;
    // Each component within kHexCloseComponentDistance of that integer part.
    [[nodiscard]] bool isCloseToColor(const std::optional<Color> &color) const;
    // Each component differs from the other's by less than the limit.
    [[nodiscard]] bool isMatchToColorSpec(const CLVHexColorSpec &other, std::uint64_t limit) const;

    // Zero, then one optional "#" and three pairs of digits (missing digits read 0); the
    // remainders stay. The page passes text normalised by validHexString.
    void setWithString(const QString &text);
    void setRedHexCompWithString(const QString &text, HexComponentDisplay display);
    void setGreenHexCompWithString(const QString &text, HexComponentDisplay display);
    void setBlueHexCompWithString(const QString &text, HexComponentDisplay display);
    [[nodiscard]] QString redStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const;
    [[nodiscard]] QString greenStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const;
    [[nodiscard]] QString blueStringHexColorSpec(HexEntryForm form, HexComponentDisplay display) const;
    // FF8000 (ff8000 in lower case), no "#".
    [[nodiscard]] QString fullStringHexColorSpec(HexEntryForm form) const;
    // FF 80 00.
    [[nodiscard]] QString fullSpacedStringHexColorSpec(HexEntryForm form) const;
    // "RGB(255, 128, 0);" for Uppercase, "rgb(255, 128, 0);" otherwise.
    [[nodiscard]] QString rgbDecimalString(HexEntryForm form) const;
    // red × 65536 + green × 256 + blue; with alpha, alpha × 255 (cut) in the top byte.
    [[nodiscard]] std::uint64_t javaRGBInt() const;
    [[nodiscard]] std::uint64_t javaRGBAInt() const;
    [[nodiscard]] QString description() const;

private:
    std::array<std::uint64_t, 3> components_{};
    std::array<double, 3> remainders_{};
    double alphaComp_ = 0;
    HexManagedColorSpace managedColorSpace_ = HexManagedColorSpace::DisplayP3;
};

} // namespace velloran
