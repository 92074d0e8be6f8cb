// What a canvas view that edits text in place offers the text area beside GraphicViewHost: the
// graphic being edited, its field editor, the view's part of an editing session, and the
// typography palette. The canvas implements it in its text editing (CanvasTextEditing), which its
// view host hands out from asTextEditingHost(), and the area finds it there; a view without
// in-place editing has none, and the area's editing steps then do nothing.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/GraphicsContextColor.h"
#include "text/editing/EditTextMenuItem.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVEditTextView;
class CLVGraphic;
class CLVTextArea;
class GraphicViewHost;
class TextSpellChecker;
struct TextServices;

class TextEditingHost {
public:
    virtual ~TextEditingHost() = default;

    // The graphic whose text the field editor holds; null when none is being edited.
    [[nodiscard]] virtual const CLVGraphic *textEditingGraphic() const = 0;
    [[nodiscard]] virtual CLVRange fieldEditorSelection() const = 0;
    // The field editor's storage takes the text, its selection becomes the range, and it is
    // redisplayed.
    virtual void setFieldEditorText(const AttributedText &text, CLVRange selection) = 0;

    // The colour of the frame around the edited area.
    [[nodiscard]] virtual GraphicsColor fieldEditorBorderColor() const { return {0.45, 0.6, 0.9, 1}; }

    [[nodiscard]] virtual bool typographyPaletteVisible() const = 0;
    // The palette shows the attributes of the view's selection.
    virtual void updateTypographyPaletteWithSelectedGraphics() = 0;
    // The selection inside the field editor changed; the shown text palettes follow it.
    virtual void selectionChangedTextView(CLVEditTextView &view) { (void)view; }

    // --- the view's part of a session ---------------------------------------------------------
    // The field editor prepared for the area (its background and border colours); none when the
    // view cannot edit text, and the area then stays idle.
    [[nodiscard]] virtual CLVEditTextView *editTextViewForTextArea(CLVTextArea &area)
    {
        (void)area;
        return nullptr;
    }
    // The field editor as it stands, without preparing it; none when the view has none.
    [[nodiscard]] virtual CLVEditTextView *fieldEditor() { return nullptr; }
    // The view's editing graphic becomes the graphic (none ends the view's record of it).
    virtual void setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) { (void)graphic; }
    // The view's own text items for the area's context menu, in their order.
    [[nodiscard]] virtual std::vector<EditTextMenuItem> editTextContextMenuItems(CLVTextArea &area)
    {
        (void)area;
        return {};
    }
    // The measuring tape waits while text is typed.
    virtual void pauseTextTapeTool() {}
    virtual void resumeTextTapeTool() {}
    // The application's spelling switches, and where the end of a session records them.
    [[nodiscard]] virtual bool checkSpellingAsYouType() const { return false; }
    [[nodiscard]] virtual bool correctSpellingAutomatically() const { return false; }
    [[nodiscard]] virtual bool checkGrammar() const { return false; }
    virtual void recordSpellingSwitches(bool spelling, bool grammar)
    {
        (void)spelling;
        (void)grammar;
    }
    // The spelling checker of the window; none finds nothing.
    [[nodiscard]] virtual TextSpellChecker *textSpellChecker() { return nullptr; }
    // What the program gave the view for its text (text/TextServices.h); none by default.
    [[nodiscard]] virtual const TextServices &textServices() const;
};

// The view's editing side, or null for a view (or no view) without one.
[[nodiscard]] TextEditingHost *textEditingHost(GraphicViewHost *view);
// The text services of the canvas that shows the graphic; TextServices::none() for a graphic on
// no canvas. A few pointer reads.
[[nodiscard]] const TextServices &textServicesOf(const CLVGraphic &graphic);

// The field editor's selection once its text has the new length: the location no further than
// the end, the length 0 when the old location lay beyond the end, and the range cut at the end.
[[nodiscard]] CLVRange fieldEditorSelectionForLength(CLVRange selection, Index newLength);

} // namespace velloran
