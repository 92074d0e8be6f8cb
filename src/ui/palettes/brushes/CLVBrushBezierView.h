// The base of the brushes palette's brush path views: a view that takes graphics dropped on it
// (from a drawing, a library or another brush view, in the program's copy forms) and turns their
// paths into a new brush path set (BrushPathSetDrops.h), and from which the set it shows is
// dragged out again as plain Bezier graphics. Subclasses say what a dropped set becomes
// (addBrushPlaceholderPath) and which set is shown (returnBrushPlaceholderPath): the saved sets'
// view (CLVBrushPlaceholderBezierView.h) keeps it, the inspection view inspects it.
//
// A press begins a session that the view's own mouse events drive (BrushViewPressSession.h);
// once the pointer moves more than 5 points a QDrag of the set starts, after the session has
// ended, as a copy.
#pragma once

#include "attributes/CLVBrushPath.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "ui/palettes/brushes/BrushViewPressSession.h"

#include <QWidget>

#include <memory>

class QMimeData;

namespace velloran {

class BrushPathViewHost;

class CLVBrushBezierView : public QWidget {
public:
    explicit CLVBrushBezierView(QWidget *parent = nullptr);
    ~CLVBrushBezierView() override;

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

    // The data a drag of the shown set carries; none without a set or when it makes no data.
    [[nodiscard]] std::unique_ptr<QMimeData> dragOutMimeData() const;
    // A press at `down` (view coordinates) that drags the shown set out once it moves far
    // enough: false, and no session, when the set makes no data.
    bool beginDragOutAt(Point down);
    // The press running, fed by the widget's moves and release (tests hand it plain events).
    [[nodiscard]] BrushViewPressSessions &pressSessions() { return pressSessions_; }

protected:
    // The drag is judged once as it enters (building its graphics may take a while); each move
    // answers the same.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Begins the drag out for a press (the inspection view calls it for presses on no mark).
    void beginDragOutWithPress(QMouseEvent *event);
    // Where the press sessions read a widget position: the widget's own coordinates here.
    [[nodiscard]] virtual Point pressSessionPoint(const QPointF &widgetPoint) const;

    // Reused by the drawing steps of the subclasses.
    BezierPath workPath_;
    AffineTransform a_;
    AffineTransform b_;
    AffineTransform c_;

private:
    class DragOutSession;
    void runDragOut(CLVBrushPathsPtr set, std::unique_ptr<QMimeData> mime);

    BrushPathViewHost *host_ = nullptr;
    BrushViewPressSessions pressSessions_;
    bool enteredDragAccepted_ = false;
};

} // namespace velloran
