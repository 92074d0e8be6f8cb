/*
 * Writes one graphic, picture or group as a Keynote element placed relative to the slide's corner.
 * Shapes pass through two steps: the path is moved and scaled into a fixed box, and the inverse of
 * that step is written beside it to bring it back. Pictures and groups need a shift alone. Arrow
 * heads and crossover parts are made into temporary path graphics and sent through the same shape
 * function. When something cannot be placed or encoded the element functions answer a bare
 * element, not null, so callers can add the result untested.
 */
#include "formats/keynote/KeynoteShapes.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynoteStyles.h"
#include "model/path/ArrowHeadGraphics.h"
#include "model/path/CLVBezier.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kKeynoteBoxSide = 100;
// An axis no longer than this is not scaled, which keeps a flat path from dividing by zero.
constexpr double kKeynoteMinAxis = 0.001;
// Limits the area of a shape, as its two scales multiply to 10000 divided by width times height. A
// 4000 x 4000 path gives 0.025 x 0.025 = 0.000625 and passes; 5000 x 5000 gives 0.0004 and fails.
constexpr double kKeynoteMinDeterminant = 0.00055;
constexpr double kKeynoteMinImageSide = 0.05;

QString keynotePointText(Point p)
{
    return keynoteNumber(p.x) + u' ' + keynoteNumber(p.y);
}

// Takes the graphic as changeable because loading a pattern swaps its style for a moment; that is
// undone before the dash is read. Loading can also add a picture to the collection.
KeynoteStyles keynoteStylesOf(CLVGraphic &graphic, KeynoteImageCollection &images)
{
    KeynoteStyles styles;
    styles.loadGraphic(graphic, images);
    styles.loadDashStyle(graphic.dashPattern().get(), graphic.graphicStyle().get());
    return styles;
}

// A pure shift has determinant 1 and passes, so for pictures and groups this holds for ordinary
// coordinates. A determinant that is not a number fails.
bool keynotePlaceable(const AffineTransform &transform)
{
    return std::fabs(transform.determinant()) > kKeynoteMinDeterminant;
}

} // namespace

QString keynoteTransformText(const AffineTransform &t)
{
    // The linear part comes first and the shift last: a move by 30, 40 has the values 1 0 0 1 30
    // 40.
    return QString::asprintf("%f %f %f %f %f %f", t.m11, t.m12, t.m21, t.m22, t.tX, t.tY);
}

QString keynotePathText(const BezierPath &path)
{
    QString text;
    // The cross is in box units. keynoteShapeElement scales an empty path by the slide, so on an
    // 800 x 600 slide the 8 x 8 cross comes out 64 x 48 at the slide's corner.
    if (path.isEmpty()) {
        text += QStringLiteral(" M ") + keynotePointText({0, 0}) + QStringLiteral(" L ") + keynotePointText({8, 8});
        text += QStringLiteral(" M ") + keynotePointText({0, 8}) + QStringLiteral(" L ") + keynotePointText({8, 0});
        return text;
    }
    for (Index i = 0; i < path.elementCount(); ++i) {
        // Room for the largest element, a cubic curve with two control points and its end; the
        // other kinds fill fewer.
        Point p[3];
        switch (path.elementAt(i, p)) {
        case PathElement::MoveTo:
            text += QStringLiteral(" M ") + keynotePointText(p[0]);
            break;
        case PathElement::LineTo:
            text += QStringLiteral(" L ") + keynotePointText(p[0]);
            break;
        case PathElement::CurveTo:
            text += QStringLiteral(" C ") + keynotePointText(p[0]) + u' ' + keynotePointText(p[1]) + u' ' + keynotePointText(p[2]);
            break;
        case PathElement::QuadraticCurveTo:
            text += QStringLiteral(" Q ") + keynotePointText(p[0]) + u' ' + keynotePointText(p[1]);
            break;
        case PathElement::ClosePath:
            text += QStringLiteral(" Z");
            break;
        }
    }
    return text;
}

