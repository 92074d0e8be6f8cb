// The colour value that attributes hold: a supported colour-space code, the components of that
// space's colour model and an alpha. Colours compare exactly with == (catalog and pattern colours
// also by their names or tile); colorsAreEqual is the tolerant test the attributes use to decide
// whether two colours are "the same" for the user (and for the archive store). "No colour" is an
// empty std::optional<Color>.
//
// Between the RGB spaces colours convert through Little CMS (relative colorimetric); across
// colour models the component formulas below are used, never a CMYK profile: CMYK shows (and
// converts to RGB and grey) through the one device CMYK conversion, deviceCMYKToRGB
// (platform/DeviceCMYK.h), that CMYK pictures also take; RGB and grey go to CMYK by the plain
// complement with the black taken out.
//
// Besides component colours there are two kinds that are more than their numbers: a catalog
// colour (a named colour of a named colour list, stored by the two names) and a pattern colour
// (a tile image repeated as paint, stored as the image). Both still carry components, so that
// whoever only paints plain colours paints them sensibly: a catalog colour the list's colour in
// the default RGB space, a pattern colour the mean of its tile in sRGB.
#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContextColor.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QImage;

namespace velloran {

class ArchiveMatchKey;

// The colour-space codes stored in files and shown in the colour-space menus.
enum class CLVSupportedColorSpace : std::int32_t {
    None = 0,         // undetermined or unsupported
    Various = 1,      // objects disagree
    Gray = 2,         // generic grey (the device and calibrated greys of older files too)
    GenericRGB = 3,   // generic (calibrated) RGB
    CMYK = 4,         // generic or device CMYK
    DisplayP3 = 5,
    AdobeRGB1998 = 6,
    SRGB = 7,
};

// Numbered as the component conversion numbers them.
enum class ColorModel : std::int8_t { Gray = 0, RGB = 1, CMYK = 2 };

// Components whose difference is below this count as equal in colorsAreEqual.
inline constexpr double kColorComponentTolerance = 0.0005;

enum class ColorKind : std::int8_t { Component = 0, Catalog = 1, Pattern = 2 };

struct ColorIdentity;

// The shared, never changed names or tile of a catalog or pattern colour; empty for a component
// colour. Copies share one identity (counted atomically, so colours cross threads freely); the
// empty reference is all that constant expressions ever hold.
class ColorIdentityRef {
public:
    constexpr ColorIdentityRef() = default;
    constexpr ColorIdentityRef(const ColorIdentityRef &other) : identity_(other.identity_)
    {
        if (identity_)
            retain(identity_);
    }
    constexpr ColorIdentityRef(ColorIdentityRef &&other) noexcept : identity_(other.identity_)
    {
        other.identity_ = nullptr;
    }
    constexpr ColorIdentityRef &operator=(const ColorIdentityRef &other)
    {
        if (other.identity_)
            retain(other.identity_);
        if (identity_)
            release(identity_);
        identity_ = other.identity_;
        return *this;
    }
    constexpr ColorIdentityRef &operator=(ColorIdentityRef &&other) noexcept
    {
        if (this != &other) {
            if (identity_)
                release(identity_);
            identity_ = other.identity_;
            other.identity_ = nullptr;
        }
        return *this;
    }
    constexpr ~ColorIdentityRef()
    {
        if (identity_)
            release(identity_);
    }

    // Takes over the one reference a new identity starts with.
    [[nodiscard]] static ColorIdentityRef adopt(const ColorIdentity *identity)
    {
        ColorIdentityRef ref;
        ref.identity_ = identity;
        return ref;
    }
    [[nodiscard]] const ColorIdentity *get() const { return identity_; }

    // The same identity, or the same names, or tiles that imagesAreEqual finds equal.
    friend constexpr bool operator==(const ColorIdentityRef &a, const ColorIdentityRef &b)
    {
        if (a.identity_ == b.identity_)
            return true;
        if (!a.identity_ || !b.identity_)
            return false;
        return sameIdentity(*a.identity_, *b.identity_);
    }

private:
    static void retain(const ColorIdentity *identity);
    static void release(const ColorIdentity *identity);
    [[nodiscard]] static bool sameIdentity(const ColorIdentity &a, const ColorIdentity &b);

    const ColorIdentity *identity_ = nullptr;
};

struct Color {
    CLVSupportedColorSpace space = CLVSupportedColorSpace::SRGB;
    // Grey: [0] white. RGB: red, green, blue. CMYK: cyan, magenta, yellow, black. Unused slots 0.
    std::array<double, 4> components{};
    double alpha = 1;
    // Empty for a component colour.
    ColorIdentityRef identity{};

