/*
 * Turns a mask's shapes into layers, each an outline with an opacity or a gradient, for a drawing
 * that has no masks. The region is read before the masked graphic is known, so it is kept both as
 * fractions and as points, and maskLayersFor picks one once it has the graphic's bounds. That
 * method walks the content in paint order and gives up with no value at the first shape that
 * layers cannot express. An empty list of layers is a different answer: nothing of the graphic
 * shows. Gradient layers need svgMaskTintedFill afterwards, with the alpha flag the result
 * carries.
 */
#include "formats/svg/in/SvgMasks.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "formats/svg/in/SvgValues.h"
#include "model/group/CLVGroup.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Luminance of an sRGB colour, as SVG's luminance-to-alpha weighs its channels.
double svgMaskLuminance(const Color &color)
{
    // The weights add up to 1, so white gives 1, black 0 and pure red 0.2125. The colour's alpha
    // is left out; callers multiply it in.
    return 0.2125 * color.components[0] + 0.7154 * color.components[1] + 0.0721 * color.components[2];
}

bool svgRectsMeet(const Rect &a, const Rect &b)
{
    // Strict comparisons: boxes that only share an edge, such as x from 0 to 10 and from 10 to 20,
    // do not meet.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// A shape of the mask's content (its layer in the drawing) shows through each layer of its own
// mask, when it has one, at both opacities and cut to both; none past the depth of cuts.
std::optional<std::vector<SvgMaskLayer>> svgMaskPieces(SvgMaskLayer shape, const std::optional<SvgMaskLayers> &ownMask,
                                                       const AffineTransform &contentToDrawing)
{
    // No own mask leaves the shape whole, while an own mask without layers falls through to an
    // empty list and hides it.
    if (!ownMask)
        return std::vector<SvgMaskLayer>{std::move(shape)};
    // The shape's outline is already in the drawing, but its own mask is still in the content's
    // coordinates.
    const BezierPath ownRegion = contentToDrawing.transformPath(ownMask->region);
    std::vector<SvgMaskLayer> pieces;
    for (const SvgMaskLayer &own : ownMask->layers) {
        // The 2 stands for the cuts added below, the own region and the own layer's outline: 14
        // inherited cuts make 16 and pass, 15 give none.
        if (own.alsoWithin.size() + 2 > kSvgMaskCutLimit)
            return std::nullopt;
        SvgMaskLayer piece{shape.outline, shape.opacity * own.opacity, {ownRegion, contentToDrawing.transformPath(own.outline)},
                           shape.luminance};
        for (const BezierPath &within : own.alsoWithin)
            piece.alsoWithin.push_back(contentToDrawing.transformPath(within));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace

std::shared_ptr<const CLVGradientFill> svgMaskTintedFill(const CLVGradientFill &luminance, const Color &paint, bool alpha)
{
    const auto tinted = [&](const Color &color) {
        Color made = paint;
        // A stop of luminance 0.5 and alpha 1 under a paint of alpha 0.8 becomes the paint at
        // alpha 0.4; an alpha mask would give 0.8.
        made.alpha = std::clamp((alpha ? 1 : svgMaskLuminance(color)) * color.alpha * paint.alpha, 0.0, 1.0);
        return made;
    };
    CLVMutableGradientFill fill(luminance);
    if (luminance.startGradientColor())
        fill.setStartGradientColor(tinted(*luminance.startGradientColor()));
    if (luminance.endGradientColor())
        fill.setEndGradientColor(tinted(*luminance.endGradientColor()));
    std::vector<Color> between;
    between.reserve(luminance.intermediateColors().size());
    for (const Color &color : luminance.intermediateColors())
        between.push_back(tinted(color));
    fill.setIntermediateColors(std::move(between));
    return std::make_shared<const CLVGradientFill>(fill);
}

void CLVSVGMask::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, Size viewport,
                                    bool alpha)
{
    if (const std::string *id = svgAttribute(attributes, "id"))
        setName(QString::fromUtf8(id->data(), qsizetype(id->size())));
    // Each test names the value that is not the default, so an unknown keyword leaves the box for
    // the region and user space for the content.
    if (const std::string *units = svgAttribute(attributes, "maskUnits"))
        regionInBoundingBox_ = *units != "userSpaceOnUse";
    if (const std::string *units = svgAttribute(attributes, "maskContentUnits"))
        contentInBoundingBox_ = *units == "objectBoundingBox";
    alphaMask_ = alpha;
    // Fractions for the box; lengths for user space, whose defaults are those of the box's.
    const auto read = [&](const char *name, double fraction, double reference, double &asFraction, double &asPoints) {
        // Defaults go in first, so a missing, empty or unreadable value keeps them; parse errors
        // end in a local that is dropped.
        asFraction = fraction;
        asPoints = fraction * reference;
        const std::string *text = svgAttribute(attributes, name);
        if (!text || text->empty())
            return;
        CLVError unread;
        double value = 0;
        if (text->back() == '%') {
            const std::string number = text->substr(0, text->size() - 1);
            if (parseSVGPlainNumber(&number, value, &unread)) {
                // "50%" against a viewport side of 200 points gives the fraction 0.5 and 100
                // points.
                asFraction = value / 100;
                asPoints = asFraction * reference;
            }
            return;
        }
        if (parseSVGLength(text, &reference, value, &unread, context.pixelFactor)) {
            asPoints = value;
            // A fraction of the box has no unit, so the import's factor is taken out again.
            asFraction = context.pixelFactor > 0 ? value / context.pixelFactor : value;
        }
    };
    double fx = 0, fy = 0, fw = 0, fh = 0, px = 0, py = 0, pw = 0, ph = 0;
    read("x", -0.1, viewport.width, fx, px);
    read("y", -0.1, viewport.height, fy, py);
    read("width", 1.2, viewport.width, fw, pw);
    read("height", 1.2, viewport.height, fh, ph);
    regionFraction_ = Rect({fx, fy}, {fw, fh});
    regionPoints_ = Rect({px, py}, {pw, ph});
}

std::optional<SvgMaskLayers> CLVSVGMask::maskLayersFor(Rect bounds, const CLVAffineTrans &transform,
                                                       double pixelFactor, const SvgMaskGradientResolver &gradients) const
{
    SvgMaskLayers made;
    made.alpha = alphaMask_;
    // The region, in the drawing.
    if (regionInBoundingBox_) {
        const Rect &f = regionFraction_;
        // With bounds starting at x 10 and 200 wide, the default region starts at 10 - 20 = -10
        // and is 240 wide.
        made.region = BezierPath::withRect(Rect({bounds.minX() + f.minX() * bounds.width(), bounds.minY() + f.minY() * bounds.height()},
                                                {f.width() * bounds.width(), f.height() * bounds.height()}));
    } else {
        made.region = BezierPath::withRect(regionPoints_);
    }
    made.region.transform(transform);
    // Written as a negated test so that NaN also counts as no region. The result has no layers,
    // which hides the graphic.
    if (!(regionFraction_.width() > 0) || !(regionFraction_.height() > 0))
        return made;
    // The content's outlines, in the drawing: from the box's units, or the user's space.
    const double k = pixelFactor > 0 ? pixelFactor : 1;
    // Content coordinates already carry the factor, hence the division: at 0.75, one unit is held
    // as 0.75 and lands on minX + width.
    const AffineTransform boxMapping{bounds.width() / k, 0, 0, bounds.height() / k, bounds.minX(), bounds.minY()};
    AffineTransform contentMapping = contentInBoundingBox_ ? boxMapping : AffineTransform::identity();
    contentMapping.append(transform);
    const CLVAffineTrans contentToDrawing(contentMapping);
    std::vector<Rect> shown;
    for (const auto &[graphic, ownMask] : graphics_) {
        if (!graphic || CLVGroup::asGroup(graphic.get()))
            return std::nullopt;
        const std::shared_ptr<const CLVGraphicStyle> &style = graphic->graphicStyle();
        std::optional<BezierPath> outline = graphic->bezPath();
        // Asked before the fill, so a stroked shape without any fill also leaves the mask without
        // a form.
        if (!style || !outline || style->drawsLine() || (graphic->graphicPattern() && graphic->graphicPattern()->patternIsOn()))
            return std::nullopt;
        const bool shaded = graphic->gradientFill() && graphic->gradientFill()->gradientFillIsOn();
        // Such a shape paints nothing, so it is not added to shown and cannot block a later faded
        // one.
        if (!style->drawsFill() || (!shaded && !style->fillColor()) || outline->isEmpty())
            continue;
        // Where shapes meet is asked in the content's own coordinates, where a turned mask's
        // shapes keep their own boxes.
        const Rect reach = outline->bounds();
        outline->transform(contentToDrawing);
        // A layer carries no style, so the outline itself must hold the rule that decides its
        // holes.
        outline->setWindingRule(style->clvWindingRule());
        double opacity = 1;
        std::shared_ptr<const CLVGradientFill> luminance;
        if (shaded) {
            // The opacity stays 1 here, as the fading lies in the gradient's colours.
            luminance = gradients ? gradients(*graphic, *outline, contentToDrawing) : nullptr;
            if (!luminance)
                return std::nullopt;
        } else {
            const Color &color = *style->fillColor();
            opacity = std::clamp((alphaMask_ ? 1 : svgMaskLuminance(color)) * color.alpha, 0.0, 1.0);
        }
        std::optional<std::vector<SvgMaskLayer>> found
            = svgMaskPieces({std::move(*outline), opacity, {}, luminance}, ownMask, contentToDrawing);
        if (!found)
            return std::nullopt;
        std::vector<SvgMaskLayer> &pieces = *found;
        // A later shape over an earlier one replaces what it showed there: only a shape that shows
        // all of the graphic can be laid over another one.
        const bool faded = luminance || std::any_of(pieces.begin(), pieces.end(), [](const SvgMaskLayer &piece) {
            return piece.opacity < 0.999;
        });
        // Layers can add to what shows but not take away. A black shape over a white one should
        // hide part of it, so it has to be caught here, before pieces near zero are dropped. The
        // test uses boxes, so shapes whose boxes overlap are refused even if their outlines do not
        // touch.
        if (faded)
            for (const Rect &earlier : shown)
                if (svgRectsMeet(earlier, reach))
                    return std::nullopt;
        shown.push_back(reach);
        for (SvgMaskLayer &piece : pieces)
            if (piece.opacity > 0.002)
                made.layers.push_back(std::move(piece));
        if (made.layers.size() > kSvgMaskLayerLimit)
            return std::nullopt;
    }
    return made;
}

} // namespace velloran
