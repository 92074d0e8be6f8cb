// The guide line classes, their style and their drawing.
#include "model/guides/CLVGuideLine.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/BezierCreationHost.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// The theme's colour of guide lines.
constexpr Index kThemeGuidesColor = 53;
// Kept in the style only: drawWithRect puts a width taken from the handle size in its place before
// stroking.
constexpr double kGuideStyleLineWidth = 0.5;
// Drawn guides are this many half handle widths wide, whatever their style says.
constexpr double kGuideDrawnWidthHalfHandles = 0.25;
// The thinnest line a guide without a window draws.
constexpr double kGuideFallbackMinLineWidth = 0.25;

} // namespace

const CLVGraphicClass &CLVGuideLine::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVGuideLineClassName,
        .superclass = &CLVLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVGuideLine>,
        .menuNameKey = "Guide",
        .kindFacts = kindFacts(KindFact::GuideLine),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVGuideLine::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVVerticalGuide::staticGraphicClass()
{
    // The superclass named here is CLVGuideLine although CLVAxisGuide stands between them in C++:
    // that class is abstract and has no graphic class of its own.
    static const CLVGraphicClass graphicClass{
        .name = kCLVVerticalGuideClassName,
        .superclass = &CLVGuideLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVVerticalGuide>,
        .menuNameKey = "V-Guide",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVVerticalGuide::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVHorizontalGuide::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVHorizontalGuideClassName,
        .superclass = &CLVGuideLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVHorizontalGuide>,
        .menuNameKey = "H-Guide",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVHorizontalGuide::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<const CLVGraphicStyle> CLVGuideLine::guideLineStyle()
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(kGuideStyleLineWidth);
    // Written with the drawing, so a guide keeps the factory theme's colour whatever the theme of
    // the window it was dragged out in.
    const GraphicsColor c = UserInterfaceTheme().color(kThemeGuidesColor, true);
    // The true passed to the theme above stands where handle drawing passes windowIsMain, so the
    // stored colour is the one for a main window.
    style.setLineColor(Color::srgb(c.red, c.green, c.blue, c.alpha));
    style.setDrawsLine(true);
    style.setDrawsFill(false);
    style.setLineCapStyle(LineCap::Butt);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Returns null when the class has no maker or makes something other than a guide line, so callers
// must check the result.
std::shared_ptr<CLVGuideLine> CLVGuideLine::defaultLineWithZone(const CLVGraphicClass &graphicClass, Point start,
                                                                Point end)
{
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto guide = std::dynamic_pointer_cast<CLVGuideLine>(made);
    if (!guide)
        return nullptr;
    // The points are stored as given. An axis guide later keeps only the first one's position: a
    // vertical guide made from (40, 10) to (60, 90) in a view spanning y 0 to 500 is rewritten to
    // (40, 0) and (40, 500) by bezPathForDrawing.
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    guide->setBezPath(std::move(line));
    guide->setGraphicStyle(guideLineStyle());
    guide->setArrow(CLVArrow::sharedDefaultDefault());
    guide->invalidateBounds();
    return guide;
}

void CLVGuideLine::setPosition(double)
{
}

Point CLVGuideLine::snapVectorPointer(Point *, Point, Point, double)
{
    return kZeroPoint;
}

// An axis guide is held by a single coordinate and cannot stand at an angle, so the class named
// for a rotation is the plain line.
const CLVGraphicClass *CLVGuideLine::conversionClassForRotation() const
{
    return &CLVLine::staticGraphicClass();
}

// Gives the axis guides their length. With the zero rectangle both end points fall together at the
// guide's position.
Rect CLVGuideLine::guideViewBounds() const
{
    // The canvas answers its extent on its creation-host side; a view without one has none.
    GraphicViewHost *view = graphicView();
    const BezierCreationHost *canvas = view ? view->asBezierCreationHost() : nullptr;
    return canvas ? canvas->viewBounds() : kZeroRect;
}

// The axis guides place their marker and their selection area off the active layer from this, so
// both stay within what is visible, while the line's ends come from guideViewBounds.
Rect CLVGuideLine::guideVisibleRect() const
{
    const GraphicViewHost *view = graphicView();
    return view ? view->documentVisibleRect() : kZeroRect;
}

double CLVGuideLine::guideHalfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

double CLVGuideLine::guideDrawnLineWidth() const
{
    return kGuideDrawnWidthHalfHandles * guideHalfHandleWidth();
}

void CLVGuideLine::drawWithRect(const Rect &, const CLVColorModification *colorModification, int)
{
    GraphicsContext *context = GraphicsContext::current();
    // Comes before the checks because an axis guide rewrites its stored end points in this call,
    // even when there is no context to draw in.
    std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!context || !drawn || drawn->isEmpty())
        return;
    const std::shared_ptr<const CLVGraphicStyle> own = graphicStyle();
    // A copy is thinned, so the guide's own style keeps its width; a guide without a style draws
    // with a default one.
    CLVMutableGraphicStyle thin = own ? CLVMutableGraphicStyle(*own) : CLVMutableGraphicStyle();
    thin.setLineWidth(guideDrawnLineWidth());
    std::shared_ptr<const CLVGraphicStyle> style = std::make_shared<const CLVGraphicStyle>(thin);
    // The modification gets the thinned style and its result replaces it, so it must run before
    // anything is applied to the path or the context.
    if (colorModification)
        style = colorModification->modifyGraphicStyle(style);
    const DocumentControllerHost *controller = graphicController();
    style->applyStyleToBezier(*drawn, controller ? controller->minLineWidth() : kGuideFallbackMinLineWidth);
    if (const std::shared_ptr<const CLVDashPattern> dashes = dashPattern())
        dashes->setDashPatternInBezier(*drawn);
    // Width and dashes travel with the path, but the colour is set on the context and so has to be
    // there before the stroke.
    style->applyLineColor(*context);
    context->strokePath(*drawn);
}

} // namespace velloran
