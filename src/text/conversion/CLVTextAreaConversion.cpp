// A text area turned into other graphics: an image; a line, rectangle or turned rectangle that
// carries the text as an annotation; its glyph outlines, grouped over the box or cut out of it.
// The area itself is left as it was.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/image/CLVImage.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"

#include <cmath>

namespace velloran {

namespace {

// The combined transforms' scale is taken out of the background box only beyond this.
constexpr double kBackgroundScaleTolerance = 1e-4;
// A turn smaller than this is not applied to the converted group.
constexpr double kConvertedGroupTurnThreshold = 0.015;

// Conversions are offered to these classes themselves, not to the kinds built on them.
bool isConversionClass(const CLVGraphicClass &graphicClass, const CLVGraphicClass &target)
{
    // Compares addresses, so a class derived from the target, which has a descriptor of its own,
    // does not match.
    return &graphicClass == &target;
}

// An area that is in no document yields graphics without a document or tag.
void placeInDocument(CLVGraphic &graphic, CLVDocument *document)
{
    if (!document)
        return;
    graphic.setGraphicDocument(document);
    graphic.createTagWithDocument(*document);
}

// The new graphic takes the area's attributes, not its identity.
void loadAreaAttributes(CLVGraphic &graphic, const CLVGraphic &area)
{
    graphic.loadWithCLVGraphic(area);
    // Cleared after the load, so that no identity the load may have brought over stays on the new
    // graphic.
    graphic.setGraphicUUID(std::nullopt);
}

void fixGroupEdit(CLVGroup &group)
{
    group.setGroupEdit(kGroupEditFixed);
    group.setGroupEditInEffect(kGroupEditFixed);
}

} // namespace

// Nothing is accepted while a field editor is active on the text. Otherwise the base class answers
// first, and the outline conversions (both path classes and the join) are added to whatever it
// accepts.
bool CLVTextArea::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (activeFieldEditor() != nullptr)
        return false;
    return CLVGraphic::acceptsConvertToClass(graphicClass) || isConversionClass(graphicClass, CLVBezier::staticGraphicClass())
        || isConversionClass(graphicClass, CLVContinuousBezier::staticGraphicClass())
        || isConversionClass(graphicClass, CLVJoin::staticGraphicClass());
}

// Tries the conversions in order and returns the first that gives a graphic: the cached image, the
// base class's conversion, then the ones built here. An empty list means the class is not handled
// or there was nothing to convert; an image attempt that comes back empty still falls through to
// the base class.
CLVGraphic::GraphicList CLVTextArea::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (isConversionClass(graphicClass, CLVImage::staticGraphicClass())) {
        if (GraphicList image = convertToImageWithCacheImage(); !image.empty())
            return image;
    }
    if (GraphicList converted = CLVGraphic::convertToClass(graphicClass); !converted.empty())
        return converted;

    const Rect box = hiddenBounds();
    if (isConversionClass(graphicClass, CLVLine::staticGraphicClass())) {
        // The line runs along the top edge of the box: a box at (10, 20) that is 100 wide gives a
        // line from (10, 20) to (110, 20).
        std::shared_ptr<CLVGraphic> line =
            CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), box.origin, {box.maxX(), box.minY()});
        auto *path = line->role<PathRole>();
        if (!path)
            return {};
        path->setArrow(CLVArrow::sharedDefaultDefault());
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        // The line itself is not stroked, so it only carries the annotation.
        style->setDrawsLine(false);
        line->setGraphicStyle(std::move(style));
        path->setAnnotation(annotationEquivalent());
        return {line};
    }
    if (isConversionClass(graphicClass, CLVRectangle::staticGraphicClass())) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(box);
        rectangle->setGradientFill(gradientFill());
        rectangle->setGraphicPattern(graphicPattern());
        rectangle->setGraphicStyle(graphicStyle());
        rectangle->setAnnotation(annotationEquivalent());
        rectangle->invalidateBounds();
        return {rectangle};
    }
    if (isConversionClass(graphicClass, CLVRotatedRect::staticGraphicClass())) {
        auto rotated = std::make_shared<CLVRotatedRect>();
        rotated->setCenterRotatedRect(box.center());
        rotated->setWidthRotatedRect(box.size.width);
        rotated->setHeightRotatedRect(box.size.height);
        rotated->setAngleRotatedRect(0);
        rotated->setGradientFill(gradientFill());
        rotated->setGraphicPattern(graphicPattern());
        rotated->setGraphicStyle(graphicStyle());
        rotated->setAnnotation(annotationEquivalent());
        // Built only after the centre, size and angle have been set.
        rotated->bezCreate();
        rotated->invalidateBounds();
        return {rotated};
    }
    if (isConversionClass(graphicClass, CLVBezier::staticGraphicClass())
        || isConversionClass(graphicClass, CLVContinuousBezier::staticGraphicClass())) {
        const GraphicList outlines = convertToBezierClass(graphicClass);
        // Text with no visible glyphs, such as blanks only, gives no outlines; the empty list is
        // passed on rather than an empty group.
        return outlines.empty() ? GraphicList() : groupPaths(outlines);
    }
    if (isConversionClass(graphicClass, CLVJoin::staticGraphicClass())) {
        const GraphicList outlines = convertToBezierClass(CLVBezier::staticGraphicClass());
        return outlines.empty() ? GraphicList() : joinPaths(outlines);
    }
    return {};
}

