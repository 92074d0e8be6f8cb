// Text dropped onto a path graphic: the small value the canvas fills in from the drag's
// QMimeData, and what the drop asks of the canvas (its coordinates, inserting text into a
// graphic with undo, the text style for new text). The canvas implements the host.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;
struct AttributedText;
struct TextRunAttributes;

struct DroppedText {
    // Where the drop is, in the window's coordinates.
    Point locationInWindow;
    // Styled text when the drag carried it; otherwise plain text; neither for anything else.
    std::shared_ptr<const AttributedText> attributedText;
    std::optional<QString> plainText;
    // The attributes the drag passed for plain text; none to use the style for new text.
    std::shared_ptr<const TextRunAttributes> attributes;
};

class PathTextDropHost {
public:
    virtual ~PathTextDropHost() = default;

    // A window point in the canvas view's (document) coordinates.
    [[nodiscard]] virtual Point convertPointFromWindow(Point windowPoint) const = 0;
    // Inserts the text into the graphic, centred or as plain text, as one undoable step.
    virtual void insertCenteredText(const AttributedText &text, CLVGraphic &graphic) = 0;
    virtual void insertText(const AttributedText &text, CLVGraphic &graphic) = 0;
    // The attributes of the text style given to new text.
    [[nodiscard]] virtual std::shared_ptr<const TextRunAttributes> textStyleForNew() const = 0;
};

} // namespace velloran
