/*
 * Narrows a canvas event to what the path steps read. The switch sets the type and the fields
 * peculiar to it, and the window location and modifier flags are then copied for each type that
 * got through.
 */
#include "canvas/creation/CanvasCreationEvents.h"


namespace velloran {

std::optional<CreationEvent> creationEventOf(const CanvasEvent &event, double pressure)
{
    CreationEvent creation;
    switch (event.type) {
    case CanvasEventType::LeftMouseDown:
        creation.type = CreationEventType::LeftMouseDown;
        // A press reported with a count of 0 or less still counts as a single click.
        creation.clickCount = event.clickCount > 0 ? event.clickCount : 1;
        break;
    case CanvasEventType::LeftMouseUp:
        creation.type = CreationEventType::LeftMouseUp;
        break;
    case CanvasEventType::MouseMoved:
        creation.type = CreationEventType::MouseMoved;
        break;
    case CanvasEventType::LeftMouseDragged:
        creation.type = CreationEventType::LeftMouseDragged;
        creation.pressure = pressure;
        break;
    case CanvasEventType::KeyDown:
        creation.type = CreationEventType::KeyDown;
        creation.charactersIgnoringModifiers = event.charactersIgnoringModifiers;
        break;
    case CanvasEventType::FlagsChanged:
        creation.type = CreationEventType::FlagsChanged;
        break;
    // Returning here leaves before the shared fields are filled, so a caller gets no half-made
    // event.
    default:
        return std::nullopt;
    }
    creation.locationInWindow = event.locationInWindow;
    creation.modifierFlags = event.modifierFlags;
    return creation;
}

} // namespace velloran
