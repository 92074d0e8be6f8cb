// The colour view's picking, its drags and its fading messages.
#include "ui/panels/hexpicker/CLVHexColorsView.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/panels/hexpicker/CLVHexColorPicker.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"

#include <QBuffer>
#include <QDrag>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace velloran {

namespace {

// The type of the page's text drags: plain text named with its encoding.
constexpr char kHexTextDragType[] = "text/plain;charset=utf-8";
// Both limits must be passed before a drag text is shortened: long but narrow text stays whole,
// and so does wide text of 20 characters or fewer.
constexpr int kHexDragTextLongest = 20;
constexpr double kHexDragTextWidest = 140;
constexpr double kHexTextDragOpacity = 0.65;
constexpr double kHexColorDragOpacity = 0.7;
constexpr int kMessageHoldMs = 600;
constexpr int kWarningHoldMs = 400;
constexpr int kMessageFadeMs = 50;

QFont dragFont()
{
    QFont font(QStringLiteral("Avenir"));
    font.setPointSizeF(9);
    return font;
}

// Fades a finished picture as a whole. Painting each layer with opacity instead would let the
// lower layers of a swatch show through the upper ones. The fill is needed because a new QImage's
// pixels are uninitialised.
QImage withOpacity(const QImage &image, double opacity)
{
    QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    return faded;
}

} // namespace

// A new message replaces the one showing, warning or not, and starting the running timer again
// discards what was left of the old hold.
void CLVHexColorsView::postMessage(const QString &text)
{
    messageStr_ = text;
    messageAlpha_ = 1.0;
    isWarning_ = false;
    messageTimer_.start(kMessageHoldMs);
}

void CLVHexColorsView::postWarning(const QString &text)
{
    messageStr_ = text;
    messageAlpha_ = 1.0;
    isWarning_ = true;
    messageTimer_.start(kWarningHoldMs);
}

// Also stops the timer, so a pending fade step cannot run after the text is gone.
void CLVHexColorsView::clearMessage()
{
    messageStr_.clear();
    messageAlpha_ = 0;
    messageTimer_.stop();
    update();
}

// The fade runs on its timer whether or not the view is drawn: it stays nearly opaque for a
// while, then loses kHexMessageFadeStep every kMessageFadeMs.
void CLVHexColorsView::messageCallBack()
{
    // Ends the chain: this branch does not restart the timer, whereas every other pass does.
    if (messageAlpha_ <= kHexMessageFaintest) {
        clearMessage();
        return;
    }
    messageAlpha_ -= kHexMessageFadeStep;
    // Four units more on each side take in the frame's stroke and its antialiased edge, which lie
    // partly outside the box.
    update(messageRect_.adjusted(-4, -4, 4, 4).toAlignedRect());
    const double holdAbove = isWarning_ ? 0.95 : 0.85;
    // A message goes from 1.0 to 0.95 and then 0.90, waiting 600 ms after each, and fades quickly
    // from about 0.85. A warning is at 0.95 after its first 400 ms, which is not above its limit,
    // so its quick fade starts at once.
    messageTimer_.start(messageAlpha_ > holdAbove ? (isWarning_ ? kWarningHoldMs : kMessageHoldMs) : kMessageFadeMs);
}

void CLVHexColorsView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clearMessage();
    // Recorded in every mode, since a drag can start from any of them.
    pressPoint_ = event->position();
    // Forgetting the last hit lets a new press act on the same swatch as the previous one.
    lastHit_.reset();
    tracking_ = false;
    switch (host_.hexSettings().pickViewMode()) {
    case HexPickViewMode::Slider:
        // Set even when the press lands in a gap, so that sliding from there onto a swatch still
        // picks it.
        tracking_ = true;
        if (const std::optional<HexMatrixHit> hit = hexMatrixHit(colorMatrixRect(), upward(event->position())))
            applyMatrixHit(*hit, event->modifiers());
        break;
    case HexPickViewMode::Palette:
        if (const std::optional<Color> color = getPaletteColorWithPoint(event->position()))
            applyPickedColor(*color);
        break;
    case HexPickViewMode::Wheel:
        if (const std::optional<Color> color = getWheelColorWithPoint(event->position()))
            applyPickedColor(*color);
        break;
    }
}

