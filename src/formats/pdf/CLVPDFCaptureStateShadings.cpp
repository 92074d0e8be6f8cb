// Axial and radial shadings painted over the clip in effect ("sh"), and shading patterns as
// fills.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfColorSpaces.h"
#include "formats/pdf/PdfLogging.h"
#include "formats/pdf/PdfMeshShadings.h"
#include "formats/pdf/PdfShadings.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"

#include <cmath>

namespace velloran {

namespace {

// A "Matrix" of six finite numbers; none for anything else.
std::optional<AffineTransform> affineTransformFromArray(const PdfObject &array)
{
    // The callers put the identity in place of a refused array, so a malformed Matrix does not
    // stop the pattern.
    if (!array.isArray() || array.count() != 6)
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

// The axial fill with its angle taken from the axis as it lies on the page as shown: its ends
// carried by the transformation from the shading's space.
std::shared_ptr<const CLVGradientFill> axisCarried(std::shared_ptr<const CLVGradientFill> fill, const PdfObject &shading,
                                                   const AffineTransform &toPage)
{
    // A missing fill, or a shading without usable axial coordinates, comes back unchanged.
    const std::optional<std::array<double, 4>> coords = pdfAxialCoords(shading);
    if (!fill || !coords)
        return fill;
    // The ends are carried rather than the angle, since uneven scaling or shear changes a
    // direction: an axis from (0, 0) to (1, 1) under a scaling of 2 by 1 ends at (2, 1), so 45
    // degrees becomes about 26.6.
    const Point start = toPage.transformPoint({(*coords)[0], (*coords)[1]});
    const Point end = toPage.transformPoint({(*coords)[2], (*coords)[3]});
    // Ends that fall together, as under a flattening matrix, have no direction, so the fill keeps
    // the angle it came with.
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y) ||
        (start.x == end.x && start.y == end.y))
        return fill;
    // The fill is shared and const, so the change is made on a copy.
    CLVMutableGradientFill turned(*fill);
    turned.setGradientAngle(pdfAxialGradientAngle(start.x, start.y, end.x, end.y));
    return std::make_shared<const CLVGradientFill>(turned);
}

// The radial shading's centre (that of its outer circle) carried onto the page.
std::optional<Point> radialCentreOnPage(const PdfObject &shading, const AffineTransform &toPage)
{
    const std::optional<std::array<double, 6>> coords = pdfRadialCoords(shading);
    if (!coords)
        return std::nullopt;
    // The coordinates run x, y, radius for each circle, so places 3 and 4 are the second circle's
    // centre.
    const Point centre = toPage.transformPoint({(*coords)[3], (*coords)[4]});
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return std::nullopt;
    return centre;
}

std::optional<PdfShadingColorSpace> shadingSpace(const std::shared_ptr<const CLVColorSpace> &space)
{
    // A pattern space has no colours for a gradient to run through, so it counts as no space.
    if (!space || CLVPDFCaptureState::isPatternColorSpace(*space))
        return std::nullopt;
    PdfShadingColorSpace shading;
    // This is the space's own component count, even where the model below is RGB: a four-component
    // space keeps 4 and is shown through itself.
    shading.components = space->componentCount();
    // Device grey and RGB draw as they are; every other space through the colours it shows.
    const bool converted = dynamic_cast<const PdfConvertedColorSpace *>(space.get()) != nullptr;
    // The converted test comes first because such a space may report a gray or RGB model and must
    // still go through its conversion.
    if (!converted && space->model() == ColorSpaceModel::Gray) {
        shading.model = ColorModel::Gray;
    } else if (!converted && space->model() == ColorSpaceModel::RGB) {
        shading.model = ColorModel::RGB;
    } else {
        shading.model = ColorModel::RGB;
        shading.shownThrough = space;
    }
    return shading;
}

} // namespace

// Reads the space from the shading's dictionary, so a caller holding a stream must pass its
// dictionary. A name is looked up only among the generic ones, not in the resources as samplesOf
// does for images. The root type is asked for by the calls and then dropped.
CLVPDFCaptureState::ColorSpacePtr CLVPDFCaptureState::retrieveColorSpace(const PdfObject &shading)
{
    const PdfObject space = shading.value("ColorSpace");
    PDFColorSpaceRootType root = PDFColorSpaceRootType::DeviceRGB;
    if (space.isArray())
        return colorSpaceFromArray(space, &root);
    if (const std::optional<QByteArray> name = space.name())
        return genericColorSpaceFromPDFColorSpaceName(*name, &root);
    return nullptr;
}

