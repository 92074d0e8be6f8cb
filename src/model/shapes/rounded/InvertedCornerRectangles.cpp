/*
 * Builds an inverted-corner rectangle without knowing its concrete class: the graphic is made from
 * the class registered under a name, then driven through its roles for radii, outline and path. A
 * kind that lacks one of these three roles is treated like one that is not registered, and the
 * result is null.
 */
#include "model/shapes/rounded/InvertedCornerRectangles.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/RectangleFrameRole.h"
#include "model/shapes/rounded/CornerRadiiRole.h"

#include <QString>

namespace velloran {

std::shared_ptr<CLVBezier> invertedCornerRectangle(const std::array<double, 4> &radii, bool equalRadii,
                                                   const Rect &frame, const std::function<void(CLVBezier &)> &prepare)
{
    const CLVGraphicClass *kind =
        graphicClassNamed(equalRadii ? QStringLiteral("CLVInvRoundedRect") : QStringLiteral("CLVInvRadiusRect"));
    std::shared_ptr<CLVGraphic> made = kind && kind->make ? kind->make() : nullptr;
    auto *corners = roleOf<CornerRadiiRole>(made.get());
    auto *outline = roleOf<RectangleFrameRole>(made.get());
    auto *path = roleOf<PathRole>(made.get());
    if (!corners || !outline || !path)
        return nullptr;
    CLVBezier &bezier = path->pathGraphic();
    if (prepare)
        prepare(bezier);
    if (equalRadii)
        corners->setEveryCornerRadius(radii[0]);
    else
        for (int corner = 0; corner < 4; ++corner)
            corners->setCornerRadiusAt(radii[std::size_t(corner)], corner);
    outline->bezCreateWithRect(frame);
    // Points at the path graphic but shares ownership with made, so the whole graphic lives as
    // long as the result does.
    return std::shared_ptr<CLVBezier>(made, &bezier);
}

} // namespace velloran
