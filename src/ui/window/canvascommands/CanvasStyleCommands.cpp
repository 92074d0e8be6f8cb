// The style commands of the canvas: fill and line colours and switches, line thickness presets
// and steps, arrow presets, dash presets, the toolbar's gradient, pattern, texture and text colour picks, text
// highlight presets, the outline drawing mode and the snap requests. Each command hands its value
// to the palette that owns the attribute (the style, arrows, dashes, pattern and gradient palettes),
// pointed at this canvas's drawing, so the change goes through that palette's undoable apply over
// its processed graphics, or changes its default for new graphics when it processes none; the
// command names the step, announces the colour change and flushes the deferred palette syncs.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/structure/CanvasOutlineCommands.h"
#include "foundation/CLVUnits.h"
#include "foundation/LiveObjects.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/roles/TextEditingRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
#include "ui/toolbar/picks/GradientPickCanvasAction.h"
#include "ui/toolbar/picks/PatternPickCanvasActions.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include <QAction>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The palette, pointed at the canvas's drawing when it inspects another (or none).
template <typename Panel>
Panel &styleCommandPalette(CLVDocumentView &view)
{
    // The palette is one shared instance, so pointing it at this drawing outlasts the call; the
    // dash and arrow commands let go again when their panel is hidden. With no document in the
    // canvas the palette comes back still inspecting whatever it had before. Making a shared
    // pointer from the document requires that it is already owned by one.
    Panel &palette = Panel::sharedPanelController();
    CLVDocument *document = canvasContextOf(view).document();
    if (document && palette.inspectingDocument().get() != document)
        palette.setInspectingDocument(document->shared_from_this());
    return palette;
}

// The colour a sender carries: a colour pick's choice, or a menu item's colour data.
std::optional<Color> senderColor(QObject *sender)
{
    // A colour pick is asked first and its answer is final: the action data below is not tried
    // when the sender is a pick.
    if (const CLVColorPickToolbarMenuItem *pick = LiveObjects<CLVColorPickToolbarMenuItem>::find(sender))
        return pick->selectedColorObject();
    // QVariant can turn a string into a QColor too, and a string that names no colour gives an
    // invalid one. The isValid test sends that case to the empty result, which the fill and line
    // commands read as switching off. Opaque red as item data becomes srgb(1, 0, 0, 1).
    if (const auto *item = qobject_cast<const QAction *>(sender); item && item->data().canConvert<QColor>()) {
        const QColor color = item->data().value<QColor>();
        if (color.isValid())
            return Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
    }
    return std::nullopt;
}

// The name is the key of a localized string, not the text shown. Without a document there is no
// undo manager to name a step in, and nothing happens.
void nameStyleStep(CLVDocumentView &view, const char *name)
{
    if (CLVDocument *document = canvasContextOf(view).document())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void postColorSpaceChangeOf(CLVDocumentView &view)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             canvasContextOf(view).document());
}

// The end of every palette command.
void finishStyleCommand(CLVDocumentView &view, const char *name, bool colorSpaceChange)
{
    // A null name leaves the step with the name it has, for commands whose palette names the step
    // itself or that may have changed nothing. The flush stays last, so the syncs put off during
    // the change run once the step is named and the colour change announced.
    if (name)
        nameStyleStep(view, name);
    if (colorSpaceChange)
        postColorSpaceChangeOf(view);
    syncManagerFlush();
}

// A filling colour replaces the pattern and gradient fills: the pattern and gradient palettes,
// pointed at this drawing, switch theirs off inside the command's own step, each only when it has
// a lead graphic there.
void turnPatternFillOff(CLVDocumentView &view)
{
    CLVPatternPanel &patterns = styleCommandPalette<CLVPatternPanel>(view);
    if (patterns.leadGraphic())
        patterns.turnPatternOff();
}

// Used where no covering may remain over the plain fill. A gradient pick calls only the pattern
// half, since it is about to set a gradient of its own.
void turnFillCoveringsOff(CLVDocumentView &view)
{
    turnPatternFillOff(view);
    CLVGradientFillPanel &gradients = styleCommandPalette<CLVGradientFillPanel>(view);
    if (gradients.leadGraphic())
        gradients.turnOffGradientFill();
}

