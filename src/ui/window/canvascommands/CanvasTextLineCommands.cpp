// The Text menu's line, weight, flow and stretch commands: the underline and strike-through
// styles (line style within 0xF, pattern within 0xF00, by word 0x8000; bits outside the mask
// kept), overline, heavier and lighter, flow around, and clearing a text area's stretch.
//
// With nothing selected the underline and strike styles, like bold, italic and oblique, change
// the style for new text (NewTextStyle.h) and store it, without an undo step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/FlowAroundRole.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextAttributeRuns.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace velloran {

namespace {

constexpr std::int32_t kLineStyleMask = 0xF;
constexpr std::int32_t kLinePatternMask = 0xF00;
constexpr std::int32_t kByWordBit = 0x8000;

enum class TextLine { Underline, Strike };

// What an underline or strike action applies: fixed bits, the by-word toggle, or the single
// line toggle.
enum class LineBits { Fixed, ToggleByWord, ToggleSingle };

struct TextLineAction {
    const char *action;
    TextLine line;
    LineBits kind;
    std::int32_t bits;
    std::int32_t mask;
};

bool anyTextTarget(const CLVDocumentView &view)
{
    const auto &selection = view.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [](const auto &graphic) { return graphic && graphic->hasTextTarget(); });
}

bool anyTextArea(const CLVDocumentView &view)
{
    const auto &selection = view.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return dynamic_cast<const CLVTextArea *>(graphic.get()) != nullptr; });
}

// With nothing selected the commands change the style for new text.
bool textOrNewTextStyle(CLVDocumentView &view, QAction *)
{
    return view.selectedGraphics().empty() || anyTextTarget(view);
}

bool textSelected(CLVDocumentView &view, QAction *)
{
    return anyTextTarget(view);
}

bool textAreaSelected(CLVDocumentView &view, QAction *)
{
    return anyTextArea(view);
}

// Sends the change to each graphic of a copy of the ordered selection, the syncs held; false
// without a drawing.
template <class Change>
bool changeEachSelected(CanvasCommandFrame &frame, Change change)
{
    if (!frame.hasDocument())
        return false;
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            change(*graphic);
    }
    frame.releaseSyncs();
    return true;
}

std::int32_t replacedBits(std::int32_t current, std::int32_t bits, std::int32_t mask)
{
    return (current & ~mask) | (bits & mask);
}

void applyTextLine(CLVDocumentView &view, const TextLineAction &entry)
{
    if (entry.kind == LineBits::ToggleSingle)
        view.prepareValidateText();
    const std::int32_t current = entry.line == TextLine::Underline ? view.underlineBits() : view.strikeBits();
    std::int32_t bits = entry.bits;
    if (entry.kind == LineBits::ToggleByWord)
        bits = (current & kByWordBit) ? 0 : kByWordBit;
    else if (entry.kind == LineBits::ToggleSingle)
        bits = (current & kLineStyleMask) ? 0 : 0x1;

    if (view.selectedGraphics().empty()) {
        NewTextStyle style = newTextStyle();
        std::int32_t &stored = entry.line == TextLine::Underline ? style.underline : style.strike;
        stored = replacedBits(stored, bits, entry.mask);
        setNewTextStyle(style);
        view.prepareMenus();
        return;
    }
    const QString key = QString::fromLatin1(entry.line == TextLine::Underline ? kUnderlineStyleAttributeName : kStrikethroughStyleAttributeName);
    CanvasCommandFrame frame(view);
    const bool changed = changeEachSelected(frame, [&](CLVGraphic &graphic) {
        if (graphic.hasTextTarget())
            graphic.applyUnderlineOrStrike(bits, entry.mask, key);
    });
    if (!changed)
        return;
    view.prepareValidateText();
    view.prepareMenus();
}

constexpr TextLineAction kTextLineActions[] = {
    {"styleNoneUnderline:", TextLine::Underline, LineBits::Fixed, 0, kLineStyleMask},
    {"styleSingleUnderline:", TextLine::Underline, LineBits::Fixed, 0x1, kLineStyleMask},
    {"styleThickUnderline:", TextLine::Underline, LineBits::Fixed, 0x2, kLineStyleMask},
    {"styleDoubleUnderline:", TextLine::Underline, LineBits::Fixed, 0x9, kLineStyleMask},
    {"styleSolidUnderline:", TextLine::Underline, LineBits::Fixed, 0, kLinePatternMask},
    {"styleDotUnderline:", TextLine::Underline, LineBits::Fixed, 0x100, kLinePatternMask},
    {"styleDashUnderline:", TextLine::Underline, LineBits::Fixed, 0x200, kLinePatternMask},
    {"styleDashDotUnderline:", TextLine::Underline, LineBits::Fixed, 0x300, kLinePatternMask},
    {"styleDashDotDotUnderline:", TextLine::Underline, LineBits::Fixed, 0x400, kLinePatternMask},
    {"styleByWordUnderline:", TextLine::Underline, LineBits::ToggleByWord, 0, kByWordBit},
    {"styleToggleSingleUnderline:", TextLine::Underline, LineBits::ToggleSingle, 0, kLineStyleMask},
    {"styleNoneStrike:", TextLine::Strike, LineBits::Fixed, 0, kLineStyleMask},
    {"styleSingleStrike:", TextLine::Strike, LineBits::Fixed, 0x1, kLineStyleMask},
    {"styleThickStrike:", TextLine::Strike, LineBits::Fixed, 0x2, kLineStyleMask},
    {"styleDoubleStrike:", TextLine::Strike, LineBits::Fixed, 0x9, kLineStyleMask},
    {"styleSolidStrike:", TextLine::Strike, LineBits::Fixed, 0, kLinePatternMask},
    {"styleDotStrike:", TextLine::Strike, LineBits::Fixed, 0x100, kLinePatternMask},
    {"styleDashStrike:", TextLine::Strike, LineBits::Fixed, 0x200, kLinePatternMask},
    {"styleDashDotStrike:", TextLine::Strike, LineBits::Fixed, 0x300, kLinePatternMask},
    {"styleDashDotDotStrike:", TextLine::Strike, LineBits::Fixed, 0x400, kLinePatternMask},
    {"styleByWordStrike:", TextLine::Strike, LineBits::ToggleByWord, 0, kByWordBit},
};

