/*
 * Builds the presentation as a tree of XML elements and turns it into bytes on request. The
 * constructor lays down the metadata and an empty slide list, addSlide hangs a finished slide on
 * that list, and data writes out whatever the tree holds by then. Within a slide drawGraphic sorts
 * graphics into pictures, groups, text and paths, calling itself for group members and for text
 * drawn as outlines. Pictures go into the image collection the caller passes in, while the XML
 * carries just their names, so the two results belong together.
 */
#include "formats/keynote/KeynotePresentation.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/keynote/KeynoteAnnotation.h"
#include "formats/keynote/KeynoteShapes.h"
#include "formats/keynote/KeynoteText.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/TextSvgRole.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/page/CLVPagesSpec.h"
#include "model/shapes/CLVRectangle.h"

#include <QDateTime>

namespace velloran {

namespace {

// Strict limit for both sides of a path's bounds: a shape exactly 0.01 wide is not written.
constexpr double kKeynoteMinShapeSide = 0.01;

std::shared_ptr<CLVXMLElement> keynoteElement(const char *name, std::initializer_list<std::pair<const char *, const char *>> attributes)
{
    auto element = std::make_shared<CLVXMLElement>(QString::fromLatin1(name));
    for (const auto &[key, value] : attributes)
        element->appendAttribute(QString::fromLatin1(key), QString::fromLatin1(value));
    return element;
}

// Takes raw text and escapes it here; text that is already escaped would be escaped twice.
std::shared_ptr<CLVXMLElement> keynoteTextElement(const char *name, const QString &text)
{
    auto element = std::make_shared<CLVXMLTextElement>(QString::fromLatin1(name));
    element->setText(xmlEscapedText(text));
    return element;
}

// Exactly the plain line, which Keynote has a line of its own for; the kinds built on it (tickers,
// measuring lines) draw more than their two ends and go as shapes.
bool keynoteIsPlainLine(const CLVGraphic &graphic)
{
    // Compares the addresses of the class objects, so a derived kind that answers a class object
    // of its own does not match.
    return &graphic.graphicClass() == &CLVLine::staticGraphicClass();
}

// The slide with its placeholders, transition, thumbnails and bullet; answers its drawables.
std::shared_ptr<CLVXMLElement> keynoteNewSlide(std::shared_ptr<CLVXMLElement> &drawables)
{
    auto slide = keynoteElement("slide", {{"id", "slide-1"}, {"master-slide-id", "master-slide-1"}});
    drawables = keynoteElement("drawables", {});
    drawables->addChild(keynoteElement("body", {{"visibility", "hidden"}, {"vertical-alignment", "tracks-master"}}));
    drawables->addChild(keynoteElement("title", {{"visibility", "hidden"}, {"vertical-alignment", "tracks-master"}}));
    // Copied, not moved: the caller's pointer and the slide share this node, so graphics added
    // later through the pointer land inside the slide, after the two hidden placeholders.
    slide->addChild(drawables);
    slide->addChild(keynoteElement("transition-style", {{"type", "inherited"}}));
    slide->addChild(keynoteElement("thumbnails", {}));
    auto bullets = keynoteElement("bullets", {});
    auto bullet = keynoteElement("bullet", {{"marker-type", "inherited"}, {"level", "0"}});
    bullet->addChild(keynoteElement(
        "content", {{"tab-stops", "L 96"}, {"font-size", "84"}, {"font-name", "GillSans"}, {"paragraph-alignment", "center"}}));
    bullets->addChild(std::move(bullet));
    slide->addChild(std::move(bullets));
    return slide;
}

} // namespace

bool keynoteSupportedGraphic(CLVGraphic &graphic)
{
    // Tested before the kind of graphic, so a text area or a whole group with an active shadow
    // matrix is refused too.
    if (graphic.shadowIsOn() && graphic.graphicShadow() && graphic.graphicShadow()->shadowAffineMatrixActive())
        return false;
    // A group passes whatever it contains, because drawGraphic judges its members one by one; a
    // single member Keynote cannot show becomes a picture without taking the rest along.
    if (graphic.role<SvgTextAreaRole>() || CLVGroup::asGroup(&graphic))
        return true;
    // Paths and lines, but not the walls and measuring lines built on them, which draw more than
    // their path.
    return graphic.role<PathRole>() && !graphic.role<GradientWallRole>() && !graphic.role<AutoDimensionRole>();
}

// Holds a reference to the collection, which must outlive this object.
KeynotePresentation::KeynotePresentation(KeynoteImageCollection &images) : images_(images)
{
    root_ = keynoteElement("presentation", {{"xmlns", kKeynoteNamespace}, {"version", "36"}, {"xmlns:plugin", kKeynoteNamespace}});
    auto metadata = keynoteElement("metadata", {});
    metadata->addChild(keynoteTextElement("application-name", QStringLiteral("Keynote")));
    metadata->addChild(keynoteTextElement("application-version", QStringLiteral("update3-20030829_1")));
    // Local time at construction, so two exports of the same drawing differ in this element.
    metadata->addChild(keynoteTextElement("time-stamp", QDateTime::currentDateTime().toString()));
    root_->addChild(std::move(metadata));
    // Kept as a member as well as added to the root, since addSlide goes on appending to it after
    // the tree is joined.
    slideList_ = keynoteElement("slide-list", {});
    root_->addChild(slideList_);
}

// Null graphics are skipped. An empty list still makes a slide, with its hidden placeholders, and
// counts as one.
void KeynotePresentation::addSlide(const KeynoteGraphicList &graphics, const Rect &rect)
{
    std::shared_ptr<CLVXMLElement> drawables;
    std::shared_ptr<CLVXMLElement> slide = keynoteNewSlide(drawables);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            drawGraphic(*graphic, rect, *drawables);
    }
    slideList_->addChild(std::move(slide));
    ++slides_;
}