// --- colours and switches ---

void performFillColor(CLVDocumentView &view, QObject *sender)
{
    CLVStylePanel &palette = styleCommandPalette<CLVStylePanel>(view);
    // Without a lead graphic this command changes nothing, and only the flush runs. performFillYes
    // and performFillNo differ: they call the style palette in either case.
    if (palette.leadGraphic()) {
        turnFillCoveringsOff(view);
        // The coverings are already off at this point, so a sender without a colour leaves the
        // graphics with no plain fill, pattern or gradient.
        if (const std::optional<Color> color = senderColor(sender))
            palette.setFillColor(*color);
        else
            palette.setFill(false);
        // Named after all the changes, so that this name stands for the whole step in place of one
        // a pattern or gradient palette may have set on the way.
        nameStyleStep(view, "Change Fill Color");
        postColorSpaceChangeOf(view);
    }
    syncManagerFlush();
}

void performStrokeColor(CLVDocumentView &view, QObject *sender)
{
    // The same course as the fill colour, but a line has no pattern or gradient to clear first.
    CLVStylePanel &palette = styleCommandPalette<CLVStylePanel>(view);
    if (palette.leadGraphic()) {
        // Without a colour the line goes off and keeps its colour.
        if (const std::optional<Color> color = senderColor(sender))
            palette.setLineColor(*color);
        else
            palette.setLine(false);
        nameStyleStep(view, "Change Line Color");
        postColorSpaceChangeOf(view);
    }
    syncManagerFlush();
}

void performFillYes(CLVDocumentView &view, QObject *)
{
    // Only the plain fill is switched on; a pattern or gradient is left as it is, unlike in
    // performFillNo.
    styleCommandPalette<CLVStylePanel>(view).setFill(true);
    finishStyleCommand(view, "Change Draw Fill", true);
}

void performFillNo(CLVDocumentView &view, QObject *)
{
    // Pattern and gradient are fills of their own, held by other palettes. Switching off the plain
    // fill alone would leave them standing.
    turnFillCoveringsOff(view);
    styleCommandPalette<CLVStylePanel>(view).setFill(false);
    finishStyleCommand(view, "Change Draw Fill", true);
}

void performStrokeYes(CLVDocumentView &view, QObject *)
{
    styleCommandPalette<CLVStylePanel>(view).setLine(true);
    finishStyleCommand(view, "Change Draw Stroke", true);
}

void performStrokeNo(CLVDocumentView &view, QObject *)
{
    styleCommandPalette<CLVStylePanel>(view).setLine(false);
    finishStyleCommand(view, "Change Draw Stroke", true);
}

// --- line thickness ---

// Presets in points, and in millimetres for a palette that shows millimetres.
struct ThicknessPreset {
    double millimetres;
    double points;
};
constexpr std::array<ThicknessPreset, 4> kThicknessPresets{{{0.2, 0.5}, {0.5, 1}, {1, 3}, {2, 6}}};

// The width goes straight to the palette; no step name is set and no colour change is posted here.
void applyLineThickness(CLVDocumentView &view, double points)
{
    styleCommandPalette<CLVStylePanel>(view).setLineWidthWithNumber(points);
    syncManagerFlush();
}

// N is the row of kThicknessPresets, 0 to 3, and equals the digit in the command's selector.
template <std::size_t N>
void performThicknessPreset(CLVDocumentView &view, QObject *)
{
    CLVStylePanel &palette = styleCommandPalette<CLVStylePanel>(view);
    const ThicknessPreset preset = kThicknessPresets[N];
    // The unit of the palette's own scale decides, and only millimetres choose the metric column.
    // For N = 2 a palette in millimetres gets 1 mm converted to native units, and one in any other
    // unit gets 3.
    const bool metric = palette.fineScale().unitsFineScale().units() == kUnitsMillimeters;
    applyLineThickness(view, metric ? CLVUnits::mm().convertDoubleToUnits(preset.millimetres, CLVUnits::nativeUnits())
                                    : preset.points);
}

void performLineThicker(CLVDocumentView &view, QObject *)
{
    styleCommandPalette<CLVStylePanel>(view).fatterStroke();
    syncManagerFlush();
}

