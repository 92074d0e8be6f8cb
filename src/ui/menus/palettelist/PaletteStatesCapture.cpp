#include "ui/menus/palettelist/PaletteStatesCapture.h"

#include "application/AppDelegateFields.h"
#include "model/document/CLVPanelStates.h"
#include "ui/context/PaletteFormFields.h"
#include "ui/layers/matchtraits/CLVMatchTraitPanel.h"
#include "ui/menus/palettelist/StoredWindowPlace.h"
#include "ui/menus/palettelist/SystemPanelStates.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVPropertyDragView.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

using LayoutEntry = CLVPanelStates::PaletteLayoutEntry;
using LayoutKind = CLVPanelStates::PaletteLayoutKind;

// The launch restore's order after the main tools: two palettes stored with the same order
// number stack as they come here, the earlier one in front. Palettes a layout covers that are
// missing here (the font, colour and spelling panels) have their own steps.
constexpr const char *kLaunchApplyOrder[] = {
    "PageSetup",     "Scale",         "FineScale",     "Tablet",       "ToolsCharting", "ToolsMath",
    "ToolsStellate", "ToolsTechnical", "Blend",        "ColorAndStyle", "FreeTransform", "Pattern",
    "Brush",         "Hatch",         "Ruler",         "Grid",         "GInspector",    "Paragraph",
    "Tab",           "Morph",         "PageLayout",    "GradientFill", "Shadow",        "Dashes",
    "CrossOver",     "Transfer",      "Walls",         "Annotation",   "Dimension",     "Arrow",
    "GridRef",       "MatchTrait",    "Connector",     "Selection",    "Zoom",          "Arrange",
    "Typography",
};

bool paletteTakesPartInLayouts(const LayoutEntry &entry)
{
    // The system font, colour and spelling panels have no palette of ours behind them: they take
    // their own steps (SystemPanelStates.h).
    return entry.kind == LayoutKind::Palette || entry.kind == LayoutKind::Match || entry.kind == LayoutKind::Morph
        || entry.kind == LayoutKind::Tool;
}

bool layoutNameIsRegistered(const QString &layoutName)
{
    const std::vector<PaletteRegistration> &palettes = registeredPalettes();
    return std::any_of(palettes.begin(), palettes.end(),
                       [&](const PaletteRegistration &palette) { return palette.layoutName == layoutName; });
}

std::int32_t windowOrderIndex(const QWidget *window, const std::vector<QWidget *> &panelOrder)
{
    const auto found = std::find(panelOrder.begin(), panelOrder.end(), window);
    return found == panelOrder.end() ? -1 : std::int32_t(found - panelOrder.begin());
}

QTabWidget *paletteTabView(QWidget *window)
{
    return window ? window->findChild<QTabWidget *>() : nullptr;
}

void grabAllControlSets(CLVPanelStates &states)
{
    states.panelControlSets() = PlistArray();
    states.panelFineScales() = PlistDictionary();
    for (CLVPanel *panel : CLVPanel::allParameterPanels()) {
        for (const CLVControlSet &set : panel->controlSets())
            states.panelControlSets().append(controlSetPropertyList(set));
        states.panelFineScales().insert(panel->panelName(), panel->fineScale().propertyListRepresentation());
    }
}

void grabPaletteState(const LayoutEntry &entry, CLVPanelStates::PaletteWindowState &state,
                      const std::vector<QWidget *> &panelOrder, const AppDelegateFields &fields)
{
    const QString layoutName = QString::fromLatin1(entry.name);
    if (!layoutNameIsRegistered(layoutName))
        return; // not built: its entry stays as it was
    std::int32_t form = 0;
    if (entry.formKey) {
        // A form the delegate has not chosen yet (0) is the full form.
        form = fields.*paletteFormField(entry.name) == 9799 ? 9799 : 9798;
        state.form = form;
    }
    const PaletteRegistration *palette = registeredLayoutPalette(layoutName, form);
    CLVWindowController *controller = palette ? &palette->sharedController() : nullptr;
    // The number for new stellates is kept whether or not the palette was ever shown.
    if (auto *stellate = controller ? controller->as<CLVStellatePanel>() : nullptr)
        state.sides = stellate->panelStellateSides();
    // So is what the transfer palette follows.
    if (const auto *transfer = qobject_cast<const CLVTransferPalette *>(controller))
        state.inspecting = CLVTransferPalette::nameFromInspectingTransfer(transfer->inspectingTransfer(), false)
                               .value_or(state.inspecting);
    // And which sections of the morph palette are open.
    if (const auto *morph = qobject_cast<const CLVTransMorphPanel *>(controller))
        state.disclosures = morph->disclosureState();
    if (!controller || !controller->windowHasLoaded()) {
        state.visible = false;
        state.order = -1;
        if (entry.formKey)
            state.form = 9798;
        return;
    }
    QWidget *window = controller->window();
    state.visible = window->isVisible();
    // Where the platform reports no place, the stored one stands.
    if (platformPlacesPalettes())
        state.topLeft = storedFrameOrigin(*window);
    if (entry.hasHeight) {
        CLVPanel *panel = controller->as<CLVPanel>();
        state.height = panel ? panel->grabPanelHeight() : 0;
    }
    if (entry.tabKey) {
        if (QTabWidget *tabs = paletteTabView(window))
            state.tab = tabs->currentIndex();
    }
    // The match traits palette keeps its width as well.
    if (const auto *match = qobject_cast<const CLVMatchTraitPanel *>(controller); match && entry.kind == LayoutKind::Match)
        state.width = match->panelWidth();
    state.order = state.visible ? windowOrderIndex(window, panelOrder) : -1;
}