void CLVHexColorsView::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressPoint_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Outside slider mode tracking_ is false, so there is never a hit and a move can only lead to
    // a drag.
    const std::optional<HexMatrixHit> hit =
        tracking_ ? hexMatrixHit(colorMatrixRect(), upward(event->position())) : std::nullopt;
    if (hit) {
        // Movement within one swatch is ignored, which avoids updating the host and panel for
        // every mouse event. Over a swatch the function returns here in any case, so no drag
        // starts there.
        if (hit != lastHit_)
            applyMatrixHit(*hit, event->modifiers());
        return;
    }
    const QPointF moved = event->position() - *pressPoint_;
    // The distance is measured in a straight line from the press: a move of (3, 3) is about 4.24
    // and starts a drag, while (0, 4) does not.
    if (std::hypot(moved.x(), moved.y()) > kHexViewDragDistance) {
        // The press state is cleared before startDrag, which blocks while the drag runs. Later
        // moves then do nothing until the next press, and a release does not pick a swatch.
        pressPoint_.reset();
        tracking_ = false;
        startDrag();
    }
}

void CLVHexColorsView::mouseReleaseEvent(QMouseEvent *event)
{
    // The hit is applied even if it equals lastHit_, so a Shift key pressed or let go since the
    // last pick takes effect here.
    if (tracking_ && event->button() == Qt::LeftButton) {
        if (const std::optional<HexMatrixHit> hit = hexMatrixHit(colorMatrixRect(), upward(event->position())))
            applyMatrixHit(*hit, event->modifiers());
    }
    tracking_ = false;
    pressPoint_.reset();
}

void CLVHexColorsView::applyMatrixHit(const HexMatrixHit &hit, Qt::KeyboardModifiers modifiers)
{
    lastHit_ = hit;
    // Loading the page's colour first keeps the other digits as they are. It must precede
    // setColorSubComponent, which then changes the one digit that was hit.
    workColorSpec_.loadWithHexColorSpec(&host_.hexColorSpec());
    workColorSpec_.setManagedColorSpace(host_.hexSettings().managedComponentColorSpace());
    workColorSpec_.setColorSubComponent(hit.value, hit.component, hit.digit,
                                        (modifiers & Qt::ShiftModifier) ? kHexShiftModifierFlag : 0);
    const Color color = workColorSpec_.colorHexColorSpec();
    host_.setColor(color);
    // The page takes the colour itself, while the panel gets the version that colorRespectingAlpha
    // returns. syncPanel comes last, once both have been set.
    host_.host().setPanelColor(host_.colorRespectingAlpha(color));
    host_.syncPanel();
}

void CLVHexColorsView::applyPickedColor(const Color &color)
{
    // The managed space is set before the colour is loaded into the spec. The colour is then read
    // back after clearRemainders, so page and panel receive the spec's result and not the colour
    // passed in.
    workColorSpec_.setManagedColorSpace(host_.hexSettings().managedComponentColorSpace());
    workColorSpec_.setColorHexColorSpec(color);
    workColorSpec_.clearRemainders();
    const Color picked = workColorSpec_.colorHexColorSpec();
    host_.setColor(picked);
    host_.host().setPanelColor(host_.colorRespectingAlpha(picked));
    host_.syncPanel();
}

std::optional<Color> CLVHexColorsView::getPaletteColorWithPoint(QPointF point) const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(host_.hexSettings().hexColorList());
    if (!list)
        return std::nullopt;
    const QStringList keys = sortedPaletteColorKeys();
    const std::optional<std::uint64_t> index = hexPaletteIndex(paletteGrid(), upward(point), height());
    // The index may lie past the last name, in which case there is no colour to pick.
    if (!index || *index >= std::uint64_t(keys.size()))
        return std::nullopt;
    return list->colorWithKey(keys[qsizetype(*index)]);
}

