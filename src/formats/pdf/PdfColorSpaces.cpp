/*
 * Builds PDF colour spaces from dictionaries, profile bytes or tint functions, and turns their
 * component values into sRGB colours. The factory functions at the end check the input once, fill
 * in defaults and return null for what they cannot use, so the classes above them rely on checked
 * values. The calibrated and Lab spaces share one path: components to XYZ, adaptation to D50, then
 * one transform shared by the whole process. An ICC space holds a transform of its own, and a tint
 * space passes its function's outputs to another space and brings that answer back to sRGB. A
 * wrong number of components gives no colour. Spaces may be used by several threads at once, so
 * the tint cache is guarded by a mutex and the evaluation count is atomic.
 */
#include "formats/pdf/PdfColorSpaces.h"

#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfObject.h"
#include "platform/DeviceCMYK.h"
#include "platform/UnitClamp.h"

#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velloran {

namespace {

// Little CMS objects are made once per space and used from any thread: a transform is reentrant.
struct LcmsTransform {
    cmsHTRANSFORM transform = nullptr;
    LcmsTransform() = default;
    // The handle has one owner: a copy would hold the same handle, and the two destructors would
    // delete it twice.
    LcmsTransform(const LcmsTransform &) = delete;
    LcmsTransform &operator=(const LcmsTransform &) = delete;
    ~LcmsTransform()
    {
        if (transform)
            cmsDeleteTransform(transform);
    }
};

// XYZ (relative to D50, as Little CMS takes it) into sRGB.
const LcmsTransform &xyzToSRGB()
{
    // Made on the first call, which C++ runs once even when several threads arrive together. It is
    // never freed, so colours asked for while the program exits still find it. A failure is kept
    // as well: the null transform stays, and srgbOfXYZ then answers none for the rest of the run.
    static const LcmsTransform *shared = [] {
        auto *made = new LcmsTransform;
        cmsHPROFILE xyz = cmsCreateXYZProfile();
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        if (xyz && srgb)
            made->transform = cmsCreateTransform(xyz, TYPE_XYZ_DBL, srgb, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        // The finished transform no longer needs the profiles, so both are closed here whether or
        // not it could be made.
        if (xyz)
            cmsCloseProfile(xyz);
        if (srgb)
            cmsCloseProfile(srgb);
        return made;
    }();
    return *shared;
}

using Xyz = std::array<double, 3>;

// The Bradford adaptation of a colour from the space's white to D50.
Xyz adaptedToD50(const Xyz &xyz, const Xyz &white)
{
    constexpr double kBradford[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    constexpr double kInverse[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                       {0.4323053, 0.5183603, 0.0492912},
                                       {-0.0085287, 0.0400428, 0.9684867}};
    constexpr Xyz kD50{0.96422, 1.0, 0.82521};
    const auto cone = [&](const Xyz &v, int row) {
        return kBradford[row][0] * v[0] + kBradford[row][1] * v[1] + kBradford[row][2] * v[2];
    };
    double scaled[3];
    for (int row = 0; row < 3; ++row) {
        const double source = cone(white, row);
        // A white with a zero cone response would divide by zero, so that channel becomes 0
        // instead.
        scaled[row] = source != 0 ? cone(xyz, row) * cone(kD50, row) / source : 0;
    }
    Xyz out{};
    for (int row = 0; row < 3; ++row)
        out[std::size_t(row)] = kInverse[row][0] * scaled[0] + kInverse[row][1] * scaled[1] + kInverse[row][2] * scaled[2];
    return out;
}

std::optional<Color> srgbOfXYZ(const Xyz &xyz, const Xyz &white, double alpha)
{
    const LcmsTransform &transform = xyzToSRGB();
    if (!transform.transform)
        return std::nullopt;
    const Xyz adapted = adaptedToD50(xyz, white);
    // Adaptation or a CalRGB matrix with negative entries can give XYZ values below zero; these
    // are raised to 0 before the transform.
    const double in[3] = {std::max(0.0, adapted[0]), std::max(0.0, adapted[1]), std::max(0.0, adapted[2])};
    // Integer output, as viewers take it: colours outside sRGB clip channel by channel.
    std::uint16_t out[3] = {0, 0, 0};
    cmsDoTransform(transform.transform, in, out, 1);
    return Color::srgb(out[0] / 65535.0, out[1] / 65535.0, out[2] / 65535.0, alpha);
}

// All or nothing: a wrong length, an entry that is not a number or a value that is not finite
// rejects the whole array, so callers never mix given values with defaults because an array was
// short.
std::optional<std::vector<double>> numbersOfExactly(const PdfObject &array, int count)
{
    if (!array.isArray() || array.count() != count)
        return std::nullopt;
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        const std::optional<double> v = array.at(i).number();
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::optional<Xyz> whitePointOf(const PdfObject &dictionary)
{
    const std::optional<std::vector<double>> white = numbersOfExactly(dictionary.value("WhitePoint"), 3);
    // Y may differ from 1 by up to 1e-6, which lets through numbers that were rounded when
    // written. X and Z must be above zero.
    if (!white || !((*white)[0] > 0) || !((*white)[2] > 0) || std::fabs((*white)[1] - 1) > 1e-6)
        return std::nullopt;
    return Xyz{(*white)[0], (*white)[1], (*white)[2]};
}

class DeviceCMYKSpace final : public PdfConvertedColorSpace {
public:
    DeviceCMYKSpace() : PdfConvertedColorSpace(ColorSpaceModel::CMYK, 4, QStringLiteral("Device CMYK")) {}

    std::optional<Color> colorWithComponents(std::span<const double> c, double alpha) const override
    {
        // Checked before the four fixed indices below, which would otherwise read past the end of
        // a shorter span.
        if (c.size() != 4)
            return std::nullopt;
        const std::array<double, 3> rgb = deviceCMYKToRGB(c[0], c[1], c[2], c[3]);
        return Color::srgb(rgb[0], rgb[1], rgb[2], alpha);
    }
};

// CalGray (one component, a gamma) and CalRGB (three, a gamma each and a matrix into XYZ).
class CalibratedSpace final : public PdfConvertedColorSpace {
public:
    // The gamma and matrix are taken as they come: the factories have already replaced unusable
    // gammas with 1. With one component only the first gamma is read, and the matrix is not used.
    CalibratedSpace(int components, Xyz white, std::array<double, 3> gamma, std::array<double, 9> matrix)
        : PdfConvertedColorSpace(components == 1 ? ColorSpaceModel::Gray : ColorSpaceModel::RGB, components,
                                 components == 1 ? QStringLiteral("CalGray") : QStringLiteral("CalRGB")),
          white_(white), gamma_(gamma), matrix_(matrix)
    {
    }

    std::optional<Color> colorWithComponents(std::span<const double> c, double alpha) const override
    {
        if (int(c.size()) != componentCount())
            return std::nullopt;
        if (c.size() == 1) {
            // The grey's XYZ before its white is applied: equal parts, adapted as if in that white.
            const double v = std::pow(unitClamped(c[0]), gamma_[0]);
            return srgbOfXYZ({v, v, v}, white_, alpha);
        }
        const double a = std::pow(unitClamped(c[0]), gamma_[0]);
        const double b = std::pow(unitClamped(c[1]), gamma_[1]);
        const double g = std::pow(unitClamped(c[2]), gamma_[2]);
        // The matrix is stored as three XYZ triples, one for each component, so the indices step
        // by 3. With a = 1 and b = g = 0 the result is matrix_[0], matrix_[1], matrix_[2], the XYZ
        // of the full first component.
        const Xyz xyz{matrix_[0] * a + matrix_[3] * b + matrix_[6] * g, matrix_[1] * a + matrix_[4] * b + matrix_[7] * g,
                      matrix_[2] * a + matrix_[5] * b + matrix_[8] * g};
        return srgbOfXYZ(xyz, white_, alpha);
    }

private:
    Xyz white_;
    std::array<double, 3> gamma_;
    std::array<double, 9> matrix_;
};

class LabSpace final : public PdfConvertedColorSpace {
public:
    // Each pair in range must be in order, low then high, because std::clamp has undefined
    // behaviour otherwise. pdfLabColorSpace checks this before it makes the space.
    LabSpace(Xyz white, std::array<double, 4> range)
        : PdfConvertedColorSpace(ColorSpaceModel::Lab, 3, QStringLiteral("Lab")), white_(white), range_(range)
    {
    }

    std::optional<Color> colorWithComponents(std::span<const double> c, double alpha) const override
    {
        // Clamping does not remove a NaN, so values that are not finite are turned away here.
        if (c.size() != 3 || !std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]))
            return std::nullopt;
        const double l = std::clamp(c[0], 0.0, 100.0);
        const double a = std::clamp(c[1], range_[0], range_[1]);
        const double b = std::clamp(c[2], range_[2], range_[3]);
        // The inverse of the Lab curve: a cube above 6/29 and a straight line below it. For L =
        // 100 and a = b = 0, fy is 116/116 = 1 and the result is the white itself. For L = 0, fy
        // is 16/116 = 4/29, the line gives 0 and the result is black.
        const auto inverse = [](double t) {
            return t >= 6.0 / 29.0 ? t * t * t : (108.0 / 841.0) * (t - 4.0 / 29.0);
        };
        const double fy = (l + 16) / 116;
        const Xyz xyz{white_[0] * inverse(fy + a / 500), white_[1] * inverse(fy), white_[2] * inverse(fy - b / 200)};
        return srgbOfXYZ(xyz, white_, alpha);
    }

private:
    Xyz white_;
    std::array<double, 4> range_;
};

class ICCSpace final : public PdfConvertedColorSpace {
public:
    ICCSpace(ColorSpaceModel model, int components, QString name, std::shared_ptr<LcmsTransform> transform)
        : PdfConvertedColorSpace(model, components, std::move(name)), transform_(std::move(transform))
    {
    }

    std::optional<Color> colorWithComponents(std::span<const double> c, double alpha) const override
    {
        if (int(c.size()) != componentCount() || !transform_ || !transform_->transform)
            return std::nullopt;
        double in[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < c.size() && i < 4; ++i) {
            // The scale must suit the pixel format that pdfICCColorSpace chose for the same model.
            // An ink value of 0.5 goes in as 50, Lab values go in unscaled with NaN and infinities
            // as 0, and grey and RGB stay within 0 to 1.
            switch (model()) {
            case ColorSpaceModel::CMYK: in[i] = 100 * unitClamped(c[i]); break;  // Little CMS takes ink percentages
            case ColorSpaceModel::Lab: in[i] = std::isfinite(c[i]) ? c[i] : 0; break;
            default: in[i] = unitClamped(c[i]); break;
            }
        }
        double out[3] = {0, 0, 0};
        cmsDoTransform(transform_->transform, in, out, 1);
        // Floating-point output is not held to 0 to 1 by the transform, so a colour outside sRGB
        // is clipped here, channel by channel.
        return Color::srgb(unitClamped(out[0]), unitClamped(out[1]), unitClamped(out[2]), alpha);
    }

private:
    std::shared_ptr<LcmsTransform> transform_;
};

// Tints are asked for again and again (every pixel of an image in the space): one colourant's
// colours are sampled once at 1,024 points and blended between them; several colourants' are
// kept by their inputs rounded to 1/255, up to kTintCacheEntries of them. Evaluations that miss
// the cache are counted, and past kTintEvaluationBudget a space answers black, so that a
// hostile tint program over a large image ends in bounded time.
constexpr int kTintSamples = 1024;
constexpr std::size_t kTintCacheEntries = 65536;
// Counted for each space separately. The first 200,000 evaluations run the function; colours
// already in the cache are still answered after that.
constexpr std::int64_t kTintEvaluationBudget = 200000;

class TintSpace final : public PdfConvertedColorSpace {
public:
    TintSpace(int components, bool paintsNothing, std::shared_ptr<const CLVColorSpace> alternate,
              PdfFunctionEvaluator tint)
        : PdfConvertedColorSpace(ColorSpaceModel::DeviceN, components,
                                 components == 1 ? QStringLiteral("Separation") : QStringLiteral("DeviceN")),
          paintsNothing_(paintsNothing), alternate_(std::move(alternate)), tint_(std::move(tint))
    {
        // A space that paints nothing gets an empty evaluator, so it must never reach evaluated().
        // With several colourants there is no table, and colours are worked out when first asked
        // for.
        if (components != 1 || paintsNothing_)
            return;
        samples_.reserve(kTintSamples + 1);
        // Runs to kTintSamples inclusive, giving 1,025 entries, so that the last interval also has
        // an upper end to blend with.
        for (int i = 0; i <= kTintSamples; ++i) {
            const double input = double(i) / kTintSamples;
            const std::optional<Color> color = evaluated(std::span<const double>(&input, 1), 1);
            // An input the function cannot evaluate becomes a black entry, since the table needs a
            // value at each point. With several colourants the same failure gives no colour.
            const GraphicsColor shown = color ? graphicsColorFromColor(*color) : GraphicsColor{0, 0, 0, 1};
            samples_.push_back({shown.red, shown.green, shown.blue});
        }
    }

    std::optional<Color> colorWithComponents(std::span<const double> c, double alpha) const override
    {
        if (int(c.size()) != componentCount())
            return std::nullopt;
        // Clear whatever alpha is asked for, though the component count must still be right.
        if (paintsNothing_)
            return Color::gray(1, 0);
        if (!samples_.empty()) {
            const double at = unitClamped(c[0]) * kTintSamples;
            // The index stops at 1023 so that i + 1 stays inside the table. An input of 0.3 gives
            // at = 307.2, so entries 307 and 308 are blended with f = 0.2; an input of 1 gives i =
            // 1023 and f = 1, exactly the last entry.
            const auto i = std::size_t(std::min<double>(std::floor(at), kTintSamples - 1));
            const double f = at - double(i);
            const auto &a = samples_[i];
            const auto &b = samples_[i + 1];
            return Color::srgb(a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f, alpha);
        }
        std::vector<double> inputs(c.size());
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            // The function is given the rounded inputs, not the original ones, so the colour
            // stored under a key does not depend on which nearby input came first.
            inputs[i] = std::round(unitClamped(c[i]) * 255) / 255;
            // Each rounded input, 0 to 255, is one digit in base 257. Inputs 0.5 and 1 round to
            // 128 and 255, giving 128 * 257 + 255 = 33151.
            key = key * 257 + std::uint64_t(std::lround(inputs[i] * 255));
        }
        {
            // The lock is released before the function runs, so a slow evaluation does not hold up
            // other threads' lookups. Two threads may then work out the same key; emplace keeps
            // the first result.
            const std::lock_guard lock(cacheMutex_);
            if (const auto found = cache_.find(key); found != cache_.end())
                return found->second.withAlpha(alpha);
        }
        const std::optional<Color> color = evaluated(inputs, alpha);
        if (!color)
            return std::nullopt;
        const std::lock_guard lock(cacheMutex_);
        // A full cache takes no new entries and drops none, so later misses are evaluated each
        // time and use up the budget. The colour is stored opaque, and a hit applies the alpha of
        // its own call. Failures are not stored.
        if (cache_.size() < kTintCacheEntries)
            cache_.emplace(key, color->withAlpha(1));
        return color;
    }

private:
    std::optional<Color> evaluated(std::span<const double> inputs, double alpha) const
    {
        // Relaxed order is enough because only the count matters: no other data is published
        // through it.
        if (evaluations_.fetch_add(1, std::memory_order_relaxed) >= kTintEvaluationBudget)
            return Color::gray(0, alpha);
        // Sized by the alternate's components, which pdfTintColorSpace has matched to the
        // function's output count.
        std::vector<double> outputs(std::size_t(alternate_->componentCount()), 0.0);
        if (!tint_.evaluate(inputs, outputs))
            return std::nullopt;
        const std::optional<Color> color = alternate_->colorWithComponents(outputs, alpha);
        if (!color)
            return std::nullopt;
        // Shown as sRGB, as every space here shows its colours.
        const GraphicsColor shown = graphicsColorFromColor(*color);
        return Color::srgb(shown.red, shown.green, shown.blue, alpha);
    }

    bool paintsNothing_;
    std::shared_ptr<const CLVColorSpace> alternate_;
    PdfFunctionEvaluator tint_;
    // Filled in the constructor and only read afterwards, so it needs no lock. It is empty for
    // several colourants and for a space that paints nothing.
    std::vector<std::array<double, 3>> samples_;
    mutable std::mutex cacheMutex_;
    // Read and written only under cacheMutex_. It is mutable because looking up a colour is a
    // const call.
    mutable std::unordered_map<std::uint64_t, Color> cache_;
    mutable std::atomic<std::int64_t> evaluations_{0};
};

} // namespace

