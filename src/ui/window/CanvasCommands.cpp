/*
 * Binds command names to code in the constructor, first names handled by this class and then the
 * families from canvasCommandSets(), whose enabling functions are kept in validations_ by action.
 * Menu and toolbar items come in through the validator to validateItem and commandEnabled, while
 * commands sent by name enter at sendCommand, which tries this table before the responder chain.
 * The view and the tools are references held for the object's whole life. The services, the tools
 * palette and the fillet sheet are set after construction and may be absent, so their users test
 * for that first.
 */
#include "ui/window/CanvasCommands.h"

#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasPathClosing.h"
#include "canvas/commands/DistributeAlongPath.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/FilletCommands.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/fillet/CLVFilletPanel.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/repeat/AbstractFillRepeat.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/window/canvascommands/CanvasCommandSets.h"
#include "ui/responder/ResponderChain.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace velloran {

namespace {

// Action names are compared as whole strings, so the trailing colon is part of the name: the
// palette's start below has none, while the menu's has one.
constexpr char kInstantAlphaMenuAction[] = "instantAlphaMenuAction:";
constexpr char kInstantAlphaUserToolPaletteAction[] = "instantAlphaUserToolPalette";
constexpr char kAbstractFillFromUserToolsAction[] = "abstractFillFromUserTools";
constexpr char kRemoveCropFrameClearColorMenuAction[] = "removeCropFrameClearColorMenuAction:";
constexpr char kInstantAlphaMenuActionEnabler[] = "instantAlphaMenuActionEnabled:";
// One key of three paragraphs, as the message shows it.
constexpr char kInstantAlphaMessage[] =
    "Click (on the image) the color to clear (make transparent). Drag away from the click point to increase the "
    "range of matching colors to clear.\n\nThe circle shown is an indicator of more or fewer colors accepted as a "
    "match.\n\nActual cleared areas are indicated by semi-transparent tinted image.";

// The zoom palette's tools that the quick keys send it by name.
bool performZoomPaletteCommand(const QString &selector)
{
    using ZoomMember = void (CLVZoomPanel::*)();
    // Built once, on the first call. The names must match exactly, colon included; any other name
    // yields a null member pointer and the answer false, on which sendCommand beeps.
    static const QHash<QString, ZoomMember> members{
        {QStringLiteral("zoomInteractiveAction:"), &CLVZoomPanel::zoomInteractiveAction},
        {QStringLiteral("zoomDragAction:"), &CLVZoomPanel::zoomDragAction},
        {QStringLiteral("zoomCalibrateAction:"), &CLVZoomPanel::zoomCalibrateAction},
        {QStringLiteral("zoom100Action:"), &CLVZoomPanel::zoom100Action},
        {QStringLiteral("zoomSelAction:"), &CLVZoomPanel::zoomSelAction},
        {QStringLiteral("zoomDocAction:"), &CLVZoomPanel::zoomDocAction},
    };
    const ZoomMember member = members.value(selector, nullptr);
    if (!member)
        return false;
    std::invoke(member, CLVZoomPanel::sharedZoomPanel());
    return true;
}

constexpr char kCombineFilletAction[] = "combineFillet:";
constexpr char kCombineChamferAction[] = "combineChamfer:";
constexpr char kAllowTextLinkMenuAction[] = "allowTextlinkMenuAction:";
constexpr char kFlowAroundAction[] = "flowAroundAction:";

// The application's flag for new text, swapped with undo: undo swaps it back.
void swapApplicationAllowTextLink(CanvasApplicationServices *services, UndoManager &undo, bool flag)
{
    // Without services nothing is set and no undo is registered.
    if (!services)
        return;
    // The old value must be read before the set, since the undo step carries it. Going from true
    // to false registers a step with true; running that step sets true and registers one with
    // false, which is how redo comes about. The step keeps a bare pointer to the services and a
    // reference to the undo manager, so both have to outlive it.
    const bool old = services->allowTextLink();
    services->setAllowTextLink(flag);
    undo.registerUndo(services, [services, &undo, old] { swapApplicationAllowTextLink(services, undo, old); });
}

} // namespace