void CLVPDFCaptureState::axialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const
{
    if (!graphics || paintsNothing())
        return;
    // The axis is carried by the transformation in effect now, as "sh" paints in the current user
    // space.
    if (std::shared_ptr<const CLVGradientFill> fill = pdfAxialShadingFill(shading, shadingSpace(retrieveColorSpace(shading))))
        shadeWithGradientFill(axisCarried(std::move(fill), shading, m_transform), graphics);
}

void CLVPDFCaptureState::radialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const
{
    if (!graphics || paintsNothing())
        return;
    // The spot is placed relative to the clip's bounds because the clip itself becomes the painted
    // path in shadeWithGradientFill.
    if (std::shared_ptr<const CLVGradientFill> fill = pdfRadialShadingFill(shading, shadingSpace(retrieveColorSpace(shading))))
        shadeWithGradientFill(spotCentredAt(std::move(fill), radialCentreOnPage(shading, m_transform), m_clip.bounds()),
                              graphics);
}

// Places a spot gradient's centre for a graphic with the given bounds. Fills of other types, and
// calls without a centre, get the same fill back. The path painting methods use it too, with the
// bounds of the path or of the stroke's outline.
std::shared_ptr<const CLVGradientFill> CLVPDFCaptureState::spotCentredAt(std::shared_ptr<const CLVGradientFill> fill,
                                                                         std::optional<Point> centre, const Rect &bounds)
{
    if (!fill || !centre || fill->gradientFillType() != GradientFillType::Spot)
        return fill;
    // The spot's centre stands off the graphic's by its radius, in hundredths of the way to the
    // farthest corner of the graphic's bounds, in the direction of its angle.
    const Point middle = bounds.center();
    // Half the diagonal: bounds of 60 by 80 give 50. A centre 15 across and 20 along y from the
    // middle is 25 away, so the radius is 50.
    const double reach = std::hypot(bounds.width() / 2, bounds.height() / 2);
    const double dx = centre->x - middle.x;
    const double dy = centre->y - middle.y;
    const double offset = std::hypot(dx, dy);
    // Bounds shrunk to a point would divide by zero below.
    if (!(reach > 0) || !std::isfinite(offset))
        return fill;
    CLVMutableGradientFill moved(*fill);
    // A centre beyond the corner distance is held at 100, keeping its direction: 75 away with a
    // reach of 50 would be 150.
    moved.setGradientRadius(std::min(100.0, 100 * offset / reach));
    moved.setGradientAngle(offset > 0 ? std::atan2(dy, dx) : 0);
    return std::make_shared<const CLVGradientFill>(moved);
}

// The radial centre is handed back rather than applied, since the spot's radius and angle depend
// on the bounds of whatever is painted later, which are not known here.
std::shared_ptr<const CLVGradientFill> CLVPDFCaptureState::shadingPatternFill(const PdfObject &pattern,
                                                                               const AffineTransform &base,
                                                                               std::optional<Point> *centre)
{
    const PdfObject shadingObject = pattern.value("Shading");
    // The entries are read from a dictionary, so a stream is replaced by its own.
    const PdfObject shading = shadingObject.isStream() ? shadingObject.streamDictionary() : shadingObject;
    const std::optional<double> type = shading.value("ShadingType").number();
    const std::optional<PdfShadingColorSpace> space = shadingSpace(retrieveColorSpace(shading));
    AffineTransform toPage = affineTransformFromArray(pattern.value("Matrix")).value_or(AffineTransform::identity());
    // The pattern's Matrix applies first and the base after it; swapping them would misplace any
    // pattern whose base is not a plain identity.
    toPage.append(base);
    // Cleared first, so that an axial or refused pattern does not leave an earlier centre with the
    // caller.
    if (centre)
        *centre = std::nullopt;
    if (type == 3.0) {
        if (centre)
            *centre = radialCentreOnPage(shading, toPage);
        return pdfRadialShadingFill(shading, space);
    }
    // A missing ShadingType ends here too, as an empty optional equals no number.
    if (type != 2.0)
        return nullptr;
    return axisCarried(pdfAxialShadingFill(shading, space), shading, toPage);
}

// Paints by making a path graphic of the clip itself with the gradient as its fill, so no crop is
// needed.
void CLVPDFCaptureState::shadeWithGradientFill(std::shared_ptr<const CLVGradientFill> fill, GraphicList *graphics) const
{
    // Without a clip the shading would fill the whole plane: no path can hold that.
    if (!graphics || !fill || paintsNothing() || m_clip.isEmpty())
        return;
    auto bezier = std::make_shared<CLVBezier>();
    if (bezier->annotation())
        bezier->annotation()->setAnnotationShow(false);
    bezier->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    bezier->setArrow(CLVArrow::sharedDefaultDefault());
    bezier->setDashPattern(CLVDashPattern::sharedDefaultDefault());
    bezier->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    CLVMutableGraphicStyle style(m_style);
    style.setDrawsLine(false);
    // The plain fill is off, leaving the gradient alone to paint the shape.
    style.setDrawsFill(false);
    // The path must take the clip's winding rule, or holes in an even-odd clip could be painted
    // over.
    style.setCLVWindingRule(m_clip.windingRule());
    bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    bezier->setGradientFill(std::move(fill));
    bezier->setBezPath(m_clip);
    bezier->invalidateBounds();
    graphics->push_back(std::move(bezier));
}

