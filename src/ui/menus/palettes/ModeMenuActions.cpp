// The application-wide modes: group editing, opaque copy, combining text, the distribute-along
// order and orientation, the selection tools and drag selection.
#include "ui/menus/palettes/PaletteMenuActionsParts.h"

#include "application/AppSettingNames.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVPanelStates.h"
#include "model/group/CLVGroup.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/palettes/MenuDrawingWindow.h"
#include "ui/panels/tools/SelectionToolsRole.h"

namespace velloran {

namespace {

constexpr char kPanelStateOpaqueCopyKey[] = "OpaqueCopy";

// The spelling in which the opaque copy and combine text flags are recorded.
PlistValue menuStateYesOrNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// The window is looked up anew on each call, so a command acts on the window that is the main one
// when it runs. Null both when the context has no such function and when there is no window.
MenuDrawingWindow *mainWindowOf(const PaletteMenuContext &context)
{
    return context.mainDrawingWindow ? context.mainDrawingWindow() : nullptr;
}

// --- distribute along -------------------------------------------------------------------------

enum class DistributeSetting { Order, Orient };

// One row for each menu command. Order rows act on distributeAlongOrder and Orient rows on
// distributeAlongOrient, so the numbers of the two settings are never compared with each other.
struct DistributeAlongFlip {
    const char *action;
    DistributeSetting setting;
    std::int32_t value;   // what the command chooses
    std::int32_t otherwise; // what choosing it again goes back to
};

// Each command flips its setting between its own value and the default; Nearest, the default
// order itself, flips to UpDown.
constexpr DistributeAlongFlip kDistributeAlongFlips[] = {
    {"upDownDistributeAlongAction:", DistributeSetting::Order, 2481, 2478},
    {"downUpDistributeAlongAction:", DistributeSetting::Order, 2482, 2478},
    {"leftRightDistributeAlongAction:", DistributeSetting::Order, 2479, 2478},
    {"rightLeftDistributeAlongAction:", DistributeSetting::Order, 2480, 2478},
    {"nearestDistributeAlongAction:", DistributeSetting::Order, 2478, 2481},
    {"parallelDistributeAlongAction:", DistributeSetting::Orient, 2379, 2378},
    {"antiParallelDistributeAlongAction:", DistributeSetting::Orient, 2380, 2378},
    {"perpendicularCCWDistributeAlongAction:", DistributeSetting::Orient, 2381, 2378},
    {"perpendicularCWDistributeAlongAction:", DistributeSetting::Orient, 2382, 2378},
};

// With the order at 2478, upDownDistributeAlongAction: sets 2481, and choosing it again goes back
// to 2478. From 2479 the same command goes straight to 2481, since only its own value flips back.
// The nearest command at 2479 sets 2478, and at 2478 it sets 2481.
void flipDistributeAlong(const PaletteMenuContext &context, const DistributeAlongFlip &flip)
{
    CLVAppDelegate &delegate = *context.delegate;
    AppDelegateFields &fields = delegate.fields();
    const bool order = flip.setting == DistributeSetting::Order;
    // A reference to the application's field, so the assignment below changes the live setting,
    // and the name recorded after it is that of the new value.
    std::int32_t &setting = order ? fields.distributeAlongOrder : fields.distributeAlongOrient;
    setting = setting == flip.value ? flip.otherwise : flip.value;
    if (order)
        delegate.recordAppState(PlistValue::string(nameFromDistrubuteAlongOrder(setting, false)),
                                QString::fromLatin1(kDistributeAlongOrderKey));
    else
        delegate.recordAppState(PlistValue::string(nameFromDistrubuteAlongOrient(setting, false)),
                                QString::fromLatin1(kDistributeAlongOrientKey));
    runMenuHook(context.prepareDistributeAlongMenu);
}

// --- selection tools ----------------------------------------------------------------------------

using PaletteButton = void (SelectionToolsRole::*)(QObject *);

// The commands that go straight to a palette method with the sender passed on. selectFrontAction:
// is not among them because it may reset the canvas instead, and so has its own handler.
constexpr std::pair<const char *, PaletteButton> kSelectionToolButtons[] = {
    {"selectTouchAction:", &SelectionToolsRole::rectTouchLassoAction},
    {"selectEncloseAction:", &SelectionToolsRole::rectIncludeLassoAction},
    {"selectFreeTouchAction:", &SelectionToolsRole::freeTouchLassoAction},
    {"selectFreeEncloseAction:", &SelectionToolsRole::freeIncludeLassoAction},
    {"selectBackAction:", &SelectionToolsRole::bottomPickAction},
};

// These must agree with what SelectionToolsRole answers: the first two are compared with
// selectionTool(), the third with selectAction(). Two of them are 0 but belong to different
// settings, so they are not interchangeable.
constexpr std::int32_t kSelectionToolNone = 0;
constexpr std::int32_t kSelectionToolPickFront = 5;
constexpr std::int32_t kModeMenuSelectActionSelect = 0;

// Runs the command on the selection-tools palette (nothing when it is not built), then the
// Select menu follows.
void withSelectionTools(const PaletteMenuContext &context, const std::function<void(SelectionToolsRole &)> &body)
{
    if (SelectionToolsRole *tools = context.selectionTools ? context.selectionTools() : nullptr)
        body(*tools);
    // Runs even when there is no palette or the body returned early, so the menu is brought up to
    // date after each of these commands.
    runMenuHook(context.prepareSelectMenu);
}

// Where the palette's choice is already the canvas's plain selection, the canvas resets its tool
// selection instead; false when there is no canvas to ask.
bool resetCanvasToolSelection(const PaletteMenuContext &context)
{
    MenuDrawingWindow *window = mainWindowOf(context);
    // A false answer, from a missing window or from the window itself, tells the caller to go on
    // with the palette's own action.
    return window && window->resetToolSelection();
}

// Mode 0 comes from the touch command and 1 from the enclose command. The field is set first so
// that the menu and arrow image hooks, which run after it, can find the new mode. The record holds
// the number as text, "0" or "1".
void setDragSelect(const PaletteMenuContext &context, std::int32_t mode)
{
    context.delegate->fields().dragSelect = mode;
    runMenuHook(context.prepareSelectMenu);
    context.delegate->recordAppState(PlistValue::string(QString::number(mode)), QString::fromLatin1(kDragSelectKey));
    runMenuHook(context.loadArrowToolImage);
}

} // namespace

// The drawing's own mode wins; the application's field counts only when there is no window or the
// window has no drawing.
std::int32_t determineGroupEdit(const CLVAppDelegate &delegate, const MenuDrawingWindow *window)
{
    if (const CLVDocument *document = window ? window->document() : nullptr)
        return document->groupEdit();
    return delegate.fields().groupEdit;
}

// Follows the same choice as determineGroupEdit, so the mode that is set is the one read back.
// With a drawing open only that drawing is asked to change: the application's field, the palette
// states and the recorded state keep their values.
void assignGroupEdit(const PaletteMenuContext &context, std::int32_t mode)
{
    MenuDrawingWindow *window = mainWindowOf(context);
    if (CLVDocument *document = window ? window->document() : nullptr) {
        document->changeGroupEdit(mode);
        return;
    }
    CLVAppDelegate &delegate = *context.delegate;
    delegate.fields().groupEdit = mode;
    // Groups outside a drawing read the live mode of the palette states.
    CLVPanelStates::shared().setGroupEdit(mode);
    // A mode without a name still takes effect for this run but is not recorded.
    if (const std::optional<QString> name = CLVGroup::groupEditName(mode, false))
        delegate.recordPanelState(PlistValue::string(*name), QString::fromLatin1(CLVPanelStates::kGroupEditKey));
    runMenuHook(context.prepareFormatMenus);
}

// Each handler holds the shared context by value, which keeps it alive as long as the handler. The
// context's functions are called when a command runs, so the window and palette are those of that
// moment.
void registerModeMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context)
{
    const auto add = [&](const char *action, std::function<void(const PaletteMenuContext &)> body) {
        appResponder.addAction(QString::fromLatin1(action), [context, body](QObject *) { body(*context); });
    };

    add("opaqueCopyAction:", [](const PaletteMenuContext &c) {
        // A reference, so the flip below changes the delegate's field itself; the record and the
        // menu hook then follow the new value.
        bool &opaqueCopy = c.delegate->fields().opaqueCopy;
        opaqueCopy = !opaqueCopy;
        c.delegate->recordPanelState(menuStateYesOrNo(opaqueCopy), QString::fromLatin1(kPanelStateOpaqueCopyKey));
        runMenuHook(c.prepareOpaqueCopyMenu);
    });
    add("autoCombineTextAction:", [](const PaletteMenuContext &c) {
        bool &combine = c.delegate->fields().autoCombineText;
        combine = !combine;
        runMenuHook(c.prepareFormatMenus);
        c.delegate->recordAppState(menuStateYesOrNo(combine), QString::fromLatin1(kAutoCombineTextKey));
    });

    // This table is local and gone after registration, so the loop below copies each mode into its
    // handler.
    constexpr std::pair<const char *, std::int32_t> groupModes[] = {
        {"freeGroupAction:", 819}, {"rigidGroupAction:", 820}, {"fixedGroupAction:", 821}, {"solidGroupAction:", 822}};
    for (const auto &[action, mode] : groupModes)
        add(action, [mode = mode](const PaletteMenuContext &c) { assignGroupEdit(c, mode); });

    // Holding the row by reference is sound because kDistributeAlongFlips has static storage and
    // outlives each handler.
    for (const DistributeAlongFlip &flip : kDistributeAlongFlips)
        add(flip.action, [&flip](const PaletteMenuContext &c) { flipDistributeAlong(c, flip); });

    for (const auto &[action, button] : kSelectionToolButtons) {
        appResponder.addAction(QString::fromLatin1(action), [context, button = button](QObject *sender) {
            withSelectionTools(*context, [&](SelectionToolsRole &tools) { (tools.*button)(sender); });
        });
    }
    appResponder.addAction(QStringLiteral("selectFrontAction:"), [context](QObject *sender) {
        withSelectionTools(*context, [&](SelectionToolsRole &tools) {
            // The order of the tests matters, because the second one acts: the canvas is reset
            // only when the select action is already 0. If that succeeds, the palette's front pick
            // is not run; otherwise it runs as usual.
            if (tools.selectAction() == kModeMenuSelectActionSelect && resetCanvasToolSelection(*context))
                return;
            tools.topPickAction(sender);
        });
    });
    appResponder.addAction(QStringLiteral("selectSelectAction:"), [context](QObject *sender) {
        withSelectionTools(*context, [&](SelectionToolsRole &tools) {
            // The counterpart of selectFrontAction:, which tests the action where this tests the
            // tool. With tool 5 the canvas reset is tried first; with another tool, say 0, the
            // palette's select action runs at once.
            if (tools.selectionTool() == kSelectionToolPickFront && resetCanvasToolSelection(*context))
                return;
            tools.selectSelectAction(sender);
        });
    });
    appResponder.addAction(QStringLiteral("selectDeselectAction:"), [context](QObject *sender) {
        withSelectionTools(*context, [&](SelectionToolsRole &tools) {
            // With no tool chosen, the front pick is made first, so that the deselect action has a
            // tool to work with. A tool already chosen is kept.
            if (tools.selectionTool() == kSelectionToolNone)
                tools.topPickAction(sender);
            tools.deselectSelectAction(sender);
        });
    });
    appResponder.addAction(QStringLiteral("selectAddAction:"), [context](QObject *sender) {
        withSelectionTools(*context, [&](SelectionToolsRole &tools) {
            // As for deselecting, tool 0 is replaced by the front pick before the add action is
            // set.
            if (tools.selectionTool() == kSelectionToolNone)
                tools.topPickAction(sender);
            tools.addSelectAction(sender);
        });
    });
    add("touchDragSelectAction:", [](const PaletteMenuContext &c) { setDragSelect(c, 0); });
    add("encloseDragSelectAction:", [](const PaletteMenuContext &c) { setDragSelect(c, 1); });
}

} // namespace velloran