// Expects points that already have the slide's origin taken off. With the slide at 10, 10 and path
// bounds at 60, 110 sized 200 x 50, it shifts by -50, -100 and then scales by 0.5 and 2. The
// middle of the path, 160, 135, arrives as 150, 125 and ends at 50, 50.
AffineTransform keynoteNormalizingTransform(const BezierPath &path, const Rect &slide)
{
    const Rect b = path.isEmpty() ? slide : path.bounds();
    AffineTransform n = AffineTransform::translation(-(b.minX() - slide.minX()), -(b.minY() - slide.minY()));
    const double sx = b.width() > kKeynoteMinAxis ? kKeynoteBoxSide / b.width() : 1;
    const double sy = b.height() > kKeynoteMinAxis ? kKeynoteBoxSide / b.height() : 1;
    // The scale must come after the shift; the other way round the shift would be scaled too and
    // the path would miss the origin.
    n.append(AffineTransform::scaling(sx, sy));
    return n;
}

std::shared_ptr<CLVXMLElement> keynoteLineElement(CLVGraphic &graphic, const BezierPath &path, const Rect &slide,
                                                  KeynoteImageCollection &images)
{
    auto line = std::make_shared<CLVXMLElement>(QStringLiteral("line"));
    // Two ends need two elements; a shorter path gives a bare "line".
    if (path.elementCount() < 2)
        return line;
    // The head is where the path starts and the tail where its second element ends. The last point
    // is taken because a curve lists its controls before its end. A second element without points
    // puts the tail on the head.
    const Point head = path.elementPoints(0).back();
    const Point tail = path.elementPoints(1).empty() ? head : path.elementPoints(1).back();
    line->appendAttribute(QStringLiteral("head"), keynotePointText({head.x - slide.minX(), head.y - slide.minY()}));
    line->appendAttribute(QStringLiteral("tail"), keynotePointText({tail.x - slide.minX(), tail.y - slide.minY()}));
    const KeynoteStyles styles = keynoteStylesOf(graphic, images);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine()) {
        // A stroke without a colour is black. The colour text leaves alpha out, so that goes
        // separately as opacity.
        const Color color = style->lineColor().value_or(Color::gray(0));
        line->appendAttribute(QStringLiteral("stroke-width"), keynoteNumber(style->lineWidth()));
        line->appendAttribute(QStringLiteral("stroke-color"), keynoteColorText(color));
        line->appendAttribute(QStringLiteral("opacity"), keynoteNumber(color.alpha));
    }
    line->addChild(styles.element());
    return line;
}

std::shared_ptr<CLVXMLElement> keynoteShapeElement(CLVGraphic &graphic, const BezierPath &path, const Rect &slide,
                                                   KeynoteImageCollection &images)
{
    auto shape = std::make_shared<CLVXMLElement>(QStringLiteral("shape"));
    const AffineTransform normalizing = keynoteNormalizingTransform(path, slide);
    const std::optional<AffineTransform> placing = normalizing.inverted();
    // Refused before the styles are loaded, so a shape that is not written leaves no unused fill
    // picture in the collection.
    if (!keynotePlaceable(normalizing) || !placing)
        return shape;
    const KeynoteStyles styles = keynoteStylesOf(graphic, images);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const bool stroked = style && style->drawsLine();
    Color lineColor = stroked ? style->lineColor().value_or(Color::gray(0)) : Color::gray(0);
    if (stroked) {
        // The cross that stands for an empty path is red whatever the line colour; with no stroke
        // it gets no colour at all.
        if (path.isEmpty())
            lineColor = Color::srgb(1, 0, 0);
        shape->appendAttribute(QStringLiteral("stroke-width"), keynoteNumber(style->lineWidth()));
        shape->appendAttribute(QStringLiteral("stroke-color"), keynoteColorText(lineColor));
    }
    BezierPath boxed = path;
    // Takes off the slide's origin first, as the normalizing transform expects, then fits the path
    // to the box.
    AffineTransform toBox = AffineTransform::translation(-slide.minX(), -slide.minY());
    toBox.append(normalizing);
    boxed.transform(toBox);
    shape->appendAttribute(QStringLiteral("path"), keynotePathText(boxed));
    if (stroked)
        shape->appendAttribute(QStringLiteral("opacity"), keynoteNumber(lineColor.alpha));
    // Undoes the fitting but not the slide's shift. For the 200 x 50 path at 60, 110 it scales by
    // 2 and 0.5 and moves by 50, 100, so the box's middle returns to 150, 125 on the slide.
    shape->appendAttribute(QStringLiteral("transformation"), keynoteTransformText(*placing));
    shape->addChild(styles.element());
    return shape;
}

