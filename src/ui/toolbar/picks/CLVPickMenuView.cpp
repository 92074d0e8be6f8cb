/*
 * Provides the shared base of the pick palettes: a frameless popup widget with a rounded
 * background, colour grids, a nothing check box and a button. Subclasses supply the sizes, the
 * button's place and drawPickView; the painting and hit-testing helpers here work from those
 * answers. Geometry is kept in view coordinates with y upwards, so paintEvent flips the painter
 * once and small converters translate points and frames to and from the widget's y-down system.
 * These conversions use the current height, so the widget must have its final size before the
 * button is placed.
 */
#include "ui/toolbar/picks/CLVPickMenuView.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/layout/PaletteCommands.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/picks/PickPaletteColors.h"

#include <QApplication>
#include <QFont>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kPickFrameRadius = 14;
constexpr int kPickButtonFontSize = 11;
constexpr double kPickButtonWidthFactor = 1.2;

// Replaces the painter's pen and brush and does not restore them; callers wrap it in save and
// restore.
void strokeClosedRect(QPainter &painter, const QRectF &rect, const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

} // namespace

CLVPickMenuView::CLVPickMenuView(QWidget *documentWindow, SharedToolbarPalette *application)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), documentWindow_(documentWindow), application_(application)
{
    // Without a translucent window, the corners outside the rounded fill would show as an opaque
    // rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    // Lets move events arrive with no button held, which Qt otherwise leaves out.
    setMouseTracking(true);
    // A popup has no parent: it draws with the theme of the window it picks for.
    setWidgetTheme(*this, widgetTheme(documentWindow));
}

// Looked up at each call rather than stored, so the shared palette takes over when none was given
// or the given one has gone.
SharedToolbarPalette &CLVPickMenuView::applicationTarget() const
{
    if (SharedToolbarPalette *application = application_.data())
        return *application;
    return *sharedToolbarPalette(QLatin1String(kAppDelegateTargetName));
}

CLVPickMenuView::~CLVPickMenuView() = default;

// Also switches on the nothing box, which stays undrawn before this call. Call it after the widget
// has its final geometry, because the frame is converted with height().
void CLVPickMenuView::initPickPaletteButton(const QString &paletteAction)
{
    nothingPickAllow_ = true;
    pickPaletteButton_ = new QPushButton(QApplication::translate("CLVPickMenuView", "Other"), this);
    QFont font = pickPaletteButton_->font();
    font.setBold(true);
    font.setPointSize(kPickButtonFontSize);
    pickPaletteButton_->setFont(font);
    // The palette's own loop tests the button's frame: the button itself must not take the press.
    pickPaletteButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pickPaletteButton_->setFocusPolicy(Qt::NoFocus);
    // Asked for after the font is set, since the bold text changes the fitted size. The width is
    // then stretched by a fifth and rounded up: 53 becomes 63.6, then 64.
    const QSize fitted = pickPaletteButton_->sizeHint();
    const Point origin = pickPaletteButtonPoint();
    const Rect frame(origin, {std::ceil(fitted.width() * kPickButtonWidthFactor), double(fitted.height())});
    pickPaletteButton_->setGeometry(widgetRectFromView(frame).toRect());
    // An empty action name skips the test and leaves the button enabled. The tool tip text set
    // here is also what makes event() show a tip.
    if (!paletteAction.isEmpty() && !paletteCommandAvailable(paletteAction)) {
        pickPaletteButton_->setEnabled(false);
        pickPaletteButton_->setToolTip(paletteNotInThisVersionReason());
    }
}

// The button ignores the mouse, so help requests over it arrive at the palette, which shows the
// button's tip in its place. With no tip text the event takes the normal route.
bool CLVPickMenuView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && pickPaletteButton_ && !pickPaletteButton_->toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (pickPaletteButton_->geometry().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), pickPaletteButton_->toolTip(), this);
            return true;
        }
    }
    return QWidget::event(event);
}

// Gives the button's frame with y upwards for hit testing: in a palette 349 high, a frame 30 high
// at widget y 119 starts at 349 − 119 − 30 = 200. Before the button exists, the zero rectangle is
// returned.
Rect CLVPickMenuView::pickPaletteButtonRect() const
{
    if (!pickPaletteButton_)
        return kZeroRect;
    const QRect frame = pickPaletteButton_->geometry();
    return {double(frame.x()), double(height() - frame.y() - frame.height()), double(frame.width()), double(frame.height())};
}

