// The capture state's colour spaces and colours: spaces by name and by array (ICC profiles,
// Separation alternates, indexed tables), colour operands, and coloured tiling patterns read as
// pattern colours.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfColorSpaces.h"
#include "formats/pdf/PdfPatternLattice.h"
#include "formats/pdf/reader/PdfContentScanner.h"
#include "model/image/CLVImage.h"
#include "platform/DeviceCMYK.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <array>
#include <cmath>

namespace velloran {

void CLVPDFCaptureState::setStrokeColor(const Color &color)
{
    m_strokeShading.reset();
    m_style.setLineColor(color);
}

void CLVPDFCaptureState::setStrokeShading(std::shared_ptr<const CLVGradientFill> fill, std::optional<Point> centre)
{
    m_strokeShading = std::move(fill);
    m_strokeShadingCentre = centre;
}

void CLVPDFCaptureState::setNonStrokeColor(const Color &color)
{
    m_fillShading.reset();
    m_patternTileOrigin.reset();
    m_patternLattice.reset();
    m_fillMesh.reset();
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
    // The short names are those of inline images.
    if (name == "DeviceGray" || name == "G") {
        space = CLVColorSpace::deviceGray();
        root = PDFColorSpaceRootType::DeviceGray;
    } else if (name == "DeviceRGB" || name == "RGB") {
        space = CLVColorSpace::sRGB();
        root = PDFColorSpaceRootType::DeviceRGB;
    } else if (name == "DeviceCMYK" || name == "CMYK") {
        space = pdfDeviceCMYKColorSpace();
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
    const PdfObject dict = stream.streamDictionary();
    if (dict.value("N").type() != PdfObject::Type::Integer)
        return nullptr;
    const int n = int(*dict.value("N").number());
    // The alternate stands in when the profile does not read: as given, else the device space
    // of the profile's component count.
    PDFColorSpaceRootType alternateRoot = rootType ? *rootType : PDFColorSpaceRootType::NotYetKnown;
    ColorSpacePtr alternate;
    const PdfObject given = dict.value("Alternate");
    if (const auto name = given.name())
        alternate = genericColorSpaceFromPDFColorSpaceName(*name, &alternateRoot);
    else if (given.isArray() && (given.at(0).isNamed("CalRGB") || given.at(0).isNamed("CalGray") || given.at(0).isNamed("Lab")))
        alternate = colorSpaceFromArray(given, &alternateRoot);  // spaces that nest no further
    if (!alternate || alternate->componentCount() != n) {
        const char *device = n == 1 ? "DeviceGray" : n == 3 ? "DeviceRGB" : n == 4 ? "DeviceCMYK" : nullptr;
        alternate = device ? genericColorSpaceFromPDFColorSpaceName(device, &alternateRoot) : nullptr;
    }
    if (!alternate)
        return nullptr;
    if (rootType)
        *rootType = alternateRoot;
    const PdfStreamData data = stream.streamData(kPdfICCProfileMaximumBytes);
    if (data.status == PdfStreamDataStatus::Decoded) {
        if (ColorSpacePtr icc = pdfICCColorSpace(data.bytes, n))
            return icc;
    }
    return alternate;
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::colorSpaceFromArray(const PdfObject &array,
                                                                          PDFColorSpaceRootType *rootType)
{
    return colorSpaceFromArrayAtDepth(array, rootType, 0);
}

CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::colorSpaceFromArrayAtDepth(const PdfObject &array,
                                                                                 PDFColorSpaceRootType *rootType,
                                                                                 int depth)
{
    // Spaces nest (an indexed space over a Separation over an ICC space): deeper is a loop.
    const int n = array.count();
    if (n == 0 || depth > 8)
        return nullptr;
    const auto family = array.at(0).name();
    if (!family)
        return nullptr;
    const auto nested = [rootType, depth](const PdfObject &entry, PDFColorSpaceRootType *root) -> ColorSpacePtr {
        if (const auto name = entry.name())
            return genericColorSpaceFromPDFColorSpaceName(*name, root);
        return entry.isArray() ? colorSpaceFromArrayAtDepth(entry, root ? root : rootType, depth + 1) : nullptr;
    };
    // [/DeviceRGB] and the like, as some writers give the device spaces.
    if (n == 1 && *family != "Pattern")
        return genericColorSpaceFromPDFColorSpaceName(*family, rootType);
    if (*family == "ICCBased")
        return array.at(1).isStream() ? iccColorSpaceFromStream(array.at(1), rootType) : nullptr;
    if (*family == "CalGray" || *family == "CalRGB" || *family == "Lab") {
        const PdfObject dictionary = array.at(1);
        ColorSpacePtr space = *family == "CalGray" ? pdfCalGrayColorSpace(dictionary)
                              : *family == "CalRGB" ? pdfCalRGBColorSpace(dictionary)
                                                    : pdfLabColorSpace(dictionary);
        if (space && rootType)
            *rootType = *family == "CalGray" ? PDFColorSpaceRootType::DeviceGray : PDFColorSpaceRootType::DeviceRGB;
        return space;
    }
    // [/Pattern] as Ghostscript writes it, or [/Pattern base] for uncoloured patterns: the
    // Pattern space, the pattern named by the colour operands.
    if (*family == "Pattern")
        return genericColorSpaceFromPDFColorSpaceName(*family, rootType);
    if (*family == "Separation" || *family == "DeviceN") {
        // [/Separation name alternate tint] or [/DeviceN [names] alternate tint attributes?]; the
        // colours are the tint transform's in the alternate, shown as such (so images decode
        // through them as RGB).
        const bool separation = *family == "Separation";
        const PdfObject names = array.at(1);
        if (n < 4 || (separation ? !names.isName() : (!names.isArray() || names.count() < 1)))
            return nullptr;
        const int components = separation ? 1 : names.count();
        bool none = true;
        for (int i = 0; i < (separation ? 1 : components); ++i) {
            const PdfObject name = separation ? names : names.at(i);
            if (!name.isNamed("None"))
                none = false;
        }
        PDFColorSpaceRootType alternateRoot = PDFColorSpaceRootType::NotYetKnown;
        ColorSpacePtr alternate = nested(array.at(2), &alternateRoot);
        if (!alternate || isPatternColorSpace(*alternate) || alternate->model() == ColorSpaceModel::Indexed)
            return nullptr;
        ColorSpacePtr space = pdfTintColorSpace(components, none, std::move(alternate), array.at(3));
        if (space && rootType)
            *rootType = PDFColorSpaceRootType::DeviceRGB;
        return space;
    }
    if (*family == "Indexed" || *family == "I") {
        if (n != 4)
            return nullptr;
        // The base as an array, or (as writers often give it) by a device name; the table as a
        // string, or as a stream.
        const PdfObject baseEntry = array.at(1);
        ColorSpacePtr base;
        PDFColorSpaceRootType baseRoot = rootType ? *rootType : PDFColorSpaceRootType::NotYetKnown;
        if (baseEntry.isArray()) {
            const auto baseFamily = baseEntry.at(0).name();
            if (!baseFamily || *baseFamily == "Indexed" || *baseFamily == "I" || *baseFamily == "Pattern")
                return nullptr;
            base = colorSpaceFromArrayAtDepth(baseEntry, &baseRoot, depth + 1);
        } else if (const auto baseName = baseEntry.name()) {
            if (*baseName != "Pattern")
                base = genericColorSpaceFromPDFColorSpaceName(*baseName, &baseRoot);
        }
        if (!base || array.at(2).type() != PdfObject::Type::Integer)
            return nullptr;
        const double highest = *array.at(2).number();
        std::optional<QByteArray> table = array.at(3).string();
        if (!table && array.at(3).isStream()) {
            const PdfStreamData data = array.at(3).streamData(256 * 32);
            if (data.status == PdfStreamDataStatus::Decoded)
                table = data.bytes;
        }
        if (!table || highest < 0 || highest > 255)
            return nullptr;
        // A table longer than the entries need is cut to them (as viewers read it).
        const qsizetype needed = qsizetype(base->componentCount()) * (qsizetype(highest) + 1);
        if (table->size() > needed)
            table->truncate(needed);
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
    if (n < 1 || n > kPdfMaximumColourants)
        return std::nullopt;
    std::array<double, kPdfMaximumColourants> values{};
    int read = 0;
    while (read < n) {
        const auto v = scanner.popNumber();
        if (!v)
            break;
        values[std::size_t(n - 1 - read)] = *v;
        ++read;
    }
    if (read == n) {
        // Spaces that show their colours converted (calibrated, ICC, tints, PDF's own CMYK).
        if (dynamic_cast<const PdfConvertedColorSpace *>(&space))
            return space.colorWithComponents(std::span<const double>(values.data(), std::size_t(n)), 1);
        switch (space.model()) {
        case ColorSpaceModel::Gray:
            return Color::gray(values[0], 1);
        case ColorSpaceModel::RGB:
            return Color::srgb(values[0], values[1], values[2], 1);
        case ColorSpaceModel::CMYK: {
            const std::array<double, 3> rgb = deviceCMYKToRGB(values[0], values[1], values[2], values[3]);
            return Color::srgb(rgb[0], rgb[1], rgb[2], 1);
        }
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

namespace {

// The cell's graphics from `first` on, drawn into a transparent tile of the size.
QImage renderPdfPatternTile(const CLVPDFCaptureState::GraphicList &graphics, std::size_t first, Size size)
{
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(size);
    if (!context)
        return {};
    {
        GraphicsContextScope scope(*context);
        context->clipToRect(Rect{0, 0, size.width, size.height});
        const Rect all{0, 0, size.width, size.height};
        for (std::size_t i = first; i < graphics.size(); ++i) {
            if (graphics[i])
                graphics[i]->drawWithRect(all, nullptr, 0);
        }
    }
    context->finish();
    return context->takeImage();
}

// A pattern cell's tile is drawn a pixel a point as the cell stands on the page, at most this
// many pixels a side (larger cells are not tiles but pictures).
constexpr double kPdfPatternTileMaximumSide = 2048;

std::optional<AffineTransform> patternMatrix(const PdfObject &array)
{
    if (!array.isArray())
        return AffineTransform::identity();
    if (array.count() != 6)
        return std::nullopt;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> n = array.at(i).number();
        if (!n || !std::isfinite(*n))
            return std::nullopt;
        v[i] = *n;
    }
    return AffineTransform{v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::optional<std::array<double, 4>> bboxOf(const PdfObject &array)
{
    if (!array.isArray() || array.count() != 4)
        return std::nullopt;
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> n = array.at(i).number();
        if (!n || !std::isfinite(*n))
            return std::nullopt;
        v[std::size_t(i)] = *n;
    }
    return v;
}

} // namespace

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

    // Where the cell's tile lies on the page: its step rectangle through the pattern's matrix
    // and the page's transformation, kept upright; a turned or sheared cell is drawn into a
    // tile of its own axes, which its lattice carries onto the page.
    std::optional<AffineTransform> toTile;
    std::optional<AffineTransform> lattice;
    Size tileSize;
    Point tileOrigin;
    const std::optional<AffineTransform> matrix = patternMatrix(dict.value("Matrix"));
    const std::optional<std::array<double, 4>> bbox = bboxOf(dict.value("BBox"));
    const std::optional<double> xStep = dict.value("XStep").number();
    const std::optional<double> yStep = dict.value("YStep").number();
    if (matrix && bbox && xStep && yStep && std::isfinite(*xStep) && std::isfinite(*yStep) && *xStep != 0 && *yStep != 0) {
        AffineTransform onPage = *matrix;
        onPage.append(context.pageBaseTransform());
        if (std::fabs(onPage.m12) < 1e-9 && std::fabs(onPage.m21) < 1e-9) {
            const double width = std::fabs(*xStep * onPage.m11);
            const double height = std::fabs(*yStep * onPage.m22);
            if (width >= 1 && height >= 1 && width <= kPdfPatternTileMaximumSide && height <= kPdfPatternTileMaximumSide) {
                // The step rectangle from the cell's origin corner, scaled as on the page, moved
                // to the tile's origin.
                AffineTransform linear{onPage.m11, 0, 0, onPage.m22, 0, 0};
                const Point a = linear.transformPoint({(*bbox)[0], (*bbox)[1]});
                const Point b = linear.transformPoint({(*bbox)[0] + *xStep, (*bbox)[1] + *yStep});
                linear.append(AffineTransform::translation(-std::min(a.x, b.x), -std::min(a.y, b.y)));
                toTile = linear;
                tileSize = Size{std::round(width), std::round(height)};
                tileOrigin = Point{std::min(a.x, b.x) + onPage.tX, std::min(a.y, b.y) + onPage.tY};
            }
        } else if (const std::optional<PdfPatternLattice> turned = pdfPatternLattice(onPage, *bbox, *xStep, *yStep)) {
            toTile = turned->cellToTile;
            tileSize = turned->tileSize;
            lattice = turned->tileToPage;
        }
    }

    GraphicList &graphics = context.capturedGraphics();
    const std::size_t before = graphics.size();
    context.setPatternTileOrigin(std::nullopt);
    context.setPatternLattice(std::nullopt);
    if (toTile) {
        // The cell is scanned in a state of its own, in the tile's space, clipped to nothing.
        context.pushState();
        auto cellState = std::make_unique<CLVPDFCaptureState>(context.settings());
        cellState->setTransformCaptureState(*toTile);
        context.replaceCurrentState(std::move(cellState));
        context.scanStream(pattern, context.nestedResources(dict));
        context.popState();
    } else {
        context.scanStream(pattern, context.nestedResources(dict));
    }
    std::optional<Color> color;
    if (graphics.size() == before + 1) {
        if (const auto *image = imageGraphicOf(graphics.back().get()))
            color = Color::pattern(image->image());
    }
    if (!color && toTile && graphics.size() > before) {
        // A cell of paths (and text, and images among them): its graphics drawn into the tile.
        QImage tile = renderPdfPatternTile(graphics, before, tileSize);
        if (!tile.isNull()) {
            color = Color::pattern(tile);
            if (lattice)
                context.setPatternLattice(lattice);
            else
                context.setPatternTileOrigin(tileOrigin);
        }
    }
    // The cell's graphics are only the pattern's tile, never graphics of their own.
    while (graphics.size() > before)
        graphics.pop_back();
    return color;
}

} // namespace velloran
