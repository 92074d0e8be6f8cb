// What a path's creation reads: the events, as plain values, and the canvas view that hosts it
// with the document's tablet.
//
// The creation steps (BezierCreationSteps.h, PathCreationSteps.h) take the events one at a time
// (mouse presses with their click count, releases, moves, drags with pen pressure, keys,
// modifier changes) from whoever owns them: the canvas's click creation session, which maps the
// viewport's Qt events to these values (a double click arrives as a press with click count 2;
// Backspace is Delete 127, the keypad Enter is 3), or a test's script.
#pragma once

#include "model/hosts/CreationTablet.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class FreehandToolHost;
class ShapeCreationHost;

// Event types, numbered as the event masks count them (bit n of a mask is type n).
enum class CreationEventType : std::int32_t {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    KeyDown = 10,
    FlagsChanged = 12,
};

[[nodiscard]] constexpr std::uint32_t creationEventMask(CreationEventType type)
{
    return std::uint32_t{1} << static_cast<std::int32_t>(type);
}
// Every event the path creation loop handles (0x1466).
inline constexpr std::uint32_t kPathCreationEventMask
    = creationEventMask(CreationEventType::LeftMouseDown) | creationEventMask(CreationEventType::LeftMouseUp)
      | creationEventMask(CreationEventType::MouseMoved) | creationEventMask(CreationEventType::LeftMouseDragged)
      | creationEventMask(CreationEventType::KeyDown) | creationEventMask(CreationEventType::FlagsChanged);

// The key characters the creation loops read.
inline constexpr char16_t kCreationKeyEnter = 3;
inline constexpr char16_t kCreationKeyTab = 9;
inline constexpr char16_t kCreationKeyReturn = 13;
inline constexpr char16_t kCreationKeyDelete = 127;

struct CreationEvent {
    CreationEventType type = CreationEventType::LeftMouseDown;
    Point locationInWindow;
    std::uint64_t modifierFlags = 0;
    // Presses: 2 for the second click of a double click.
    Index clickCount = 1;
    // Drags: the pen's pressure, 0 for a mouse.
    double pressure = 0;
    // Keys: the characters the key types without its modifiers.
    QString charactersIgnoringModifiers;
};

// A pen's pressure strictly between 0 and 1 gives the graphic a copy of its style with the
// tablet's line width for it; nothing without a tablet or for a mouse. Every creation loop that
// draws with a pen goes through here.
void applyTabletPressure(CLVGraphic &graphic, CreationTablet *tablet, double pressure);

class BezierCreationHost {
public:
    virtual ~BezierCreationHost() = default;

    // The document the view shows; none while it shows nothing.
    [[nodiscard]] virtual CLVDocument *graphicDocument() const = 0;
    // A window point in the view's (document) coordinates.
    [[nodiscard]] virtual Point convertPointFromWindow(Point windowPoint) const = 0;
    // The event's point in the view, after scrolling when the pointer nears the window's edge.
    [[nodiscard]] virtual Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) = 0;
    // What snapping makes of a point for the graphic; the point itself when nothing snaps.
    [[nodiscard]] virtual Point pointSnap(Point point, CLVGraphic &graphic) = 0;
    // The view's bounds in its own coordinates.
    [[nodiscard]] virtual Rect viewBounds() const = 0;
    // A window point on the screen, and the enclosing scroll area's frame there; none without one.
    [[nodiscard]] virtual Point convertWindowPointToScreen(Point windowPoint) const = 0;
    [[nodiscard]] virtual std::optional<Rect> enclosingScrollViewFrameOnScreen() const = 0;
    // The cursor tape, and the cursor crosses that follow the creation point.
    [[nodiscard]] virtual bool showCursorTape() const { return false; }
    virtual void loadCursorTapePoint(Point point) { (void)point; }
    virtual void checkAndUpdateCursor(Point point) { (void)point; }
    // The document's tablet; none without one.
    [[nodiscard]] virtual CreationTablet *documentTablet() const { return nullptr; }
    // The view as the shape tools' host (ShapeCreationHost answers itself), and as the freehand
    // tools' host; none for a view without that side.
    [[nodiscard]] virtual ShapeCreationHost *asShapeCreationHost() { return nullptr; }
    [[nodiscard]] virtual FreehandToolHost *asFreehandToolHost() { return nullptr; }
};

} // namespace velloran
