// The Text menu's line, weight, flow and stretch commands: the underline and strike-through
// styles (line style within 0xF, pattern within 0xF00, by word 0x8000; bits outside the mask
// kept), overline, heavier and lighter, flow around, and clearing a text area's stretch.
//
// With nothing selected the underline and strike styles, like bold, italic and oblique, change
// the style for new text (NewTextStyle.h) and store it, without an undo step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVAnnotation.h"
#include "model/roles/PathRole.h"
#include "model/roles/TextEditingRole.h"
#include "platform/NotificationCenter.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextAttributeRuns.h"
#include "ui/window/canvasmenus/TextLinkTargets.h"

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// The three masks share no bit, so one group can change without touching the others: 0x8302 is by
// word, pattern 0x300 and line style 0x2.
constexpr std::int32_t kTextLineStyleMask = 0xF;
constexpr std::int32_t kTextLinePatternMask = 0xF00;
constexpr std::int32_t kTextLineByWordBit = 0x8000;

enum class TextLineKind { Underline, Strike };

// What an underline or strike action applies: fixed bits, the by-word toggle, or the single
// line toggle.
enum class TextLineBits { Fixed, ToggleByWord, ToggleSingle };

// One menu action: which line it changes, how its new bits are found, and the mask of the bits it
// may replace. The bits field counts only for Fixed entries; for the two toggles
// applyTextLineEntry works out the value and the field stays 0.
struct TextLineEntry {
    const char *action;
    TextLineKind line;
    TextLineBits kind;
    std::int32_t bits;
    std::int32_t mask;
};

bool textLineAnyTarget(const CLVDocumentView &view)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [](const auto &graphic) { return graphic && textTargetRole(*graphic); });
}

bool textLineAnyArea(const CLVDocumentView &view)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return roleOf<TextAreaRole>(graphic.get()) != nullptr; });
}

// With nothing selected the commands change the style for new text.
bool textLineOrNewStyle(CLVDocumentView &view, QAction *)
{
    return canvasContextOf(view).selection().selectedGraphics().empty() || textLineAnyTarget(view);
}

// Used for overline, which has no counterpart here in the style for new text, so it needs a
// selected text where the underline and strike items also accept an empty selection.
bool textLineTargetSelected(CLVDocumentView &view, QAction *)
{
    return textLineAnyTarget(view);
}

bool textLineFlowAroundEnabled(CLVDocumentView &view, QAction *)
{
    return shouldEnableFlowAround(view);
}

bool textLineAreaSelected(CLVDocumentView &view, QAction *)
{
    return textLineAnyArea(view);
}

// A path whose annotation takes its text commands.
bool textLineAnnotationTakesText(CLVGraphic &graphic)
{
    const auto *path = graphic.role<PathRole>();
    const CLVAnnotation *annotation = path ? path->annotation() : nullptr;
    return annotation && annotation->annotationInUse() && annotation->hasTextTarget();
}

// Text areas, and the text along selected paths.
bool textLineWeightEnabled(CLVDocumentView &view, QAction *)
{
    // Accepts the same two kinds of graphic that performTextWeight changes. A graphic whose text
    // is reached in some other way doesn't enable the weight items by itself.
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return textLineAnyArea(view) || std::any_of(selection.begin(), selection.end(), [](const auto &graphic) {
               return graphic && textLineAnnotationTakesText(*graphic);
           });
}

// Sends the change to each graphic of a copy of the ordered selection, the syncs held; false
// without a drawing.
template <class Change>
bool textLineChangeEachSelected(CanvasCommandFrame &frame, Change change)
{
    if (!frame.hasDocument())
        return false;
    // The loop walks its own list, so a change that alters the selection can't disturb it. The
    // syncs are held only around the loop and must be released before returning to the caller.
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            change(*graphic);
    }
    frame.releaseSyncs();
    // True says that there was a drawing, not that a graphic took the change; callers that need to
    // know more must keep track in their own change function.
    return true;
}

