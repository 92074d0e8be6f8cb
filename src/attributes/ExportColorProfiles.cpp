/*
 * Supplies ICC profile bytes for six colour targets and converts pictures in place from sRGB to a
 * target. RGB profiles come from the shared RGB code, while the grey and CMYK ones are assembled
 * here with Little CMS. The CMYK tables are sampled from a simple ink formula, with sRGB-to-Lab
 * transforms linking it to the profile's connection space. Profile bytes are made once and cached;
 * conversion opens those bytes to build a transform, which is cached per target and bit depth.
 */
#include "attributes/ExportColorProfiles.h"

#include "attributes/Color.h"
#include "attributes/RGBColorTransforms.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace velloran {

namespace {

// Sizes the per-profile arrays. An ExportProfile's integer value is used directly as the index, so
// it must stay below this.
constexpr int kExportProfileCount = 6;
// Grid points a side of the CMYK profile's tables: enough for the formula's straight ramps, and
// a profile of some 80 KB in every CMYK file.
constexpr cmsUInt32Number kExportCmykToLabGridPoints = 9;
// Three inputs here against four in the other direction: 17³ × 4 and 9⁴ × 3 values of two bytes
// take about 39 KB each.
constexpr cmsUInt32Number kExportLabToCmykGridPoints = 17;

// sRGB to and from Lab (D50), the bridge between the CMYK formula and the profile's connection
// space.
struct ExportLabBridge {
    cmsHTRANSFORM toLab = nullptr;
    cmsHTRANSFORM fromLab = nullptr;
};

// Lab of an sRGB colour given by the program's device CMYK formula.
int exportSampleCmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo)
{
    const auto *bridge = static_cast<const ExportLabBridge *>(cargo);
    const double k = in[3] / 65535.0;
    // Black adds to each ink, and the sum may pass full coverage: 0.2 cyan with 0.9 black gives 1
    // - 1.1, which is held at 0.
    const double rgb[3] = {std::max(0.0, 1 - (in[0] / 65535.0 + k)), std::max(0.0, 1 - (in[1] / 65535.0 + k)),
                           std::max(0.0, 1 - (in[2] / 65535.0 + k))};
    cmsCIELab lab{};
    cmsDoTransform(bridge->toLab, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    // Nonzero tells Little CMS to go on; zero would stop the sampling and fail the table.
    return 1;
}

// The formula's CMYK of the sRGB colour of a Lab value.
int exportSampleLabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo)
{
    const auto *bridge = static_cast<const ExportLabBridge *>(cargo);
    cmsCIELab lab{};
    cmsLabEncoded2Float(&lab, in);
    double rgb[3] = {0, 0, 0};
    cmsDoTransform(bridge->fromLab, &lab, rgb, 1);
    // The Lab grid also holds colours outside sRGB, whose components can leave 0-1.
    const double c = 1 - std::clamp(rgb[0], 0.0, 1.0);
    const double m = 1 - std::clamp(rgb[1], 0.0, 1.0);
    const double y = 1 - std::clamp(rgb[2], 0.0, 1.0);
    // Black takes the whole share common to the three inks. RGB (0.5, 0.25, 0.5) gives inks 0.5,
    // 0.75, 0.5, so black is 0.5 and magenta 0.25; the forward formula turns that back into the
    // same RGB.
    const double k = std::min({c, m, y});
    const double cmyk[4] = {c - k, m - k, y - k, k};
    for (int i = 0; i < 4; ++i)
        out[i] = cmsUInt16Number(std::lround(std::clamp(cmyk[i], 0.0, 1.0) * 65535.0));
    return 1;
}

