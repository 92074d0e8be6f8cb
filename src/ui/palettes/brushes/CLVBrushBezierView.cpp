/*
 * Takes graphics dropped on the view and lets the set it shows be dragged out. A drag coming in is
 * judged once on entry, the answer is kept in enteredDragAccepted_ for the moves and the drop, and
 * the drop hands the set it makes to addBrushPlaceholderPath. Going out, a press packs the set's
 * data and starts a session; the session ends once the pointer has gone far enough, and only then
 * does runDragOut start the QDrag. Hiding or destroying the view abandons a running press.
 */
#include "ui/palettes/brushes/CLVBrushBezierView.h"

#include "attributes/BrushPathDrawing.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "ui/palettes/brushes/BrushPathSetDrops.h"
#include "ui/palettes/brushes/BrushPathViewHost.h"
#include "ui/palettes/brushes/BrushViewColors.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace velloran {

// The mapping calls pressSessionPoint at each event and not once here, so a subclass's override
// takes effect.
CLVBrushBezierView::CLVBrushBezierView(QWidget *parent)
    : QWidget(parent), pressSessions_([this](const QPointF &p) { return pressSessionPoint(p); })
{
    setAcceptDrops(true);
    // A press in the palette acts at once, even while the palette is not the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CLVBrushBezierView::acceptsBrushPathDrag(const QMimeData *data, const QObject *source, Qt::DropActions actions) const
{
    if (!data || source == this || !(actions & Qt::CopyAction))
        return false;
    const std::optional<PlistDictionary> copy = brushCopyDictionaryFromMimeData(*data);
    return copy && canDropWithCLVCopyDictionary(*copy);
}

bool CLVBrushBezierView::concludeBrushPathDrop(const QMimeData &data)
{
    const std::optional<PlistDictionary> copy = brushCopyDictionaryFromMimeData(data);
    const CLVBrushPathsPtr set = copy ? brushPathsFromCopyDictionary(*copy) : nullptr;
    if (set)
        addBrushPlaceholderPath(set);
    if (host_)
        host_->requestBrushViewsSync();
    return set != nullptr;
}

void CLVBrushBezierView::dragEnterEvent(QDragEnterEvent *event)
{
    enteredDragAccepted_ = acceptsBrushPathDrag(event->mimeData(), event->source(), event->possibleActions());
    dragMoveEvent(event);
}

void CLVBrushBezierView::dragMoveEvent(QDragMoveEvent *event)
{
    if (enteredDragAccepted_ && (event->possibleActions() & Qt::CopyAction)) {
        // The action is set to copy whatever the source proposed, so that no move is reported back
        // to it.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVBrushBezierView::dragLeaveEvent(QDragLeaveEvent *)
{
    enteredDragAccepted_ = false;
}

void CLVBrushBezierView::dropEvent(QDropEvent *event)
{
    const bool accepted = enteredDragAccepted_;
    // Qt sends no leave event after a drop, so the flag is cleared here or it would outlast the
    // drag.
    enteredDragAccepted_ = false;
    if (!accepted || !event->mimeData()) {
        event->ignore();
        return;
    }
    // The result is not used: a drop judged good on entry is accepted even if no set comes of it.
    concludeBrushPathDrop(*event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Follows a press until it has moved far enough to drag the set out, or the button goes up.
class CLVBrushBezierView::DragOutSession final : public BrushViewPressSession {
public:
    DragOutSession(CLVBrushBezierView &view, Point down, CLVBrushPathsPtr set, std::unique_ptr<QMimeData> mime)
        : view_(&view), down_(down), set_(std::move(set)), mime_(std::move(mime))
    {
    }
    void mouseDragged(const TrackedMouseEvent &event) override
    {
        if (brushPathDragOutBegins(down_, event.locationInWindow)) {
            // Nothing else sets begins_, so a release or an abandoned press starts no drag.
            begins_ = true;
            finishSession();
        }
    }
    // A release ends the press where it is: no drag begins after the button is up.
    void mouseUp(const TrackedMouseEvent &) override {}
    void sessionDidFinish() override
    {
        if (begins_ && view_)
            view_->runDragOut(std::move(set_), std::move(mime_));
    }

private:
    QPointer<CLVBrushBezierView> view_;
    Point down_;
    CLVBrushPathsPtr set_;
    std::unique_ptr<QMimeData> mime_;
    bool begins_ = false;
};

CLVBrushBezierView::~CLVBrushBezierView()
{
    // Done here, while the view's members are all still alive, rather than left to the destructor
    // of pressSessions_.
    pressSessions_.abandon();
}

std::unique_ptr<QMimeData> CLVBrushBezierView::dragOutMimeData() const
{
    const CLVBrushPathsPtr set = returnBrushPlaceholderPath();
    if (!set || set->nBrushPaths() == 0)
        return nullptr;
    const QByteArray data = brushPathsDragData(*set);
    if (data.isEmpty())
        return nullptr;
    auto mime = std::make_unique<QMimeData>();
    // Only the property list form is offered, the first one brushCopyDictionaryFromMimeData looks
    // for.
    mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), data);
    return mime;
}

bool CLVBrushBezierView::beginDragOutAt(Point down)
{
    std::unique_ptr<QMimeData> mime = dragOutMimeData();
    // Without data the press starts nothing: its moves and release go nowhere.
    if (!mime)
        return false;
    // The set and its data are fixed at the press, so showing another set before the drag starts
    // does not alter what is dragged.
    pressSessions_.begin(std::make_unique<DragOutSession>(*this, down, returnBrushPlaceholderPath(), std::move(mime)));
    return true;
}

void CLVBrushBezierView::beginDragOutWithPress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    (void)beginDragOutAt(pressSessionPoint(event->position()));
}

void CLVBrushBezierView::runDragOut(CLVBrushPathsPtr set, std::unique_ptr<QMimeData> mime)
{
    // The press has ended; the drag takes the mouse from here, its button still held.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime.release());
    const QImage image = brushPathsDragImage(set.get());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // The view may be deleted while the drag runs, and the QDrag, being its child, goes with it;
    // self tells whether drag can still be touched.
    QPointer<CLVBrushBezierView> self(this);
    if (host_)
        host_->runBrushPathDrag(*drag);
    else
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (self)
        drag->deleteLater();
}

Point CLVBrushBezierView::pressSessionPoint(const QPointF &widgetPoint) const
{
    // The press and its moves go through the same mapping, so the distance between them can be
    // measured.
    return Point{widgetPoint.x(), widgetPoint.y()};
}

void CLVBrushBezierView::mousePressEvent(QMouseEvent *event)
{
    beginDragOutWithPress(event);
}

void CLVBrushBezierView::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressSessions_.mouseMoveEvent(*event))
        QWidget::mouseMoveEvent(event);
}

void CLVBrushBezierView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressSessions_.mouseReleaseEvent(*event))
        QWidget::mouseReleaseEvent(event);
}

void CLVBrushBezierView::hideEvent(QHideEvent *event)
{
    pressSessions_.abandon();
    QWidget::hideEvent(event);
}

void CLVBrushBezierView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and covers 1 on each side of its line: in a view 100 wide the frame runs
    // from 1 to 99 and the border from 0 to 100, so the widget's edge cuts nothing off.
    const QRectF frame(1, 1, width() - 2.0, height() - 2.0);
    painter.fillRect(frame, brushViewColor("CLV_Brush_Fill", QColor(252, 252, 252)));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(frame);
}

} // namespace velloran