// Replaces only the bits under the mask and drops any new bits outside it. With current 0x8209,
// bits 0x1 and mask 0xF, the kept part is 0x8200 and the result 0x8201: a single line that keeps
// its pattern and by-word bit.
std::int32_t textLineReplacedBits(std::int32_t current, std::int32_t bits, std::int32_t mask)
{
    return (current & ~mask) | (bits & mask);
}

// Works out one set of bits from the menu state, then applies it either to the style for new text
// or to each selected text. The toggles are decided once here, not per graphic, so texts that
// differ beforehand all end up with the same setting.
void applyTextLineEntry(CLVDocumentView &view, const TextLineEntry &entry)
{
    // The single-line toggle depends on the current bits, so the menu state is prepared before
    // they are read below; the order matters.
    if (entry.kind == TextLineBits::ToggleSingle)
        canvasContextOf(view).menuState().prepareValidateText();
    const std::int32_t current = entry.line == TextLineKind::Underline ? canvasContextOf(view).menuState().underlineBits() : canvasContextOf(view).menuState().strikeBits();
    std::int32_t bits = entry.bits;
    // A toggle looks only at its own group. By word with current 0x8001 gives 0, which under mask
    // 0x8000 leaves 0x0001. The single toggle turns off any line style, so 0x9 gives 0, while
    // 0x100, a pattern without a line, gives 0x1 and ends as 0x101.
    if (entry.kind == TextLineBits::ToggleByWord)
        bits = (current & kTextLineByWordBit) ? 0 : kTextLineByWordBit;
    else if (entry.kind == TextLineBits::ToggleSingle)
        bits = (current & kTextLineStyleMask) ? 0 : 0x1;

    if (canvasContextOf(view).selection().selectedGraphics().empty()) {
        ApplicationTextStyle *application = canvasContextOf(view).services().text.applicationTextStyle;
        if (!application)
            return;
        NewTextStyle style = application->traits();
        // A reference into the local copy of the style, so the new value takes effect only through
        // the changeTraits call that follows.
        std::int32_t &stored = entry.line == TextLineKind::Underline ? style.underline : style.strike;
        stored = textLineReplacedBits(stored, bits, entry.mask);
        application->changeTraits(style);
        canvasContextOf(view).menuState().prepareMenus();
        return;
    }
    // Underline and strike use the same bit layout, and this key alone tells the text which of the
    // two attributes to change.
    const QString key = QString::fromLatin1(entry.line == TextLineKind::Underline ? kUnderlineStyleAttributeName : kStrikethroughStyleAttributeName);
    CanvasCommandFrame frame(view);
    const bool changed = textLineChangeEachSelected(frame, [&](CLVGraphic &graphic) {
        if (TextEditingRole *text = textTargetRole(graphic))
            text->applyUnderlineOrStrike(bits, entry.mask, key);
    });
    if (!changed)
        return;
    // Prepared again after the change because the by-word toggle reads the menu state's bits
    // without preparing them itself. The menus come last so that they follow the new state.
    canvasContextOf(view).menuState().prepareValidateText();
    canvasContextOf(view).menuState().prepareMenus();
}