namespace {

// The triangles of a mesh or function-based shading in its colour space.
std::optional<std::vector<PdfMeshTriangle>> shadingTriangles(const PdfObject &shading)
{
    // Only the dictionary is read here, but the triangle builders get the shading as it came,
    // because a mesh keeps its vertices in the stream's data.
    const PdfObject dict = shading.isStream() ? shading.streamDictionary() : shading;
    const CLVPDFCaptureState::ColorSpacePtr space = CLVPDFCaptureState::retrieveColorSpace(dict);
    if (!space || CLVPDFCaptureState::isPatternColorSpace(*space))
        return std::nullopt;
    if (dict.value("ShadingType").number() == 1.0)
        return pdfFunctionShadingTriangles(shading, *space);
    return pdfMeshTriangles(shading, *space);
}

} // namespace

// The result is true once a picture has been made, even if the clip then leaves it out;
// paintPdfShadingNamed logs its note on that.
bool CLVPDFCaptureState::meshShadeWithStream(const PdfObject &shading, GraphicList *graphics, CLVDocument *document) const
{
    if (!graphics || paintsNothing())
        return false;
    const std::optional<std::vector<PdfMeshTriangle>> triangles = shadingTriangles(shading);
    if (!triangles)
        return false;
    // Unlike a gradient, a mesh can be drawn without a clip: its area is then a square from -1e7
    // to 1e7 on both axes.
    const Rect area = m_clip.isEmpty() ? Rect{-1e7, -1e7, 2e7, 2e7} : m_clip.bounds();
    std::shared_ptr<CLVImage> image = pdfMeshImageGraphic(*triangles, m_transform, area, document);
    if (!image)
        return false;
    if (!m_clip.isEmpty())
        clipWithGraphicsArrayNextImage(graphics, std::move(image));
    else
        graphics->push_back(std::move(image));
    return true;
}

bool CLVPDFCaptureState::setNonStrokeMeshPattern(const PdfObject &pattern, const AffineTransform &pageBase)
{
    // The triangles are built before the state is touched, so a false return leaves the fill as it
    // was.
    std::optional<std::vector<PdfMeshTriangle>> triangles = shadingTriangles(pattern.value("Shading"));
    if (!triangles)
        return false;
    const std::optional<Color> mean = pdfMeshMeanColor(*triangles);
    // fillPathWithGraphicsArray draws the mesh itself; the mean of its colours is set as the plain
    // fill colour beside it, white when there is no mean.
    setNonStrokeColor(mean.value_or(Color::gray(1)));
    AffineTransform toPage = affineTransformFromArray(pattern.value("Matrix")).value_or(AffineTransform::identity());
    toPage.append(pageBase);
    m_fillMesh = std::make_shared<const std::vector<PdfMeshTriangle>>(std::move(*triangles));
    // The triangles stay in the pattern's space, and this matrix carries them to the page when a
    // path is filled.
    m_fillMeshToPage = toPage;
    return true;
}

// Paints the shading that the current resources hold under the name, choosing the method by
// ShadingType. A missing or unknown type paints nothing.
void paintPdfShadingNamed(PdfCaptureContext &context, const QByteArray &name)
{
    const PdfObject shading = context.currentResources().shadingDict().value(name.constData());
    const PdfObject dictionary = shading.isStream() ? shading.streamDictionary() : shading;
    const std::optional<double> type = dictionary.value("ShadingType").number();
    if (type == 2.0) {
        context.currentState().axialShadeWithDictionary(dictionary, &context.capturedGraphics());
    } else if (type == 3.0) {
        context.currentState().radialShadeWithDictionary(dictionary, &context.capturedGraphics());
    } else if (type && (*type == 1 || (*type >= 4 && *type <= 7))) {
        // The mesh call gets the shading itself, not its dictionary, and noteOnce is reached only
        // after a picture was made, so a failed mesh does not use up the note.
        if (context.currentState().meshShadeWithStream(shading, &context.capturedGraphics(), context.captureDocument())
            && context.noteOnce("mesh"))
            qCInfo(lcPdfImport) << "mesh shadings are drawn as pictures";
    }
}

} // namespace velloran
