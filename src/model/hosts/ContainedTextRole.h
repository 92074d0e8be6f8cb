// What outside callers that hold only the document (the automation interface) ask the canvas to
// put a text into a shape or free it again. The canvas's model roles (CanvasModelRoles,
// src/canvas/roles) implement it; a caller asks the document controller's containedText() for
// it, and a drawing without a canvas gets no text in or out.
#pragma once

#include <memory>

namespace velloran {

class CLVGraphic;
struct AttributedText;

class ContainedTextRole {
public:
    // A new text area with the contents, tied to the graphic as its contained text (centred, or
    // laid into the shape), right above it in its layer; the insertion registers its undo and
    // names a step the caller renames. None when nothing went in.
    virtual std::shared_ptr<CLVGraphic> insertContainedText(const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &contents,
                                                            bool centred) = 0;
    // Unties the graphic's contained text, undoably: the text box that stands free afterwards
    // (the text itself, or a plain area that replaced a centred text), none when the text was
    // empty or is not the graphic's. Names no step.
    virtual std::shared_ptr<CLVGraphic> disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                                const std::shared_ptr<CLVGraphic> &text) = 0;

protected:
    ~ContainedTextRole() = default;
};

} // namespace velloran