// Style rows and pattern rows use different masks, so choices combine: thick and then dash gives
// 0x202. "None" and "Solid" both carry 0 bits and differ only in which group they clear. Each row
// becomes a command through makeTextLineCommandEntries, so a new row needs no handler of its own.
constexpr TextLineEntry kTextLineTable[] = {
    {"styleNoneUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0, kTextLineStyleMask},
    {"styleSingleUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x1, kTextLineStyleMask},
    {"styleThickUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x2, kTextLineStyleMask},
    {"styleDoubleUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x9, kTextLineStyleMask},
    {"styleSolidUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0, kTextLinePatternMask},
    {"styleDotUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x100, kTextLinePatternMask},
    {"styleDashUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x200, kTextLinePatternMask},
    {"styleDashDotUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x300, kTextLinePatternMask},
    {"styleDashDotDotUnderline:", TextLineKind::Underline, TextLineBits::Fixed, 0x400, kTextLinePatternMask},
    {"styleByWordUnderline:", TextLineKind::Underline, TextLineBits::ToggleByWord, 0, kTextLineByWordBit},
    {"styleToggleSingleUnderline:", TextLineKind::Underline, TextLineBits::ToggleSingle, 0, kTextLineStyleMask},
    {"styleNoneStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0, kTextLineStyleMask},
    {"styleSingleStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x1, kTextLineStyleMask},
    {"styleThickStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x2, kTextLineStyleMask},
    {"styleDoubleStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x9, kTextLineStyleMask},
    {"styleSolidStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0, kTextLinePatternMask},
    {"styleDotStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x100, kTextLinePatternMask},
    {"styleDashStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x200, kTextLinePatternMask},
    {"styleDashDotStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x300, kTextLinePatternMask},
    {"styleDashDotDotStrike:", TextLineKind::Strike, TextLineBits::Fixed, 0x400, kTextLinePatternMask},
    {"styleByWordStrike:", TextLineKind::Strike, TextLineBits::ToggleByWord, 0, kTextLineByWordBit},
};

// A command handler receives only the view and the sender, not its table row, so the row number is
// built into the function as a template argument.
template <std::size_t Index>
void performTextLine(CLVDocumentView &view, QObject *)
{
    applyTextLineEntry(view, kTextLineTable[Index]);
}

// Twice on the same selection turns overline on and off again, whatever the menus did between.
void performTextOverline(CLVDocumentView &view, QObject *)
{
    if (canvasContextOf(view).selection().selectedGraphics().empty())
        return;
    // Read once before any text changes, so a selection with mixed overlines ends up all on or all
    // off. The flag is written back after the loop, and the next call flips that value.
    const bool on = !canvasContextOf(view).docViewFlag(kTextHasOverlineBit);
    CanvasCommandFrame frame(view);
    const bool changed = textLineChangeEachSelected(frame, [on](CLVGraphic &graphic) {
        if (TextEditingRole *text = textTargetRole(graphic))
            text->applyOverline(on);
    });
    if (changed)
        canvasContextOf(view).setDocViewFlag(kTextHasOverlineBit, on);
}

template <bool Heavier>
void performTextWeight(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    // The weight step as the annotation's command reads it from its sender.
    QObject step;
    // 1 means heavier and 0 lighter. The object lives on this function's stack, so it may be used
    // only during the calls made in the loop.
    step.setProperty("integerValue", Heavier ? 1 : 0);
    const bool changed = textLineChangeEachSelected(frame, [&step](CLVGraphic &graphic) {
        // A text area takes the direction directly and is tried first. Only a graphic without that
        // role is tried as a path, whose text gets the step object as its sender; other graphics
        // are left alone.
        if (auto *area = graphic.role<TextAreaRole>())
            area->changeTextWeightHeavier(Heavier);
        else if (TextEditingRole *text = textLineAnnotationTakesText(graphic) ? textTargetRole(graphic) : nullptr)
            text->changeTextWeight(&step);
    });
    if (!changed)
        return;
    frame.nameStep(Heavier ? "Heavier Text" : "Lighter Text");
    canvasContextOf(view).menuState().prepareValidateText();
}

// The first selected graphic that offers flow-around decides: all of them take its opposite.
void performTextFlowAround(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument() || canvasContextOf(view).selection().selectedGraphics().empty())
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    // Stays empty until a graphic that accepts flow-around is met, then holds for the rest of the
    // loop. If the first such graphic is off and the second on, the value becomes true and both
    // end up on. Still empty after the loop means nothing could change, so there is no update,
    // notification or step name.
    std::optional<bool> flow;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *role = graphic->role<FlowAroundRole>();
        if (!role || !graphic->acceptsFlowAround())
            continue;
        if (!flow)
            flow = !role->flowAround();
        role->setFlowAround(*flow);
    }
    if (!flow)
        return;
    // Runs once, after all the graphics have their new setting, so the update and the observers of
    // the notification see the final state and not a half-changed selection.
    canvasContextOf(view).onScreen().updateFlowAroundText();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification),
                                                             canvasContextOf(view).document());
    frame.nameStep("Text Flow Around");
    canvasContextOf(view).menuState().prepareMenus();
}

// The member function to call is a template argument, so the four clear commands share this loop
// and differ only in that function and the step name. Selected graphics that are not text areas
// are passed over.
template <void (TextAreaRole::*Clear)()>
void performTextClearTransform(CLVDocumentView &view, const char *stepName)
{
    CanvasCommandFrame frame(view);
    const bool changed = textLineChangeEachSelected(frame, [](CLVGraphic &graphic) {
        if (auto *area = graphic.role<TextAreaRole>())
            (area->*Clear)();
    });
    if (changed)
        frame.nameStep(stepName);
}

void performTextClearStretch(CLVDocumentView &view, QObject *)
{
    performTextClearTransform<&TextAreaRole::clearStretchText>(view, "Clear Stretch Text");
}

void performTextClearAcross(CLVDocumentView &view, QObject *)
{
    performTextClearTransform<&TextAreaRole::acrossClearStretchText>(view, "Clear Across Stretch");
}

void performTextClearDown(CLVDocumentView &view, QObject *)
{
    performTextClearTransform<&TextAreaRole::downClearStretchText>(view, "Clear Down Stretch");
}

void performTextClearRotation(CLVDocumentView &view, QObject *)
{
    performTextClearTransform<&TextAreaRole::clearRotationText>(view, "Change Text Rotation");
}

// Expands to one entry per index, taking the action name and the handler from the same row number,
// so a name can't be paired with another row's handler even when rows are moved.
template <std::size_t... Indices>
constexpr auto makeTextLineCommandEntries(std::index_sequence<Indices...>)
{
    return std::array<CanvasCommandEntry, sizeof...(Indices)>{
        CanvasCommandEntry{kTextLineTable[Indices].action, performTextLine<Indices>, textLineOrNewStyle, nullptr}...};
}

// The count comes from the table itself, so adding or removing a row resizes this array with no
// other edit.
constexpr auto kTextLineCommandEntries = makeTextLineCommandEntries(std::make_index_sequence<std::size(kTextLineTable)>{});

// Commands that don't fit the bits-and-mask table, each with its own handler and enabling check.
constexpr CanvasCommandEntry kTextLineOtherEntries[] = {
    {"styleOverline:", performTextOverline, textLineTargetSelected, nullptr},
    {"heavierText:", performTextWeight<true>, textLineWeightEnabled, nullptr},
    {"lighterText:", performTextWeight<false>, textLineWeightEnabled, nullptr},
    {"flowAroundAction:", performTextFlowAround, textLineFlowAroundEnabled, nullptr},
    {"clearStretchText:", performTextClearStretch, textLineAreaSelected, nullptr},
    {"acrossClearStretchText:", performTextClearAcross, textLineAreaSelected, nullptr},
    {"downClearStretchText:", performTextClearDown, textLineAreaSelected, nullptr},
    {"clearRotationText:", performTextClearRotation, textLineAreaSelected, nullptr},
};

// Joins the two arrays into one list, the 21 table rows first and then the 8 others. The list is
// static: it is built at the first call and stays in place afterwards, so the reference returned
// here, from which textLineCommands makes its set, remains valid.
const std::vector<CanvasCommandEntry> &textLineCommandEntries()
{
    static const std::vector<CanvasCommandEntry> entries = [] {
        std::vector<CanvasCommandEntry> all(kTextLineCommandEntries.begin(), kTextLineCommandEntries.end());
        all.insert(all.end(), std::begin(kTextLineOtherEntries), std::end(kTextLineOtherEntries));
        return all;
    }();
    return entries;
}

} // namespace

CanvasCommandSet textLineCommands()
{
    return textLineCommandEntries();
}

} // namespace velloran