    [[nodiscard]] static constexpr Color gray(double white, double alpha = 1)
    {
        return {CLVSupportedColorSpace::Gray, {white, 0, 0, 0}, alpha};
    }
    // `space` should be one of the four RGB codes (3, 5, 6, 7).
    [[nodiscard]] static constexpr Color rgb(CLVSupportedColorSpace space, double red, double green, double blue,
                                             double alpha = 1)
    {
        return {space, {red, green, blue, 0}, alpha};
    }
    [[nodiscard]] static constexpr Color srgb(double red, double green, double blue, double alpha = 1)
    {
        return rgb(CLVSupportedColorSpace::SRGB, red, green, blue, alpha);
    }
    [[nodiscard]] static constexpr Color cmyk(double cyan, double magenta, double yellow, double black,
                                              double alpha = 1)
    {
        return {CLVSupportedColorSpace::CMYK, {cyan, magenta, yellow, black}, alpha};
    }

    // The named colour of a colour list: both names must be non-empty (a component colour of
    // `components` otherwise). Its components are `components` (identity dropped) converted to
    // the default RGB space, or as given when that fails.
    [[nodiscard]] static Color catalog(const QString &catalogName, const QString &colorName, const Color &components);
    // A tile repeated as paint; its components are the tile's mean sRGB colour and alpha (clear
    // for a null tile).
    [[nodiscard]] static Color pattern(const QImage &tile);
    // A pattern colour of a decoded tile: drawn through its drawn form, its samples kept (CMYK
    // tiles keep their inks). A null bitmap gives a pattern of a null tile.
    [[nodiscard]] static Color pattern(const BitmapImageRep &tile);

    [[nodiscard]] ColorKind kind() const;
    [[nodiscard]] bool isCatalog() const { return kind() == ColorKind::Catalog; }
    [[nodiscard]] bool isPattern() const { return kind() == ColorKind::Pattern; }
    // The two names of a catalog colour; empty for the other kinds.
    [[nodiscard]] QString catalogName() const;
    [[nodiscard]] QString catalogColorName() const;
    // The tile of a pattern colour; null for the other kinds.
    [[nodiscard]] const QImage *patternImage() const;
    // The decoded samples of a pattern colour's tile; null for the other kinds and for tiles made
    // from a picture.
    [[nodiscard]] const BitmapImageRep *patternBitmap() const;
    // The colour as its components alone.
    [[nodiscard]] Color componentColor() const
    {
        Color c = *this;
        c.identity = ColorIdentityRef();
        return c;
    }

    // Grey for code 2, CMYK for 4, RGB for every other code.
    [[nodiscard]] ColorModel model() const;
    // 1, 3 or 4 by the model.
    [[nodiscard]] int componentCount() const;
    // A catalog colour of another alpha is no longer the list's colour: it becomes its
    // components; a pattern colour keeps its tile.
    [[nodiscard]] Color withAlpha(double newAlpha) const
    {
        Color c = isCatalog() ? componentColor() : *this;
        c.alpha = newAlpha;
        return c;
    }

    friend constexpr bool operator==(const Color &, const Color &) = default;
};

// The RGB space of the application's interface colours (and of RGB colours that name no space):
// Display P3 or sRGB. sRGB until start-up sets it, which it does before any attribute default is
// made; main thread only.
[[nodiscard]] CLVSupportedColorSpace defaultRGBColorSpace();
void setDefaultRGBColorSpace(CLVSupportedColorSpace space);

// The code of a colour; None for no colour. A catalog colour answers Various; a pattern colour
// its tile's code (clvSupportedColorSpace), Various for a null tile.
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceOfColor(const std::optional<Color> &color);
// The other's code when one is missing (None when both are); the shared code when both agree,
// Various when both are set and differ, None when either is None.
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceOfColors(const std::optional<Color> &a,
                                                                 const std::optional<Color> &b);
// The code of a group: None codes are ignored; the first other code when all agree, Various as
// soon as two differ (or the first is Various); None for an empty group or only None codes.
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceOfCodes(std::span<const CLVSupportedColorSpace> codes);

// Same model and every component and the alpha within kColorComponentTolerance; RGB colours must
// also be in the same space (equal numbers in sRGB and Display P3 are different colours). Two
// missing colours are not equal, nor is a missing one to a present one. Colours of different
// kinds differ; catalog colours are equal by their two names, pattern colours by their tiles
// (imagesAreEqual).
[[nodiscard]] bool colorsAreEqual(const std::optional<Color> &a, const std::optional<Color> &b);
// Adds to an archive store's key what colorsAreEqual compares: the kind, the model, the space of
// an RGB colour, and each component and the alpha within the tolerance (catalog and pattern
// colours by their kind alone).
void addColorToArchiveMatchKey(ArchiveMatchKey &key, const std::optional<Color> &color);

// The component formulas between grey, RGB and CMYK (alpha not included). `in` holds the
// source model's components; `out` gets the target's, unused slots 0. Everything passes through
// RGB: CMYK to RGB by deviceCMYKToRGB, grey of RGB 0.3 R + 0.59 G + 0.11 B, RGB to CMYK as
// K = min(1 − R, 1 − G, 1 − B) and C = 1 − R − K (likewise M and Y).
void convertColorComponents(ColorModel from, std::span<const double, 4> in, ColorModel to,
                            std::span<double, 4> out);

// The colour in the space of a code 2-7: unchanged when already there; between RGB spaces
// through the colour-management transforms (components clamped to 0-1); across models the
// component formulas, alpha carried. None for a code below 2 or above 7, and for an RGB colour
// whose components are not finite. A catalog colour converts as its components; a pattern colour
// becomes a pattern colour of its tile converted (imageConvertedToSupportedColorSpace).
[[nodiscard]] std::optional<Color> colorConvertedToSupportedColorSpace(const Color &color,
                                                                       CLVSupportedColorSpace space);
// The colours of a gradient given one colour model: when they mix models, RGB wins (the others
// go to Display P3), else CMYK, else grey. Colours of one model in different spaces stay.
void unifyColorSpacesOfColors(std::vector<Color> &colors);
// The colour as drawing takes it: sRGB components and alpha (Display P3, Adobe RGB and generic
// RGB colours converted); black when it cannot be converted.
[[nodiscard]] GraphicsColor graphicsColorFromColor(const Color &color);

// --- colour spaces as foreign files name them ---------------------------------------------
// PDF and other foreign files describe colours by a space and that space's components: a device
// space, an ICC profile, a table of colours indexed by one component, or the Pattern space
// whose "colour" is a tile. A colour space turns such components into a colour above.
// Immutable and shared; safe to pass between threads.

// The model of a space, numbered as the platform numbers them.
enum class ColorSpaceModel : std::int8_t {
    Unknown = -1,
    Gray = 0,
    RGB = 1,
    CMYK = 2,
    Lab = 3,
    DeviceN = 4,
    Indexed = 5,
    Pattern = 6,
};

class CLVColorSpace {
public:
    virtual ~CLVColorSpace();

