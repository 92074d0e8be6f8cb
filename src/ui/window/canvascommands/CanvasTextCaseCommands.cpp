// Make Upper Case, Make Lower Case and Capitalize. While a text is edited in place they change
// its selection, or the word at the caret (the Text menu's Editing items); on selected text areas
// the Style items change each area's whole text, all of them in one named step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/editing/TextCaseChange.h"

#include <algorithm>

namespace velloran {

namespace {

// Looked up with int(Change) when a step is named, so the order here has to follow the values of
// the TextCaseChange enumerators.
constexpr const char *kTextCaseStepNames[] = {"Make Upper Case", "Make Lower Case", "Capitalize"};

// Gives the editor only while a graphic is being edited, the view's host handles text editing and
// its field editor has a delegate. Any of these missing gives null, which the callers take as "no
// text is being edited". The menu checks and the commands share this test, so an enabled word item
// finds the same editor when it runs.
CLVEditTextView *textCaseEditor(CLVDocumentView &view)
{
    CanvasContext &canvas = canvasContextOf(view);
    if (!canvas.selection().editingGraphic())
        return nullptr;
    TextEditingHost *host = canvas.graphicViewHost().asTextEditingHost();
    CLVEditTextView *editor = host ? host->fieldEditor() : nullptr;
    return editor && editor->delegate() ? editor : nullptr;
}

bool textCaseEditing(CLVDocumentView &view, QAction *)
{
    return textCaseEditor(view) != nullptr;
}

bool textCaseEditingOrAreaSelected(CLVDocumentView &view, QAction *item)
{
    if (textCaseEditing(view, item))
        return true;
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return textAreaGraphicOf(graphic.get()) != nullptr; });
}

template <TextCaseChange Change>
void performEditorTextCase(CLVDocumentView &view, QObject *)
{
    if (CLVEditTextView *editor = textCaseEditor(view))
        editor->changeCase(Change);
}

// An edited text wins over the selection: with an editor open only its text changes, and no frame
// is set up or step named here.
template <TextCaseChange Change>
void performSelectedTextCase(CLVDocumentView &view, QObject *sender)
{
    if (textCaseEditor(view)) {
        performEditorTextCase<Change>(view, sender);
        return;
    }
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        CLVTextArea *area = textAreaGraphicOf(graphic.get());
        if (!area)
            continue;
        const AttributedText old = area->clvAttributedContents();
        const AttributedText cased = textWithCaseChanged(old, {0, old.text.size()}, Change);
        // Only the characters are compared. Upper case on "ABC 12" gives the same text, so that
        // area is skipped, and if every area is like that no step is named.
        if (cased.text == old.text)
            continue;
        area->swapOldTextContents(old, cased);
        changed = true;
    }
    if (changed)
        frame.nameStep(kTextCaseStepNames[int(Change)]);
}

// The word items need an open editor, while the text items are also enabled by a selected text
// area. Each handler copes with the state its own check allows.
constexpr CanvasCommandEntry kTextCaseCommands[] = {
    {"uppercaseWord:", performEditorTextCase<TextCaseChange::Upper>, textCaseEditing, nullptr},
    {"lowercaseWord:", performEditorTextCase<TextCaseChange::Lower>, textCaseEditing, nullptr},
    {"capitalizeWord:", performEditorTextCase<TextCaseChange::Capitalize>, textCaseEditing, nullptr},
    {"uppercaseText:", performSelectedTextCase<TextCaseChange::Upper>, textCaseEditingOrAreaSelected, nullptr},
    {"lowercaseText:", performSelectedTextCase<TextCaseChange::Lower>, textCaseEditingOrAreaSelected, nullptr},
};

} // namespace

CanvasCommandSet textCaseCommands()
{
    return kTextCaseCommands;
}

} // namespace velloran
