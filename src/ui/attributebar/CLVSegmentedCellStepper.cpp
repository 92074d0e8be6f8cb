/*
 * Builds a two-way stepper from four named outlines and sends a click to one of two actions by its
 * height in the frame. Layout does the geometry, storing the outlines scaled and placed in the
 * control's coordinates, and drawing only strokes and fills them. The up action is the base cell's
 * own and the down action is kept here, so clean-up has to drop both.
 */
#include "ui/attributebar/CLVSegmentedCellKinds.h"

#include "geometry/IconPaths.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BezierPath.h"
#include "ui/attributebar/AttributeBarColors.h"

#include <QPainter>
#include <QTransform>

namespace velloran {

namespace {

constexpr double kStepperDesignGrid = 128;
constexpr double kStepperFaceMargin = 2;
constexpr double kStepperChevronWidthFraction = 0.6;

// The named outline, or none when it cannot be loaded.
std::optional<QPainterPath> stepperOutline(const char *name)
{
    BezierPath path;
    if (!loadIconPath(QString::fromLatin1(name), path, nullptr))
        return std::nullopt;
    return path.toQPainterPath();
}

QPainterPath placedOutline(const QPainterPath &outline, QPointF at, double scaleX, double scaleY)
{
    QTransform transform;
    // QTransform applies the later call first: points are scaled about the origin, then moved. In
    // the other order the offset would be scaled as well.
    transform.translate(at.x(), at.y());
    transform.scale(scaleX, scaleY);
    return transform.map(outline);
}

} // namespace

CLVSegmentedCell_Stepper::CLVSegmentedCell_Stepper(SegmentAction upAction, SegmentAction downAction)
    : CLVSegmentedCell(std::move(upAction)), downAction_(std::move(downAction))
{
}

void CLVSegmentedCell_Stepper::layoutWithFrame(const QRectF &frame)
{
    CLVSegmentedCell::layoutWithFrame(frame);
    // Emptied first, so that the early return below cannot leave outlines placed for an earlier
    // frame.
    chevronUp_ = chevronDown_ = upperFace_ = lowerFace_ = divider_ = QPainterPath();
    const double x = frame.x();
    const double y = frame.y();
    const double w = frame.width();
    const double h = frame.height();
    divider_.moveTo(x + w / 4, y + h / 2);
    divider_.lineTo(x + 3 * w / 4, y + h / 2);
    // A missing outline leaves the stepper without any: half a stepper would mislead.
    const std::optional<QPainterPath> up = stepperOutline(kIconChevronUp);
    // Each outline is loaded only if the one before it was, so testing the last one covers all
    // four.
    const std::optional<QPainterPath> down = up ? stepperOutline(kIconChevronDown) : std::nullopt;
    const std::optional<QPainterPath> lower = down ? stepperOutline(kIconStepperBottom) : std::nullopt;
    const std::optional<QPainterPath> upper = lower ? stepperOutline(kIconStepperTop) : std::nullopt;
    if (!upper)
        return;
    // The outlines are centred on the origin of a 128-unit grid; a face is 64 units high.
    const double faceHeight = h / 2 - 3.5;
    // For a 16 x 16 frame at the origin a face is 4.5 high. The upper one is centred at 4.25 and
    // the lower at 11.75, which leaves 1.5 free on each side of the divider at 8.
    const double midX = x + w / 2;
    const QPointF upperCentre(midX, y + kStepperFaceMargin + faceHeight / 2);
    const QPointF lowerCentre(midX, y + h - kStepperFaceMargin - faceHeight / 2);
    const double faceScaleX = w / kStepperDesignGrid;
    // Doubled because a face fills half the grid's height: 2 * 4.5 / 128 times 64 units gives 4.5.
    const double faceScaleY = 2 * faceHeight / kStepperDesignGrid;
    upperFace_ = placedOutline(*upper, upperCentre, faceScaleX, faceScaleY);
    lowerFace_ = placedOutline(*lower, lowerCentre, faceScaleX, faceScaleY);
    // One scale for both directions keeps the chevron's proportions; a width of 16 gives 0.075.
    const double chevronScale = kStepperChevronWidthFraction * w / kStepperDesignGrid;
    chevronUp_ = placedOutline(*up, upperCentre, chevronScale, chevronScale);
    chevronDown_ = placedOutline(*down, lowerCentre, chevronScale, chevronScale);
}

void CLVSegmentedCell_Stepper::drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const
{
    const bool main = windowIsMain();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(divider_, QPen(attributeButtonOutlineColor(theme, main), 1));
    const QColor face = attributeButtonFaceColor(theme, main);
    painter.fillPath(upperFace_, face);
    painter.fillPath(lowerFace_, face);
    // The chevrons come after the faces, which would otherwise cover them.
    const QColor chevrons = attributeControlMarkColor(palette, main);
    painter.fillPath(chevronUp_, chevrons);
    painter.fillPath(chevronDown_, chevrons);
    painter.restore();
}

void CLVSegmentedCell_Stepper::performActionInFrame(QPointF point)
{
    // The lower half steps down; its middle line belongs to the upper half.
    if (point.y() > frame().y() + frame().height() / 2) {
        // In a frame from 0 to 16, a click at 8 steps up and one at 8.5 steps down. Without a down
        // action the lower half does nothing; it does not fall back to the up action.
        if (downAction_)
            downAction_();
        return;
    }
    performAction();
}

void CLVSegmentedCell_Stepper::cleanAndDeactivate()
{
    CLVSegmentedCell::cleanAndDeactivate();
    downAction_ = {};
}

} // namespace velloran
