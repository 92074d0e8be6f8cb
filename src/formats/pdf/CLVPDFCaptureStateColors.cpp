// The capture state's colour spaces and colours: spaces by name and by array (ICC profiles,
// Separation alternates, indexed tables), colour operands, and coloured tiling patterns read as
// pattern colours.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/reader/PdfContentScanner.h"
#include "model/image/CLVImage.h"

#include <array>

namespace velloran {

void CLVPDFCaptureState::setStrokeColor(const Color &color)
{
    m_style.setLineColor(color);
}

void CLVPDFCaptureState::setNonStrokeColor(const Color &color)
{
    m_fillShading.reset();
    m_style.setFillColor(color);
    if (color.isPattern() && color.patternImage()) {
        auto pattern = std::make_shared<CLVMutablePattern>();
        pattern->setImagePattern(*color.patternImage());
        pattern->setPatternFill(true);
        pattern->setPatternOverlay(false);
        m_pattern = pattern;
    } else {
        m_pattern = CLVPattern::sharedDefaultDefault();
    }
}

void CLVPDFCaptureState::setNonStrokeShading(std::shared_ptr<const CLVGradientFill> fill, std::optional<Point> centre)
{
    m_fillShading = std::move(fill);
    m_fillShadingCentre = centre;
    m_pattern = CLVPattern::sharedDefaultDefault();
}

bool CLVPDFCaptureState::isPatternColorSpace(const CLVColorSpace &space)
{
    return dynamic_cast<const CLVPatternFlagColorSpace *>(&space) != nullptr;
}

void CLVPDFCaptureState::initStrokeColorWithColorSpace(const CLVColorSpace &space)
{
    if (const auto color = initialColorForColorSpace(space))
        setStrokeColor(*color);
}

void CLVPDFCaptureState::initNonstrokeColorWithColorSpace(const CLVColorSpace &space)
{
    if (const auto color = initialColorForColorSpace(space))
        setNonStrokeColor(*color);
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::genericColorSpaceFromPDFColorSpaceName(
    const QByteArray &name, PDFColorSpaceRootType *rootType)
{
    PDFColorSpaceRootType root;
    ColorSpacePtr space;
    if (name == "DeviceGray") {
        space = CLVColorSpace::deviceGray();
        root = PDFColorSpaceRootType::DeviceGray;
    } else if (name == "DeviceRGB") {
        space = CLVColorSpace::sRGB();
        root = PDFColorSpaceRootType::DeviceRGB;
    } else if (name == "DeviceCMYK") {
        space = CLVColorSpace::deviceCMYK();
        root = PDFColorSpaceRootType::DeviceCMYK;
    } else if (name == "Pattern") {
        space = std::make_shared<const CLVPatternFlagColorSpace>();
        root = PDFColorSpaceRootType::Pattern;
    } else {
        return nullptr;
    }
    if (rootType)
        *rootType = root;
    return space;
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::iccColorSpaceFromStream(const PdfObject &stream,
                                                                              PDFColorSpaceRootType *rootType)
{
    if (!stream.isStream())
        return nullptr;
    const PdfStreamData data = stream.streamData();
    ColorSpacePtr alternate;
    const PdfObject dict = stream.streamDictionary();
    if (dict.value("N").type() == PdfObject::Type::Integer) {
        if (const auto name = dict.value("Alternate").name())
            alternate = genericColorSpaceFromPDFColorSpaceName(*name, rootType);
    }
    if (data.status == PdfStreamDataStatus::Decoded) {
        if (ColorSpacePtr icc = CLVColorSpace::fromICCProfile(data.bytes))
            return icc;
    }
    return alternate;
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::colorSpaceFromArray(const PdfObject &array,
                                                                          PDFColorSpaceRootType *rootType)
{
    const int n = array.count();
    if (n == 0)
        return nullptr;
    const auto family = array.at(0).name();
    if (!family)
        return nullptr;
    if (*family == "ICCBased")
        return array.at(1).isStream() ? iccColorSpaceFromStream(array.at(1), rootType) : nullptr;
    // [/Pattern] as Ghostscript writes it, or [/Pattern base] for uncoloured patterns: the
    // Pattern space, the pattern named by the colour operands.
    if (*family == "Pattern")
        return genericColorSpaceFromPDFColorSpaceName(*family, rootType);
    if (*family == "Separation") {
        if (!array.at(1).isName())
            return nullptr;
        const PdfObject alternate = array.at(2);
        const PdfObject tint = array.at(3);
        if (alternate.isArray() && tint.isStream()) {
            if (ColorSpacePtr icc = iccColorSpaceFromStream(tint, rootType))
                return icc;
            return colorSpaceFromArray(alternate, rootType);
        }
        if (alternate.isNamed("DeviceCMYK") && tint.isStream()) {
            ColorSpacePtr icc = iccColorSpaceFromStream(tint, rootType);
            if (icc && rootType)
                *rootType = PDFColorSpaceRootType::Separation;
            return icc;
        }
        return nullptr;
    }
    if (*family == "Indexed") {
        if (n != 4)
            return nullptr;
        // The base as an array, or (as writers often give it) by a device name; the table as a
        // string, or as a stream.
        const PdfObject baseEntry = array.at(1);
        ColorSpacePtr base;
        PDFColorSpaceRootType baseRoot = rootType ? *rootType : PDFColorSpaceRootType::NotYetKnown;
        if (baseEntry.isArray()) {
            const auto baseFamily = baseEntry.at(0).name();
            if (!baseFamily || *baseFamily == "Indexed" || *baseFamily == "Pattern")
                return nullptr;
            base = colorSpaceFromArray(baseEntry, &baseRoot);
        } else if (const auto baseName = baseEntry.name()) {
            if (*baseName != "Pattern")
                base = genericColorSpaceFromPDFColorSpaceName(*baseName, &baseRoot);
        }
        if (!base || array.at(2).type() != PdfObject::Type::Integer)
            return nullptr;
        const double highest = *array.at(2).number();
        std::optional<QByteArray> table = array.at(3).string();
        if (!table && array.at(3).isStream()) {
            const PdfStreamData data = array.at(3).streamData(256 * 8);
            if (data.status == PdfStreamDataStatus::Decoded)
                table = data.bytes;
        }
        if (!table || highest < 0 || highest > 255)
            return nullptr;
        ColorSpacePtr indexed = CLVColorSpace::indexed(std::move(base), int(highest), *table);
        if (indexed && rootType)
            *rootType = PDFColorSpaceRootType::Indexed;
        return indexed;
    }
    return nullptr;
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::colorSpaceFromScanner(PdfContentScanner &scanner,
                                                                            const CLVPDFResourceContent &resources)
{
    const auto name = scanner.popName();
    if (!name)
        return nullptr;
    if (ColorSpacePtr named = genericColorSpaceFromPDFColorSpaceName(*name, nullptr))
        return named;
    const PdfObject entry = resources.colorSpacesDict().value(name->constData());
    return entry.isArray() ? colorSpaceFromArray(entry, nullptr) : nullptr;
}

std::optional<Color> CLVPDFCaptureState::colorFromScanner(PdfContentScanner &scanner, const CLVColorSpace &space,
                                                          const CLVPDFResourceContent &resources,
                                                          PdfCaptureContext &context) const
{
    if (isPatternColorSpace(space))
        return patternColorFromScanner(scanner, resources, context);
    const int n = space.componentCount();
    if (n < 1 || n > 6)
        return std::nullopt;
    std::array<double, 7> values{};
    int read = 0;
    while (read < n) {
        const auto v = scanner.popNumber();
        if (!v)
            break;
        values[std::size_t(n - 1 - read)] = *v;
        ++read;
    }
    if (read == n) {
        switch (space.model()) {
        case ColorSpaceModel::Gray:
            return Color::gray(values[0], 1);
        case ColorSpaceModel::RGB:
            return Color::srgb(values[0], values[1], values[2], 1);
        case ColorSpaceModel::CMYK:
            return Color::cmyk(values[0], values[1], values[2], values[3], 1);
        default:
            return space.colorWithComponents(std::span<const double>(values.data(), std::size_t(n)), 1);
        }
    }
    // Too few operands for the space: one value is a grey, two a grey and its alpha (the values
    // sit at the end of the slots, in operand order).
    const double *given = values.data() + (n - read);
    if (read == 1)
        return Color::gray(given[0], 1);
    if (read == 2)
        return Color::gray(given[0], given[1]);
    return std::nullopt;
}

std::optional<Color> CLVPDFCaptureState::patternColorFromScanner(PdfContentScanner &scanner,
                                                                 const CLVPDFResourceContent &resources,
                                                                 PdfCaptureContext &context) const
{
    const auto name = scanner.popName();
    if (!name)
        return std::nullopt;
    const PdfObject pattern = resources.patternDict().value(name->constData());
    if (!pattern.isStream())
        return std::nullopt;
    const PdfObject dict = pattern.streamDictionary();
    if (dict.value("PatternType").number() != 1.0 || dict.value("PaintType").number() != 1.0)
        return std::nullopt;
    GraphicList &graphics = context.capturedGraphics();
    const std::size_t before = graphics.size();
    context.scanStream(pattern, context.nestedResources(dict));
    std::optional<Color> color;
    if (graphics.size() == before + 1) {
        if (const auto *image = dynamic_cast<const CLVImage *>(graphics.back().get()))
            color = Color::pattern(image->image());
    }
    // The cell's graphics are only the pattern's tile, never graphics of their own.
    while (graphics.size() > before)
        graphics.pop_back();
    return color;
}

} // namespace velloran
