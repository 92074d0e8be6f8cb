/*
 * Paints one tool cell and hands its mouse events to the matrix around it. The checked flag, the
 * theme state bit and the palette's hold flag pick the look: painting builds the outline if it was
 * dropped, brings the icon in line with the checked flag, then draws the bezel and the picture
 * over it. The picture comes by name, through setImageName and a following loadImage, or ready
 * made through setImage, which cuts the link to the theme. The hold flag and held colours are read
 * afresh at paint time, from the controller or else from the hold source.
 */
#include "ui/panels/tools/CLVToolButton.h"

#include "foundation/LiveObjects.h"
#include "foundation/LocalizedStrings.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/panels/tools/ToolIconImages.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The metrics of the button's palette, the factory ones without a palette.
ToolButtonMetrics metricsOf(const CLVToolController *controller)
{
    return controller ? controller->toolButtonMetrics() : ToolButtonMetrics{};
}

// Half the pen width of 3, so the stroke's outer edge falls on the frame: in a 32 by 32 cell the
// path runs from 1.5 to 30.5 and the stroke covers 0 to 32.
constexpr double kToolButtonOutlineInset = 1.5;
constexpr double kToolButtonOutlineRadius = 8;
constexpr double kToolButtonOutlineWidth = 3;
constexpr double kToolButtonOnGrey = 0.85;
constexpr double kToolButtonHeldFillOpacity = 0.38;
constexpr double kToolButtonDisabledOpacity = 0.35;
// The contents bit of the shows-state-by mask: the alternate image while on.
constexpr int kToolButtonContentsMask = 1;

// Null when the parent is no live matrix; the mouse handlers below then fall back to plain button
// behaviour.
CLVToolMatrix *owningToolMatrix(const QWidget *button)
{
    return LiveObjects<CLVToolMatrix>::find(button->parentWidget());
}

} // namespace