// menuQueries_ receives menuValidation_ and this object, so the declaration order in the class
// matters: the validation must come first. The services, the fillet sheet and validations_ are
// declared after menuQueries_ and are not yet initialised while it is being built.
CanvasCommands::CanvasCommands(CLVDocumentView &view, CanvasToolOperations &tools)
    : view_(view)
    , tools_(tools)
    , menuValidation_(view)
    , menuQueries_(view, menuValidation_, *this)
{
    addAbstractFillRepeatActions(*this, tools_.abstractFill());
    // The user tool palettes' starts keep the selection and are not offered for Repeat.
    addAction(QString::fromLatin1(kAbstractFillFromUserToolsAction),
              [this](QObject *) { tools_.abstractFill().abstractFillFromUserTools(); });
    // The menu's start beeps when the mode cannot begin; the tool palettes' start below drops the
    // result and stays silent.
    addAction(QString::fromLatin1(kInstantAlphaMenuAction), [this](QObject *) {
        if (!tools_.beginInstantAlpha())
            canvasBeep();
    });
    addAction(QString::fromLatin1(kInstantAlphaUserToolPaletteAction),
              [this](QObject *) { (void)tools_.beginInstantAlphaFromUserTools(); });
    // Repeat asks with an answer list: on while the mode is off and a selected graphic takes it.
    addAction(QString::fromLatin1(kInstantAlphaMenuActionEnabler), [this](QObject *sender) {
        // The selection is only searched while the mode is off. One graphic that accepts instant
        // alpha is enough, and an empty selection gives false.
        bool enabled = !tools_.instantAlphaImageSet();
        if (enabled) {
            const auto selection = canvasContextOf(view_).selection().selectedGraphics();
            enabled = std::any_of(selection.begin(), selection.end(),
                                  [](const auto &graphic) { return graphic && graphic->acceptsInstantAlpha(); });
        }
        (void)appendRepeatEnabled(sender, enabled);
    });
    addAction(QString::fromLatin1(kRemoveCropFrameClearColorMenuAction),
              [this](QObject *) { removeCropFrameClearColor(canvasContextOf(view_)); });
    addAction(QString::fromLatin1(kConvertToClosedAction), [this](QObject *) { convertSelectedToClosed(canvasContextOf(view_)); });
    addAction(QString::fromLatin1(kInsertTextMenuAction), [this](QObject *) { insertText(false); });
    addAction(QString::fromLatin1(kInsertCenteredTextMenuAction), [this](QObject *) { insertText(true); });
    addAction(QString::fromLatin1(kCombineFilletAction), [this](QObject *) { runFilletSheet(false); });
    addAction(QString::fromLatin1(kCombineChamferAction), [this](QObject *) { runFilletSheet(true); });
    addAction(QString::fromLatin1(kAllowTextLinkMenuAction), [this](QObject *) { allowTextLinkAction(); });
    addCommandSets();
    // With nothing selected Flow Around is the application's setting for new text.
    addAction(QString::fromLatin1(kFlowAroundAction), [this](QObject *sender) { flowAroundAction(sender); });
    // The context menu's zoom steps, about the point where the menu was opened.
    for (const auto &[action, factor] : {std::pair{"contextMenuZoomin:", 2.0}, std::pair{"contextMenuZoomout:", 0.5}}) {
        // The factor is copied into the lambda under its own name because the pair it is bound to
        // is gone after the loop. The hit point, in contrast, is read when the command runs, so it
        // belongs to the latest opening of the menu and not to this registration.
        addAction(QString::fromLatin1(action),
                  [this, factor = factor](QObject *) { postZoomDelta(factor, canvasContextOf(view_).menuState().contextMenuHitPoint()); });
    }
    // Items are validated by the action and tag they carry, so an item needs both set for its
    // checks to apply to the right command.
    setValidator([this](QAction *item) { return validateItem(menuItemAction(item), menuItemTag(item), item); });
}

bool CanvasCommands::validateItem(const QString &action, int tag, QAction *item)
{
    // The document test comes first and ends the check, so neither the tag's rule nor the
    // command's check runs on a canvas without a document. Both of those must agree for the item
    // to be enabled.
    return canvasContextOf(view_).document() && menuValidation_.validateTag(tag) && commandEnabled(action, item);
}

