/*
 * Changes the heights of open roll-up palettes and undoes the change when the same command comes
 * again. A command code selects a table row giving the height and the set of palettes; the
 * affected windows and their current heights go into the pending object before anything is
 * resized. Panels are looked up from their windows again at each use, so a palette gone in the
 * meantime is skipped.
 */
#include "ui/menus/palettelist/WindowShadeCommands.h"

#include "application/ApplicationSettingsObjects.h"
#include "ui/context/ActionResponder.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QWidget>

#include <array>

namespace velloran {

namespace {

enum class ShadeHeight { Min, Mid, Max, Full };
enum class ShadeSet { All, Others, Front };

// A row ties the code compared with the pending one to the action name it is registered under, the
// height to set and the palettes to take.
struct WindowShadeCommand {
    std::int32_t code;
    const char *action;
    ShadeHeight height;
    ShadeSet set;
};

constexpr std::array<WindowShadeCommand, 10> kWindowShadeCommands{{
    {884, "windowShadeFurlAllAction:", ShadeHeight::Min, ShadeSet::All},
    {885, "windowShadeRollUpAllAction:", ShadeHeight::Mid, ShadeSet::All},
    {886, "windowShadeShortenAllAction:", ShadeHeight::Max, ShadeSet::All},
    {887, "windowShadeUnfurlAllAction:", ShadeHeight::Full, ShadeSet::All},
    {888, "windowShadeFurlOthersAction:", ShadeHeight::Min, ShadeSet::Others},
    {889, "windowShadeUnfurlOthersAction:", ShadeHeight::Full, ShadeSet::Others},
    {890, "windowShadeFurlFrontAction:", ShadeHeight::Min, ShadeSet::Front},
    {891, "windowShadeRollUpFrontAction:", ShadeHeight::Mid, ShadeSet::Front},
    {892, "windowShadeShortenFrontAction:", ShadeHeight::Max, ShadeSet::Front},
    {893, "windowShadeUnfurlFrontAction:", ShadeHeight::Full, ShadeSet::Front},
}};

// Answers null for a code that has no row, which makes the caller leave the pending state
// untouched.
const WindowShadeCommand *windowShadeCommand(std::int32_t code)
{
    for (const WindowShadeCommand &command : kWindowShadeCommands) {
        if (command.code == code)
            return &command;
    }
    return nullptr;
}

// The palette that rolls up whose window this is; none for any other window (a tool
// palette, a palette not registered any more).
CLVPanel *shadedPaletteOfWindow(const QObject *window)
{
    if (!window)
        return nullptr;
    for (const PaletteRegistration &registration : registeredPalettes()) {
        CLVWindowController &controller = registration.sharedController();
        if (!controller.windowHasLoaded() || controller.window() != window)
            continue;
        // The search ends at the matching window, even when its controller is no CLVPanel.
        auto *panel = controller.as<CLVPanel>();
        return panel && panel->rollupInstalled() ? panel : nullptr;
    }
    return nullptr;
}

// The open palettes the command changes, front to back, with their heights before it.
std::vector<CLVPendingWindowShade::PendingPalette> collectShadedPalettes(ShadeSet set)
{
    std::vector<CLVPendingWindowShade::PendingPalette> palettes;
    for (QWidget *window : paletteArray()) {
        if (CLVPanel *panel = shadedPaletteOfWindow(window))
            palettes.push_back({window, panel->panelHeight()});
    }
    // With a single palette, "others" and "front" both mean that one.
    if (set == ShadeSet::All || palettes.size() < 2)
        return palettes;
    // The first entry is the frontmost: from A, B, C, others keeps B and C, front keeps A.
    if (set == ShadeSet::Others)
        palettes.erase(palettes.begin());
    else
        palettes.resize(1);
    return palettes;
}

void shadePalette(CLVPanel &panel, ShadeHeight height)
{
    switch (height) {
    case ShadeHeight::Min:
        panel.setToMinHeight();
        break;
    case ShadeHeight::Mid:
        panel.setToMidHeight();
        break;
    case ShadeHeight::Max:
        panel.setToMaxHeight();
        break;
    case ShadeHeight::Full:
        panel.setToFullHeight();
        break;
    }
}

void unfurlPending(CLVPendingWindowShade &pending)
{
    if (pending.pendingPalettes().empty())
        return;
    // Only palettes that still exist and still roll are put back.
    for (const CLVPendingWindowShade::PendingPalette &palette : pending.pendingPalettes()) {
        if (CLVPanel *panel = shadedPaletteOfWindow(palette.window.data()))
            panel->setToHeight(palette.height);
    }
    // Cleared only after the loop, which still reads the pending list; the same command then
    // applies its shade afresh.
    pending.clearPendingWindowShade();
}

} // namespace

void windowShadeWithWindowShadePending(CLVPendingWindowShade &pending, std::int32_t command)
{
    const WindowShadeCommand *shade = windowShadeCommand(command);
    if (!shade)
        return;
    // Only a direct repeat undoes. After 884 then 885, the heights remembered are those left by
    // 884, so a second 885 returns to the furled palettes, not to the heights before 884.
    if (command == pending.windowShadePending()) {
        unfurlPending(pending);
        return;
    }
    pending.setWindowShadePending(command);
    // Heights are read here, before the loop below changes them; the other way round the repeat
    // would restore the shaded heights.
    pending.setPendingPalettes(collectShadedPalettes(shade->set));
    for (const CLVPendingWindowShade::PendingPalette &palette : pending.pendingPalettes()) {
        if (CLVPanel *panel = shadedPaletteOfWindow(palette.window.data()))
            shadePalette(*panel, shade->height);
    }
}

void registerWindowShadeActions(ActionTable &appResponder, CLVPendingWindowShade &pending)
{
    for (const WindowShadeCommand &command : kWindowShadeCommands) {
        // The code is copied into the action, while pending is held by reference and must outlive
        // the registered actions.
        appResponder.addAction(QString::fromLatin1(command.action), [&pending, code = command.code](QObject *) {
            windowShadeWithWindowShadePending(pending, code);
        });
    }
}

} // namespace velloran