Rect CLVPickMenuView::viewBounds() const
{
    return {0, 0, double(width()), double(height())};
}

Rect CLVPickMenuView::activeRect() const
{
    return rectInset(viewBounds(), shadowWidth(), shadowWidth());
}

// Shifts sideways only; the vertical position is left as proposed. For an area from 100 to 900, a
// palette 300 wide proposed at 700 moves to 600, and one proposed at 90 moves to 101.
QRectF CLVPickMenuView::adjustPositionForContentArea(const QRectF &contentArea, QRectF proposed)
{
    const double left = contentArea.left();
    const double right = contentArea.left() + contentArea.width();
    if (proposed.x() + proposed.width() >= right) {
        proposed.moveLeft(right - proposed.width());
        // A palette wider than the area cannot fit both edges, so the left one wins and the right
        // side runs over.
        if (proposed.x() < left)
            proposed.moveLeft(left + 1);
    } else if (proposed.x() < left) {
        proposed.moveLeft(left + 1);
    }
    return proposed;
}

QRectF CLVPickMenuView::adjustPositionForWindow(const QRectF &proposed) const
{
    QWidget *window = documentWindow_.data();
    if (!window)
        return proposed;
    const QRect local = window->rect();
    // The proposed rectangle is in screen coordinates, so the window's area has to be mapped there
    // before the two are compared.
    const QRectF onScreen(QPointF(window->mapToGlobal(local.topLeft())), QSizeF(local.size()));
    return adjustPositionForContentArea(onScreen, proposed);
}

// Strokes the border and nothing more; the inside was already filled by paintEvent. The half unit
// inset keeps the line's centre off the widget's edge.
void CLVPickMenuView::menuBackgroundDraw(QPainter &painter) const
{
    const QRectF frame = toQRectF(rectInset(viewBounds(), 0.5, 0.5));
    const UserInterfaceTheme theme = widgetTheme(this);
    QPen pen(theme.pickPaletteIconTheme() == 1 ? QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3) : pickAccentColor(theme), 2.5);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, kPickFrameRadius, kPickFrameRadius);
}

void CLVPickMenuView::drawPickBoxShadowWithRect(QPainter &painter, const Rect &rect) const
{
    painter.save();
    const QRectF box = toQRectF(rectInset(rect, -2, -2));
    // The shadow: blur radius 4, offset (0, -2), drawn as fading rings under the box.
    const QColor shadow = pickNamedColor(widgetTheme(this), "CLV_Tool_ColorPalette_Pick", QColor(0, 0, 0, 90));
    painter.setPen(Qt::NoPen);
    // The rings are filled shapes at a quarter of the shadow's alpha, largest first. The outermost
    // band is covered once and the middle four times, which makes the shadow fade outwards. The
    // offset of −2 points down because y is flipped.
    for (int ring = 4; ring >= 1; --ring) {
        QColor faded = shadow;
        faded.setAlphaF(shadow.alphaF() / 4);
        painter.setBrush(faded);
        painter.drawRoundedRect(box.translated(0, -2).adjusted(-ring, -ring, ring, ring), ring, ring);
    }
    painter.restore();
    painter.save();
    // Hides the middle of the shadow, and stays visible as white where a grid has no cells to
    // draw.
    painter.fillRect(box, Qt::white);
    strokeClosedRect(painter, box, palette().color(QPalette::Window), 3);
    painter.restore();
}

// Nothing is drawn until the box is allowed and has a place with x above zero. The tick means that
// the pick will be applied; in the nothing state the box is plain.
void CLVPickMenuView::drawNothingPickBox(QPainter &painter) const
{
    if (!nothingPickAllow_ || !(nothingPickRect_.origin.x > 0))
        return;
    painter.save();
    const QRectF box = toQRectF(nothingPickRect_);
    QPainterPath rounded;
    rounded.addRoundedRect(box, 2, 2);
    if (nothingPick_) {
        QPen pen(palette().color(QPalette::PlaceholderText), 1);
        pen.setCapStyle(Qt::RoundCap);
        painter.fillPath(rounded, palette().color(QPalette::Button));
        painter.strokePath(rounded, pen);
    } else {
        const QColor accent = pickAccentColor(widgetTheme(this));
        QPen pen(accent, 3);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(rounded, pen);
        painter.fillPath(rounded, accent);
        const double x = nothingPickRect_.origin.x;
        const double y = nothingPickRect_.origin.y;
        QPen tick(Qt::white, 2);
        tick.setCapStyle(Qt::RoundCap);
        painter.setPen(tick);
        // With y upwards, the tick falls from 6.5 to its low point at 3 and then rises to 12.5.
        const QPointF points[] = {{x + 2.5, y + 6.5}, {x + 6, y + 3}, {x + 11.5, y + 12.5}};
        painter.drawPolyline(points, 3);
    }
    painter.restore();
}