void CanvasCommands::addCommandSets()
{
    // Each entry supplies a name, the function that performs it, an optional check and an optional
    // name for Repeat's query.
    for (const CanvasCommandSet &set : canvasCommandSets()) {
        for (const CanvasCommandEntry &entry : set) {
            const QString action = QString::fromLatin1(entry.action);
            // The function pointer is copied so that the lambda does not depend on the loop's
            // entry.
            auto *perform = entry.perform;
            addAction(action, [this, perform](QObject *sender) {
                // A command on many selected graphics fills the details drawer once.
                const DetailsSyncCoalescing coalescing;
                perform(view_, sender);
            });
            // Stored even when the check is null: commandEnabled reads a null check as enabled
            // whenever there is a document. A later entry with the same action replaces the
            // earlier check.
            validations_.insert(action, entry.enabled);
            if (!entry.enabler)
                continue;
            addAction(QString::fromLatin1(kInstantAlphaUserToolPaletteAction),
              [this](QObject *) { (void)tools_.beginInstantAlphaFromUserTools(); });
    // Repeat asks with an answer list as the sender; the query appends one boolean.
            addAction(QString::fromLatin1(entry.enabler), [this, action](QObject *sender) {
                (void)appendRepeatEnabled(sender, commandEnabled(action, nullptr));
            });
        }
    }
}

// Without services the offer is dropped. The other forwards to the services follow the same
// pattern: requests are ignored and questions get a default, which lets a canvas work before
// setApplicationServices is called.
void CanvasCommands::offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName)
{
    if (services_)
        services_->offerCommandRepeat(action, enabler, menuName);
}

int CanvasCommands::distributeAlongOrder() const
{
    return services_ ? services_->distributeAlongOrder() : int(kDistributeAlongNearest);
}

const CLVCopyPastePref *CanvasCommands::copyPastePreferences() const
{
    return services_ ? services_->copyPastePreferences() : nullptr;
}

CanvasClipboardServices *CanvasCommands::clipboardServices() const
{
    return services_ ? services_->clipboardServices() : nullptr;
}

void CanvasCommands::rememberSnapSwitch(SnapSwitch which, bool flag)
{
    if (services_)
        services_->rememberSnapSwitch(which, flag);
}

int CanvasCommands::distributeAlongOrient() const
{
    return services_ ? services_->distributeAlongOrient() : int(kDistributeAlongNoOrient);
}

bool CanvasCommands::commandEnabled(const QString &action, QAction *item)
{
    // The callers inside this class reach this directly, for example Repeat's queries, so the
    // document is tested here as well as in validateItem.
    if (!canvasContextOf(view_).document())
        return false;
    // The registered families are asked first, so a check stored there wins over the named cases
    // below. The item is null when the question comes from Repeat or by name, and the checks must
    // accept that.
    if (const auto found = validations_.constFind(action); found != validations_.constEnd())
        return !*found || (*found)(view_, item);
    if (action == QLatin1String(kAbstractFillActionName))
        return tools_.abstractFill().abstractFillMenuActionEnabled();
    if (action == QLatin1String(kConvertToClosedAction))
        return anySelectedCanConvertToClosed(canvasContextOf(view_));
    if (action == QLatin1String(kInsertTextMenuAction) || action == QLatin1String(kInsertCenteredTextMenuAction))
        return firstGraphicAcceptingText(canvasContextOf(view_)) != nullptr;
    // Looser than the query Repeat uses: any selection enables the item, even one whose graphics
    // do not take instant alpha, and the mode being on does not disable it.
    if (action == QLatin1String(kInstantAlphaMenuAction))
        return !canvasContextOf(view_).selection().selectedGraphics().empty();
    if (action == QLatin1String(kCombineFilletAction) || action == QLatin1String(kCombineChamferAction))
        return velloran::canFillet(canvasContextOf(view_));
    // Names without a rule here count as enabled, so a new command that needs a condition must get
    // one above or in its family's entry.
    return true;
}

void CanvasCommands::insertText(bool centred)
{
    // The preference below changes only after text really went in, so a refused command leaves the
    // last choice as it was. The shared panel states are updated even without services.
    const bool inserted = centred ? insertCenteredTextIntoSelection(canvasContextOf(view_)) : insertTextIntoSelection(canvasContextOf(view_));
    if (!inserted)
        return;
    CLVPanelStates::shared().setPreferCenteredText(centred);
    if (services_)
        services_->setPreferCenteredText(centred);
}