void performLineThinner(CLVDocumentView &view, QObject *)
{
    styleCommandPalette<CLVStylePanel>(view).thinnerStroke();
    syncManagerFlush();
}

// --- dash presets ---

struct DashPreset {
    // Whether dashes are drawn at all. The first preset is false with no lengths, so it switches
    // dashes off while the template's sequence stays in the pattern.
    bool on;
    std::vector<double> lengths; // empty: count and sequence stay
};

const std::array<DashPreset, 8> &dashPresets()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The lengths are vectors, which is why this table is not a constexpr array like
    // the thickness presets.
    static const std::array<DashPreset, 8> presets{{{false, {}},
                                                    {true, {16, 16}},
                                                    {true, {16, 4, 4, 16}},
                                                    {true, {16, 4, 4, 8}},
                                                    {true, {16, 4}},
                                                    {true, {4, 16}},
                                                    {true, {4, 16, 8, 4}},
                                                    {true, {4, 4}}}};
    return presets;
}

// The pattern the presets start from: the lead graphic's, else the one for new graphics.
std::shared_ptr<const CLVDashPattern> dashTemplate(CLVDashesPanel &palette)
{
    const std::shared_ptr<CLVGraphic> lead = palette.leadGraphic();
    // A lead graphic without a dash pattern falls through to the default one as well. The result
    // may still be null, which performDashPreset handles.
    if (lead && lead->dashPattern())
        return lead->dashPattern();
    return userDefaultDashPattern();
}

template <std::size_t N>
void performDashPreset(CLVDocumentView &view, QObject *)
{
    CLVDashesPanel &palette = styleCommandPalette<CLVDashesPanel>(view);
    const std::shared_ptr<const CLVDashPattern> base = dashTemplate(palette);
    // The template is shared and const, so the changes are made on a mutable pattern built from
    // it. With no template at all the preset starts from a default-constructed pattern.
    CLVMutableDashPattern pattern = base ? CLVMutableDashPattern(*base) : CLVMutableDashPattern();
    // Only the preset's fields change: phase, colour and dash-dot settings stay the template's.
    const DashPreset &preset = dashPresets()[N];
    pattern.setDash(preset.on);
    // Count and sequence are set together so that they agree. Preset 2 sets a count of 4 and the
    // sequence 16, 4, 4, 16; preset 0 skips both lines and has only switched dashes off.
    if (!preset.lengths.empty()) {
        pattern.setCountDash(Index(preset.lengths.size()));
        pattern.setPatternDash(preset.lengths);
    }
    palette.applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    syncManagerFlush();
    // A hidden palette was pointed at this drawing just for the command and lets go of it now; a
    // visible one keeps showing it. This follows the apply and the flush, so both run while the
    // drawing is still set.
    if (!palette.isPanelVisible())
        palette.setInspectingDocument(nullptr);
}

// --- arrow presets ---

struct ArrowPreset {
    bool front;
    bool back;
    std::int32_t form;
};

// The presets come in threes by form, each three ordered front, back, both, so N is three times
// the form's number plus the end's. N = 4 is 3 * 1 + 1: the swept form at the back end, which the
// table binds to arrow1EndAction:.
template <int N>
void performArrowPreset(CLVDocumentView &view, QObject *)
{
    static constexpr std::array<ArrowPreset, 9> presets{{{true, false, kArrowFormSolid},
                                                         {false, true, kArrowFormSolid},
                                                         {true, true, kArrowFormSolid},
                                                         {true, false, kArrowFormSwept},
                                                         {false, true, kArrowFormSwept},
                                                         {true, true, kArrowFormSwept},
                                                         {true, false, kArrowFormOpen},
                                                         {false, true, kArrowFormOpen},
                                                         {true, true, kArrowFormOpen}}};
    CLVArrowPanel &palette = styleCommandPalette<CLVArrowPanel>(view);
    // Size, angle, offset, style and shapes stay those of the lead path's arrow (or the default).
    CLVMutableArrow arrow(*palette.panelTarget());
    const ArrowPreset &preset = presets[N];
    // Both ends are written, not just the one wanted. Preset 0 on a path with arrows at both ends
    // therefore also takes the back one away.
    arrow.setArrowAtFrontEnd(preset.front);
    arrow.setArrowAtBackEnd(preset.back);
    arrow.setArrowForm(preset.form);
    palette.applyArrow(arrow.arrow(), true);
    postColorSpaceChangeOf(view);
    syncManagerFlush();
    if (!palette.isPanelVisible())
        palette.setInspectingDocument(nullptr);
}