void CLVPickMenuView::drawPickColorsAtPoint(QPainter &painter, Point point, const QString &listName,
                                            const QString &matchColorKey) const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    const Index count = list ? list->count() : 0;
    const Size box = individualColorBoxSize();
    const Index across = numberColorBoxesAcross();
    const Index down = numberColorBoxesDown();
    const Size whole = colorPickImageSize();
    drawPickBoxShadowWithRect(painter, Rect(point.x, point.y - whole.height + box.height, whole.width, whole.height));
    drawNothingPickBox(painter);
    if (across <= 0 || down <= 0 || !list)
        return;
    std::optional<Point> matched;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (Index row = 0; row < down; ++row) {
        for (Index column = 0; column < across; ++column) {
            const Index index = row * across + column;
            // Ends the current row; the rows after it stop at their first column in the same way.
            // With 250 colours at 16 across, the last row breaks at column 10.
            if (index >= count)
                break;
            const QString &key = list->allKeys()[index];
            const Point corner{point.x + double(column) * box.width, point.y - double(row) * box.height};
            painter.fillRect(QRectF(corner.x, corner.y, box.width, box.height), pickQColor(list->colorWithKey(key)));
            if (key == matchColorKey)
                matched = corner;
        }
    }
    painter.restore();
    // The ring is drawn after the loop so that later cells cannot cover it. If no key matches, the
    // grid stays without one.
    if (!matched)
        return;
    painter.save();
    const QRectF outline(matched->x - 2, matched->y - 2, box.width + 4, box.height + 4);
    strokeClosedRect(painter, outline, pickNamedColor(widgetTheme(this), "CLV_Handle_Outline", Qt::white), 4);
    strokeClosedRect(painter, outline, pickAccentColor(widgetTheme(this)), 2);
    painter.restore();
}

// Columns and rows are cut towards zero, rows counted from the top edge: in a grid 128 high with
// cells of 8, a point 20 right and 100 above the bottom gives column 2, row 3, index 50. Callers
// must check the grid's rectangle first, as an empty key comes back just for a missing or empty
// list.
QString CLVPickMenuView::pickColorWithPoint(Point point, const Rect &gridRect) const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName());
    if (!list || list->count() == 0)
        return {};
    const Size box = individualColorBoxSize();
    const double column = std::trunc((point.x - gridRect.origin.x) / box.width);
    const double row = std::trunc((gridRect.size.height - (point.y - gridRect.origin.y)) / box.height);
    const double index = row * double(nColorsAcross()) + column;
    // Points beyond the grid (or a grid of no columns) still pick: the first key, as past the end.
    if (!(index >= 0) || index >= double(list->count()))
        return list->allKeys().constFirst();
    return list->allKeys()[static_cast<qsizetype>(index)];
}

Point CLVPickMenuView::viewPointFromWidget(const QPointF &widgetPoint) const
{
    return {widgetPoint.x(), double(height()) - widgetPoint.y()};
}

// The upper edge, maxY, becomes the widget's y, since the widget measures from the top to a
// rectangle's upper side.
QRectF CLVPickMenuView::widgetRectFromView(const Rect &rect) const
{
    return {rect.origin.x, double(height()) - rect.maxY(), rect.size.width, rect.size.height};
}

void CLVPickMenuView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Our own fill of the rounded palette: the window colour, no blur behind it.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kPickFrameRadius, kPickFrameRadius);
    painter.fillPath(shape, palette().color(QPalette::Window));
    // The fill above uses widget coordinates; from here on y runs upwards from the bottom edge, as
    // the draw points expect. The translation has to precede the scale, or everything would land
    // outside the widget. Plain text drawn after this would appear upside down.
    painter.translate(0, height());
    painter.scale(1, -1);
    drawPickView(painter);
}

} // namespace velloran
