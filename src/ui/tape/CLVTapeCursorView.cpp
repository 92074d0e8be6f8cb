/*
 * Paints a short centred text on a translucent box and positions that box inside its parent
 * window. Callers set the attributes first, then measure with sizeForText and pass the size to
 * placeAtScreenBottomLeft, which also shows the view. The setters only store a value and ask for a
 * repaint; paintEvent draws from what is stored.
 */
#include "ui/tape/CLVTapeCursorView.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kTapeCursorAlpha = 0.85;
constexpr double kTapeCursorBorderWidth = 0.8;
// Half the border width, so the stroke covers 0 to 0.8 from the edge and is not cut off by the
// widget.
constexpr double kTapeCursorBorderInset = 0.4;
constexpr int kTapeCursorTextMarginWidth = 8;
constexpr int kTapeCursorTextMarginHeight = 4;
constexpr double kTapeCursorShadowBlur = 6;
// The read-outs' size when made.
constexpr int kTapeCursorWidth = 120;
constexpr int kTapeCursorHeight = 20;

} // namespace

CLVTapeCursorView::CLVTapeCursorView(QWidget *window, bool shadow) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(kTapeCursorWidth, kTapeCursorHeight);
    if (shadow) {
        auto *effect = new QGraphicsDropShadowEffect(this);
        effect->setBlurRadius(kTapeCursorShadowBlur);
        effect->setOffset(1, 2);
        setGraphicsEffect(effect);
    }
    hide();
}

void CLVTapeCursorView::setCursorTapeString(const QString &text)
{
    if (text_ == text)
        return;
    text_ = text;
    update();
}

void CLVTapeCursorView::setCursorTapeAttributes(const TapeTextAttributes &attributes)
{
    attributes_ = attributes;
    update();
}

void CLVTapeCursorView::setBorderColor(std::optional<QColor> color)
{
    border_ = std::move(color);
    update();
}

void CLVTapeCursorView::setBackgroundColor(const QColor &color)
{
    background_ = color;
    update();
}

// Background, border and position are not copied; the receiver keeps its own and has to be placed
// separately.
void CLVTapeCursorView::loadFromTapeCursorView(const CLVTapeCursorView &other)
{
    mouseScreenPoint_ = other.mouseScreenPoint_;
    text_ = other.text_;
    attributes_ = other.attributes_;
    resize(other.size());
    update();
}

// Fractions round up before the margins are added, so the text is not clipped: 41.2 by 12.5 gives
// 50 by 17.
QSize CLVTapeCursorView::sizeForText(const QString &text) const
{
    const QSizeF size = QFontMetricsF(attributes_.font).size(Qt::TextSingleLine, text);
    return {static_cast<int>(std::ceil(size.width())) + kTapeCursorTextMarginWidth,
            static_cast<int>(std::ceil(size.height())) + kTapeCursorTextMarginHeight};
}

void CLVTapeCursorView::placeAtScreenBottomLeft(QPoint bottomLeft, QSize size)
{
    QWidget *window = parentWidget();
    QPoint topLeft = bottomLeft - QPoint(0, size.height());
    if (window) {
        topLeft = window->mapFromGlobal(topLeft);
        // In a window 400 wide, a read-out 120 wide asked for at x 350 lands at 280. The inner max
        // keeps the upper bound from going below 0, which std::clamp does not allow; a read-out
        // wider than the window starts at 0.
        topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, window->width() - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, window->height() - size.height())));
    }
    setGeometry({topLeft, size});
    raise();
    show();
    update();
}

QPoint CLVTapeCursorView::screenBottomLeft() const
{
    // QRect's bottom is the last row inside, so 1 is added: top 10 and height 20 give 30, matching
    // the corner that placeAtScreenBottomLeft takes.
    const QPoint bottomLeft = geometry().bottomLeft() + QPoint(0, 1);
    return parentWidget() ? parentWidget()->mapToGlobal(bottomLeft) : bottomLeft;
}

void CLVTapeCursorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = background_;
    background.setAlphaF(background.alphaF() * kTapeCursorAlpha);
    painter.fillRect(rect(), background);
    painter.setFont(attributes_.font);
    painter.setPen(attributes_.color);
    painter.drawText(rect(), Qt::AlignCenter, text_);
    if (border_) {
        painter.setPen(QPen(*border_, kTapeCursorBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(kTapeCursorBorderInset, kTapeCursorBorderInset, -kTapeCursorBorderInset,
                                                 -kTapeCursorBorderInset));
    }
}

} // namespace velloran