PdfConvertedColorSpace::PdfConvertedColorSpace(ColorSpaceModel model, int componentCount, QString name)
    : CLVColorSpace(model, componentCount, std::move(name), CLVSupportedColorSpace::SRGB)
{
}

const std::shared_ptr<const CLVColorSpace> &pdfDeviceCMYKColorSpace()
{
    // Made on first use and kept, so each caller gets the same object.
    static const std::shared_ptr<const CLVColorSpace> space = std::make_shared<DeviceCMYKSpace>();
    return space;
}

std::shared_ptr<const CLVColorSpace> pdfCalGrayColorSpace(const PdfObject &dictionary)
{
    const std::optional<Xyz> white = whitePointOf(dictionary);
    if (!dictionary.isDictionary() || !white)
        return nullptr;
    const std::optional<double> gamma = dictionary.value("Gamma").number();
    // A gamma that is absent, not finite, zero or negative counts as 1, which leaves the component
    // linear.
    const double g = gamma && *gamma > 0 && std::isfinite(*gamma) ? *gamma : 1;
    return std::make_shared<CalibratedSpace>(1, *white, std::array<double, 3>{g, g, g},
                                             std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1});
}

std::shared_ptr<const CLVColorSpace> pdfCalRGBColorSpace(const PdfObject &dictionary)
{
    const std::optional<Xyz> white = whitePointOf(dictionary);
    if (!dictionary.isDictionary() || !white)
        return nullptr;
    std::array<double, 3> gamma{1, 1, 1};
    if (const std::optional<std::vector<double>> given = numbersOfExactly(dictionary.value("Gamma"), 3)) {
        // An unusable gamma is replaced on its own: 2.2, 0, 1.8 becomes 2.2, 1, 1.8. An array that
        // does not read as three numbers leaves all three at 1.
        for (std::size_t i = 0; i < 3; ++i)
            gamma[i] = (*given)[i] > 0 ? (*given)[i] : 1;
    }
    std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (const std::optional<std::vector<double>> given = numbersOfExactly(dictionary.value("Matrix"), 9))
        std::copy(given->begin(), given->end(), matrix.begin());
    return std::make_shared<CalibratedSpace>(3, *white, gamma, matrix);
}

