// The click-by-click creation of a polyline and of everything drawn like one (polygons, boxes,
// lines, connectors), and of the Bezier kinds without a tool of their own (the arc, the rotatable
// rectangle): the canvas passes the viewport's presses, releases, moves, drags, keys and
// modifier changes on, and the session hands each to the graphic's creation steps
// (model/shapes/PathCreationSteps.h, model/path/BezierCreationSteps.h), which change it. The session owns what lives only
// while it runs: the viewport's mouse tracking, the tablet's pressure of the current drag, the
// numeric entry's caret ticks, and the drag-in-progress mark that holds queued work back.
//
// The canvas's creation host (the view) answers points, snapping, the tape and the cursor marks.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "model/path/BezierCreationSteps.h"
#include "model/shapes/ShapeCreationHost.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class CanvasContext;
class CanvasPenPressureWatch;
class CLVBezier;
class NumericInputEntry;
class TrackingInProgressGuard;

class CanvasPolylineCreateSession final : public CanvasCreateSession {
public:
    // Told once, with whether the graphic is to join the drawing, when the creation ends.
    using FinishedFunction = std::function<void(bool accepted)>;

    CanvasPolylineCreateSession(CanvasContext &context, ShapeCreationHost &canvasHost, std::shared_ptr<CLVBezier> graphic,
                                const CLVGraphicClass &graphicClass, FinishedFunction finished);
    ~CanvasPolylineCreateSession() override;

    [[nodiscard]] const CLVGraphicClass &sessionGraphicClass() const override { return graphicClass_; }
    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    void abandonSession() override;
    void drawOverlayWithRect(const Rect &rect) override;

    [[nodiscard]] bool isFinished() const { return finished_; }
    [[nodiscard]] const BezierCreationSteps &steps() const { return *steps_; }
    [[nodiscard]] bool caretTicking() const { return caret_.isActive(); }
    // The numeric entry while it is open, and the box it is drawn in.
    [[nodiscard]] const NumericInputEntry *numericEntry() const { return entry_; }
    [[nodiscard]] Rect entryRect() const;

private:
    class Host;

    void take(const CanvasEvent &event);
    void finish(bool accepted);

    CanvasContext &context_;
    std::shared_ptr<CLVBezier> graphic_;
    const CLVGraphicClass &graphicClass_;
    FinishedFunction finishedFunction_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<CanvasPenPressureWatch> pressure_;
    std::unique_ptr<BezierCreationSteps> steps_;
    std::unique_ptr<TrackingInProgressGuard> trackingGuard_;
    NumericInputEntry *entry_ = nullptr;
    QTimer caret_;
    double caretPeriodSeconds_ = 0;
    QPointer<QWidget> eventWidget_;
    bool savedMouseTracking_ = false;
    bool finished_ = false;
    bool releasing_ = false;
};

} // namespace velloran
