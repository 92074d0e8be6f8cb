/*
 * Extends the shape view for the working page with three buttons that have the palette apply the
 * working path as start, along or end, and with room for a history stepper widget. The draw
 * rectangle is shortened to leave a strip for them, and the inherited frame and drawing follow
 * from it. Clicks and drawing use the same button origins and the same condition, a working path
 * in the palette, so a button that looks disabled does not react. A press that hits no active
 * button goes on to the inherited vertex and outline handling.
 */
#include "ui/palettes/arrows/CLVTempArrowShapeView.h"

#include "platform/GraphicsContext.h"
#include "ui/WidgetTheme.h"
#include "ui/palettes/arrows/ArrowShapeViewDrawing.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace velloran {

// While the base constructor runs, virtual calls reach the base versions, so a frame computed
// there covers the whole view. Only in this body does arrowDrawRect answer with the shortened
// rectangle.
CLVTempArrowShapeView::CLVTempArrowShapeView(QWidget *parent) : CLVArrowShapeView(parent)
{
    setShapeViewTabViewIndex(kArrowShapePageWorking);
    // Again, now that the lowered draw rectangle answers.
    setupOutlinePaths();
}

Rect CLVTempArrowShapeView::arrowDrawRect() const
{
    Rect rect = viewBounds();
    // With y upwards the origin is the bottom edge, so the strip is taken off the top.
    rect.size.height -= kButtonStripHeight;
    return rect;
}

void CLVTempArrowShapeView::setArrowPanel(CLVArrowPanel *panel, QWidget *historyStepper)
{
    // The base setter is not virtual: a call through the base type sets the panel but places no
    // stepper.
    CLVArrowShapeView::setArrowPanel(panel);
    if (!historyStepper)
        return;
    const Rect place = historyStepperRect();
    historyStepper->setParent(this);
    // Child widgets are placed with y downwards, so the top is measured from the rectangle's upper
    // edge: a place from y 100 to 115 in a view 120 high starts at row 5.
    historyStepper->setGeometry(int(place.minX()), int(kViewHeight - place.maxY()), int(place.width()),
                                int(place.height()));
    // setParent hides a widget, so it has to be shown again.
    historyStepper->show();
}

void CLVTempArrowShapeView::mouseDownAt(Point point)
{
    if (panel_ && panel_->customPath()) {
        // The whole rectangle takes the click, including the corners that the drawn polygon cuts
        // off.
        if (rectContainsPoint(applyButtonRect(kStartButtonOrigin), point))
            return panel_->applyStartAction();
        if (rectContainsPoint(applyButtonRect(kAlongButtonOrigin), point))
            return panel_->applyAlongAction();
        if (rectContainsPoint(applyButtonRect(kEndButtonOrigin), point))
            return panel_->applyEndAction();
    }
    CLVArrowShapeView::mouseDownAt(point);
}

std::unique_ptr<QMenu> CLVTempArrowShapeView::menuForEvent()
{
    std::unique_ptr<QMenu> menu = CLVArrowShapeView::menuForEvent();
    // The item appears only when there is history to clear.
    if (panel_ && !panel_->historyCustomShapes().empty()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("Clear History"), this, [this] {
            if (panel_)
                panel_->clearArrowShapeHistory();
        });
    }
    return menu;
}

void CLVTempArrowShapeView::drawArrowShapeView(GraphicsContext &context)
{
    // The page is drawn first, so the buttons lie on top. The base draws nothing for a page that
    // is not selected, and the test below keeps the buttons to the same rule.
    CLVArrowShapeView::drawArrowShapeView(context);
    if (pageIsSelected())
        drawApplyStartAlongEndButtons(context);
}

void CLVTempArrowShapeView::drawApplyStartAlongEndButtons(GraphicsContext &context) const
{
    const bool enabled = panel_ && panel_->customPath();
    const Point s = kStartButtonOrigin;
    drawApplyButton(context, arrowShapeViewPolygon({s + Point{0, 6}, s + Point{6, 12}, s + Point{22, 12}, s + Point{22, 0}, s + Point{6, 0}}), s, QStringLiteral("s"), 4,
                    enabled);
    const Point a = kAlongButtonOrigin;
    drawApplyButton(context, arrowShapeViewPolygon({a + Point{0, 6}, a + Point{6, 12}, a + Point{22, 12}, a + Point{28, 6}, a + Point{22, 0}, a + Point{6, 0}}), a, QStringLiteral("a"),
                    4, enabled);
    const Point e = kEndButtonOrigin;
    // The larger inset, 8 instead of 4, moves this letter left, away from the point on the
    // button's right side.
    drawApplyButton(context, arrowShapeViewPolygon({e, e + Point{0, 12}, e + Point{16, 12}, e + Point{22, 6}, e + Point{16, 0}}), e, QStringLiteral("e"), 8,
                    enabled);
}

void CLVTempArrowShapeView::drawApplyButton(GraphicsContext &context, const BezierPath &shape, Point origin,
                                            const QString &letter, double letterInset, bool enabled) const
{
    const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
    context.setFillColor(enabled ? colors.applyButton : colors.disabledApplyButton);
    context.fillPath(shape);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(kApplyLetterPointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    const QFontMetricsF metrics(font);
    // The letter is set from the right edge, so a wider one grows to the left.
    const double x = origin.x + kApplyButtonWidth - metrics.horizontalAdvance(letter) - letterInset;
    const QColor letterColor = toQColor(colors.applyButtonLetter);
    context.drawWithPainter(applyButtonRect(origin), [&](QPainter &painter) {
        // Text reads downwards: turn the view's y back for the letter, whose line box sits on b.
        painter.save();
        painter.translate(x, origin.y);
        painter.scale(1, -1);
        painter.setFont(font);
        painter.setPen(letterColor);
        // After the flip a negative y is upwards. With a descent of 3 the baseline lies 3 above
        // the button's lower edge, and the deepest strokes just reach that edge.
        painter.drawText(QPointF(0, -metrics.descent()), letter);
        painter.restore();
    });
}

} // namespace velloran
