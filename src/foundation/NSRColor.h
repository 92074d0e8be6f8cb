// A colour as a legacy typedstream archive holds it: the archive's colour-space code with its
// components, or the catalog and colour names of a named colour. The colour code turns it into
// a colour of its own; this record only carries what the archive said.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace velloran {

// Colour-space codes of archived colours.
enum class NSRColorSpace : std::uint8_t {
    RGB = 1,     // red, green, blue, alpha (read as sRGB)
    Gray = 3,    // white, alpha (device grey)
    CMYK = 5,    // cyan, magenta, yellow, black, alpha (device CMYK)
    Catalog = 6, // a named colour of a colour catalog
};

class NSRColor {
public:
    static constexpr Index kMaxComponents = 5;

    // A named colour: no components.
    NSRColor(std::uint8_t colorSpaceByte, QString catalogName, QString colorName);
    // Copies up to five of the components; the count is clamped to 0..5 and to the span's size.
    NSRColor(std::uint8_t colorSpaceByte, Index nComponents, std::span<const double> components);

    [[nodiscard]] std::uint8_t colorSpaceByte() const { return colorSpaceByte_; }
    [[nodiscard]] const QString &catalogName() const { return colorCatalogName_; }
    [[nodiscard]] const QString &colorName() const { return colorName_; }
    [[nodiscard]] Index nComponents() const { return nComponents_; }
    // Copies the components into out, at most out.size() of them; answers how many it copied.
    Index loadColorComponents(std::span<double> out) const;

    friend bool operator==(const NSRColor &a, const NSRColor &b) = default;

private:
    std::uint8_t colorSpaceByte_ = 0;
    QString colorCatalogName_;
    QString colorName_;
    Index nComponents_ = 0;
    std::array<double, kMaxComponents> comps_{}; // slots beyond the count stay 0
};

} // namespace velloran
