/*
 * Collects the children of a "styles" element: fill, shadow and dash pattern. loadGraphic picks
 * one kind of fill and then adds the shadow, while the dash pattern and the text shadow are loaded
 * by calls of their own. Fills that Keynote cannot describe are drawn into a picture, stored in
 * the image collection and referred to by name. Each load appends without looking for an earlier
 * child, so loading the same thing twice writes it twice. The number and colour writers are also
 * used for attributes outside this element.
 */
#include "formats/keynote/KeynoteStyles.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "formats/keynote/KeynoteImages.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GradientFillToGraphic.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// In percent of the gradient's run, allowed at either end.
constexpr double kKeynoteGradientEndTolerance = 5;
// Smallest side of a gradient picture; thinner graphics are widened to it.
constexpr double kKeynoteMinGradientImageSide = 4;
// Patterned graphics must be larger than this on both sides to get a fill picture.
constexpr double kKeynoteMinPatternSide = 5;
constexpr double kKeynoteMaxShadowRadius = 20;

std::shared_ptr<CLVXMLElement> keynoteFillStyle(const char *type)
{
    auto fill = std::make_shared<CLVXMLElement>(QStringLiteral("fill-style"));
    fill->appendAttribute(QStringLiteral("fill-type"), QString::fromLatin1(type));
    return fill;
}

} // namespace

// Infinities and values that are not numbers become 0, which keeps "nan" and "inf" out of the XML.
// Six decimals are written, so 0.5 becomes 0.500000.
QString keynoteNumber(double value)
{
    return QString::asprintf("%f", std::isfinite(value) ? value : 0.0);
}

// The text has no place for alpha, so a caller that wants it passes a pointer; null is accepted.
QString keynoteColorText(const Color &color, double *alpha)
{
    if (alpha)
        *alpha = color.alpha;
    const auto &c = color.components;
    // The letters tell the models apart: mid grey is g0.500000, while RGB is three bare numbers.
    switch (color.model()) {
    case ColorModel::Gray:
        return QStringLiteral("g") + keynoteNumber(c[0]);
    case ColorModel::CMYK:
        return QString::asprintf("c%f m%f y%f k%f", c[0], c[1], c[2], c[3]);
    case ColorModel::RGB:
        break;
    }
    return QString::asprintf("%f %f %f", c[0], c[1], c[2]);
}

// True when two end colours and an angle say everything. A start from -5 to 5 and a finish from 95
// to 105 count as the full run: 4 to 97 is written natively as if it were 0 to 100, whereas a
// start of 10 leads to a picture.
bool keynoteGradientSupported(const CLVGradientFill &gradient)
{
    const GradientFillType type = gradient.gradientFillType();
    const bool linear = type == GradientFillType::Vertical || type == GradientFillType::Horizontal
                        || type == GradientFillType::Shade || type == GradientFillType::BitmapVertical
                        || type == GradientFillType::BitmapHorizontal || type == GradientFillType::BitmapLinear;
    // A PDF shading's colours come from its function, which two end colours cannot carry.
    return linear && !gradient.pdfFunction() && gradient.intermediateColors().empty()
           && gradient.gradientConvergence() == GradientConvergence::Linear
           && std::fabs(gradient.startGradient()) <= kKeynoteGradientEndTolerance
           && std::fabs(gradient.finishGradient() - 100) <= kKeynoteGradientEndTolerance;
}

KeynoteStyles::KeynoteStyles() : element_(std::make_shared<CLVXMLElement>(QStringLiteral("styles")))
{
}

// Pattern comes before gradient and gradient before plain fill. Both the switch and the object
// must be there, so a pattern switched on without a pattern object falls through to the next kind.
// The shadow is loaded in every case.
void KeynoteStyles::loadGraphic(CLVGraphic &graphic, KeynoteImageCollection &images)
{
    if (graphic.patternIsOn() && graphic.graphicPattern())
        loadPattern(graphic, images);
    else if (graphic.gradientFillIsOn() && graphic.gradientFill())
        loadGradientFill(graphic, images);
    else
        loadGraphicStyle(graphic.graphicStyle().get());
    loadShadow(graphic.graphicShadow().get());
}

