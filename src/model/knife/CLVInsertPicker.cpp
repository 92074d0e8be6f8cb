/*
 * Sets up a multi-knife with the insert style and draws its mark as a square, which collapses to
 * an empty rectangle while there is no cut point.
 */
#include "model/knife/CLVInsertPicker.h"

namespace velloran {

namespace {

constexpr double kInsertPickerMarkHalfHandles = 4;

} // namespace

const CLVGraphicClass &CLVInsertPicker::staticGraphicClass()
{
    // Built on the first call, and the superclass is reached through its own function, so
    // initialisation order between source files does not matter.
    static const CLVGraphicClass graphicClass{
        .name = "CLVInsertPicker",
        .superclass = &CLVMultiKnife::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVInsertPicker>,
        .menuNameKey = "Insert-Picker",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVInsertPicker::graphicClass() const
{
    return staticGraphicClass();
}

void CLVInsertPicker::initWithPoint(Point point, CLVDocument *document,
                                    std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable)
{
    CLVMultiKnife::initWithPoint(point, document, onScreenSelectable);
    // Applied after the base set-up, so this style is the last one set.
    applyKnifeStyle(document, u"CLV_Knife_Insert");
    setCutSegment(0);
    setUCut(0);
}

Rect CLVInsertPicker::cutMarkRect() const
{
    if (!haveCutPoint())
        return {};
    // A half handle width of 2 gives a side of 8, reaching 4 each way from the point.
    const double side = kInsertPickerMarkHalfHandles * halfHandleWidthForKnife();
    return {{insertPoint().x - side / 2, insertPoint().y - side / 2}, {side, side}};
}

BezierPath CLVInsertPicker::cutMarkPath() const
{
    return BezierPath::withRect(cutMarkRect());
}

} // namespace velloran
