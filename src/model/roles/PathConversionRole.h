// PathConversionRole: the path commands that turn a graphic's outline into other graphics or
// another direction: Reverse Path, Dashes to Strokes, separating the shadow and Convert to
// Filled Shapes. Taken by CLVBezier (and so by every path kind; lines, ovals, squares, guides and
// the knife tools refine or refuse) and by CLVGroup and its kinds, which answer for their
// members (a group takes a command when all its members do, and rebuilds itself from their
// answers; crops, joins and interactive groups refuse some). Every other graphic answers none,
// which reads as taking none of the commands. A new kind that takes them derives from the
// interface and answers RoleId::PathConversion.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class PathConversionRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::PathConversion;

    [[nodiscard]] virtual bool acceptsReversePath() const = 0;
    // The graphic running the other way (a path reverses itself in place and answers itself).
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> reversePath() = 0;
    // Whether the graphic draws a dashed line.
    [[nodiscard]] virtual bool hasDashes() const = 0;
    // One stroke per dash; none when there is nothing to split.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> dashesToStrokes() = 0;
    // The shadow as a graphic of its own; none without a shadow.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> seperateShadow() = 0;
    [[nodiscard]] virtual bool acceptsConvertToFilledShape() const = 0;
    // Appends the filled shapes that draw what the graphic draws.
    virtual void convertToFilledShapes(std::vector<std::shared_ptr<CLVGraphic>> &shapes) = 0;

protected:
    ~PathConversionRole() = default;
};

} // namespace velloran