// The controller of a two-form palette in the stored form: a palette shown in the other form
// closes, and the delegate's form field takes the stored form.
const PaletteRegistration *paletteInStoredForm(const LayoutEntry &entry, std::int32_t storedForm,
                                               AppDelegateFields &fields)
{
    const QString layoutName = QString::fromLatin1(entry.name);
    if (!entry.formKey)
        return registeredLayoutPalette(layoutName, 0);
    std::int32_t &form = fields.*paletteFormField(entry.name);
    if (form != storedForm) {
        if (const PaletteRegistration *current = registeredLayoutPalette(layoutName, form)) {
            CLVWindowController &controller = current->sharedController();
            if (controller.windowHasLoaded() && controller.window()->isVisible())
                controller.window()->close();
        }
        form = storedForm;
    }
    return registeredLayoutPalette(layoutName, storedForm);
}

// The shadow palette's tab belongs to its full form, whichever form shows.
void applyShadowTabToFullForm(const CLVPanelStates::PaletteWindowState &state)
{
    const PaletteRegistration *full = registeredLayoutPalette(QStringLiteral("Shadow"), 9798);
    if (!full || state.form != 9799 || !full->sharedController().windowHasLoaded())
        return;
    if (QTabWidget *tabs = paletteTabView(full->sharedController().window()); tabs && state.tab >= 0
                                                                               && state.tab < tabs->count())
        tabs->setCurrentIndex(int(state.tab));
}

void applyPaletteState(const LayoutEntry &entry, const CLVPanelStates::PaletteWindowState &state,
                       AppDelegateFields &fields, PaletteStacking &stacking)
{
    const PaletteRegistration *palette = paletteInStoredForm(entry, state.form, fields);
    if (!palette)
        return;
    CLVWindowController &controller = palette->sharedController();
    // The transfer palette's mode goes to both its forms; its tab waits for its window.
    if (auto *transfer = qobject_cast<CLVTransferPalette *>(&controller)) {
        const TransferInspecting mode = CLVTransferPalette::inspectingTransferFromName(state.inspecting, false);
        transfer->setInspectingTransfer(mode);
        if (auto *other = qobject_cast<CLVTransferPalette *>(&transfer->otherController()))
            other->setInspectingTransfer(mode);
        if (state.tab >= 0)
            transfer->setPanelTabSelection(std::uint64_t(state.tab));
    }
    if (auto *morph = qobject_cast<CLVTransMorphPanel *>(&controller))
        morph->setDisclosureState(state.disclosures);
    const Point fallback = CLVPanelStates::windowOriginForLayoutEntry(entry);
    // A hidden palette whose window was never made stays unmade: it takes its place when it
    // first opens, and its stored height and tab stay in the stored states until then.
    if (!state.visible && !controller.windowHasLoaded()) {
        controller.setStoredPanelOrigins(state.topLeft, fallback);
        return;
    }
    QWidget *window = controller.window();
    if (!window)
        return;
    if (auto *panel = controller.as<CLVPanel>(); panel && entry.hasHeight)
        panel->setPanelHeight(state.height);
    if (auto *match = qobject_cast<CLVMatchTraitPanel *>(&controller); match && entry.kind == LayoutKind::Match)
        match->setPanelWidth(state.width);
    if (entry.tabKey) {
        if (QTabWidget *tabs = paletteTabView(window); tabs && state.tab >= 0 && state.tab < tabs->count())
            tabs->setCurrentIndex(int(state.tab));
    }
    // The height first: the stored origin is the frame's lower-left corner, converted once the
    // palette is placed.
    controller.setStoredPanelOrigins(state.topLeft, fallback);
    if (platformPlacesPalettes())
        controller.positionPanel();
    // The graphic inspector follows the selection; the layout never opens it.
    const bool inspector = qstrcmp(entry.name, "GInspector") == 0;
    if (state.visible && !inspector) {
        if (!window->isVisible())
            window->show();
    } else if (!state.visible && window->isVisible()) {
        window->close();
    }
    if (!inspector)
        stacking.add(window, state.order);
}