void performArrowNone(CLVDocumentView &view, QObject *)
{
    // Unlike the presets this does not start from the lead path's arrow: the shared default arrow
    // is applied whole, so the size, angle and other settings of the old arrow are not carried
    // over.
    CLVArrowPanel &palette = styleCommandPalette<CLVArrowPanel>(view);
    palette.applyArrow(CLVArrow::sharedDefaultDefault(), false);
    syncManagerFlush();
    if (!palette.isPanelVisible())
        palette.setInspectingDocument(nullptr);
}

// --- picks and text colours ---

const CLVToolbarItem *senderToolbarItem(QObject *sender)
{
    // Null when the sender is not a live toolbar item, a plain menu action for instance. The pick
    // commands pass that null on as it is.
    return LiveObjects<CLVToolbarItem>::find(sender);
}

void performGradientPick(CLVDocumentView &view, QObject *sender)
{
    // The pattern is cleared before the pick is applied, since the gradient is to take its place
    // as the fill.
    turnPatternFillOff(view);
    performGradientPickCanvasAction(canvasContextOf(view), QStringLiteral("gradientPickAction:"), senderToolbarItem(sender));
}

// The pattern switch: the pattern fill of the selection, or of the default pattern with nothing
// selected, goes on when it is off and off when it is on; the palette names the step.
void performPatternYes(CLVDocumentView &view, QObject *)
{
    CLVPatternPanel &palette = styleCommandPalette<CLVPatternPanel>(view);
    palette.requestSync();
    palette.togglePattern();
    // The null name keeps the step name given by the palette during the toggle.
    finishStyleCommand(view, nullptr, true);
}

// The gradient switch turns the selection's gradient on; the palette names the step.
void performGradientYes(CLVDocumentView &view, QObject *)
{
    CLVGradientFillPanel &palette = styleCommandPalette<CLVGradientFillPanel>(view);
    // This only ever turns the gradient on; running it again does not turn it off, as the pattern
    // command would. Without a lead graphic nothing is changed or announced.
    if (palette.leadGraphic()) {
        palette.turnOnGradientFill();
        postColorSpaceChangeOf(view);
    }
    syncManagerFlush();
}

// Pattern and texture picks share one canvas function and are told apart by the selector string,
// so that string must remain the one in this command's table row.
void performPatternPick(CLVDocumentView &view, QObject *sender)
{
    performPatternPickCanvasAction(canvasContextOf(view), QStringLiteral("patternPickAction:"), senderToolbarItem(sender));
}

void performTexturePick(CLVDocumentView &view, QObject *sender)
{
    performPatternPickCanvasAction(canvasContextOf(view), QStringLiteral("texturePickAction:"), senderToolbarItem(sender));
}

// Text colour and text background also go through one function, with the selector saying which of
// the two is meant.
void performTextColor(CLVDocumentView &view, QObject *sender)
{
    performTextColorPickCanvasAction(canvasContextOf(view), QStringLiteral("textColorAction:"), senderToolbarItem(sender));
}

void performTextBackgroundColor(CLVDocumentView &view, QObject *sender)
{
    performTextColorPickCanvasAction(canvasContextOf(view), QStringLiteral("textBackgroundColorAction:"), senderToolbarItem(sender));
}

} // namespace