std::shared_ptr<CLVXMLElement> keynoteImageElement(CLVGraphic &graphic, const Rect &slide, KeynoteImageCollection &images)
{
    const Rect visible = graphic.visibleBounds();
    std::optional<QImage> image;
    // Written as negated comparisons so that a size that is not a number also takes the
    // placeholder.
    if (!(visible.width() >= kKeynoteMinImageSide) || !(visible.height() >= kKeynoteMinImageSide))
        image = keynotePlaceholderImage();
    else
        image = keynoteGraphicImage(graphic, visible);
    return keynotePlacedImageElement(image, visible.origin, slide, QStringLiteral("Velloran_"),
                                     graphic.graphicTagString_Required(), images);
}

std::shared_ptr<CLVXMLElement> keynotePlacedImageElement(const std::optional<QImage> &image, Point at, const Rect &slide,
                                                         const QString &base, const QString &tag,
                                                         KeynoteImageCollection &images)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("image"));
    // A shift with no scaling. A picture at 120, 80 on a slide at 20, 30 is placed at 100, 50.
    const AffineTransform normalizing = AffineTransform::translation(-(at.x - slide.minX()), -(at.y - slide.minY()));
    const std::optional<AffineTransform> placing = normalizing.inverted();
    if (!image || !placing || !keynotePlaceable(normalizing))
        return element;
    std::optional<QByteArray> png = keynotePngData(*image);
    if (!png)
        return element;
    // Read before the bytes are moved into the collection; afterwards the array could be empty.
    const qsizetype size = png->size();
    const QString name = images.addImage(base, tag, std::move(*png));
    element->appendAttribute(QStringLiteral("transformation"), keynoteTransformText(*placing));
    element->appendAttribute(QStringLiteral("image-data"), name);
    element->appendAttribute(QStringLiteral("natural-size"), QString::asprintf("%.0f %.0f", double(image->width()), double(image->height())));
    element->appendAttribute(QStringLiteral("byte-size"), QString::number(size));
    return element;
}

std::vector<std::shared_ptr<CLVXMLElement>> keynoteArrowHeadShapes(CLVBezier &line, const BezierPath &path, const Rect &slide,
                                                                   KeynoteImageCollection &images)
{
    std::vector<std::shared_ptr<CLVXMLElement>> shapes;
    const std::shared_ptr<const CLVArrow> &arrow = line.arrow();
    const std::shared_ptr<const CLVGraphicStyle> hostStyle = line.graphicStyle();
    // Nothing to draw without an arrow, a style or a path of two elements; the caller adds the
    // empty list harmlessly.
    if (!arrow || !hostStyle || path.elementCount() < 2)
        return shapes;
    // Each head stands as a path graphic of its own, in the style the heads are drawn in.
    std::vector<std::shared_ptr<CLVBezier>> heads = arrowsAsBeziersForPath(*arrow, path, *hostStyle);
    for (std::size_t index = 0; index < heads.size(); ++index) {
        CLVBezier &head = *heads[index];
        head.setGraphicDocument(line.graphicDocument());
        // Numbered from 0 so that the heads of one line have different tags.
        head.setGraphicTagString(line.graphicTagString_Required() + QStringLiteral("_arrow%1").arg(index));
        shapes.push_back(keynoteShapeElement(head, head.path(), slide, images));
    }
    return shapes;
}