// May append nothing, one element or several for a single graphic. The order of the tests matters:
// a refused graphic must be caught first, and groups and text must return before the path code.
void KeynotePresentation::drawGraphic(CLVGraphic &graphic, const Rect &rect, CLVXMLElement &parent)
{
    if (!keynoteSupportedGraphic(graphic)) {
        parent.addChild(keynoteImageElement(graphic, rect, images_));
        return;
    }
    // Members are given the slide's rectangle, not the group's, so they are measured from the same
    // origin as the group element itself.
    if (auto *group = CLVGroup::asGroup(&graphic)) {
        std::shared_ptr<CLVXMLElement> element = keynoteGroupElement(group->hiddenBounds(), rect);
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
            if (member)
                drawGraphic(*member, rect, *element);
        }
        parent.addChild(std::move(element));
        return;
    }
    if (auto *text = graphic.role<SvgTextAreaRole>()) {
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        // Text with no pattern, gradient, fill or outline needs no box and goes out alone.
        if (graphic.patternIsOn() || graphic.gradientFillIsOn() || (style && (style->drawsFill() || style->drawsLine()))) {
            // The box behind the text: a rectangle wearing the text area's fill and outline.
            auto box = std::make_shared<CLVRectangle>();
            if (box) {
                // The suffix gives pictures made for the box's pattern or gradient a tag other
                // than the text area's own.
                box->setGraphicTagString(graphic.graphicTagString_Required() + QStringLiteral("_box"));
                box->bezCreateWithRect(graphic.hiddenBounds());
                box->setGraphicStyle(style);
                box->setGraphicPattern(graphic.graphicPattern());
                box->setGradientFill(graphic.gradientFill());
                parent.addChild(keynoteShapeElement(*box, BezierPath::withRect(graphic.hiddenBounds()), rect, images_));
            }
        }
        // Follows the box in the slide. Text Keynote cannot hold is drawn from its outlines by the
        // same function, so those are sorted again like any graphic; without outlines just the box
        // remains.
        if (keynoteTextSupported(*text)) {
            if (std::shared_ptr<CLVXMLElement> box = keynoteTextBox(*text, graphic, rect.origin))
                parent.addChild(std::move(box));
        } else if (const std::shared_ptr<CLVGraphic> outlines = text->svgOutlineGroup()) {
            drawGraphic(*outlines, rect, parent);
        }
        return;
    }
    // Both roles are needed: one leads to the path graphic with its arrow and crossovers, the
    // other gives the path as it is drawn.
    auto *bezier = graphic.role<PathRole>();
    auto *drawn = graphic.role<DrawingPathRole>();
    if (!bezier || !drawn)
        return;
    // A path's text goes before the path: as a text box when Keynote shows it, else as a picture.
    SvgAnnotationRole *annotation = graphic.role<SvgAnnotationRole>();
    // The graphic's own annotation wins; the dimension's is asked for when the graphic has none.
    if (auto *dimension = graphic.role<SvgDimensionRole>(); !annotation && dimension)
        annotation = dimension->svgDimensionAnnotation();
    if (annotation && annotation->svgAnnotationInUse()) {
        std::shared_ptr<CLVXMLElement> text = keynoteAnnotationSupported(*annotation)
                                                  ? keynoteAnnotationTextBox(*annotation, graphic, rect)
                                                  : keynoteAnnotationImage(*annotation, graphic, rect, images_);
        if (text)
            parent.addChild(std::move(text));
    }
    const BezierPath path = drawn->bezPathForDrawing().value_or(BezierPath());
    // A line its crossovers break or jump is written as drawn: Keynote's lines run straight
    // from end to end.
    if (keynoteIsPlainLine(graphic)) {
        // An empty answer means the native line is right. Otherwise the shapes replace it, and
        // writing both would draw the line twice.
        std::vector<std::shared_ptr<CLVXMLElement>> crossed = keynoteCrossedPathShapes(graphic, bezier->pathGraphic(), path, rect, images_);
        if (crossed.empty())
            parent.addChild(keynoteLineElement(graphic, path, rect, images_));
        for (std::shared_ptr<CLVXMLElement> &element : crossed)
            parent.addChild(std::move(element));
        // Added after the line in either case, since neither form of the line carries its heads.
        for (std::shared_ptr<CLVXMLElement> &head : keynoteArrowHeadShapes(bezier->pathGraphic(), path, rect, images_))
            parent.addChild(std::move(head));
        return;
    }
    const Rect bounds = graphic.hiddenBounds();
    // Plain lines have returned by now, so a level line of height 0 is not lost to this test.
    if (bounds.width() > kKeynoteMinShapeSide && bounds.height() > kKeynoteMinShapeSide) {
        std::vector<std::shared_ptr<CLVXMLElement>> crossed = keynoteCrossedPathShapes(graphic, bezier->pathGraphic(), path, rect, images_);
        if (crossed.empty())
            parent.addChild(keynoteShapeElement(graphic, path, rect, images_));
        for (std::shared_ptr<CLVXMLElement> &element : crossed)
            parent.addChild(std::move(element));
    }
}

