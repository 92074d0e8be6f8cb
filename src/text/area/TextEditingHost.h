// What a canvas view that edits text in place offers the text area beside GraphicViewHost: the
// graphic being edited, its field editor, and the typography palette. The canvas implements it
// on the same object as its view host, and the area finds it there; a view without in-place
// editing does not implement it, and the area's editing steps then do nothing.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

class CLVGraphic;
class GraphicViewHost;

class TextEditingHost {
public:
    virtual ~TextEditingHost() = default;

    // The graphic whose text the field editor holds; null when none is being edited.
    [[nodiscard]] virtual const CLVGraphic *editingGraphic() const = 0;
    [[nodiscard]] virtual CLVRange fieldEditorSelection() const = 0;
    // The field editor's storage takes the text, its selection becomes the range, and it is
    // redisplayed.
    virtual void setFieldEditorText(const AttributedText &text, CLVRange selection) = 0;

    // The colour of the frame around the edited area.
    [[nodiscard]] virtual GraphicsColor fieldEditorBorderColor() const { return {0.45, 0.6, 0.9, 1}; }

    [[nodiscard]] virtual bool typographyPaletteVisible() const = 0;
    // The palette shows the attributes of the view's selection.
    virtual void updateTypographyPaletteWithSelectedGraphics() = 0;
};

// The view's editing side, or null for a view (or no view) without one.
[[nodiscard]] TextEditingHost *textEditingHost(GraphicViewHost *view);

// The field editor's selection once its text has the new length: the location no further than
// the end, the length 0 when the old location lay beyond the end, and the range cut at the end.
[[nodiscard]] CLVRange fieldEditorSelectionForLength(CLVRange selection, Index newLength);

} // namespace velloran
