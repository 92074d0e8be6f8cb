// A radial shape drawn out from its centre with the mouse, its count typed while drawing.
#include "model/shapes/stellate/CLVStellate.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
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

void CLVStellate::beginCenterCreation(CLVDocument *document, Point center)
{
    if (document)
        setGraphicDocument(document);
    center_ = center;
    radius_ = 0;
    insideRadius_ = 0;
    startAngle_ = 0;
    setSidesStellate(std::max(creationSidesStellate(documentServicesOf(graphicDocument())), minCreateNSides()));
    setHiddenBounds({center_.x, center_.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreate();
}

void CLVStellate::centerCreationTo(Point point)
{
    willChange();
    startAngle_ = angleOfVector(point.x - center_.x, point.y - center_.y);
    radius_ = pointDistance(center_, point);
    insideRadius_ = creationInsideRadiusStellate();
    bezCreate();
    didChange();
}

bool CLVStellate::centerCreationKey(QStringView charactersIgnoringModifiers, std::uint64_t modifierFlags,
                                              int &pending)
{
    PolygonCountKeys keys{pending};
    const std::optional<Index> count = keys.take(charactersIgnoringModifiers, modifierFlags);
    if (!count || *count <= 2)
        return false;
    willChange();
    setSidesStellate(*count);
    bezCreate();
    didChange();
    return true;
}

bool CLVStellate::lastTwoPointsDistinct() const
{
    return radius_ > kDistinctRadiusFactor * distinctDistance();
}

} // namespace velloran