std::optional<Color> CLVHexColorsView::getWheelColorWithPoint(QPointF point) const
{
    const HexColorCube cube(host_.hexSettings().nColorCubeRings(), drawingRect().size());
    const std::optional<std::size_t> index = cube.pick(upward(point));
    if (!index)
        return std::nullopt;
    // The triangle's components go through a spec in the managed space, as in paintHexColorCube,
    // so the picked colour is the painted one.
    const std::array<int, 3> &rgb = cube.triangles()[*index].rgb;
    CLVHexColorSpec spec(host_.hexSettings().managedComponentColorSpace());
    spec.setHexRed(std::uint64_t(rgb[0]), std::uint64_t(rgb[1]), std::uint64_t(rgb[2]));
    return spec.colorHexColorSpec();
}

QImage CLVHexColorsView::dragImageWithString(const QString &text) const
{
    const QFont font = dragFont();
    const QFontMetricsF metrics(font);
    QString shown = text;
    // Of a wide text of 30 characters, the first 20 and three dots are shown. The drag itself
    // still carries the full text.
    if (metrics.horizontalAdvance(text) > kHexDragTextWidest && text.size() > kHexDragTextLongest)
        shown = text.left(kHexDragTextLongest) + QStringLiteral("...");
    // Leaves 2 units free on every side. Text is placed by its baseline, hence the ascent added to
    // the top margin below.
    const QSizeF size(metrics.horizontalAdvance(shown) + 4, metrics.height() + 4);
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(hexDragTextColor());
    painter.drawText(QPointF(2, 2 + metrics.ascent()), shown);
    // Painting must be finished before withOpacity reads the image.
    painter.end();
    return withOpacity(image, kHexTextDragOpacity);
}

QImage CLVHexColorsView::dragImageWithColor(const Color &color) const
{
    const QFont font = dragFont();
    const QFontMetricsF metrics(font);
    const QString code = host_.dragStringWithDragType(HexCodeDragType::HexCode);
    const int width = int(metrics.horizontalAdvance(code) + 8);
    constexpr int kHeight = 36;
    QImage image(width, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF card = QRectF(image.rect()).adjusted(2, 2, -2, -2);
    painter.fillRect(card, Qt::white);
    painter.setFont(font);
    painter.setPen(hexDragTextColor());
    // The code above, its baseline 24 points up from the bottom; the swatch in the lower 20.
    painter.drawText(QPointF(3, kHeight - 24), code);
    // Each fill is inset one unit more than the last, leaving a black line and a white ring around
    // the colour. Of the strip's 20 units in height, 12 show the colour.
    const QRectF swatch(0, kHeight - 20, width, 20);
    painter.fillRect(swatch.adjusted(2, 2, -2, -2), Qt::black);
    painter.fillRect(swatch.adjusted(3, 3, -3, -3), Qt::white);
    painter.fillRect(swatch.adjusted(4, 4, -4, -4), toQColor(graphicsColorFromColor(color)));
    painter.end();
    return withOpacity(image, kHexColorDragOpacity);
}

void CLVHexColorsView::startDrag()
{
    // An empty string means that the colour itself is dragged instead of its code.
    const QString text = host_.dragString();
    auto *data = new QMimeData;
    QImage picture;
    if (!text.isEmpty()) {
        // A text drag leaves the panel's colour as it is: changing it would colour the active well.
        data->setData(QLatin1String(kHexTextDragType), text.toUtf8());
        // Offers the same text as ordinary plain text, for targets that do not look for the type
        // with the encoding in its name.
        data->setText(text);
        picture = dragImageWithString(text);
    } else {
        const std::optional<Color> panel = host_.host().panelColor();
        // The panel's colour is preferred; the page's colour stands in when the panel has none.
        const Color color = panel ? *panel : host_.hexColorSpec().colorHexColorSpec();
        data->setColorData(toQColor(graphicsColorFromColor(color)));
        picture = dragImageWithColor(color);
        QByteArray png;
        QBuffer buffer(&png);
        // The picture is offered as PNG besides the colour. If encoding fails, the drag goes ahead
        // with the colour alone.
        if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
            data->setData(QString::fromLatin1(kPngMimeType), png);
    }
    QDrag drag(this);
    // The drag object takes ownership of the data here, so it must not be deleted in this
    // function.
    drag.setMimeData(data);
    drag.setPixmap(QPixmap::fromImage(picture));
    drag.setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    (void)drag.exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace velloran
