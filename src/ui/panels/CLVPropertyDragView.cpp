/*
 * Draws the drag icon and turns a press followed by a move into a drag that carries the palette's
 * data. The palette answers whether a drag has anywhere to go; askLibraryAvailable() stores the
 * answers, and the looks are chosen from them, so it has to run before a look is picked. Changes
 * come from the window's events, the pointer and the library notification. For the mouse, a press
 * arms pressed_, a move far enough starts the drag, and a release disarms it.
 */
#include "ui/panels/CLVPropertyDragView.h"

#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/CLVPanel.h"

#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace velloran {

namespace {

constexpr int kPropertyDragIconWidth = 20;
constexpr int kPropertyDragIconHeight = 16;

QColor propertyDragLookColor(CLVPropertyDragView::Look look)
{
    switch (look) {
    case CLVPropertyDragView::Look::Dark:
        return QColor(55, 55, 60);
    case CLVPropertyDragView::Look::Light:
        return QColor(150, 150, 155);
    // White leaves the switch for the final return, so the function returns a colour on each path.
    case CLVPropertyDragView::Look::White:
        break;
    }
    return QColor(245, 245, 245);
}

// A card with an arrow leaving it: the palette's attributes going to a library.
QPixmap drawPropertyDragLook(CLVPropertyDragView::Look look)
{
    QPixmap pixmap(kPropertyDragIconWidth, kPropertyDragIconHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = propertyDragLookColor(look);
    painter.setPen(QPen(look == CLVPropertyDragView::Look::White ? QColor(170, 170, 170) : ink, 1));
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(1.5, 4.5, 11, 10), 2, 2);
    QPainterPath arrow;
    arrow.moveTo(10, 7);
    arrow.lineTo(18, 1);
    painter.setBrush(Qt::NoBrush);
    // The near-white ink needs a darker arrow to show up: a factor of 140 takes 245 down to 175,
    // while 100 leaves the other inks unchanged.
    painter.setPen(QPen(ink.darker(look == CLVPropertyDragView::Look::White ? 140 : 100), 1.5));
    painter.drawPath(arrow);
    painter.drawLine(QPointF(18, 1), QPointF(14, 1));
    painter.drawLine(QPointF(18, 1), QPointF(18, 5));
    return pixmap;
}

} // namespace

CLVPropertyDragView::CLVPropertyDragView(CLVPanel &panel, QWidget *window)
    : QLabel(window)
    , panel_(panel)
{
    setFixedSize(kPropertyDragIconWidth, kPropertyDragIconHeight);
    // Comes first because grayPropertyDragLook() reads dragAvailable_, which would still be false.
    askLibraryAvailable();
    showLook(grayPropertyDragLook());
    placeInWindow();
    raise();
    // A child added to a window that is already visible stays hidden until it is shown.
    QLabel::show();
    window->installEventFilter(this);
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { libAcceptPropertyDragChange(); },
                                                    QString::fromLatin1(kLibraryDropAcceptanceDidChange), nullptr,
                                                    this);
}

