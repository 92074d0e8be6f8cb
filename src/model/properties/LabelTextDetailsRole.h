// LabelTextDetailsRole: what the details drawer's label page reads and sets of a label text.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class CLVLabelSequence;

// A label text: labels along the straight line from startLabelPoint (canvas coordinates), one
// every intervalTicker points, numbered by its labelSequence and slanted by tickOrient (radians).
// setLengthLabelText moves the end along the present direction; setLabelLineAngleDegrees turns
// the end about the start keeping the length; reading labelLineAngleDegrees, like
// primeTmpAlongAngle, refreshes the direction in radians, tmpAlongAngle. The setters and the
// sequence's only store: after a change the drawer marks the labels for rebuilding
// (invalidateLabelSequence), and after a change of the sequence rebuilds its control string
// (buildControlString). The graphic moves as a whole through moveBy.
// Implemented by: CLVLabelText (text/labels).
class LabelTextDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("LabelTextDetails");
    [[nodiscard]] virtual Point startLabelPoint() const = 0;
    [[nodiscard]] virtual double lengthLabelText() const = 0;
    virtual void setLengthLabelText(double length) = 0;
    [[nodiscard]] virtual double labelLineAngleDegrees() = 0;
    virtual void setLabelLineAngleDegrees(double degrees) = 0;
    virtual void primeTmpAlongAngle() = 0;
    [[nodiscard]] virtual double tmpAlongAngle() const = 0;
    [[nodiscard]] virtual double tickOrient() const = 0;
    virtual void setTickOrient(double radians) = 0;
    [[nodiscard]] virtual double intervalTicker() const = 0;
    virtual void setIntervalTicker(double interval) = 0;
    [[nodiscard]] virtual CLVLabelSequence &labelSequence() = 0;
    virtual void invalidateLabelSequence() = 0;
    virtual void buildControlString() = 0;

protected:
    ~LabelTextDetailsRole() = default;
};

} // namespace velloran