void CanvasCommands::runFilletSheet(bool chamfer)
{
    // Both an unset function and one that returns no sheet end in the beep.
    CLVFilletPanel *sheet = filletSheet_ ? filletSheet_() : nullptr;
    if (!sheet) {
        canvasBeep();
        return;
    }
    // Set at each opening, so a sheet used before follows the current services; null takes its
    // recent-fillets menu away.
    sheet->setRecentFillets(services_ ? services_->recentFillets() : nullptr);
    // The sheet is given the graphics selected at this moment, copied into its own list type,
    // before it is shown.
    const auto selection = canvasContextOf(view_).selection().selectedGraphics();
    sheet->setActionGraphics(CLVGraphic::GraphicList(selection.begin(), selection.end()));
    // The sheet is window-modal and answers later: its OK performs the fillet, which names the
    // step then.
    if (chamfer)
        sheet->runChamferSheet();
    else
        sheet->runFilletSheet();
}

QString CanvasCommands::filletDisplayString(const CLVFillet &fillet) const
{
    // The qualification is needed: inside the class the member of the same name hides the free
    // function. The same holds for canFillet and performFillet.
    return velloran::filletDisplayString(canvasContextOf(view_), fillet);
}

bool CanvasCommands::canFillet() const
{
    return canvasContextOf(view_).document() && velloran::canFillet(canvasContextOf(view_));
}

void CanvasCommands::performFillet(const CLVFillet &fillet)
{
    velloran::performFillet(canvasContextOf(view_), fillet);
}

void CanvasCommands::flowAroundAction(QObject *sender)
{
    if (!canvasContextOf(view_).document())
        return;
    // With a selection the command works on the graphics through the family's own entry, and the
    // application's flag stays untouched. The flag is toggled only when nothing is selected.
    if (!canvasContextOf(view_).selection().selectedGraphics().empty()) {
        for (const CanvasCommandEntry &entry : textLineCommands()) {
            // The text of the names is compared, not the pointers, since the entry's string is a
            // separate one. If the family has no such entry, nothing happens.
            if (std::strcmp(entry.action, kFlowAroundAction) == 0)
                entry.perform(view_, sender);
        }
        return;
    }
    if (!services_)
        return;
    // The flag is changed before the notification and the menu update, so whoever reads it in
    // response finds the new value.
    services_->setFlowAround(!services_->flowAround());
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification),
                                                             canvasContextOf(view_).document());
    canvasContextOf(view_).menuState().prepareMenus();
}

void CanvasCommands::allowTextLinkAction()
{
    // With nothing selected this toggles the application's flag for new text; otherwise it gives
    // one common value to the selected graphics that take links. Either way the change is undoable
    // under the same step name.
    CanvasCommandFrame frame(view_);
    if (!frame.hasDocument())
        return;
    const CanvasCommandFrame::GraphicList selection = frame.selection();
    if (selection.empty()) {
        const bool flag = services_ ? !services_->allowTextLink() : false;
        swapApplicationAllowTextLink(services_, frame.undoManager(), flag);
        frame.nameStep("Change Allow Link");
        return;
    }
    // Every path from here runs down to releaseSyncs, as the only earlier exits lie above. A
    // return added in between would skip that release.
    frame.holdSyncs(CanvasSyncHold::Plain);
    // The first selected graphic that takes links decides; none that takes them records "NO".
    const auto decider = std::find_if(selection.begin(), selection.end(),
                                      [](const auto &graphic) { return graphic->acceptsTextLink(); });
    // The new value is the opposite of the decider's, not of each graphic's own. With a selection
    // of a shape that takes no links, a text with links on and a text with links off, the second
    // decides and the flag is false: the second is switched off, and the third is already off and
    // is left alone.
    const bool flag = decider != selection.end() && !(*decider)->allowTextLink();
    bool anyAccepted = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        // A graphic may accept links without offering the role that changes them; it is then
        // passed over.
        auto *target = roleOf<CLVTextLinkTarget>(graphic.get());
        if (!graphic->acceptsTextLink() || !target)
            continue;
        anyAccepted = true;
        // Graphics already at the value are skipped, so they get no undo entry and no change
        // notice. This also makes !flag the true old value in the swap below.
        if (graphic->allowTextLink() == flag)
            continue;
        // Links switched off take the links already made with them.
        if (!flag)
            target->removeTextLinkedConnectors();
        target->swapWithUndoAllowTextLink(flag, !flag);
        graphic->didChange();
    }
    if (anyAccepted)
        frame.nameStep("Change Allow Link");
    frame.releaseSyncs();
    // Recorded on every run with a selection, even if no graphic changed.
    if (services_)
        services_->recordAllowTextLink(flag);
}