// A table between identity curves (the version 4 table types require the curves).
bool exportWriteTable(cmsHPROFILE profile, cmsTagSignature tag, cmsUInt32Number gridPoints, cmsUInt32Number inputs,
                      cmsUInt32Number outputs, cmsSAMPLER16 sampler, ExportLabBridge &bridge)
{
    cmsPipeline *pipeline = cmsPipelineAlloc(nullptr, inputs, outputs);
    if (!pipeline)
        return false;
    // A stage that goes in belongs to the pipeline and is freed with it; one that is refused is
    // freed here. A null stage, from a failed allocation or sampling, counts as failure.
    const auto insert = [pipeline](cmsStage *stage) {
        if (stage && cmsPipelineInsertStage(pipeline, cmsAT_END, stage))
            return true;
        if (stage)
            cmsStageFree(stage);
        return false;
    };
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, gridPoints, inputs, outputs, nullptr);
    if (table && !cmsStageSampleCLut16bit(table, sampler, &bridge, 0)) {
        cmsStageFree(table);
        table = nullptr;
    }
    // Insertion order is processing order, so the table has to go in between the two sets of
    // curves. Passing no curves makes identity ones.
    bool ok = insert(cmsStageAllocToneCurves(nullptr, inputs, nullptr)) && insert(table)
              && insert(cmsStageAllocToneCurves(nullptr, outputs, nullptr));
    ok = ok && cmsWriteTag(profile, tag, pipeline);
    // Writing a tag stores a copy, so the pipeline is freed whether or not the write succeeded.
    cmsPipelineFree(pipeline);
    return ok;
}

void exportDescribe(cmsHPROFILE profile, const char *description)
{
    // A failed allocation or write here goes unreported: the profile is then made without that
    // text.
    if (cmsMLU *text = cmsMLUalloc(nullptr, 1)) {
        cmsMLUsetASCII(text, "en", "US", description);
        cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
        cmsMLUfree(text);
    }
    if (cmsMLU *text = cmsMLUalloc(nullptr, 1)) {
        cmsMLUsetASCII(text, "en", "US", "No copyright, use freely");
        cmsWriteTag(profile, cmsSigCopyrightTag, text);
        cmsMLUfree(text);
    }
}

cmsHPROFILE exportMakeCmykProfile()
{
    ExportLabBridge bridge;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    if (srgb && lab) {
        // Both directions are needed, one for each table. The double formats carry RGB as 0-1 and
        // Lab as plain values, which is what the samplers work with.
        bridge.toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        bridge.fromLab = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    }
    // A finished transform no longer needs the profiles it was made from, so both are closed on
    // success and failure alike.
    if (srgb)
        cmsCloseProfile(srgb);
    if (lab)
        cmsCloseProfile(lab);
    cmsHPROFILE profile = nullptr;
    // The placeholder is created only once both transforms exist, so an earlier failure leaves no
    // profile to close.
    if (bridge.toLab && bridge.fromLab && (profile = cmsCreateProfilePlaceholder(nullptr))) {
        // Set before the tables are written, because Little CMS picks the table's tag type by the
        // profile version.
        cmsSetProfileVersion(profile, 4.3);
        cmsSetDeviceClass(profile, cmsSigOutputClass);
        cmsSetColorSpace(profile, cmsSigCmykData);
        cmsSetPCS(profile, cmsSigLabData);
        cmsSetHeaderRenderingIntent(profile, INTENT_RELATIVE_COLORIMETRIC);
        exportDescribe(profile, "Velloran device CMYK");
        // The first table leads from CMYK to Lab, the second back. The chain stops at the first
        // failure, and the half-made profile is then closed and null returned.
        const bool ok = cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ())
                        && exportWriteTable(profile, cmsSigAToB0Tag, kExportCmykToLabGridPoints, 4, 3, exportSampleCmykToLab, bridge)
                        && exportWriteTable(profile, cmsSigBToA0Tag, kExportLabToCmykGridPoints, 3, 4, exportSampleLabToCmyk, bridge);
        if (!ok) {
            cmsCloseProfile(profile);
            profile = nullptr;
        }
    }
    // The samplers use these transforms through the bridge, so they must live until both tables
    // are written.
    if (bridge.toLab)
        cmsDeleteTransform(bridge.toLab);
    if (bridge.fromLab)
        cmsDeleteTransform(bridge.fromLab);
    return profile;
}

cmsHPROFILE exportMakeGrayProfile()
{
    cmsToneCurve *curve = cmsBuildGamma(nullptr, 2.2);
    if (!curve)
        return nullptr;
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    // The profile holds its own copy of the curve by now.
    cmsFreeToneCurve(curve);
    if (profile)
        exportDescribe(profile, "Grey gamma 2.2");
    return profile;
}

QByteArray exportSaveProfile(cmsHPROFILE profile)
{
    QByteArray bytes;
    cmsUInt32Number size = 0;
    // The first call, without a buffer, asks for the size; the second fills the bytes.
    if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(qsizetype(size));
        // A failed write clears the buffer, so callers see empty bytes rather than a partial
        // profile.
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    // This function takes over the profile and closes it on success and failure. Null is accepted
    // and gives empty bytes, which lets the makers' results be passed straight in.
    if (profile)
        cmsCloseProfile(profile);
    return bytes;
}

