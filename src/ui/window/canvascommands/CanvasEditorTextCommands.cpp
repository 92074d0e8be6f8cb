// The text commands that act on the text being edited in place: the font and colour panels'
// choices, kerning, the scripts and the baseline steps, the highlight presets, which colour the
// background of the selected characters while editing and of whole text graphics otherwise, and
// Edit > Special Characters..., the menu of the typing font's characters at the caret.
// Without a session the kerning commands change the selected texts as a whole, the commands that
// only the editor answers beep, the font panel's choices change the selected texts as a whole (the
// font of the text typed next with nothing selected), and the colour panel's change nothing
// unless a palette holds its syncs off.
#include "ui/window/canvascommands/CanvasCommandSets.h"
#include "ui/window/canvascommands/CanvasSelectedTexts.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/area/TextEditingHost.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/menus/CanvasMenuState.h"
#include "model/roles/TextEditingRole.h"
#include "platform/NotificationCenter.h"
#include "attributes/Color.h"
#include "model/hosts/GroupMemberRoles.h"
#include "foundation/PanelSync.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/hosts/GraphicRoles.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"
#include "text/editing/CLVEditTextView.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/CurrentTextStyle.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/text/EditorCharacterMenu.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace velloran {

namespace {

CLVEditTextView *editorOfCanvas(CLVDocumentView &view)
{
    CLVEditTextView *editor = canvasContextOf(view).selection().editingGraphic().get() ? canvasContextOf(view).graphicViewHost().asTextEditingHost()->fieldEditor() : nullptr;
    return editor && editor->delegate() ? editor : nullptr;
}

bool editorCommandEnabled(CLVDocumentView &view, QAction *)
{
    return editorOfCanvas(view) != nullptr;
}

// Whether the text being edited answers the query, or else any selected graphic with text.
bool anyKerningTargetAnswers(CLVDocumentView &view, bool (TextEditingRole::*query)() const)
{
    if (const CLVEditTextView *editor = editorOfCanvas(view))
        return (static_cast<const TextEditingRole *>(editor->delegate())->*query)();
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics())
        if (const TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr; text && (text->*query)())
            return true;
    return false;
}

bool kerningTargetEnabled(CLVDocumentView &view, QAction *)
{
    if (editorOfCanvas(view))
        return true;
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic && textTargetRole(*graphic); });
}

// "Kerning On" shows a check mark while the text being edited, or a selected text, has kerning
// to turn off.
bool kerningOffEnabled(CLVDocumentView &view, QAction *item)
{
    const bool kerned = anyKerningTargetAnswers(view, &TextEditingRole::anyTextWithKerningOn);
    if (item) {
        item->setCheckable(true);
        item->setChecked(kerned);
    }
    return kerned;
}

bool standardKerningEnabled(CLVDocumentView &view, QAction *)
{
    return anyKerningTargetAnswers(view, &TextEditingRole::anyTextWithKerningNotDefault);
}

// The kerning commands: the editor's while text is edited in place; else every selected graphic
// with text takes the text command, as one named step.
template <void (CLVEditTextView::*EditorCommand)(), void (TextEditingRole::*TextCommand)()>
void performKerning(CLVDocumentView &view, const char *stepName)
{
    if (CLVEditTextView *editor = editorOfCanvas(view)) {
        (editor->*EditorCommand)();
        return;
    }
    changeSelectedTexts(view, stepName, [](CLVGraphic &, TextEditingRole &text) { (text.*TextCommand)(); });
}

void performTighten(CLVDocumentView &view, QObject *)
{
    performKerning<&CLVEditTextView::tightenKerning, &TextEditingRole::tightenKerningWithUndo>(view, "Tighten Kerning");
}

void performLoosen(CLVDocumentView &view, QObject *)
{
    performKerning<&CLVEditTextView::loosenKerning, &TextEditingRole::loosenKerningWithUndo>(view, "Loosen Kerning");
}

void performStandardKerning(CLVDocumentView &view, QObject *)
{
    performKerning<&CLVEditTextView::useStandardKerning, &TextEditingRole::useStandardKerningWithUndo>(view, "Default Kerning");
}

void performKerningOff(CLVDocumentView &view, QObject *)
{
    performKerning<&CLVEditTextView::turnOffKerning, &TextEditingRole::turnKerningOffWithUndo>(view, "Kerning None");
}

template <void (CLVEditTextView::*Command)()>
void performEditorCommand(CLVDocumentView &view, QObject *)
{
    if (CLVEditTextView *editor = editorOfCanvas(view))
        (editor->*Command)();
    else
        canvasBeep();
}

