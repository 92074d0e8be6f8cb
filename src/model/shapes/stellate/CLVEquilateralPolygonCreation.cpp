// The regular polygon drawn out with the mouse, moved and transformed: its parameters follow
// every change of its outline, so that rebuilding the outline from them never moves it back.
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include "foundation/Angles.h"
#include "model/document/DocumentServices.h"
#include "foundation/CLVAffineTrans.h"
#include "model/path/CLVBezier.h"
#include "platform/ModifierFlags.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// A polygon drawn out smaller than this many distinct distances is dropped.
constexpr double kDistinctRadiusFactor = 4;

// Keys typed while drawing set the count: a digit 3-9 that count; 1 or 2 wait for a second
// digit (10-29); Command with a digit 30-39, Control with a digit 40-49.
struct PolygonCountKeys {
    int &pending;

    // The count the key sets; none when it sets none.
    std::optional<Index> take(QStringView characters, std::uint64_t modifierFlags)
    {
        if (characters.isEmpty()) {
            pending = -1;
            return std::nullopt;
        }
        const char16_t key = characters.front().unicode();
        const bool digit = key >= u'0' && key <= u'9';
        const bool command = modifierFlags & kCommandKeyModifierFlag;
        const bool control = modifierFlags & kControlKeyModifierFlag;
        // Only digits count with Command or Control: another key there is a command, not a count.
        if (digit && (key >= u'3' || pending >= 0 || command || control)) {
            Index count = 0;
            if (command)
                count = Index(key) - 18;
            else if (control)
                count = Index(key) - 8;
            else if (pending < 0)
                count = Index(key) - 48;
            else
                count = Index(pending) * 10 + Index(key) - 48;
            pending = -1;
            return count;
        }
        pending = digit ? int(key - u'0') : -1;
        return std::nullopt;
    }
};

} // namespace

void CLVEquilateralPolygon::beginCenterCreation(CLVDocument *document, Point center)
{
    if (document)
        setGraphicDocument(document);
    center_ = center;
    radius_ = 0;
    insideRadius_ = 0;
    startAngle_ = 0;
    setSidesStellate(creationSidesStellate(documentServicesOf(graphicDocument())));
    setHiddenBounds({center_.x, center_.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreate();
}

void CLVEquilateralPolygon::centerCreationTo(Point point)
{
    willChange();
    startAngle_ = angleOfVector(point.x - center_.x, point.y - center_.y);
    radius_ = pointDistance(center_, point);
    insideRadius_ = radius_ / 2;
    bezCreate();
    didChange();
}

bool CLVEquilateralPolygon::centerCreationKey(QStringView charactersIgnoringModifiers, std::uint64_t modifierFlags,
                                              int &pending)
{
    PolygonCountKeys keys{pending};
    const std::optional<Index> count = keys.take(charactersIgnoringModifiers, modifierFlags);
    if (!count || *count < kEquilateralPolygonMinimumSides)
        return false;
    willChange();
    setSidesStellate(*count);
    bezCreate();
    didChange();
    return true;
}

bool CLVEquilateralPolygon::lastTwoPointsDistinct() const
{
    return radius_ > kDistinctRadiusFactor * distinctDistance();
}

void CLVEquilateralPolygon::moveBy(double dx, double dy)
{
    center_ = {center_.x + dx, center_.y + dy};
    CLVPolygon::moveBy(dx, dy);
}

void CLVEquilateralPolygon::transformGraphic(const CLVAffineTrans &transform)
{
    const Point firstVertex = transform.transformPoint(apexEPoly(0));
    const Point center = transform.transformPoint(center_);
    const double scale = std::sqrt(std::fabs(transform.m11 * transform.m22 - transform.m12 * transform.m21));
    center_ = center;
    radius_ = pointDistance(center, firstVertex);
    insideRadius_ *= scale;
    startAngle_ = angleOfVector(firstVertex.x - center.x, firstVertex.y - center.y);
    CLVPolygon::transformGraphic(transform);
    bezCreate();
}

const CLVGraphicClass *CLVEquilateralPolygon::conversionClassForScaling() const
{
    return &CLVBezier::staticGraphicClass();
}

} // namespace velloran