CLVToolButton::CLVToolButton(QWidget *parent) : QAbstractButton(parent)
{
    // The checked flag is the on state that the drawing reads. Taking no focus leaves the keyboard
    // with the widget that had it before the click.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

CLVToolButton::~CLVToolButton() = default;

void CLVToolButton::setCLVToolControllerWeak(CLVToolController *controller)
{
    // Kept in a QPointer, so a destroyed palette reads as null here instead of dangling.
    controller_ = controller;
}

CLVToolController *CLVToolButton::clvToolController() const
{
    return controller_;
}

// Changes the name alone: the old picture stays on show until loadImage runs, directly or through
// a change of the state bit.
void CLVToolButton::setImageName(const QString &name)
{
    imageName_ = name;
    pictureName_.clear();
}

void CLVToolButton::loadImage()
{
    if (imageName_.isEmpty())
        return;
    // The palette's theme: a button loads its image before its palette's window is made whole.
    const UserInterfaceTheme theme = controller_ ? controller_->panelServices().theme : UserInterfaceTheme();
    image_ = themeToolIcon(theme, imageName_, toolButtonState_, metricsOf(controller_).iconScale);
    // An alternate image set earlier is lost here; syncStateBitWithChecked saves and restores it
    // around its own call.
    alternateImage_ = image_;
    update();
}

void CLVToolButton::setAlternateImage(const QImage &image)
{
    alternateImage_ = image;
    update();
}

void CLVToolButton::setImage(const QImage &image, const QString &pictureName)
{
    // Without an image name, loadImage and syncStateBitWithChecked return early, so neither a
    // theme reload nor a state change replaces this picture.
    imageName_.clear();
    pictureName_ = pictureName;
    image_ = image;
    alternateImage_ = image;
    update();
}

void CLVToolButton::setShowsStateBy(int mask)
{
    // Painting tests bit 0 alone: 13 and 15 have it set and show the alternate image while on, 12
    // has it clear and keeps the normal one.
    showsStateBy_ = mask;
    update();
}

void CLVToolButton::buildPathsWithFrame(const QRectF &frame)
{
    QPainterPath path;
    path.addRoundedRect(frame.adjusted(kToolButtonOutlineInset, kToolButtonOutlineInset, -kToolButtonOutlineInset,
                                       -kToolButtonOutlineInset),
                        kToolButtonOutlineRadius, kToolButtonOutlineRadius);
    buttonPath_ = path;
}

void CLVToolButton::invalidateSize()
{
    // An empty path is the mark by which paintButton knows to build the outline anew.
    buttonPath_ = QPainterPath();
}

bool CLVToolButton::paletteHoldsButton() const
{
    if (controller_)
        return controller_->holdButtonOnUse();
    // Calling an empty std::function throws, so its presence is tested first; without a source the
    // tool is not held.
    return holdSource_.holdButtonOnUse && holdSource_.holdButtonOnUse();
}

ToolButtonMetrics CLVToolButton::paletteMetrics() const
{
    if (controller_ || !holdSource_.metrics)
        return metricsOf(controller_);
    return holdSource_.metrics();
}

bool CLVToolButton::showsHeldLook() const
{
    return isChecked() && paletteHoldsButton();
}

QSize CLVToolButton::sizeHint() const
{
    const int side = qRound(metricsOf(controller_).cellSize());
    return {side, side};
}

void CLVToolButton::resizeEvent(QResizeEvent *event)
{
    invalidateSize();
    QAbstractButton::resizeEvent(event);
}

void CLVToolButton::syncStateBitWithChecked()
{
    if (imageName_.isEmpty())
        return;
    // Touches bit 0 and keeps the others: state 4 becomes 5 when checked and goes back to 4 when
    // unchecked.
    const int wanted = isChecked() ? (toolButtonState_ | 1) : (toolButtonState_ & ~1);
    if (wanted == toolButtonState_)
        return;
    // Stored before loadImage, which passes it to the theme. The update requested there leads to
    // another paint, which finds the bit in line and does not reload again.
    toolButtonState_ = wanted;
    // A held alternate image stays: only the theme's state look changes.
    const bool keepAlternate = (showsStateBy_ & kToolButtonContentsMask) && alternateImage_.cacheKey() != image_.cacheKey();
    // loadImage and setImage make both images share one cache key, so differing keys mean the
    // alternate was set separately and must outlive the reload.
    const QImage alternate = alternateImage_;
    loadImage();
    if (keepAlternate)
        alternateImage_ = alternate;
}

namespace {

// Enough for the looks of one matrix's cells: two sizes a pixel apart, each off and on.
constexpr std::size_t kDrawnBezelLimit = 8;

} // namespace

void CLVToolButton::drawBezel(QPainter &painter)
{
    const QPalette &colours = palette();
    QColor fill;
    QColor stroke;
    if (!isChecked()) {
        fill = colours.color(QPalette::Button);
        // Rim and fill match, so an off cell shows no separate outline.
        stroke = fill;
    } else if (!paletteHoldsButton()) {
        fill = QColor::fromRgbF(kToolButtonOnGrey, kToolButtonOnGrey, kToolButtonOnGrey);
        stroke = colours.color(QPalette::Highlight);
    } else {
        fill = colours.color(QPalette::Highlight).lighter(170);
        stroke = colours.color(QPalette::PlaceholderText);
    }
    const bool held = showsHeldLook();
    // A drawn bezel is placed only where it lands on whole pixels as the outline would; held
    // looks follow the palette's metrics, which may change at any time, so they are drawn.
    const QTransform &placed = painter.transform();
    const bool whole = placed.type() <= QTransform::TxTranslate && placed.dx() == std::floor(placed.dx())
                    && placed.dy() == std::floor(placed.dy());
    if (held || !whole || !painter.device()) {
        drawBezelPaths(painter, fill, stroke, held);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF outline = buttonPath_.boundingRect();
    // The key holds what changes the pixels from cell to cell: geometry, both colours and the
    // pixel ratio. A palette colour change therefore misses the old entries instead of showing
    // them.
    const auto found = std::find_if(drawnBezels_.begin(), drawnBezels_.end(), [&](const DrawnBezel &drawn) {
        return drawn.outline == outline && drawn.fill == fill.rgba() && drawn.stroke == stroke.rgba() && drawn.ratio == ratio;
    });
    if (found != drawnBezels_.end()) {
        painter.drawImage(QPointF(0, 0), found->image);
        return;
    }
    // The outline's far edges plus a full pen width leave room for the half of the stroke outside
    // the path: an edge at 30.5 gives 33.5, which is 67 pixels at ratio 2. The lower bounds keep
    // the image valid for an empty outline.
    const QSizeF extent(std::max(outline.right(), 0.0) + kToolButtonOutlineWidth, std::max(outline.bottom(), 0.0) + kToolButtonOutlineWidth);
    QImage image((extent * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is copied into the cache and drawn.
        QPainter drawing(&image);
        drawing.setRenderHints(painter.renderHints());
        drawBezelPaths(drawing, fill, stroke, false);
    }
    // The oldest entry makes way, however often it was used.
    if (drawnBezels_.size() >= kDrawnBezelLimit)
        drawnBezels_.erase(drawnBezels_.begin());
    drawnBezels_.push_back({outline, fill.rgba(), stroke.rgba(), ratio, image});
    painter.drawImage(QPointF(0, 0), image);
}

void CLVToolButton::drawBezelPaths(QPainter &painter, const QColor &fill, const QColor &stroke, bool held)
{
    painter.setPen(QPen(stroke, kToolButtonOutlineWidth));
    painter.setBrush(fill);
    painter.drawPath(buttonPath_);
    if (held) {
        const ToolButtonMetrics metrics = paletteMetrics();
        QColor heldFill = metrics.heldFill;
        // Scales the theme's own alpha instead of replacing it: a held colour at alpha 0.5 ends at
        // 0.19, so the fill drawn beneath still shows through.
        heldFill.setAlphaF(float(kToolButtonHeldFillOpacity * metrics.heldFill.alphaF()));
        painter.setBrush(heldFill);
        painter.setPen(QPen(metrics.heldStroke, kToolButtonOutlineWidth));
        painter.drawPath(buttonPath_);
    }
}

void CLVToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintButton(painter);
}

void CLVToolButton::paintButton(QPainter &painter)
{
    if (buttonPath_.isEmpty())
        buildPathsWithFrame(QRectF(rect()));
    // Must come before an image is picked below, since it may reload both of them.
    syncStateBitWithChecked();
    painter.setRenderHint(QPainter::Antialiasing);
    drawBezel(painter);
    const QImage &shown = isChecked() && (showsStateBy_ & kToolButtonContentsMask) ? alternateImage_ : image_;
    if (shown.isNull())
        return;
    // Set after the bezel is drawn, so only the picture of a disabled cell fades.
    if (!isEnabled())
        painter.setOpacity(kToolButtonDisabledOpacity);
    const QSizeF size = shown.deviceIndependentSize();
    // Centred by its size in logical units: a 24 wide picture in a 32 wide cell starts at 4. A
    // picture larger than the cell gets a negative offset and overhangs both sides equally.
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown);
}

void CLVToolButton::mousePressEvent(QMouseEvent *event)
{
    // The matrix takes the event over completely: QAbstractButton does not see it, so the button
    // does not toggle itself, and choosing cells is left to the matrix. The three handlers below
    // follow the same pattern.
    if (CLVToolMatrix *matrix = owningToolMatrix(this)) {
        matrix->cellMousePressed(*this, *event);
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CLVToolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (CLVToolMatrix *matrix = owningToolMatrix(this)) {
        matrix->cellMouseMoved(*this, *event);
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CLVToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (CLVToolMatrix *matrix = owningToolMatrix(this)) {
        matrix->cellMouseReleased(*this, *event);
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CLVToolButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (CLVToolMatrix *matrix = owningToolMatrix(this)) {
        matrix->cellMouseDoubleClicked(*this, *event);
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

QString CLVToolButton::shownToolTip() const
{
    const QString name = toolTip();
    // An enabled cell, or one without a name, needs no reason added.
    if (name.isEmpty() || isEnabled())
        return name;
    return name + QStringLiteral(" \u2014 ") + clvLocalizedString(QStringLiteral("not available yet"));
}

bool CLVToolButton::event(QEvent *event)
{
    // A cell shows a picture and no text: its tool's name, given as its tool tip, is also the name
    // a screen reader says.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    // Qt would show the bare name; a disabled cell says why it does not answer a click.
    if (event->type() == QEvent::ToolTip && !isEnabled() && !toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), shownToolTip(), this);
        return true;
    }
    return QAbstractButton::event(event);
}

} // namespace velloran
