// The shared palettes that toolbar items send their actions to, by name: the tool palettes
// ("CLVToolPanel", "CLVSelectionTools", "CLVTechPanel", "CLVStellatePanel", "CLVMathPanel",
// "CLVChartPanel"), the zoom palette ("CLVZoomPanel") and the application's delegate
// ("CLVAppDelegate"). A palette's target is named by its registration (the palette registry), the
// application's by the services of the item's window; until there is one, the name answers a
// stand-in that records what is sent to it.
//
// Main thread only.
#pragma once

#include "ui/panels/toolbar/ToolbarActionTarget.h"

#include <QString>

#include <vector>

namespace velloran {

class CLVToolController;
struct WindowServices;

inline constexpr char kMainToolPaletteName[] = "CLVToolPanel";
inline constexpr char kZoomPaletteName[] = "CLVZoomPanel";
inline constexpr char kAppDelegateTargetName[] = "CLVAppDelegate";

// A shared palette as the toolbar sees it: a target of actions and, for a tool palette, the
// palette whose matrix a tool palette item mirrors and the switches that item turns.
class SharedToolbarPalette : public ToolbarActionTarget {
public:
    using ToolbarActionTarget::ToolbarActionTarget;

    // The tool palette behind the name; none for a palette that has no tool matrix.
    [[nodiscard]] virtual CLVToolController *toolController() const { return nullptr; }
    // Clears the tool choice of every tool palette (the main tool palette does this).
    virtual void clearAllToolSelections() {}
    // Keep the tool chosen after one use.
    virtual void setHoldButtonOnUse(bool hold) { Q_UNUSED(hold); }
    // The next tool choice comes from the toolbar.
    virtual void setToolbarButtonCall(bool fromToolbar) { Q_UNUSED(fromToolbar); }
    // Gives the matrix's cells their tool tips when they have none yet.
    virtual void loadToolTipsForMatrix() {}
    // Announces that the chosen tool changed: the main tool palette does it itself; any other
    // posts "SelectedToolDidChange" with itself as object.
    virtual void postSelectedToolDidChange();
};

// Records what the toolbar sends to a palette that does not exist yet.
class RecordingToolbarPalette : public SharedToolbarPalette {
public:
    struct Sent {
        QString action;
        QString senderIdentifier; // empty without a sender
    };

    using SharedToolbarPalette::SharedToolbarPalette;

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    // A stand-in for a palette that is not built: its items do nothing, so they are disabled.
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;
    // A stand-in for a missing palette says so in its items' tool tips.
    [[nodiscard]] QString unavailableReason(const CLVToolbarItem &item) const override;
    void setStandsForMissingPalette(bool missing) { standsForMissingPalette_ = missing; }
    void clearAllToolSelections() override { ++clearCount_; }
    void setHoldButtonOnUse(bool hold) override { holdButtonOnUse_ = hold; }
    void setToolbarButtonCall(bool fromToolbar) override { toolbarButtonCall_ = fromToolbar; }

    [[nodiscard]] const std::vector<Sent> &sent() const { return sent_; }
    [[nodiscard]] int clearCount() const { return clearCount_; }
    [[nodiscard]] bool holdButtonOnUse() const { return holdButtonOnUse_; }
    [[nodiscard]] bool toolbarButtonCall() const { return toolbarButtonCall_; }
    void clearRecord();

private:
    std::vector<Sent> sent_;
    int clearCount_ = 0;
    bool holdButtonOnUse_ = false;
    bool toolbarButtonCall_ = false;
    bool standsForMissingPalette_ = false;
};

// The palette of the name: the registered one (the palette list names the tool palettes' and
// the zoom palette's targets), else the name's recording stand-in (made on first use and kept).
[[nodiscard]] SharedToolbarPalette *sharedToolbarPalette(const QString &name);
// The target of the name for an item of a window with these services: the services' own
// (WindowServices::toolbarTargets: the application's, a test's stand-ins), else
// sharedToolbarPalette(name).
[[nodiscard]] SharedToolbarPalette *toolbarTargetNamed(const QString &name, const WindowServices *services);

} // namespace velloran
