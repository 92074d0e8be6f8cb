// The canvas's cursor tracking: the eight extended-cursor slots that tools move, the measuring
// tape's cursor and the window's tape view, the mouse tracking that keeps slot 0 and the tape
// under the pointer, the tape tool's states, the lines dropped at the tape point and the guide
// watch that shows the guides near the pointer before any button is pressed.
//
// Mouse tracking is always on for the viewport; what the design calls the tracking rectangle is
// an event filter on the host's viewport, installed the first time tracking starts, which turns
// its enter, leave and move events into mouseEntered, mouseExited and mouseMoved. The canvas view
// owns one for its life; the drawing of the cursors reads the slots and the tape from it.
#pragma once

#include "canvas/cursors/CanvasCursorHost.h"
#include "canvas/cursors/ExtendedCursors.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class CanvasTape;
class CanvasTapeView;
struct TapeMarkInfo;

class CanvasCursorTracking {
public:
    // The settings are the canvas's (cursorSettingsOf its services); they outlive the tracking.
    explicit CanvasCursorTracking(CanvasCursorHost &host, const CLVCursorSettings &settings = factoryCursorSettings());
    ~CanvasCursorTracking();
    CanvasCursorTracking(const CanvasCursorTracking &) = delete;
    CanvasCursorTracking &operator=(const CanvasCursorTracking &) = delete;

    // --- the slots --------------------------------------------------------------------------------
    [[nodiscard]] const ExtendedCursorSlots &cursorSlots() const { return slots_; }
    // The unit of the lines' widths, as the last repaint of the cursors measured it.
    void setLineWidthUnit(double unit) { slots_.lineWidthUnit = unit; }
    // Takes the document's cursor mode.
    void loadCursorMode();
    void updateCursor(int slot, bool show, Point point);
    // These three change nothing while the cursor mode is 0.
    void checkAndUpdateCursor(int slot, Point point);
    void clearCursor(int slot);
    void clearAllCursors();
    // Slot 0 at the rectangle's corner nearest the point, slot 1 at the opposite corner.
    void checkAndUpdateCursors(Point point, const Rect &rect);
    // The cursor crosses and the cursor tape follow the point.
    void followPoint(Point point);

    // --- tracking ---------------------------------------------------------------------------------
    // After a scroll: every shown slot moves by slot 0's offset to the mouse.
    void resetTrackingRect();
    [[nodiscard]] bool tracking() const { return tracker_ != nullptr; }
    void mouseEntered();
    void mouseExited();
    void mouseMoved(Point viewPoint, std::uint64_t modifierFlags);

    // --- guide watching, while a tool is chosen: the guide and vertex snaps watch as the grid
    // pair's switches say, and the guides near the mouse show ----------------------------------------
    void startSnapWatch();
    void stopSnapWatch();
    void watchGuidesWithMousePoint(Point point);

    // --- the tape ---------------------------------------------------------------------------------
    // The document's measuring tape; not owned.
    [[nodiscard]] CanvasTape *tape() const { return tape_; }
    void setTape(CanvasTape *tape) { tape_ = tape; }
    // The window's tape view; not owned. Each repaint marks the same area in it while it is on
    // screen.
    [[nodiscard]] CanvasTapeView *tapeView() const { return tapeView_; }
    void setTapeView(CanvasTapeView *tapeView) { tapeView_ = tapeView; }
    [[nodiscard]] bool showCursorTape() const;
    void loadCursorTapePoint(Point point);
    // What a tool found or edits at the point, with its state and numbers.
    void loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo);
    void onTapeTool();
    void offTapeTool();
    void pauseTapeTool();
    void resumeTapeTool();
    void resetToolSelection();

    // --- drop lines -------------------------------------------------------------------------------
    // Drop a line along (or across) the outline at the tape point; only while the tape lies on an
    // outline. Answer whether a line was dropped.
    bool checkDropTangent();
    bool checkDropNormal();
    // Makes the line for a drop from its two ends; the line kind installs it.
    using DropLineMaker = std::function<std::shared_ptr<CLVGraphic>(Point start, Point end)>;
    void setDropLineMaker(DropLineMaker maker) { dropLineMaker_ = std::move(maker); }
    bool dropLineAtPoint(Point point, double angle);

private:
    void startTracking();
    void stopTracking();
    [[nodiscard]] bool guidesWatched() const;
    [[nodiscard]] bool dropLineAtTape(double angleOffset);

    CanvasCursorHost &host_;
    const CLVCursorSettings &settings_;
    ExtendedCursorSlots slots_;
    CanvasTape *tape_ = nullptr;
    CanvasTapeView *tapeView_ = nullptr;
    DropLineMaker dropLineMaker_;
    std::unique_ptr<QObject> tracker_;
    // What the tape's delayed restart is bound to: it does not outlive the tracking.
    QObject timerContext_;
};

} // namespace velloran