CLVPropertyDragView::~CLVPropertyDragView()
{
    // The observer's callback holds this icon, so it must be gone before the icon is. The event
    // filter needs no such step, as Qt drops it with the object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString CLVPropertyDragView::shortToolTip()
{
    return clvLocalizedString(QStringLiteral("Library drag icon, use to drag\npanel properties to a user library."));
}

QString CLVPropertyDragView::longToolTip()
{
    return shortToolTip() + clvLocalizedString(QStringLiteral("\nAn open library window is required\nto enable."));
}

QString CLVPropertyDragView::graphicsToolTip()
{
    return clvLocalizedString(QStringLiteral("Drag icon, use to drag panel\nproperties onto a graphic\nor to a user library."));
}

QPixmap CLVPropertyDragView::lookPixmap(Look look)
{
    // Drawn once, on the first call, which must come after the application object exists because
    // pixmaps need it. The order has to match the Look values used as the index.
    static const std::array<QPixmap, 3> pixmaps{drawPropertyDragLook(Look::Dark), drawPropertyDragLook(Look::Light),
                                                drawPropertyDragLook(Look::White)};
    return pixmaps[std::size_t(look)];
}

void CLVPropertyDragView::showLook(Look look)
{
    // Recorded together with the picture, so that syncRollupImage() can compare against it and
    // skip needless changes.
    shownLook_ = look;
    setPixmap(lookPixmap(look));
}

void CLVPropertyDragView::placeInWindow()
{
    if (QWidget *window = parentWidget())
        setGeometry(panel_.propertyDragViewFrameWithImage(size(), window->width()));
}

void CLVPropertyDragView::askLibraryAvailable()
{
    libraryAvailable_ = panel_.libraryAcceptsPropertyDrag();
    const bool reachesGraphics = panel_.propertyDragReachesGraphics();
    dragAvailable_ = libraryAvailable_ || reachesGraphics;
    // Reaching graphics decides first: such a palette shows the graphics tip even when a library
    // is open too.
    setToolTip(reachesGraphics ? graphicsToolTip() : libraryAvailable_ ? shortToolTip() : longToolTip());
}

void CLVPropertyDragView::syncRollupImage()
{
    askLibraryAvailable();
    const bool active = window()->isActiveWindow();
    const Look wanted = active || pointerInside_ ? propertyDragLook() : grayPropertyDragLook();
    if (wanted != shownLook_)
        showLook(wanted);
}

void CLVPropertyDragView::libAcceptPropertyDragChange()
{
    askLibraryAvailable();
    showLook(grayPropertyDragLook());
}

void CLVPropertyDragView::enterEvent(QEnterEvent *event)
{
    pointerInside_ = true;
    // In an active window the icon already has its active look, so the pointer changes it only in
    // an inactive one.
    if (!window()->isActiveWindow())
        showLook(propertyDragLook());
    QLabel::enterEvent(event);
}

void CLVPropertyDragView::leaveEvent(QEvent *event)
{
    pointerInside_ = false;
    if (!window()->isActiveWindow())
        showLook(grayPropertyDragLook());
    QLabel::leaveEvent(event);
}

bool CLVPropertyDragView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            placeInWindow();
        else if (event->type() == QEvent::WindowActivate)
            syncRollupImage();
        else if (event->type() == QEvent::WindowDeactivate)
            showLook(grayPropertyDragLook());
    }
    return QLabel::eventFilter(watched, event);
}

void CLVPropertyDragView::mousePressEvent(QMouseEvent *event)
{
    // Reset before the tests, so that a refused press can't leave an earlier one armed.
    pressed_ = false;
    // Nothing to drag without a library or graphic to drop on, a drag type or attributes to drag.
    if (event->button() != Qt::LeftButton || !(panel_.libraryAcceptsPropertyDrag() || panel_.propertyDragReachesGraphics())
        || panel_.propertyDragType().isEmpty() || panel_.propertyDragData().isEmpty())
        return;
    pressed_ = true;
    pressPoint_ = event->position().toPoint();
}

void CLVPropertyDragView::mouseMoveEvent(QMouseEvent *event)
{
    // A move event names no button of its own; buttons() tells which are still held.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // The distance is the sum of both axes: 3 right and 2 down is 5 and still a click, 3 and 3 is
    // 6 and a drag. Leaving the icon starts one at once, as from x 1 to x -1, only 2 away.
    if (rect().contains(point) && (point - pressPoint_).manhattanLength() <= kPropertyDragDistance)
        return;
    // Cleared before the drag runs, as events may be handled during it and another move would
    // start a second drag.
    pressed_ = false;
    startDrag();
}

void CLVPropertyDragView::mouseReleaseEvent(QMouseEvent *)
{
    // A click: nothing.
    pressed_ = false;
}

void CLVPropertyDragView::startDrag()
{
    // Asked again because the attributes may have changed since the press.
    const QByteArray data = panel_.propertyDragData();
    if (data.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(panel_.propertyDragType(), data);
    QDrag drag(this);
    // The drag takes ownership of the mime data, so nothing here deletes it.
    drag.setMimeData(mime);
    const QImage dragging = panel_.propertyDraggingImage();
    // Without a picture from the palette, the icon's current one is dragged.
    const QPixmap picture = dragging.isNull() ? pixmap() : QPixmap::fromImage(dragging);
    drag.setPixmap(picture);
    // The press lies a quarter of the picture in from its left and bottom edges.
    const QSizeF size = picture.deviceIndependentSize();
    // The 20 by 16 icon gives (5, 12). The size is in device-independent pixels, so the point
    // stays right on high-density screens.
    drag.setHotSpot(QPoint(int(size.width() / 4), int(size.height() - size.height() / 4)));
    // The palette's services run it (CLVPanelServices::drags), so that tests end drags by script.
    (void)runPaletteDrag(panel_.panelServices(), drag);
}

} // namespace velloran