// An empty list tells the caller to write the graphic the usual way; a filled one already includes
// the graphic's own shape. May swap the graphic's style while it works.
std::vector<std::shared_ptr<CLVXMLElement>> keynoteCrossedPathShapes(CLVGraphic &graphic, CLVBezier &path,
                                                                     const BezierPath &outline, const Rect &slide,
                                                                     KeynoteImageCollection &images)
{
    std::vector<std::shared_ptr<CLVXMLElement>> shapes;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!style)
        return shapes;
    const std::optional<CLVBezier::CrossOverLine> crossed = path.crossOverLineForWriting();
    if (!crossed)
        return shapes;
    const QString tag = graphic.graphicTagString_Required();
    // A path graphic of its own for what the crossovers draw, in the style given.
    const auto apart = [&](const BezierPath &drawn, std::shared_ptr<const CLVGraphicStyle> partStyle, const char *suffix,
                           bool dashed) -> std::shared_ptr<CLVXMLElement> {
        // The part gets no path of its own; the path to draw is passed beside it. If none can be
        // made, the null is skipped by the code that collects the shapes.
        const std::shared_ptr<CLVGraphic> part = CLVBezier::staticGraphicClass().make();
        if (!part)
            return nullptr;
        part->setGraphicDocument(graphic.graphicDocument());
        part->setGraphicTagString(tag + QLatin1String(suffix));
        part->setGraphicStyle(std::move(partStyle));
        if (dashed)
            part->setDashPattern(graphic.dashPattern());
        return keynoteShapeElement(*part, drawn, slide, images);
    };
    std::shared_ptr<CLVXMLElement> body;
    std::shared_ptr<CLVXMLElement> line;
    // The line itself is unchanged and there may just be marks to lay over it, so the graphic is
    // written whole.
    if (!crossed->line) {
        body = keynoteShapeElement(graphic, outline, slide, images);
    } else if (style->drawsFill()) {
        // The fill (with the graphic's pattern, gradient and shadow) takes the whole outline.
        CLVMutableGraphicStyle fill(*style);
        fill.setDrawsLine(false);
        // keynoteShapeElement reads the style from the graphic, so the graphic has to wear the
        // unstroked one during the call. It is put back straight after; an exit added in between
        // would leave the drawing without its outline.
        graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(fill));
        body = keynoteShapeElement(graphic, outline, slide, images);
        graphic.setGraphicStyle(style);
        CLVMutableGraphicStyle stroke(*style);
        stroke.setDrawsFill(false);
        // Takes the graphic's dash pattern along, since the stroke now lives on this part alone.
        line = apart(*crossed->line, std::make_shared<const CLVGraphicStyle>(stroke), "_crossOverLine", true);
    } else {
        body = keynoteShapeElement(graphic, *crossed->line, slide, images);
    }
    // The first shape goes into the slide first, so a line that belongs behind the fill changes
    // places with it.
    if (line && style->strokePosition() == StrokePosition::Back)
        std::swap(body, line);
    for (const std::shared_ptr<CLVXMLElement> &element : {body, line}) {
        if (element)
            shapes.push_back(element);
    }
    // Marks are areas filled with the line's colour, so they have no stroke or dashes, and without
    // a line colour there are none.
    if (!crossed->marks.isEmpty() && style->lineColor()) {
        CLVMutableGraphicStyle marks(*style);
        marks.setDrawsLine(false);
        marks.setDrawsFill(true);
        marks.setFillColor(style->lineColor());
        if (std::shared_ptr<CLVXMLElement> element =
                apart(crossed->marks, std::make_shared<const CLVGraphicStyle>(marks), "_crossOverMarks", false))
            shapes.push_back(std::move(element));
    }
    return shapes;
}

std::shared_ptr<CLVXMLElement> keynoteGroupElement(const Rect &groupBounds, const Rect &slide)
{
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    const AffineTransform normalizing =
        AffineTransform::translation(-(groupBounds.minX() - slide.minX()), -(groupBounds.minY() - slide.minY()));
    // Uses the bounds' origin and not their size. If it cannot be placed, the group is still
    // answered without a transformation, so its members are kept.
    if (const std::optional<AffineTransform> placing = normalizing.inverted(); placing && keynotePlaceable(normalizing))
        group->appendAttribute(QStringLiteral("transformation"), keynoteTransformText(*placing));
    return group;
}

} // namespace velloran