    // The device spaces (sRGB standing for device RGB) and the generic RGB and CMYK spaces,
    // each one shared object.
    [[nodiscard]] static const std::shared_ptr<const CLVColorSpace> &deviceGray();
    [[nodiscard]] static const std::shared_ptr<const CLVColorSpace> &sRGB();
    [[nodiscard]] static const std::shared_ptr<const CLVColorSpace> &deviceCMYK();
    [[nodiscard]] static const std::shared_ptr<const CLVColorSpace> &genericRGB();
    [[nodiscard]] static const std::shared_ptr<const CLVColorSpace> &genericCMYK();
    // The space of an ICC profile's bytes; none when Little CMS refuses them or their colour
    // space is not grey, RGB, CMYK or Lab.
    [[nodiscard]] static std::shared_ptr<const CLVColorSpace> fromICCProfile(const QByteArray &profile);
    // Colours 0 to highestIndex looked up in a table of the base's components, one byte each
    // (byte ÷ 255). None without a base, for a base of no components or an indexed or pattern
    // base, a highest index outside 0 to 255, or a table of another length than the base's
    // component count × (highestIndex + 1).
    [[nodiscard]] static std::shared_ptr<const CLVColorSpace> indexed(std::shared_ptr<const CLVColorSpace> base,
                                                                      int highestIndex, QByteArray table);

    [[nodiscard]] ColorSpaceModel model() const { return model_; }
    [[nodiscard]] int componentCount() const { return componentCount_; }
    [[nodiscard]] const QString &name() const { return name_; }
    // The profile of an ICC space; empty for the others.
    [[nodiscard]] const QByteArray &iccProfile() const { return iccProfile_; }
    // Indexed spaces: the base, the table and its entry count; none, empty and 0 otherwise.
    [[nodiscard]] const std::shared_ptr<const CLVColorSpace> &baseSpace() const { return base_; }
    [[nodiscard]] const QByteArray &lookupTable() const { return table_; }
    [[nodiscard]] int tableEntryCount() const;

    // The colour of components in the space (each 0 to 1, clamped): grey, RGB and CMYK by the
    // model as device colours (RGB in the space's own code), an index through the table into the
    // base, Lab through the profile into sRGB. None for another count than the space's, and for
    // the Pattern space.
    [[nodiscard]] virtual std::optional<Color> colorWithComponents(std::span<const double> components,
                                                                   double alpha = 1) const;

protected:
    CLVColorSpace(ColorSpaceModel model, int componentCount, QString name, CLVSupportedColorSpace rgbCode);

private:
    ColorSpaceModel model_;
    int componentCount_;
    QString name_;
    CLVSupportedColorSpace rgbCode_;  // the code of RGB colours made in the space
    QByteArray iccProfile_;
    std::shared_ptr<const CLVColorSpace> base_;
    QByteArray table_;
    std::shared_ptr<const void> labTransform_;  // ICC Lab spaces: the profile's transform into sRGB
};

// PDF's Pattern space: one component, the pattern model, named "Pattern" (localised). A colour in
// it is a tile, which its components cannot give.
class CLVPatternFlagColorSpace final : public CLVColorSpace {
public:
    CLVPatternFlagColorSpace();
};

// The colour a space starts with: by the model, RGB opaque black, CMYK all four components 0
// with alpha 1, DeviceN opaque white, grey and every other model opaque black; none for a model
// outside Gray to Pattern.
[[nodiscard]] std::optional<Color> initialColorForColorSpace(const CLVColorSpace &space);

} // namespace velloran
