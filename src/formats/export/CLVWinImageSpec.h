// The layout of a Windows bitmap export: its size in pixels, its colour depth and the colour list
// of the indexed depths. The export options own one CLVBMPSpec; the export sheet edits its depth
// and list, the BMP writer reads it.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace velloran {

enum class WinImageColorDepth : std::int32_t {
    BlackAndWhite = 22971,
    Colors16 = 22972,
    Colors256 = 22973,
    Millions = 22974,
    MillionsWithAlpha = 22975,
};

inline constexpr char kWidthWISKey[] = "WidthWIS";
inline constexpr char kHeightWISKey[] = "HeightWIS";
inline constexpr char kColorDepthWISKey[] = "ColorDepthWIS";
inline constexpr char kColorListNameWISKey[] = "ColorListNameWIS";

class CLVWinImageSpec {
public:
    // 64 × 64 pixels at 256 colours, with the colour list that depth uses.
    CLVWinImageSpec();
    virtual ~CLVWinImageSpec() = default;
    // A new object of the receiver's class with the same fields.
    [[nodiscard]] virtual std::unique_ptr<CLVWinImageSpec> copy() const;

    [[nodiscard]] std::uint64_t widthWIS() const { return width_; }
    void setWidthWIS(std::uint64_t width) { width_ = width; }
    [[nodiscard]] std::uint64_t heightWIS() const { return height_; }
    void setHeightWIS(std::uint64_t height) { height_ = height; }
    [[nodiscard]] WinImageColorDepth colorDepthWIS() const { return depth_; }
    void setColorDepthWIS(WinImageColorDepth depth) { depth_ = depth; }
    [[nodiscard]] const QString &colorListNameWIS() const { return colorListName_; }
    void setColorListNameWIS(const QString &name) { colorListName_ = name; }

    // 256 colours take the list of export colour table "256 Best", 16 colours "16 Best" (localised
    // titles); other depths keep the name.
    void syncColorList();

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Sets each field whose key is present; an unknown depth title gives 256 colours.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // The five localised titles in code order.
    [[nodiscard]] static QStringList colorDepthWISNames();
    // Empty for an unknown code.
    [[nodiscard]] static QString nameFromColorDepthWIS(WinImageColorDepth depth, bool localize);
    // 256 colours when no title matches.
    [[nodiscard]] static WinImageColorDepth colorDepthWISFromName(const QString &name, bool localize);
    // Bits per pixel and colour-table entries of a depth (1/2, 4/16, 8/256, 24/0, 32/0).
    [[nodiscard]] static int bitsPerPixel(WinImageColorDepth depth);
    [[nodiscard]] static int colorTableEntries(WinImageColorDepth depth);

protected:
    CLVWinImageSpec(const CLVWinImageSpec &) = default;
    CLVWinImageSpec &operator=(const CLVWinImageSpec &) = default;

private:
    std::uint64_t width_ = 64;
    std::uint64_t height_ = 64;
    WinImageColorDepth depth_ = WinImageColorDepth::Colors256;
    QString colorListName_;
};

// The BMP writer's layout settings; the header arithmetic comes with the BMP writer.
class CLVBMPSpec : public CLVWinImageSpec {
public:
    CLVBMPSpec() = default;
    [[nodiscard]] std::unique_ptr<CLVWinImageSpec> copy() const override;
    [[nodiscard]] std::unique_ptr<CLVBMPSpec> copyBMPSpec() const;

protected:
    CLVBMPSpec(const CLVBMPSpec &) = default;
};

} // namespace velloran