// Writes the whole tree on each call; after a further addSlide the next call includes the new
// slide.
QByteArray KeynotePresentation::data() const
{
    QByteArray data;
    XmlWriteOptions options;
    options.tidyFormatting = true;
    options.domIDs = true;
    root_->writeToData(data, QString(), options);
    return data;
}

QByteArray keynoteXmlForGraphics(const KeynoteGraphicList &graphics, const Rect &rect, KeynoteImageCollection &images)
{
    KeynotePresentation presentation(images);
    presentation.addSlide(graphics, rect);
    return presentation.data();
}

QByteArray keynoteXmlForLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers, const Rect &rect,
                               KeynoteImageCollection &images)
{
    KeynotePresentation presentation(images);
    // Runs backwards: layers A, B, C become slides C, B, A. Null layers get no slide, empty ones
    // do.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (*layer)
            presentation.addSlide((*layer)->graphics(), rect);
    }
    return presentation.data();
}

QByteArray keynoteXmlForPages(CLVDocument &document, KeynoteImageCollection &images)
{
    KeynotePresentation presentation(images);
    const CLVPagesSpec &pages = document.pagesSpec();
    // Pages are numbered through the whole grid: 2 across and 3 down gives indexes 0 to 5.
    const std::int64_t count = pages.pagesAcross() * pages.pagesDown();
    for (std::int64_t index = 0; index < count; ++index) {
        Rect bounds;
        // The call also fills in the page's bounds, which become the slide's rectangle, so
        // graphics are measured from their own page's corner. A page without an answer is passed
        // over, so there can be fewer slides than pages.
        if (const std::optional<CLVDocument::GraphicList> graphics = document.graphicsForPage(Index(index), &bounds))
            presentation.addSlide(*graphics, bounds);
    }
    return presentation.data();
}

} // namespace velloran
