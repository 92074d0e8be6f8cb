// What the brush path views (CLVBrushBezierView.h) ask of the palette that owns them. The brushes
// palette (CLVBrushesPanel) implements it and hands itself to each view with setHostPanel.
#pragma once

class QDrag;

namespace velloran {

class CLVError;

class BrushPathViewHost {
public:
    // The palette filled again from what it shows, at once.
    virtual void syncPanel() = 0;
    // The same, deferred to the end of the event in progress (after a drop).
    virtual void requestBrushViewsSync() = 0;
    // The menu of saved set names made again from the list.
    virtual void buildPlaceholderNames() = 0;
    // The saved sets could not be saved: the alert with the error (the list keeps its state).
    virtual void brushPathsSaveFailed(const CLVError &error) = 0;
    // Runs a set's drag out as the palette runs its drags.
    virtual void runBrushPathDrag(QDrag &drag) = 0;

protected:
    ~BrushPathViewHost() = default;
};

} // namespace velloran
