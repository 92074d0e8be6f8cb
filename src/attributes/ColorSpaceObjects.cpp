// The colour spaces of foreign files (Color.h): device and generic spaces, ICC profiles through
// Little CMS, indexed tables and the Pattern space.
#include "attributes/Color.h"

#include "attributes/ExportColorProfiles.h"
#include "foundation/LocalizedStrings.h"
#include "platform/UnitClamp.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Adds nothing but a public constructor, which std::make_shared needs. The behaviour stays in the
// base class, which switches on the model, so a new kind of space needs no subclass of its own.
class SharedSpace final : public CLVColorSpace {
public:
    SharedSpace(ColorSpaceModel model, int count, QString name, CLVSupportedColorSpace rgbCode)
        : CLVColorSpace(model, count, std::move(name), rgbCode)
    {
    }
};

// Owns a Little CMS transform from a Lab-model profile into sRGB doubles.
struct LabTransform {
    // Stays null when Little CMS cannot build the transform; the destructor tests for that. The
    // struct is held through a shared pointer, so copying it by value would delete the handle
    // twice.
    cmsHTRANSFORM transform = nullptr;
    ~LabTransform()
    {
        if (transform)
            cmsDeleteTransform(transform);
    }
};

} // namespace

CLVColorSpace::CLVColorSpace(ColorSpaceModel model, int componentCount, QString name, CLVSupportedColorSpace rgbCode)
    : model_(model), componentCount_(componentCount), name_(std::move(name)), rgbCode_(rgbCode)
{
}

CLVColorSpace::~CLVColorSpace() = default;

// Each of these shared spaces is built on first use, which C++ makes thread-safe for local
// statics, and every later call returns the same object.
const std::shared_ptr<const CLVColorSpace> &CLVColorSpace::deviceGray()
{
    static const std::shared_ptr<const CLVColorSpace> space = std::make_shared<SharedSpace>(
        ColorSpaceModel::Gray, 1, QStringLiteral("Device Gray"), CLVSupportedColorSpace::SRGB);
    return space;
}

const std::shared_ptr<const CLVColorSpace> &CLVColorSpace::sRGB()
{
    static const std::shared_ptr<const CLVColorSpace> space
        = std::make_shared<SharedSpace>(ColorSpaceModel::RGB, 3, QStringLiteral("sRGB"), CLVSupportedColorSpace::SRGB);
    return space;
}

const std::shared_ptr<const CLVColorSpace> &CLVColorSpace::deviceCMYK()
{
    static const std::shared_ptr<const CLVColorSpace> space = std::make_shared<SharedSpace>(
        ColorSpaceModel::CMYK, 4, QStringLiteral("Device CMYK"), CLVSupportedColorSpace::SRGB);
    return space;
}

// Unlike sRGB() it carries the generic RGB code, which colorWithComponents passes to Color::rgb,
// so equal numbers from the two spaces become colours in different spaces.
const std::shared_ptr<const CLVColorSpace> &CLVColorSpace::genericRGB()
{
    static const std::shared_ptr<const CLVColorSpace> space = std::make_shared<SharedSpace>(
        ColorSpaceModel::RGB, 3, QStringLiteral("Generic RGB"), CLVSupportedColorSpace::GenericRGB);
    return space;
}

const std::shared_ptr<const CLVColorSpace> &CLVColorSpace::genericCMYK()
{
    static const std::shared_ptr<const CLVColorSpace> space = std::make_shared<SharedSpace>(
        ColorSpaceModel::CMYK, 4, QStringLiteral("Generic CMYK"), CLVSupportedColorSpace::SRGB);
    return space;
}

// Reads the model from the profile header and answers null for empty data, an unreadable profile,
// a model other than grey, RGB, CMYK or Lab, or a Lab profile without a usable transform. The
// profile bytes are kept with the space, but only a Lab profile gets a transform that
// colorWithComponents runs.
std::shared_ptr<const CLVColorSpace> CLVColorSpace::fromICCProfile(const QByteArray &profile)
{
    if (profile.isEmpty())
        return nullptr;
    cmsHPROFILE handle = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!handle)
        return nullptr;
    ColorSpaceModel model = ColorSpaceModel::Unknown;
    int count = 0;
    switch (cmsGetColorSpace(handle)) {
    case cmsSigGrayData:
        model = ColorSpaceModel::Gray;
        count = 1;
        break;
    case cmsSigRgbData:
        model = ColorSpaceModel::RGB;
        count = 3;
        break;
    case cmsSigCmykData:
        model = ColorSpaceModel::CMYK;
        count = 4;
        break;
    case cmsSigLabData:
        model = ColorSpaceModel::Lab;
        count = 3;
        break;
    default:
        break;
    }
    QString name;
    wchar_t text[128] = {};
    if (cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", text, 127) > 0)
        name = QString::fromWCharArray(text);
    std::shared_ptr<LabTransform> lab;
    // A finished Little CMS transform no longer needs its profiles, so the sRGB one is closed here
    // and the opened one below. The transform must be created before that second close.
    if (model == ColorSpaceModel::Lab) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        lab = std::make_shared<LabTransform>();
        lab->transform = cmsCreateTransform(handle, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
        if (!lab->transform)
            model = ColorSpaceModel::Unknown;
    }
    // Stands before the test for an unknown model so that the handle is released on the failing
    // path too.
    cmsCloseProfile(handle);
    if (model == ColorSpaceModel::Unknown)
        return nullptr;
    auto space = std::make_shared<SharedSpace>(model, count, name.isEmpty() ? QStringLiteral("ICC") : name,
                                               CLVSupportedColorSpace::SRGB);
    space->iccProfile_ = profile;
    space->labTransform_ = lab;
    return space;
}

