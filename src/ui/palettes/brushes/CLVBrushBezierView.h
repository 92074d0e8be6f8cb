// The base of the brushes palette's brush path views: a view that takes graphics dropped on it
// (from a drawing, a library or another brush view, in the program's copy forms) and turns their
// paths into a new brush path set (BrushPathSetDrops.h), and from which the set it shows is
// dragged out again as plain Bezier graphics. Subclasses say what a dropped set becomes
// (addBrushPlaceholderPath) and which set is shown (returnBrushPlaceholderPath): the saved sets'
// view (CLVBrushPlaceholderBezierView.h) keeps it, the inspection view inspects it.
//
// A press follows the mouse in the modal tracking of platform/EventTracking.h; once it moves more
// than 5 points a QDrag of the set starts, after the tracking has ended, as a copy.
#pragma once

#include "attributes/CLVBrushPath.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QWidget>

class QMimeData;

namespace velloran {

class BrushPathViewHost;
class MouseTrackingSource;

class CLVBrushBezierView : public QWidget {
public:
    explicit CLVBrushBezierView(QWidget *parent = nullptr);

    // Not owned.
    void setHostPanel(BrushPathViewHost *host) { host_ = host; }
    [[nodiscard]] BrushPathViewHost *hostPanel() const { return host_; }

    // What a dropped set becomes: nothing in the base.
    virtual void addBrushPlaceholderPath(CLVBrushPathsPtr paths) { (void)paths; }
    // The set shown and dragged out: none in the base.
    [[nodiscard]] virtual CLVBrushPathsPtr returnBrushPlaceholderPath() const { return nullptr; }

    // Whether a drag offering the data from the source may drop here: not from this view, a copy
    // form offered with copy among the actions, and a graphic with a path in it.
    [[nodiscard]] bool acceptsBrushPathDrag(const QMimeData *data, const QObject *source, Qt::DropActions actions) const;
    // The drop: the set the data's graphics make goes to addBrushPlaceholderPath; false when they
    // make none. Either way the palette is asked to resynchronise.
    bool concludeBrushPathDrop(const QMimeData &data);

    // The drag out, for the press at `down` (view coordinates) followed through the source:
    // the drag's data when the press moved far enough and the shown set makes data; none
    // otherwise (the events are then taken until the button goes up).
    [[nodiscard]] QMimeData *trackDragOut(MouseTrackingSource &source, Point down) const;

protected:
    // The drag is judged once as it enters (building its graphics may take a while); each move
    // answers the same.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Starts the drag out for a press (the inspection view calls it for presses on no mark).
    void beginDragOutWithPress(QMouseEvent *event);

    // Reused by the drawing steps of the subclasses.
    BezierPath workPath_;
    AffineTransform a_;
    AffineTransform b_;
    AffineTransform c_;

private:
    BrushPathViewHost *host_ = nullptr;
    bool enteredDragAccepted_ = false;
};

} // namespace velloran