// Superscript, subscript and the default baseline: the layout follows at once, and the text
// palettes as if the selection had changed.
template <void (CLVEditTextView::*Script)()>
void performScript(CLVDocumentView &view, QObject *)
{
    CLVEditTextView *editor = editorOfCanvas(view);
    if (!editor) {
        canvasBeep();
        return;
    }
    (editor->*Script)();
    editor->invalidateLayout();
    editor->selectionDidChange();
}

template <int Step>
void performBaselineStep(CLVDocumentView &view, QObject *)
{
    if (CLVEditTextView *editor = editorOfCanvas(view))
        editor->stepBaseline(Step);
    else
        canvasBeep();
}

// The font panel sends itself; its current font is the choice. Outside a session, a choice that
// only turns the underline or strike-out on or off changes every run of the selected texts, and
// another family, style or size every run too; with nothing selected the choice is the font of
// the text typed next.
void performChangeFont(CLVDocumentView &view, QObject *sender)
{
    const auto *panel = qobject_cast<const QFontDialog *>(sender);
    if (!panel)
        return;
    if (CLVEditTextView *editor = editorOfCanvas(view)) {
        editor->changeFont(panel->currentFont());
        // At the caret only the font of what is typed next changes: the bar shows it.
        if (CLVDocument *document = canvasContextOf(view).document())
            NotificationCenter::defaultCenter().postNotificationName(
                QString::fromLatin1(kGraphicAttributeDidChangeNotification), document);
        return;
    }
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    if (canvasContextOf(view).selection().selectedGraphics().empty()) {
        setNewTextFont(&frame.document(), canvasContextOf(view).services().text.applicationTextStyle, panel->currentFont());
        canvasContextOf(view).menuState().prepareValidateText();
        return;
    }
    const std::optional<FontPanelAttributeChange> lines =
        fontPanelAttributeChange(fontPanelPreviousFont(), panel->currentFont());
    const std::optional<FontPanelAttributeChange> change = lines ? lines : fontPanelFontChange(fontPanelPreviousFont(), panel->currentFont());
    if (!change)
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    frame.holdSyncs(CanvasSyncHold::Plain);
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr) {
            text->changeTextAttributes(*change);
            changed = true;
        }
    }
    frame.releaseSyncs();
    if (!changed)
        return;
    frame.nameStep(kChangeTextActionName);
    // The attribute bar and the text palettes show the font the text now has.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification),
                                                             &frame.document());
    canvasContextOf(view).menuState().prepareValidateText();
}

// The text being edited, a selected graphic with text, or with nothing selected the text typed
// next.
bool fontPanelTargetEnabled(CLVDocumentView &view, QAction *)
{
    if (editorOfCanvas(view))
        return true;
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return selection.empty() || std::any_of(selection.begin(), selection.end(),
                                            [](const auto &graphic) { return graphic && textTargetRole(*graphic); });
}

// The colour panel sends itself; a well that is the panel's target takes its colours first, so
// a colour that comes here is meant for the text. The text being edited takes it. Outside a
// session, while a palette holds its syncs off (it set the canvas's hold-off), the selected text
// areas that stand alone and draw neither line nor fill take it as their text colour, each with
// its own undo, unless some well is active.
void performChangeColor(CLVDocumentView &view, QObject *sender)
{
    // The application's panel keeps its colour's space; a bare chooser gives sRGB.
    std::optional<Color> sent;
    if (const auto *panel = qobject_cast<const CLVColorPanel *>(sender)) {
        sent = panel->color();
    } else if (const auto *chooser = qobject_cast<const QColorDialog *>(sender)) {
        const QColor picked = chooser->currentColor();
        sent = Color::srgb(picked.redF(), picked.greenF(), picked.blueF(), picked.alphaF());
    }
    if (!sent)
        return;
    const Color color = *sent;
    if (CLVEditTextView *editor = editorOfCanvas(view)) {
        editor->changeColor(color);
        return;
    }
    if (view.holdOffColorSync() && !colorPanelTarget()) {
        CanvasContext &canvas = canvasContextOf(view);
        const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selection().selectedGraphics().begin(),
                                                                canvas.selection().selectedGraphics().end());
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            auto *area = textAreaGraphicOf(graphic.get());
            if (!area)
                continue;
            const auto *contained = graphic->role<TextContainmentRole>();
            if (contained && !contained->containingGraphicTagString().isEmpty())
                continue;
            const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
            if (style && (style->drawsLine() || style->drawsFill()))
                continue;
            area->changeTextColorWithUndo(std::optional<Color>(color));
            canvas.invalidateGraphic(*graphic);
        }
    }
    syncManagerFlush();
}

// The text being edited, or the selection while a palette holds its syncs off.
bool changeColorEnabled(CLVDocumentView &view, QAction *item)
{
    return editorCommandEnabled(view, item) || view.holdOffColorSync();
}

