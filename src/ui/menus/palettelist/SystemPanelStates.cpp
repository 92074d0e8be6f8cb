#include "ui/menus/palettelist/SystemPanelStates.h"

#include "ui/frame/WindowFrames.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/menus/palettelist/StoredWindowPlace.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/responder/ResponderChain.h"
#include "ui/text/CLVSpellingPanel.h"

#include <QFontDialog>

#include <algorithm>

namespace velloran {

namespace {

using WindowState = CLVPanelStates::PaletteWindowState;

// A recorded size this small or smaller is no size to restore.
constexpr double kSmallestRestoredFontPanelSide = 5;

std::int32_t systemPanelOrderIndex(const QWidget *window, const std::vector<QWidget *> &panelOrder)
{
    const auto found = std::find(panelOrder.begin(), panelOrder.end(), window);
    return found == panelOrder.end() ? -1 : std::int32_t(found - panelOrder.begin());
}

Point systemPanelFallback(const char *layoutName)
{
    const CLVPanelStates::PaletteLayoutEntry *entry = CLVPanelStates::paletteLayoutEntry(QLatin1String(layoutName));
    return entry ? CLVPanelStates::windowOriginForLayoutEntry(*entry) : Point{};
}

// Where the platform reports no place, the stored one stands.
void grabSystemPanelPlace(const QWidget &panel, WindowState &state)
{
    if (platformPlacesPalettes())
        state.topLeft = storedFrameOrigin(panel);
}

void showSystemPanel(QWidget &panel)
{
    panel.show();
    panel.raise();
}

void closeSystemPanel(QWidget *panel)
{
    if (panel && panel->isVisible())
        panel->close();
}

// The frame takes the recorded size: the window's own size is the frame's less the decoration.
void resizeFontPanelFrame(QFontDialog &panel, Size frameSize)
{
    const QSize decoration = windowFrame(panel).size() - panel.size();
    panel.resize(int(frameSize.width) - decoration.width(), int(frameSize.height) - decoration.height());
}

void applyFontPanel(const WindowState &state, PaletteStacking &stacking, bool withSize)
{
    if (state.visible) {
        QFontDialog &panel = sharedFontPanel();
        showSystemPanel(panel);
        if (withSize && state.size.width > kSmallestRestoredFontPanelSide
            && state.size.height > kSmallestRestoredFontPanelSide)
            resizeFontPanelFrame(panel, state.size);
        moveWindowToStoredOrigin(panel, state.topLeft, systemPanelFallback("Font"));
    }
    // A panel never made has no window to stack.
    stacking.add(existingFontPanel(), state.order);
}

void applyColorPanel(const WindowState &state, PaletteStacking &stacking)
{
    if (state.visible) {
        CLVColorPanel &panel = sharedColorPanel();
        panel.setCurrentTab(int(state.tab));
        showSystemPanel(panel);
        moveWindowToStoredOrigin(panel, state.topLeft, systemPanelFallback("ColorPicker"));
    }
    stacking.add(existingColorPanel(), state.order);
}

} // namespace

void PaletteStacking::add(QWidget *window, std::int32_t order)
{
    if (order != -1)
        addWindowToArray(window, windows, order, orders);
}

void grabSystemPanelStates(CLVPanelStates &states, const std::vector<QWidget *> &panelOrder)
{
    WindowState &color = *states.paletteState(u"ColorPicker");
    if (const CLVColorPanel *panel = existingColorPanel()) {
        grabSystemPanelPlace(*panel, color);
        color.visible = panel->isVisible();
        color.tab = panel->currentTab();
    } else {
        color.visible = false;
    }
    // The colour panel comes back in front of nothing: only a layout that says so stacks it.
    color.order = -1;

    WindowState &font = *states.paletteState(u"Font");
    const QFontDialog *fontPanel = existingFontPanel();
    if (fontPanel) {
        grabSystemPanelPlace(*fontPanel, font);
        const QSize frame = windowFrame(*fontPanel).size();
        font.size = {double(frame.width()), double(frame.height())};
        font.visible = fontPanel->isVisible();
    } else {
        font.visible = false;
    }
    font.order = systemPanelOrderIndex(fontPanel, panelOrder);

    WindowState &spelling = *states.paletteState(u"Spell");
    if (const CLVSpellingPanel *panel = CLVSpellingPanel::installed()) {
        spelling.visible = panel->isVisible();
        grabSystemPanelPlace(*panel, spelling);
    } else {
        spelling.visible = false;
    }
}

void applySystemPanelStatesAtLaunch(const CLVPanelStates &states, PaletteStacking &stacking)
{
    // The spelling panel opens through its menu command, so the menu's check mark and the
    // panel's observer follow; it opens where the user left it, as the window system would keep
    // it there.
    const WindowState &spelling = *states.paletteState(u"Spell");
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed(); panel && spelling.visible && !panel->isVisible()) {
        moveWindowToStoredOrigin(*panel, spelling.topLeft, systemPanelFallback("Spell"));
        if (!ResponderChain::shared().sendAction(QStringLiteral("showSpellingPanel:"), nullptr))
            panel->showInFront();
    }
    applyFontPanel(*states.paletteState(u"Font"), stacking, true);
    applyColorPanel(*states.paletteState(u"ColorPicker"), stacking);
}

void applyFontPanelLayout(const WindowState &state, PaletteStacking &stacking)
{
    if (!state.visible)
        closeSystemPanel(existingFontPanel());
    applyFontPanel(state, stacking, false);
}

void applyColorPanelLayout(const WindowState &state, PaletteStacking &stacking)
{
    if (!state.visible)
        closeSystemPanel(existingColorPanel());
    applyColorPanel(state, stacking);
}

} // namespace velloran