void CanvasCommands::postZoomDelta(double factor, Point)
{
    CLVDocument *document = canvasContextOf(view_).document();
    // The finite test is needed beside the comparison, as NaN would pass "factor <= 0" as false.
    if (!document || !canvasContextOf(view_).canvasWidget()->window() || !std::isfinite(factor) || factor <= 0)
        return;
    const double current = viewSettingsOf(document)->zoomPercent();
    // Only steps in are stopped near the maximum, so zooming out from there still works. A drawing
    // at 150 goes to 75 with the factor 0.5, and to 300 with 2.0 unless the maximum is lower. No
    // minimum is applied here.
    if (factor >= 1 && current >= CLVZoomPanel::kMaxZoom - 1)
        return;
    viewSettingsOf(document)->setZoomPercent(std::min(factor * current, CLVZoomPanel::kMaxZoom));
}

void CanvasCommands::sendCanvasCommand(const QString &action)
{
    (void)sendCommand({CanvasCommandTarget::FirstResponder, action, false});
}

bool CanvasCommands::sendCommand(const CanvasCommand &command)
{
    // Tells whether some receiver was found, not whether the command had an effect. A command of
    // this table that refuses, such as instant alpha, beeps by itself and still counts as
    // performed, so there is no second beep.
    bool performed = false;
    switch (command.target) {
    case CanvasCommandTarget::FirstResponder:
        // The canvas's own table comes before the chain, so a name known here never travels
        // further. The application delegate's commands skip this table.
        if (respondsToAction(command.selector)) {
            performAction(command.selector, nullptr);
            performed = true;
        } else {
            performed = ResponderChain::shared().sendAction(command.selector, nullptr);
        }
        break;
    case CanvasCommandTarget::ApplicationDelegate:
        performed = ResponderChain::shared().sendAction(command.selector, nullptr);
        break;
    case CanvasCommandTarget::ZoomPalette:
        performed = performZoomPaletteCommand(command.selector);
        break;
    }
    // A command that is not available yet says so the way the canvas refuses anything.
    if (!performed)
        canvasBeep();
    return performed;
}

void CanvasCommands::postHudMessage(const QString &title, const QString &text)
{
    if (services_)
        services_->postHudMessage(title, text);
}

void CanvasCommands::closeHudMessage()
{
    if (services_)
        services_->closeHudMessage();
}

void CanvasCommands::chooseBucketTool(bool clearMainTools)
{
    // Forwards to the tools palette; without one the tool stays as it is. returnToArrowTool does
    // the same.
    if (selectionTools_)
        selectionTools_->chooseBucketTool(clearMainTools);
}

void CanvasCommands::returnToArrowTool()
{
    if (selectionTools_)
        selectionTools_->returnToArrowTool();
}

void CanvasCommands::postInstantAlphaMessage()
{
    postHudMessage(clvLocalizedString(QStringLiteral("Instant Alpha")),
                   clvLocalizedString(QString::fromLatin1(kInstantAlphaMessage)));
}

void CanvasCommands::closeInstantAlphaMessage()
{
    closeHudMessage();
}

void CanvasCommands::chooseInstantAlphaTool()
{
    // The palette is held as the bucket's host, and instant alpha is a separate interface it may
    // or may not have. The cast gives null for a palette without it and also for no palette, so
    // one test covers both.
    if (auto *palette = dynamic_cast<InstantAlphaHost *>(selectionTools_))
        palette->chooseInstantAlphaTool();
}

void CanvasCommands::offerInstantAlphaRepeat()
{
    // Both names are registered in the constructor; Repeat needs the second to find out whether
    // the first can run again.
    offerCommandRepeat(QString::fromLatin1(kInstantAlphaMenuAction), QString::fromLatin1(kInstantAlphaMenuActionEnabler),
                       clvLocalizedString(QStringLiteral("Instant Alpha")));
}

void CanvasCommands::resetToolPaletteToArrow()
{
    MainToolPaletteRole *main = mainToolPaletteRole();
    if (!main)
        return;
    // The old selections are cleared before the arrow is set, and the change is announced last,
    // when the palette already has its final state.
    main->clearAllToolSelections();
    main->setToolPaletteToolToArrowSelectTool();
    main->postSelectedToolDidChange();
}

void CanvasCommands::offerRepeat()
{
    if (services_)
        services_->offerAbstractFillRepeat();
}

} // namespace velloran