// Each parameter palette takes its stored fine scale; the visible ones redraw what shows it.
void loadFineScales(const CLVPanelStates &states)
{
    const PlistDictionary &scales = states.panelFineScales();
    for (CLVPanel *panel : CLVPanel::allParameterPanels()) {
        if (const PlistValue &scale = scales.value(panel->panelName()); scale.isDictionary())
            panel->fineScale().loadPropertyListRepresentation(scale.toDictionary());
        if (!panel->isPanelVisible())
            continue;
        panel->invalidateFineScaleView();
        if (CLVPropertyDragView *drag = panel->propertyDragView())
            drag->update();
    }
}

} // namespace

void addWindowToArray(QWidget *window, std::vector<QWidget *> &windows, std::int32_t orderNumber,
                      std::vector<std::int32_t> &orderIndices)
{
    if (!window)
        return;
    const auto greater = std::find_if(orderIndices.begin(), orderIndices.end(),
                                      [orderNumber](std::int32_t number) { return number > orderNumber; });
    const auto index = greater - orderIndices.begin();
    windows.insert(windows.begin() + index, window);
    orderIndices.insert(greater, orderNumber);
}

void grabPanelStatesWithPanelOrderArray(CLVPanelStates &states, const std::vector<QWidget *> &panelOrder,
                                        const AppDelegateFields &fields)
{
    grabAllControlSets(states);
    for (const LayoutEntry &entry : CLVPanelStates::paletteLayoutEntries()) {
        if (!paletteTakesPartInLayouts(entry))
            continue;
        grabPaletteState(entry, *states.paletteState(QString::fromLatin1(entry.name)), panelOrder, fields);
    }
    grabSystemPanelStates(states, panelOrder);
}

std::vector<QWidget *> setPanelStates(const CLVPanelStates &states, AppDelegateFields &fields)
{
    // The rows of the compact palettes take their stored arrangement when they are built.
    if (!states.panelControlSets().isEmpty())
        fields.controlSetDicts = states.panelControlSets();
    if (!states.panelDividerSlots().isEmpty())
        fields.panelSlotDicts = states.panelDividerSlots();
    restoreControlSetArrangement({fields.controlSetDicts.value_or(PlistArray{}), fields.panelSlotDicts.value_or(PlistArray{})});
    // The number of sides for new stellates comes back with the launch only, never from a
    // layout file.
    if (const PaletteRegistration *registration = registeredLayoutPalette(QStringLiteral("ToolsStellate"), 0)) {
        if (auto *stellate = registration->sharedController().as<CLVStellatePanel>()) {
            stellate->setPanelStellateSides(states.paletteState(u"ToolsStellate")->sides);
            if (stellate->windowHasLoaded())
                stellate->syncPanel();
        }
    }
    PaletteStacking stacking;
    // A new user meets the tools during the first launches, hidden or not.
    if (const LayoutEntry *tools = CLVPanelStates::paletteLayoutEntry(u"ToolsMain")) {
        CLVPanelStates::PaletteWindowState state = *states.paletteState(u"ToolsMain");
        state.visible = state.visible || states.nLaunches() < 20;
        applyPaletteState(*tools, state, fields, stacking);
    }
    for (const char *name : kLaunchApplyOrder) {
        if (const LayoutEntry *entry = CLVPanelStates::paletteLayoutEntry(QLatin1String(name))) {
            applyPaletteState(*entry, *states.paletteState(QLatin1String(name)), fields, stacking);
            if (qstrcmp(name, "Shadow") == 0)
                applyShadowTabToFullForm(*states.paletteState(QLatin1String(name)));
        }
    }
    applySystemPanelStatesAtLaunch(states, stacking);
    loadFineScales(states);
    return std::move(stacking.windows);
}

std::vector<QWidget *> setPalettesLayout(const CLVPanelStates &states, AppDelegateFields &fields)
{
    PaletteStacking stacking;
    for (const LayoutEntry &entry : CLVPanelStates::paletteLayoutEntries()) {
        const CLVPanelStates::PaletteWindowState &state = *states.paletteState(QString::fromLatin1(entry.name));
        if (entry.kind == LayoutKind::Font)
            applyFontPanelLayout(state, stacking);
        else if (entry.kind == LayoutKind::Color)
            applyColorPanelLayout(state, stacking);
        else if (paletteTakesPartInLayouts(entry))
            applyPaletteState(entry, state, fields, stacking);
    }
    loadFineScales(states);
    return std::move(stacking.windows);
}

} // namespace velloran