std::shared_ptr<const CLVColorSpace> CLVColorSpace::indexed(std::shared_ptr<const CLVColorSpace> base, int highestIndex,
                                                            QByteArray table)
{
    // The table must hold exactly one byte per base component and entry: an RGB base with highest
    // index 3 needs 3 * 4 = 12 bytes. Refusing an indexed base keeps the lookup in
    // colorWithComponents to a single step down.
    if (!base || base->componentCount() < 1 || base->model() == ColorSpaceModel::Indexed
        || base->model() == ColorSpaceModel::Pattern || highestIndex < 0 || highestIndex > 255
        || table.size() != qsizetype(base->componentCount()) * (highestIndex + 1))
        return nullptr;
    auto space = std::make_shared<SharedSpace>(ColorSpaceModel::Indexed, 1, QStringLiteral("Indexed"),
                                               CLVSupportedColorSpace::SRGB);
    space->base_ = std::move(base);
    space->table_ = std::move(table);
    return space;
}

int CLVColorSpace::tableEntryCount() const
{
    // Recovers the count from the table, so 12 bytes over an RGB base give 4 entries. A space
    // without a base answers 0.
    return base_ && base_->componentCount() > 0 ? int(table_.size() / base_->componentCount()) : 0;
}

std::optional<Color> CLVColorSpace::colorWithComponents(std::span<const double> c, double alpha) const
{
    // This check makes the fixed indexing below valid for each model. Grey, RGB and CMYK
    // components are clamped to 0 to 1, while alpha is handed on as given.
    if (int(c.size()) != componentCount_)
        return std::nullopt;
    switch (model_) {
    case ColorSpaceModel::Gray:
        return Color::gray(unitClamped(c[0]), alpha);
    case ColorSpaceModel::RGB:
        return Color::rgb(rgbCode_, unitClamped(c[0]), unitClamped(c[1]), unitClamped(c[2]), alpha);
    case ColorSpaceModel::CMYK:
        return Color::cmyk(unitClamped(c[0]), unitClamped(c[1]), unitClamped(c[2]), unitClamped(c[3]), alpha);
    case ColorSpaceModel::Lab: {
        // The cast relies on fromICCProfile, which stores a LabTransform there; anything else put
        // in that field would be misread.
        const auto *lab = static_cast<const LabTransform *>(labTransform_.get());
        if (!lab || !lab->transform)
            return std::nullopt;
        // Lab components arrive as PDF gives them: L 0 to 100, a and b about ±128.
        const double in[3] = {c[0], c[1], c[2]};
        double out[3] = {0, 0, 0};
        cmsDoTransform(lab->transform, in, out, 1);
        return Color::srgb(unitClamped(out[0]), unitClamped(out[1]), unitClamped(out[2]), alpha);
    }
    case ColorSpaceModel::Indexed: {
        const int n = base_ ? base_->componentCount() : 0;
        const int entries = tableEntryCount();
        // The self-comparison is false only for NaN, which has no defined conversion to int.
        if (n < 1 || entries < 1 || !(c[0] == c[0]))
            return std::nullopt;
        // Fractions round down and indexes past either end take the nearest entry: with 4 entries,
        // 2.7 gives 2, 9 gives 3 and -1 gives 0.
        const int index = std::clamp(int(std::floor(c[0])), 0, entries - 1);
        double values[8] = {};
        // Entry 2 of an RGB table starts at byte 6. The cast to an unsigned byte matters where
        // char is signed: 0xFF must become 255 / 255 = 1 and not a negative number. The base space
        // then turns the values into a colour by its own model.
        for (int k = 0; k < n && k < 8; ++k)
            values[k] = std::uint8_t(table_[qsizetype(index) * n + k]) / 255.0;
        return base_->colorWithComponents(std::span<const double>(values, std::size_t(std::min(n, 8))), alpha);
    }
    default:
        return std::nullopt;
    }
}

// The Pattern model has no case in colorWithComponents, so this space never yields a colour from
// numbers.
CLVPatternFlagColorSpace::CLVPatternFlagColorSpace()
    : CLVColorSpace(ColorSpaceModel::Pattern, 1, clvLocalizedString(QStringLiteral("Pattern")),
                    CLVSupportedColorSpace::SRGB)
{
}

std::optional<Color> initialColorForColorSpace(const CLVColorSpace &space)
{
    // The answer depends on the model alone: a generic RGB space also starts from sRGB black, and
    // an indexed space from grey black without a look at its table. No default label is used, so
    // compilers that check enum switches can point out a newly added model.
    switch (space.model()) {
    case ColorSpaceModel::RGB:
        return Color::srgb(0, 0, 0, 1);
    case ColorSpaceModel::CMYK:
        return Color::cmyk(0, 0, 0, 0, 1);
    case ColorSpaceModel::DeviceN:
        return Color::gray(1, 1);
    case ColorSpaceModel::Unknown:
    case ColorSpaceModel::Gray:
    case ColorSpaceModel::Lab:
    case ColorSpaceModel::Indexed:
    case ColorSpaceModel::Pattern:
        return Color::gray(0, 1);
    }
    return std::nullopt;
}

} // namespace velloran