// Adds a fill either way: with no style or no fill it says "none" outright. A fill without a
// colour is white.
void KeynoteStyles::loadGraphicStyle(const CLVGraphicStyle *style)
{
    if (style && style->drawsFill()) {
        auto fill = keynoteFillStyle("color");
        fill->appendAttribute(QStringLiteral("fill-color"), keynoteColorText(style->fillColor().value_or(Color::gray(1))));
        element_->addChild(std::move(fill));
    } else {
        element_->addChild(keynoteFillStyle("none"));
    }
}

void KeynoteStyles::loadGradientFill(CLVGraphic &graphic, KeynoteImageCollection &images)
{
    // Used without a null test, so callers must check first, as loadGraphic does.
    const std::shared_ptr<const CLVGradientFill> gradient = graphic.gradientFill();
    if (keynoteGradientSupported(*gradient)) {
        // Missing colours default to black at the start and white at the end.
        const QString a = keynoteColorText(gradient->startGradientColor().value_or(Color::gray(0)));
        const QString b = keynoteColorText(gradient->endGradientColor().value_or(Color::gray(1)));
        const GradientFillType type = gradient->gradientFillType();
        // Radians to degrees. The vertical and horizontal kinds then override the stored angle.
        double angle = gradient->gradientAngle() * 180 / std::numbers::pi;
        if (type == GradientFillType::Vertical || type == GradientFillType::BitmapVertical)
            angle = 90;
        else if (type == GradientFillType::Horizontal || type == GradientFillType::BitmapHorizontal)
            angle = 0;
        auto fill = keynoteFillStyle("gradient");
        auto child = std::make_shared<CLVXMLElement>(QStringLiteral("gradient"));
        // Keynote runs a level gradient the other way: its colours change places.
        const bool level = std::fabs(angle) <= 1 || std::fabs(angle - 360) <= 1;
        // Within one degree of 0 or 360 counts as level and is written as exactly 0. Red to blue
        // at 0.5 degrees is written with start blue and end red; at 90 degrees start stays red and
        // end blue.
        child->appendAttribute(QStringLiteral("end-color"), level ? a : b);
        child->appendAttribute(QStringLiteral("start-color"), level ? b : a);
        child->appendAttribute(QStringLiteral("gradient-angle"), keynoteNumber(level ? 0.0 : angle));
        fill->addChild(std::move(child));
        element_->addChild(std::move(fill));
        return;
    }
    Rect bounds = graphic.hiddenBounds();
    // Changes a local copy, so the graphic keeps its size: bounds of 2 x 50 are drawn as 4 x 50.
    bounds.size.width = std::max(bounds.size.width, kKeynoteMinGradientImageSide);
    bounds.size.height = std::max(bounds.size.height, kKeynoteMinGradientImageSide);
    const std::optional<QImage> image = keynoteRenderedImage(
        bounds, [&](GraphicsContext &context) { drawGradientFillToGraphic(*gradient, graphic, context); });
    // If drawing fails, no fill child is added at all.
    if (image)
        addFillImage(*image, QStringLiteral("GradientFillImage_"), graphic.graphicTagString_Required(), images);
}

void KeynoteStyles::loadPattern(CLVGraphic &graphic, KeynoteImageCollection &images)
{
    const Rect bounds = graphic.hiddenBounds();
    // Exactly 5 is too small, and the negated tests also turn away sizes that are not numbers. No
    // other fill is put in the pattern's place.
    if (!(bounds.width() > kKeynoteMinPatternSide) || !(bounds.height() > kKeynoteMinPatternSide))
        return;
    // The picture is the fill alone: the outline is the shape's own.
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine()) {
        auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(*style);
        fillOnly->setDrawsLine(false);
        // The picture is taken from the graphic itself, so its style has to change while it is
        // drawn. The pointer kept above holds the original, which goes back right after the
        // drawing and before any test that could leave.
        graphic.setGraphicStyle(fillOnly);
    }
    const std::optional<QImage> image = keynoteGraphicImage(graphic, bounds);
    if (style && style->drawsLine())
        graphic.setGraphicStyle(style);
    if (image)
        addFillImage(*image, QStringLiteral("FillPatternImage_"), graphic.graphicTagString_Required(), images);
}

