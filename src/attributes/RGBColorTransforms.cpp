/*
 * Converts RGB triples by turning each space code into an index from 0 to 3 and running a Little
 * CMS transform looked up by the ordered pair of indices. Profiles are built in code from
 * primaries and a tone curve, used to make a transform or saved as bytes, then closed. The
 * transforms are the only state kept between calls, each guarded by its own once flag.
 */
#include "attributes/RGBColorTransforms.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velloran {

namespace {

// Index 0 generic RGB, 1 Display P3, 2 Adobe RGB (1998), 3 sRGB; -1 for every other code.
int rgbSpaceIndex(CLVSupportedColorSpace space)
{
    switch (space) {
    case CLVSupportedColorSpace::GenericRGB:
        return 0;
    case CLVSupportedColorSpace::DisplayP3:
        return 1;
    case CLVSupportedColorSpace::AdobeRGB1998:
        return 2;
    case CLVSupportedColorSpace::SRGB:
        return 3;
    default:
        return -1;
    }
}

// Sizes the transform table and the description list, so it has to grow together with
// rgbSpaceIndex and makeProfile.
constexpr int kRGBSpaceCount = 4;
constexpr cmsCIExyY kD65White{0.3127, 0.3290, 1.0};

// The sRGB transfer curve, which Display P3 shares.
cmsToneCurve *srgbToneCurve()
{
    // Linear below 0.04045, a power curve from there on: 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4,
    // about 0.214.
    const cmsFloat64Number parameters[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, parameters);
}

// Takes over the curve and frees it whether or not the profile is made, as the profile keeps its
// own copy. A curve that could not be allocated gives a null profile.
cmsHPROFILE makeRGBProfile(const cmsCIExyYTRIPLE &primaries, cmsToneCurve *curve)
{
    if (!curve)
        return nullptr;
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&kD65White, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

cmsHPROFILE makeProfile(int index)
{
    switch (index) {
    case 0:
        // The generic RGB of older documents: a gamma 1.8 space of classic monitor phosphors.
        return makeRGBProfile({{0.630, 0.340, 1.0}, {0.295, 0.605, 1.0}, {0.155, 0.077, 1.0}},
                              cmsBuildGamma(nullptr, 1.8));
    case 1:
        return makeRGBProfile({{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}}, srgbToneCurve());
    case 2:
        return makeRGBProfile({{0.640, 0.330, 1.0}, {0.210, 0.710, 1.0}, {0.150, 0.060, 1.0}},
                              cmsBuildGamma(nullptr, 563.0 / 256.0));
    default:
        return cmsCreate_sRGBProfile();
    }
}

struct TransformSlot {
    std::once_flag made;
    cmsHTRANSFORM transform = nullptr;
};

// Kept for the whole run: the transforms are small and every conversion may need them again.
TransformSlot &transformSlot(int from, int to)
{
    // From and to are not interchangeable: each direction has its own slot. The four slots with
    // equal indices stay unused, since equal spaces return before a transform is sought.
    static TransformSlot slots[kRGBSpaceCount][kRGBSpaceCount];
    return slots[from][to];
}

cmsHTRANSFORM transformBetween(int from, int to)
{
    TransformSlot &slot = transformSlot(from, to);
    // Threads arriving during the first call wait for it to finish. A failure is kept as well: the
    // transform stays null and is not tried again.
    std::call_once(slot.made, [&slot, from, to] {
        cmsHPROFILE source = makeProfile(from);
        cmsHPROFILE target = makeProfile(to);
        if (source && target) {
            // No one-pixel cache: the transform is shared between threads.
            slot.transform = cmsCreateTransform(source, TYPE_RGB_DBL, target, TYPE_RGB_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        }
        if (source)
            cmsCloseProfile(source);
        if (target)
            cmsCloseProfile(target);
    });
    return slot.transform;
}

} // namespace

bool convertRGBComponentsBetweenSpaces(CLVSupportedColorSpace from, const std::array<double, 3> &in,
                                       CLVSupportedColorSpace to, std::array<double, 3> &out)
{
    // Copied first, so that every early return leaves the input in the output.
    out = in;
    const int source = rgbSpaceIndex(from);
    const int target = rgbSpaceIndex(to);
    if (source < 0 || target < 0)
        return false;
    // A NaN would pass through the clamp below unchanged, so it is turned away here.
    if (!std::isfinite(in[0]) || !std::isfinite(in[1]) || !std::isfinite(in[2]))
        return false;
    if (source == target)
        return true;
    cmsHTRANSFORM transform = transformBetween(source, target);
    if (!transform)
        return false;
    cmsDoTransform(transform, in.data(), out.data(), 1);
    // A colour of a wider space can fall outside the target: pure Display P3 green has a negative
    // red in sRGB, which becomes 0.
    for (double &value : out)
        value = std::clamp(value, 0.0, 1.0);
    return true;
}

QByteArray rgbSpaceIccProfile(CLVSupportedColorSpace space)
{
    const int index = rgbSpaceIndex(space);
    if (index < 0)
        return {};
    static const char *const kDescriptions[kRGBSpaceCount] = {"Generic RGB (gamma 1.8)", "Display P3", "Adobe RGB (1998)",
                                                              "sRGB IEC61966-2.1"};
    // A profile made for this call alone, so the description written into it reaches no other
    // user.
    cmsHPROFILE profile = makeProfile(index);
    if (!profile)
        return {};
    QByteArray bytes;
    if (cmsMLU *description = cmsMLUalloc(nullptr, 1)) {
        cmsMLUsetASCII(description, "en", "US", kDescriptions[index]);
        cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
        cmsMLUfree(description);
    }
    cmsUInt32Number size = 0;
    // The first call, without a buffer, only measures; the second fills the bytes. If that fails
    // they are cleared, so the caller gets a whole profile or nothing.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(qsizetype(size));
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

} // namespace velloran