// Makes a new annotation on each call and hands its ownership to the caller, so each converted
// graphic has its own. It takes the text with its runs and the width of the hidden box, and a
// shadow only when the area's is on.
std::unique_ptr<CLVAnnotation> CLVTextArea::annotationEquivalent()
{
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->loadNullProperties();
    annotation->setAnnotateText(contents_);
    annotation->setAnnotationFormat(kAnnotationFormatAlong);
    annotation->setAnnotateWidth(hiddenBounds().size.width);
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    if (shadowIsOn())
        annotation->setAnnotationShadow(graphicShadow());
    return annotation;
}

// Collects the optional background box and the outlines in one group, then stretches the whole
// group and turns it last. The outlines come in unstretched and unturned, so both transforms have
// to be applied here, and after every member has been added.
CLVGraphic::GraphicList CLVTextArea::groupPaths(const GraphicList &outlines, bool withBox)
{
    auto group = std::make_shared<CLVGroup>();
    CLVDocument *document = graphicDocument();
    const Rect hidden = hiddenBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // A background is made only when it would show something: a fill, a stroke, a gradient or a
    // pattern.
    if (withBox && ((style && (style->drawsFill() || style->drawsLine())) || gradientFillIsOn() || patternIsOn())) {
        auto background = std::make_shared<CLVRectangle>();
        loadAreaAttributes(*background, *this);
        // The outlines already carry the area's shadow; the box gets the shared default in place
        // of the one it just loaded.
        background->setGraphicShadow(CLVShadow::sharedDefaultDefault());
        placeInDocument(*background, document);
        // The stretch below scales the box too: take it out first, so that the box keeps its
        // size on the canvas.
        Rect box = hidden;
        if (combinedTransforms_) {
            // With m11 = 2 a box 200 wide is made 100 wide here, and the group's stretch brings it
            // back to 200. Only magnitudes count, so a mirroring scale does not give a negative
            // size, and a scale near zero is skipped rather than divided by.
            const double sx = std::fabs(combinedTransforms_->m11), sy = std::fabs(combinedTransforms_->m22);
            if (std::fabs(sx - 1) > kBackgroundScaleTolerance && sx > kBackgroundScaleTolerance)
                box.size.width /= sx;
            if (std::fabs(sy - 1) > kBackgroundScaleTolerance && sy > kBackgroundScaleTolerance)
                box.size.height /= sy;
        }
        background->bezCreateWithRect(box);
        background->invalidateBounds();
        if (GraphicViewHost *view = graphicView())
            view->invalidateGraphic(*background);
        group->groupAddGraphic(background);
    }
    for (const std::shared_ptr<CLVGraphic> &outline : outlines)
        group->groupAddGraphic(outline);
    // The stretch holds the box's origin, as the drawn text does.
    if (combinedTransforms_)
        group->scaleGroupGraphics(*combinedTransforms_, hidden.origin, false);
    if (document)
        group->setGraphicDocument(document);
    group->invalidateBounds();
    group->generateAllBounds();
    fixGroupEdit(*group);
    group->didChange();
    if (std::fabs(rotateRadiansText_) > kConvertedGroupTurnThreshold) {
        const Point centre = hidden.center();
        // Moves the centre to the origin, turns, and moves it back, so the box's centre stays put:
        // (50, 20) goes to (0, 0) and returns to (50, 20).
        AffineTransform turn = AffineTransform::translation(-centre.x, -centre.y);
        turn.append(AffineTransform::rotationRadians(rotateRadiansText_));
        turn.append(AffineTransform::translation(centre.x, centre.y));
        CLVAffineTrans pivot(turn);
        pivot.setPurePivotRotation(true);
        if (GraphicViewHost *view = graphicView())
            view->invalidateGraphic(*group);
        group->transformGraphicAndGradientFill(pivot, true);
        group->didChange();
    }
    return {group};
}

// Makes one compound shape from the area's box and the glyph outlines. The box must be added
// before the outlines, because the join takes its lead from the first member.
CLVGraphic::GraphicList CLVTextArea::joinPaths(const GraphicList &outlines)
{
    auto join = std::make_shared<CLVJoin>();
    CLVDocument *document = graphicDocument();
    auto box = std::make_shared<CLVRectangle>();
    loadAreaAttributes(*box, *this);
    placeInDocument(*box, document);
    box->bezCreateWithRect(hiddenBounds());
    box->invalidateBounds();
    join->groupAddGraphic(box);
    for (const std::shared_ptr<CLVGraphic> &outline : outlines) {
        if (const std::shared_ptr<const CLVGraphicStyle> style = outline->graphicStyle()) {
            // The outline's style is shared and const, so a copy is changed and put in its place.
            auto unfilled = std::make_shared<CLVMutableGraphicStyle>(*style);
            unfilled->setDrawsFill(false);
            outline->setGraphicStyle(std::move(unfilled));
        }
        join->groupAddGraphic(outline);
    }
    // The join's attributes are its lead's, the box: filled, unstroked, the glyphs cut out.
    loadAreaAttributes(*join, *this);
    const std::shared_ptr<const CLVGraphicStyle> areaStyle = graphicStyle();
    // An area without a style starts from a default one, so the settings below always have
    // something to act on.
    auto style = areaStyle ? std::make_shared<CLVMutableGraphicStyle>(*areaStyle) : std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(false);
    style->setDrawsFill(true);
    // Under even-odd a point in the box alone is inside one contour and filled, a point in a
    // glyph's stroke is inside two and left open, and the hole of an "o" is inside three and
    // filled again.
    style->setCLVWindingRule(WindingRule::EvenOdd);
    join->setGraphicStyle(std::move(style));
    if (document)
        join->setGraphicDocument(document);
    join->invalidateBounds();
    // The bounds are generated once all members and the final style are in place.
    join->generateAllBounds();
    fixGroupEdit(*join);
    join->didChange();
    return {join};
}

} // namespace velloran