constexpr char kHighlightPresetAction[] = "textHighlightPresetAction:";

// The style family's entry of the same action: what the presets do outside a session.
const CanvasCommandEntry *graphicHighlightPreset()
{
    for (const CanvasCommandEntry &entry : styleCommands()) {
        if (std::strcmp(entry.action, kHighlightPresetAction) == 0)
            return &entry;
    }
    return nullptr;
}

void performHighlightPreset(CLVDocumentView &view, QObject *sender)
{
    if (CLVEditTextView *editor = editorOfCanvas(view)) {
        const auto *item = qobject_cast<const QAction *>(sender);
        const std::optional<Color> color = highlightPresetColor(item ? menuItemTag(item) : 0);
        // None takes the background away.
        editor->changeBackground(color.has_value(), color);
        return;
    }
    if (const CanvasCommandEntry *entry = graphicHighlightPreset())
        entry->perform(view, sender);
}

bool highlightPresetEnabled(CLVDocumentView &view, QAction *item)
{
    if (editorOfCanvas(view))
        return true;
    const CanvasCommandEntry *entry = graphicHighlightPreset();
    return entry && (!entry->enabled || entry->enabled(view, item));
}

// The menu of the typing font's characters, opened at the caret; a character chosen goes in as
// typed text does.
void performCharacterMenu(CLVDocumentView &view, QObject *)
{
    CLVEditTextView *editor = editorOfCanvas(view);
    if (!editor) {
        canvasBeep();
        return;
    }
    const std::shared_ptr<const TextRunAttributes> &typing = editor->typingAttributes();
    const QString family = (typing && typing->font ? *typing->font : textFallbackFont()).family();
    auto *menu = new QMenu(canvasContextOf(view).eventWidget());
    menu->setObjectName(QStringLiteral("CharacterMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The canvas may have gone, and the session may have ended, while the menu was open.
    QPointer<QWidget> shown(canvasContextOf(view).canvasWidget());
    fillEditorCharacterMenu(*menu, family, [shown, canvas = &view](char16_t code) {
        CLVEditTextView *chosenFor = shown ? editorOfCanvas(*canvas) : nullptr;
        if (!chosenFor)
            return;
        // At the caret the character goes in by its code, one undo step, and the caret goes on
        // after it as after typing; over a selection it replaces it as typing does.
        CLVTextArea *area = chosenFor->delegate();
        const CLVRange selection = chosenFor->selectedRange();
        if (area && selection.length == 0) {
            if (area->insertCharacterWithIndex(selection.location, std::uint32_t(code), chosenFor->typingAttributes()))
                chosenFor->setSelectedRange({selection.location + 1, 0});
        } else {
            chosenFor->insertText(QString(QChar(code)));
        }
    });
    if (menu->isEmpty()) {
        delete menu;
        canvasBeep();
        return;
    }
    const Rect caret = editor->caretRect();
    Point at{caret.origin.x, caret.maxY()};
    if (const CLVTextArea *area = editor->delegate())
        at = area->textRotationTransform().transformPoint(at);
    const Point device = canvasContextOf(view).geometry().documentToDevice(at);
    menu->popup(canvasContextOf(view).eventWidget()->mapToGlobal(QPoint(int(device.x), int(device.y))));
}

const CanvasCommandEntry kEditorTextCommands[] = {
    {"changeFont:", performChangeFont, fontPanelTargetEnabled, nullptr},
    {"changeColor:", performChangeColor, changeColorEnabled, nullptr},
    {"tightenKerning:", performTighten, kerningTargetEnabled, nullptr},
    {"loosenKerning:", performLoosen, kerningTargetEnabled, nullptr},
    {"useStandardKerning:", performStandardKerning, standardKerningEnabled, nullptr},
    {"turnOffKerning:", performKerningOff, kerningOffEnabled, nullptr},
    {"superscriptText:", performScript<&CLVEditTextView::superscript>, editorCommandEnabled, nullptr},
    {"subscriptText:", performScript<&CLVEditTextView::subscript>, editorCommandEnabled, nullptr},
    {"unscriptText:", performScript<&CLVEditTextView::unscript>, editorCommandEnabled, nullptr},
    {"baselineUpAction:", performBaselineStep<1>, editorCommandEnabled, nullptr},
    {"baselineDownAction:", performBaselineStep<-1>, editorCommandEnabled, nullptr},
    {kHighlightPresetAction, performHighlightPreset, highlightPresetEnabled, nullptr},
    {"orderFrontCharacterPalette:", performCharacterMenu, editorCommandEnabled, nullptr},
};

} // namespace

CanvasCommandSet editorTextCommands()
{
    return kEditorTextCommands;
}

} // namespace velloran