void KeynoteStyles::addFillImage(const QImage &image, const QString &base, const QString &tag, KeynoteImageCollection &images)
{
    std::optional<QByteArray> png = keynotePngData(image);
    if (!png)
        return;
    // Must be read before the move on the next line hands the bytes over.
    const qsizetype size = png->size();
    const QString name = images.addImage(base, tag, std::move(*png));
    auto fill = keynoteFillStyle("image");
    fill->appendAttribute(QStringLiteral("image-data"), name);
    // The picture is fitted to the shape, so one drawn from widened bounds still fills it.
    fill->appendAttribute(QStringLiteral("image-scale"), QStringLiteral("stretch"));
    fill->appendAttribute(QStringLiteral("byte-size"), QString::number(size));
    element_->addChild(std::move(fill));
}

void KeynoteStyles::loadShadow(const CLVShadow *shadow)
{
    // A shadow that is missing or switched off adds no child.
    if (!shadow || !shadow->shadowOn())
        return;
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("shadow-style"));
    // A shadow without a colour is black at one third opacity.
    const Color color = shadow->shadowColor().value_or(Color::gray(0, 1.0 / 3));
    element->appendAttribute(QStringLiteral("color"), keynoteColorText(color));
    element->appendAttribute(QStringLiteral("opacity"), keynoteNumber(color.alpha));
    // The angle is written turning the other way: 30 becomes 330 and 0 becomes 360.
    element->appendAttribute(QStringLiteral("angle"), keynoteNumber(360 - shadow->shadowAngleDegrees()));
    element->appendAttribute(QStringLiteral("offset"), keynoteNumber(shadow->shadowDrop()));
    // The blur shrinks as the edge fraction grows: 0 gives 20, 0.25 gives 15, and 1 would give 0
    // but is held at 1.
    element->appendAttribute(QStringLiteral("radius"),
                             keynoteNumber(std::max(1.0, kKeynoteMaxShadowRadius - kKeynoteMaxShadowRadius * shadow->edgeFraction())));
    element_->addChild(std::move(element));
}

// Does not ask whether the shadow is on; that is left to the caller. Angle and distance come from
// the shift, and the radius is the blur as stored, without the limits used for graphics.
void KeynoteStyles::loadTextShadow(const CLVShadow &shadow)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("shadow-style"));
    double alpha = 1;
    const Color color = shadow.shadowColor().value_or(Color::gray(0, 1.0 / 3));
    element->appendAttribute(QStringLiteral("color"), keynoteColorText(color, &alpha));
    element->appendAttribute(QStringLiteral("opacity"), keynoteNumber(alpha));
    const Point offset = shadow.shadowShift();
    // A shift of 3, 4 lies at about 53.13 degrees and gives 306.87, with an offset of 5. Since
    // atan2 can be negative, results run from 180 to just under 540.
    element->appendAttribute(QStringLiteral("angle"), keynoteNumber(360 - std::atan2(offset.y, offset.x) * 180 / std::numbers::pi));
    element->appendAttribute(QStringLiteral("offset"), keynoteNumber(std::hypot(offset.x, offset.y)));
    element->appendAttribute(QStringLiteral("radius"), keynoteNumber(shadow.shadowBlurRadius()));
    element_->addChild(std::move(element));
}

// Always adds one child, whose pattern is a word or a list of lengths. The tests go in order: no
// stroke, no usable dashes, then a stroke too thin or a list too short to dash.
void KeynoteStyles::loadDashStyle(const CLVDashPattern *dash, const CLVGraphicStyle *style)
{
    QString pattern;
    if (!style || !style->drawsLine()) {
        pattern = QStringLiteral("none");
    } else if (!dash || !dash->dash() || dash->countDash() <= 0 || dash->patternDash().empty()) {
        pattern = QStringLiteral("solid");
    } else if (style->lineWidth() <= 0.001 || dash->patternDash().size() < 2 || dash->countDash() < 2) {
        pattern = QStringLiteral("none");
    } else {
        // The stated count may exceed the lengths stored, so the smaller one bounds the loop: a
        // count of 4 with 2 lengths writes 2.
        const std::size_t count = std::min<std::size_t>(std::size_t(dash->countDash()), dash->patternDash().size());
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                pattern += u' ';
            // Lengths are written as stored, not divided by the line width: 6 and 3 become
            // 6.000000 3.000000.
            pattern += keynoteNumber(dash->patternDash()[i]);
        }
    }
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("dash-style"));
    element->appendAttribute(QStringLiteral("pattern"), pattern);
    element_->addChild(std::move(element));
}

} // namespace velloran