QByteArray exportMakeProfileBytes(ExportProfile which)
{
    switch (which) {
    case ExportProfile::SRGB:
        return rgbSpaceIccProfile(CLVSupportedColorSpace::SRGB);
    case ExportProfile::GenericRGB:
        return rgbSpaceIccProfile(CLVSupportedColorSpace::GenericRGB);
    case ExportProfile::DisplayP3:
        return rgbSpaceIccProfile(CLVSupportedColorSpace::DisplayP3);
    case ExportProfile::AdobeRGB:
        return rgbSpaceIccProfile(CLVSupportedColorSpace::AdobeRGB1998);
    case ExportProfile::GenericGray:
        return exportSaveProfile(exportMakeGrayProfile());
    case ExportProfile::GenericCMYK:
        return exportSaveProfile(exportMakeCmykProfile());
    }
    // Reached for a value that matches none of the cases.
    return {};
}

cmsHPROFILE exportOpenProfile(ExportProfile which)
{
    const QByteArray &bytes = exportIccProfile(which);
    return bytes.isEmpty() ? nullptr : cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
}

// A transform from sRGB, made once per run and shared (no one-pixel cache, so threads may share it).
struct ExportTransformSlot {
    std::once_flag made;
    cmsHTRANSFORM transform = nullptr;
};

cmsHTRANSFORM exportTransform(ExportTransformSlot &slot, ExportProfile target, cmsUInt32Number inFormat, cmsUInt32Number outFormat,
                              cmsUInt32Number flags)
{
    // Formats and flags count on the first call alone, so a slot must be used with one
    // combination. A failure is kept too: the transform stays null and later calls do not try
    // again.
    std::call_once(slot.made, [&] {
        cmsHPROFILE source = cmsCreate_sRGBProfile();
        cmsHPROFILE destination = exportOpenProfile(target);
        if (source && destination)
            slot.transform = cmsCreateTransform(source, inFormat, destination, outFormat, INTENT_RELATIVE_COLORIMETRIC,
                                                flags | cmsFLAGS_NOCACHE);
        if (source)
            cmsCloseProfile(source);
        if (destination)
            cmsCloseProfile(destination);
    });
    return slot.transform;
}

int exportProfileIndex(ExportProfile profile)
{
    return static_cast<int>(profile);
}

} // namespace

const QByteArray &exportIccProfile(ExportProfile profile)
{
    // One flag per profile, so making one does not make the others. The bytes are static, so the
    // returned reference stays valid after the call; a profile that could not be made is kept as
    // empty bytes.
    static std::once_flag made[kExportProfileCount];
    static QByteArray bytes[kExportProfileCount];
    const int index = exportProfileIndex(profile);
    std::call_once(made[index], [index, profile] { bytes[index] = exportMakeProfileBytes(profile); });
    return bytes[index];
}

bool exportConvertRGBImage(QImage &image, ExportProfile target)
{
    bool sixteen = false;
    switch (image.format()) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
        break;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX64:
        sixteen = true;
        break;
    default:
        return false;
    }
    // The device CMYK formula reaches every sRGB colour and gives it back unchanged.
    if (target == ExportProfile::SRGB || target == ExportProfile::GenericCMYK)
        return true;
    // A grey profile has one channel, while the transform below writes four-channel rows.
    if (target == ExportProfile::GenericGray)
        return false;
    // A transform is tied to its pixel format, hence separate slots for 8 and 16 bits per channel.
    static ExportTransformSlot slots[kExportProfileCount][2];
    const cmsUInt32Number format = sixteen ? TYPE_RGBA_16 : TYPE_RGBA_8;
    // The flag carries the fourth channel through the transform, which otherwise converts just the
    // colour channels.
    cmsHTRANSFORM transform = exportTransform(slots[exportProfileIndex(target)][sixteen ? 1 : 0], target, format, format,
                                              cmsFLAGS_COPY_ALPHA);
    if (!transform)
        return false;
    // Rows are converted one at a time because a QImage row may end in padding. Input and output
    // have the same pixel size, so a row can be overwritten in place; scanLine() first detaches
    // the image from copies that share its pixels.
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        cmsDoTransform(transform, row, row, cmsUInt32Number(image.width()));
    }
    return true;
}

} // namespace velloran