std::shared_ptr<const CLVColorSpace> pdfLabColorSpace(const PdfObject &dictionary)
{
    const std::optional<Xyz> white = whitePointOf(dictionary);
    if (!dictionary.isDictionary() || !white)
        return nullptr;
    std::array<double, 4> range{-100, 100, -100, 100};
    if (const std::optional<std::vector<double>> given = numbersOfExactly(dictionary.value("Range"), 4)) {
        // Both pairs must be in order or neither is taken: 0, 50, 20, -20 leaves the default of
        // -100 to 100 for a and b alike.
        if ((*given)[0] <= (*given)[1] && (*given)[2] <= (*given)[3])
            std::copy(given->begin(), given->end(), range.begin());
    }
    return std::make_shared<LabSpace>(*white, range);
}

std::shared_ptr<const CLVColorSpace> pdfICCColorSpace(const QByteArray &profile, int components)
{
    if (profile.isEmpty())
        return nullptr;
    cmsHPROFILE handle = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!handle)
        return nullptr;
    ColorSpaceModel model = ColorSpaceModel::Unknown;
    cmsUInt32Number format = 0;
    int count = 0;
    // The model, pixel format and channel count are chosen together, because ICCSpace scales its
    // inputs by the model while Little CMS reads them by the format.
    switch (cmsGetColorSpace(handle)) {
    case cmsSigGrayData: model = ColorSpaceModel::Gray; format = TYPE_GRAY_DBL; count = 1; break;
    case cmsSigRgbData: model = ColorSpaceModel::RGB; format = TYPE_RGB_DBL; count = 3; break;
    case cmsSigCmykData: model = ColorSpaceModel::CMYK; format = TYPE_CMYK_DBL; count = 4; break;
    case cmsSigLabData: model = ColorSpaceModel::Lab; format = TYPE_Lab_DBL; count = 3; break;
    default: break;
    }
    std::shared_ptr<LcmsTransform> transform;
    // The count must match before a transform is made, since the caller's components are later
    // read as that many channels: a CMYK profile offered for 3 components gives no space.
    if (model != ColorSpaceModel::Unknown && count == components) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        transform = std::make_shared<LcmsTransform>();
        transform->transform = cmsCreateTransform(handle, format, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                  cmsFLAGS_BLACKPOINTCOMPENSATION);
        cmsCloseProfile(srgb);
    }
    QString name;
    wchar_t text[128] = {};
    // The description only names the space. A profile without one is still used, under the name
    // ICC.
    if (cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", text, 127) > 0)
        name = QString::fromWCharArray(text);
    // Closed only after the description has been read, and before the failure return below, so
    // both outcomes release it.
    cmsCloseProfile(handle);
    if (!transform || !transform->transform)
        return nullptr;
    return std::make_shared<ICCSpace>(model, count, name.isEmpty() ? QStringLiteral("ICC") : name, std::move(transform));
}

std::shared_ptr<const CLVColorSpace> pdfTintColorSpace(int components, bool paintsNothing,
                                                       std::shared_ptr<const CLVColorSpace> alternate,
                                                       const PdfObject &tintTransform)
{
    if (components < 1 || components > 32 || !alternate || alternate->componentCount() < 1)
        return nullptr;
    // Decided before the tint transform is looked at, so an unreadable one does not matter here.
    // The alternate is still required by the check above.
    if (paintsNothing)
        return std::make_shared<TintSpace>(components, true, std::move(alternate), PdfFunctionEvaluator{});
    std::optional<PdfFunctionEvaluator> tint = pdfFunctionEvaluatorOf(tintTransform);
    // evaluated() passes one input for each colourant and a buffer sized for the alternate, so a
    // function with other counts is refused before a space can be built on it.
    if (!tint || tint->inputs != components || tint->outputs != alternate->componentCount())
        return nullptr;
    return std::make_shared<TintSpace>(components, false, std::move(alternate), std::move(*tint));
}

} // namespace velloran
