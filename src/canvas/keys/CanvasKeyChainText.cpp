// Typing with the text tool: the first key press makes a text in the middle of the visible area
// holding the key's characters, and editing starts with the caret after them.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/editing/CanvasTextEditing.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/editing/CLVEditTextView.h"

namespace velloran {

// A missing window or palette answers false, so typing makes no text then.
bool CanvasKeyChain::textToolChosen() const
{
    const CanvasWindowControl *window = context_.windowControl();
    const CanvasToolPalette *palette = window ? window->toolPalette() : nullptr;
    // Exactly the text area: its subclasses (stamps, annotations) do not take typing.
    return palette && palette->currentGraphicClass() == &CLVTextArea::staticGraphicClass();
}

// Builds the text area completely before adding it to the document, then selects it, names the
// undo step, fills it and starts editing. Without a document it changes nothing but still answers
// true.
bool CanvasKeyChain::insertTextAndEnterEditingWithEvent(const CanvasEvent &event)
{
    CLVDocument *document = context_.document();
    if (!document)
        return true;
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, context_.services().text);
    std::uint32_t tag = 0;
    // One call yields both forms of the tag, the number through the pointer and the string as its
    // result, so they belong together and must both be set on the area.
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    area->setGraphicLayer(editContextOf(document)->activeLayer());
    area->setSizeToFitUponEditComplete(true);
    const Rect visible = context_.visibleDocumentRect();
    // Example: a visible area of 600 by 300 at (0, 0) gives a text of 200 by 50 with its origin at
    // (200, 125), which leaves equal margins on opposite sides.
    const Size size{visible.width() / 3, visible.height() / 6};
    area->setHiddenBounds({{visible.origin.x + (visible.width() - size.width) / 2,
                            visible.origin.y + (visible.height() - size.height) / 2},
                           size});
    area->setHiddenBoundsValid(true);
    editContextOf(document)->addGraphic(area);
    context_.selection().selectGraphic(area);
    QString actionName = clvLocalizedString(QStringLiteral("Create"));
    const QString typeName = CLVTextArea::staticGraphicClass().typeNameForMenu();
    // The type name is added only when there is one, so the undo name never ends in a stray space.
    if (!typeName.isEmpty())
        actionName = QStringLiteral("%1 %2").arg(actionName, typeName);
    documentContextOf(document)->undoManager().setActionName(actionName);

    // Uses the characters with the modifiers applied, so Shift and a letter key give a capital.
    // They go in before editing starts, so the editor opens on them.
    area->setCLVContentsWithString(event.characters);
    context_.selection().setEditingGraphic(area);
    // No event is passed on, because the typed characters are already in the contents.
    area->startEditingWithEvent(nullptr, &context_.graphicViewHost());
    // An empty range at position 1 is a caret after the first character; for a typed "a" that is
    // the end of the text. The field editor is asked for only after editing has started, and may
    // be absent.
    if (CLVEditTextView *editor = context_.textEditing().fieldEditor())
        editor->callSetSelectedRange({1, 0});
    context_.invalidateGraphic(*area);
    context_.cursorTracking().resetToolSelection();
    syncManager().flush();
    return true;
}

} // namespace velloran