template <std::size_t Index>
void performTextLine(CLVDocumentView &view, QObject *)
{
    applyTextLine(view, kTextLineActions[Index]);
}

// Twice on the same selection turns overline on and off again, whatever the menus did between.
void performOverline(CLVDocumentView &view, QObject *)
{
    if (view.selectedGraphics().empty())
        return;
    const bool on = !view.docViewFlag(kTextHasOverlineBit);
    CanvasCommandFrame frame(view);
    const bool changed = changeEachSelected(frame, [on](CLVGraphic &graphic) {
        if (graphic.hasTextTarget())
            graphic.applyOverline(on);
    });
    if (changed)
        view.setDocViewFlag(kTextHasOverlineBit, on);
}

template <bool Heavier>
void performWeight(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    const bool changed = changeEachSelected(frame, [](CLVGraphic &graphic) {
        if (auto *area = dynamic_cast<CLVTextArea *>(&graphic))
            area->changeTextWeightHeavier(Heavier);
    });
    if (!changed)
        return;
    frame.nameStep(Heavier ? "Heavier Text" : "Lighter Text");
    view.prepareValidateText();
}

// The first selected graphic that offers flow-around decides: all of them take its opposite.
void performFlowAround(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument() || view.selectedGraphics().empty())
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    std::optional<bool> flow;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *role = dynamic_cast<FlowAroundRole *>(graphic.get());
        if (!role || !graphic->acceptsFlowAround())
            continue;
        if (!flow)
            flow = !role->flowAround();
        role->setFlowAround(*flow);
    }
    if (!flow)
        return;
    view.updateOnScreenFlowAroundText();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification),
                                                             view.graphicDocument());
    frame.nameStep("Text Flow Around");
    view.prepareMenus();
}

template <void (CLVTextArea::*Clear)()>
void performClearTransform(CLVDocumentView &view, const char *stepName)
{
    CanvasCommandFrame frame(view);
    const bool changed = changeEachSelected(frame, [](CLVGraphic &graphic) {
        if (auto *area = dynamic_cast<CLVTextArea *>(&graphic))
            (area->*Clear)();
    });
    if (changed)
        frame.nameStep(stepName);
}

void performClearStretch(CLVDocumentView &view, QObject *)
{
    performClearTransform<&CLVTextArea::clearStretchText>(view, "Clear Stretch Text");
}

void performClearAcross(CLVDocumentView &view, QObject *)
{
    performClearTransform<&CLVTextArea::acrossClearStretchText>(view, "Clear Across Stretch");
}

void performClearDown(CLVDocumentView &view, QObject *)
{
    performClearTransform<&CLVTextArea::downClearStretchText>(view, "Clear Down Stretch");
}

void performClearRotation(CLVDocumentView &view, QObject *)
{
    performClearTransform<&CLVTextArea::clearRotationText>(view, "Change Text Rotation");
}

template <std::size_t... Indices>
constexpr auto makeTextLineEntries(std::index_sequence<Indices...>)
{
    return std::array<CanvasCommandEntry, sizeof...(Indices)>{
        CanvasCommandEntry{kTextLineActions[Indices].action, performTextLine<Indices>, textOrNewTextStyle, nullptr}...};
}

constexpr auto kTextLineEntries = makeTextLineEntries(std::make_index_sequence<std::size(kTextLineActions)>{});

constexpr CanvasCommandEntry kOtherEntries[] = {
    {"styleOverline:", performOverline, textSelected, nullptr},
    {"heavierText:", performWeight<true>, textAreaSelected, nullptr},
    {"lighterText:", performWeight<false>, textAreaSelected, nullptr},
    {"flowAroundAction:", performFlowAround, textSelected, nullptr},
    {"clearStretchText:", performClearStretch, textAreaSelected, nullptr},
    {"acrossClearStretchText:", performClearAcross, textAreaSelected, nullptr},
    {"downClearStretchText:", performClearDown, textAreaSelected, nullptr},
    {"clearRotationText:", performClearRotation, textAreaSelected, nullptr},
};

const std::vector<CanvasCommandEntry> &textLineEntries()
{
    static const std::vector<CanvasCommandEntry> entries = [] {
        std::vector<CanvasCommandEntry> all(kTextLineEntries.begin(), kTextLineEntries.end());
        all.insert(all.end(), std::begin(kOtherEntries), std::end(kOtherEntries));
        return all;
    }();
    return entries;
}

} // namespace

CanvasCommandSet textLineCommands()
{
    return textLineEntries();
}

} // namespace velloran