// Defined between the two unnamed namespaces, so it has external linkage and can be called from
// other files. A tag that is not listed, 0 included, gives no colour, and the caller decides what
// that means.
std::optional<Color> highlightPresetColor(std::int64_t tag)
{
    switch (tag) {
    case 424028:
        return Color::srgb(0.87, 0.87, 0.87, 1);
    case kYellowHighlightTag:
        return Color::srgb(1, 1, 0, 1);
    case 424030:
        return Color::srgb(1, 0.62, 0.62, 1);
    case 424031: {
        // Read from the application's palette on each call, so the preset follows the highlight
        // colour in force at that moment. The alpha is fixed at 1 whatever the palette holds.
        const QColor accent = QPalette().color(QPalette::Highlight);
        return Color::srgb(accent.redF(), accent.greenF(), accent.blueF(), 1);
    }
    default:
        return std::nullopt;
    }
}

namespace {

void performTextHighlightPreset(CLVDocumentView &view, QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    // A sender that is not a QAction counts as tag 0, which has no colour, so it clears the
    // highlight just as an unlisted tag does.
    const std::optional<Color> color = highlightPresetColor(item ? menuItemTag(item) : 0);
    // A transparent highlight shows none.
    const GraphicsColor highlight = color ? graphicsColorFromColor(*color) : GraphicsColor{1, 1, 1, 0};
    // A copy: each text area's change may touch the selection.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr) {
            text->changeTextBackgroundColorWithUndo(highlight);
            canvasContextOf(view).invalidateGraphic(*graphic);
        }
    }
    // With an empty selection no text was changed, and the null name keeps an earlier step from
    // being renamed.
    finishStyleCommand(view, graphics.empty() ? nullptr : "Text Highlight Color", true);
}

// Text > Highlight Text: the yellow highlight behind the selected texts' characters, or, where
// one of them is highlighted already, no highlight on any of them.
void performTextHighlightToggle(CLVDocumentView &view, QObject *)
{
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    // Each raw role pointer is stored beside the shared pointer of its graphic, which keeps the
    // graphic alive until the second loop is done. Collecting first also lets the choice below see
    // every text before one is changed.
    std::vector<std::pair<std::shared_ptr<CLVGraphic>, TextEditingRole *>> texts;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr)
            texts.emplace_back(graphic, text);
    }
    // Leaving here skips the step name, the colour notification and the flush.
    if (texts.empty())
        return;
    // Decided once for the whole selection, so mixed texts end up alike. With three texts of which
    // one is highlighted, all three get the colour with alpha 0; with none highlighted, all three
    // turn yellow.
    const bool highlighted = std::any_of(texts.begin(), texts.end(), [](const auto &text) { return text.second->textBackground(); });
    // The optional can be dereferenced without a test because the switch in highlightPresetColor
    // has a case for the yellow tag. That case must stay as long as this line does.
    const GraphicsColor highlight = highlighted ? GraphicsColor{1, 1, 1, 0} : graphicsColorFromColor(*highlightPresetColor(kYellowHighlightTag));
    for (const auto &[graphic, text] : texts) {
        text->changeTextBackgroundColorWithUndo(highlight);
        canvasContextOf(view).invalidateGraphic(*graphic);
    }
    finishStyleCommand(view, "Highlight Text", true);
}

bool textCommandEnabled(CLVDocumentView &view, QAction *)
{
    const auto &graphics = canvasContextOf(view).selection().selectedGraphics();
    // Looking at ten graphics at most bounds the cost of validating the menu on a large selection.
    // It also means that text found only from the eleventh graphic on does not enable the command.
    const std::size_t looked = std::min<std::size_t>(graphics.size(), 10);
    for (std::size_t index = 0; index < looked; ++index) {
        if (graphics[index] && textTargetRole(*graphics[index]))
            return true;
    }
    return false;
}

// --- the canvas's own ---

void performOutlineDrawing(CLVDocumentView &view, QObject *)
{
    // This and the four commands after it act on the canvas itself: no palette is pointed at the
    // drawing, and no step is named and no sync flushed here.
    outlineDrawingAction(canvasContextOf(view));
}

void performFatterOutline(CLVDocumentView &view, QObject *)
{
    fatterOutlineAction(canvasContextOf(view));
}

void performThinnerOutline(CLVDocumentView &view, QObject *)
{
    thinnerOutlineAction(canvasContextOf(view));
}

void performTangentSnap(CLVDocumentView &view, QObject *)
{
    tangentSnapAction(canvasContextOf(view));
}

void performPerpendicularSnap(CLVDocumentView &view, QObject *)
{
    perpendicularSnapAction(canvasContextOf(view));
}

// The digits in the selectors follow the template arguments: thickness and dash rows use the same
// number, while for arrows 0, 1 and 2 stand for the solid, swept and open forms. Reordering a
// preset table thus changes what these selectors do. Only the two highlight rows have an enabler
// here; the others leave it null.
const CanvasCommandEntry kStyleCommands[] = {
    {"fillColorAction:", performFillColor, nullptr, nullptr},
    {"strokeColorAction:", performStrokeColor, nullptr, nullptr},
    {"fillYesAction:", performFillYes, nullptr, nullptr},
    {"fillNoAction:", performFillNo, nullptr, nullptr},
    {"strokeYesAction:", performStrokeYes, nullptr, nullptr},
    {"strokeNoAction:", performStrokeNo, nullptr, nullptr},
    {"lineThickness0Action:", performThicknessPreset<0>, nullptr, nullptr},
    {"lineThickness1Action:", performThicknessPreset<1>, nullptr, nullptr},
    {"lineThickness2Action:", performThicknessPreset<2>, nullptr, nullptr},
    {"lineThickness3Action:", performThicknessPreset<3>, nullptr, nullptr},
    {"lineThickerAction:", performLineThicker, nullptr, nullptr},
    {"lineThinnerAction:", performLineThinner, nullptr, nullptr},
    {"arrowNoneAction:", performArrowNone, nullptr, nullptr},
    {"arrow0StartAction:", performArrowPreset<0>, nullptr, nullptr},
    {"arrow0EndAction:", performArrowPreset<1>, nullptr, nullptr},
    {"arrow0BothAction:", performArrowPreset<2>, nullptr, nullptr},
    {"arrow1StartAction:", performArrowPreset<3>, nullptr, nullptr},
    {"arrow1EndAction:", performArrowPreset<4>, nullptr, nullptr},
    {"arrow1BothAction:", performArrowPreset<5>, nullptr, nullptr},
    {"arrow2StartAction:", performArrowPreset<6>, nullptr, nullptr},
    {"arrow2EndAction:", performArrowPreset<7>, nullptr, nullptr},
    {"arrow2BothAction:", performArrowPreset<8>, nullptr, nullptr},
    {"dash0Action:", performDashPreset<0>, nullptr, nullptr},
    {"dash1Action:", performDashPreset<1>, nullptr, nullptr},
    {"dash2Action:", performDashPreset<2>, nullptr, nullptr},
    {"dash3Action:", performDashPreset<3>, nullptr, nullptr},
    {"dash4Action:", performDashPreset<4>, nullptr, nullptr},
    {"dash5Action:", performDashPreset<5>, nullptr, nullptr},
    {"dash6Action:", performDashPreset<6>, nullptr, nullptr},
    {"dash7Action:", performDashPreset<7>, nullptr, nullptr},
    {"gradientPickAction:", performGradientPick, nullptr, nullptr},
    {"gradientYesAction:", performGradientYes, nullptr, nullptr},
    {"patternYesAction:", performPatternYes, nullptr, nullptr},
    {"patternPickAction:", performPatternPick, nullptr, nullptr},
    {"texturePickAction:", performTexturePick, nullptr, nullptr},
    {"textColorAction:", performTextColor, nullptr, nullptr},
    {"textBackgroundColorAction:", performTextBackgroundColor, nullptr, nullptr},
    {"textHighlightPresetAction:", performTextHighlightPreset, textCommandEnabled, nullptr},
    {"highlightTextAction:", performTextHighlightToggle, textCommandEnabled, nullptr},
    {"outlineDrawingAction:", performOutlineDrawing, nullptr, nullptr},
    {"fatterOutlineAction:", performFatterOutline, nullptr, nullptr},
    {"thinnerOutlineAction:", performThinnerOutline, nullptr, nullptr},
    {"tangentSnapAction:", performTangentSnap, nullptr, nullptr},
    {"perpendicularSnapAction:", performPerpendicularSnap, nullptr, nullptr},
};

} // namespace

CanvasCommandSet styleCommands()
{
    return kStyleCommands;
}

} // namespace velloran
