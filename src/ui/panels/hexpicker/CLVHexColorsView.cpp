// The colour view's drawing: the slider matrix, the palette, the colour cube and the message.
#include "ui/panels/hexpicker/CLVHexColorsView.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/panels/hexpicker/CLVHexColorPicker.h"
#include "ui/panels/hexpicker/CLVHexSettingsView.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kHexMessageRadius = 8;

// Graphics colour first, then QColor: startDrag and dragImageWithColor use the same two
// conversions, so a dragged swatch goes through the same path as a painted one.
QColor paintColorOf(const Color &color) { return toQColor(graphicsColorFromColor(color)); }

// The upper four bits of each working-space component; none for a colour that is not RGB.
std::optional<std::array<int, 3>> sortNibbles(const std::optional<Color> &color, CLVSupportedColorSpace space)
{
    if (!color || color->isPattern() || color->model() != ColorModel::RGB)
        return std::nullopt;
    const std::optional<Color> converted = colorConvertedToSupportedColorSpace(color->componentColor(), space);
    if (!converted)
        return std::nullopt;
    std::array<int, 3> nibbles{};
    // Clamping comes first because a converted component may lie outside 0 to 1. The product is
    // truncated, not rounded: 0.5 gives 127 and so nibble 7, while 1.0 gives 255 and so nibble 15.
    for (std::size_t i = 0; i < 3; ++i)
        nibbles[i] = (int(std::clamp(converted->components[i], 0.0, 1.0) * 255) >> 4) & 0xF;
    return nibbles;
}

} // namespace

QColor hexExactMatchMarkColor() { return QColor(30, 80, 30); }
QColor hexCloseMatchMarkColor() { return QColor(200, 30, 30); }
QColor hexDragTextColor() { return QColor(0, 0, 129); }

bool colorSortFunc(const std::optional<Color> &a, const std::optional<Color> &b)
{
    // This test must come before the conversions, which read a->space. Both colours are converted
    // to a's space, so their nibbles are compared on one scale.
    if (!a)
        return false;
    const std::optional<std::array<int, 3>> first = sortNibbles(a, a->space);
    const std::optional<std::array<int, 3>> second = sortNibbles(b, a->space);
    if (!first || !second)
        return false;
    // Index 1 is green, 2 is blue and 0 is red, and the first difference decides. With nibbles (3,
    // 10, 2) against (15, 9, 15) the first colour goes ahead, since 10 beats 9 in green and red is
    // not looked at.
    for (std::size_t component : {std::size_t(1), std::size_t(2), std::size_t(0)}) {
        if ((*first)[component] != (*second)[component])
            return (*first)[component] > (*second)[component];
    }
    return false;
}

// The view keeps a reference to the host and reads its settings and colour on every paint and
// click, so the host must outlive it. The timer is single-shot because messageCallBack chooses
// each next interval itself.
CLVHexColorsView::CLVHexColorsView(CLVHexColorPicker &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("hexColorsView"));
    messageTimer_.setSingleShot(true);
    connect(&messageTimer_, &QTimer::timeout, this, [this] { messageCallBack(); });
}

// Turns a mouse position into the y-up coordinates used by the geometry functions, matching the
// flip in paintEvent. In a view 100 high, y = 10 becomes 90.
QPointF CLVHexColorsView::upward(QPointF point) const { return {point.x(), height() - point.y()}; }

QRectF CLVHexColorsView::drawingRect() const
{
    // With y up, QRectF::bottom() is the edge nearer the top of the screen. For a height of 100
    // the rectangle runs from 3 to 94, leaving 3 free below and 6 above. The max calls stop a tiny
    // view from giving a negative size.
    return QRectF(3, 3, std::max(0, width() - 6), std::max(0, height() - 9));
}

QRectF CLVHexColorsView::colorMatrixRect() const
{
    return QRectF(1, 6, std::max(0, width() - 2), std::max(0, height() - 12));
}

void CLVHexColorsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRingButtons();
}

void CLVHexColorsView::placeRingButtons()
{
    // The host may return null for either button; nothing is placed until both exist.
    QToolButton *more = host_.increaseCubeRingsButton();
    QToolButton *fewer = host_.decreaseCubeRingsButton();
    if (!more || !fewer)
        return;
    // The drawing rectangle's top edge, y down.
    const QRectF drawing = drawingRect();
    // Buttons are positioned with y down, so the edge is converted back: for a height of 100, 100
    // - 94 + 1 gives 7.
    const int top = int(height() - drawing.bottom()) + 1;
    if (host_.hexSettings().pickViewMode() == HexPickViewMode::Wheel) {
        more->move(int(drawing.left()) + 1, top);
        fewer->move(int(drawing.right()) - 2 - fewer->width(), top);
        more->show();
        fewer->show();
    } else {
        for (QToolButton *button : {more, fewer}) {
            button->move(int(drawing.left()) - 100, top);
            button->hide();
        }
    }
}

void CLVHexColorsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawHexPageFrame(painter, *this);
    // Asked once per paint and kept for drawColorMatrix, which colours the low-digit marks by it.
    exactHexColorMatch_ = host_.exactHexColorMatch();
    painter.save();
    // Translating by the height and then scaling y by -1 maps y to height - y, so the drawing
    // functions can use y-up geometry directly. The order matters: scaling first would send the
    // translation the wrong way and push the drawing out of view.
    painter.translate(0, height());
    painter.scale(1, -1);
    switch (host_.hexSettings().pickViewMode()) {
    case HexPickViewMode::Palette: drawPalette(painter); break;
    case HexPickViewMode::Wheel: drawColorCube(painter); break;
    case HexPickViewMode::Slider: drawColorMatrix(painter); break;
    }
    // The flip has to be undone before the message is drawn, otherwise its text would come out
    // upside down and at the wrong end of the view.
    painter.restore();
    drawMessage(painter);
}

// Each swatch shows the colour that results from changing just that one digit of the page's
// colour. The drawing reloads workColorSpec_ from the host, so nothing kept there survives a paint
// in this mode.
void CLVHexColorsView::drawColorMatrix(QPainter &painter)
{
    const QRectF matrix = colorMatrixRect();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int component = 0; component < 3; ++component) {
        workColorSpec_.loadWithHexColorSpec(&host_.hexColorSpec());
        workColorSpec_.setManagedColorSpace(host_.hexSettings().managedComponentColorSpace());
        for (int digit : {1, 0}) {
            const int current = workColorSpec_.colorSubComponentWithComponentIndex(component, digit);
            for (int value = 0; value < 16; ++value) {
                // The value is set on a copy, so all sixteen swatches start from the same colour
                // and the current digit stays intact.
                CLVHexColorSpec swatchSpec = workColorSpec_;
                swatchSpec.setColorSubComponent(value, component, digit);
                const QRectF swatch = hexMatrixSwatch(matrix, component, digit, value);
                // The extra half unit makes a swatch overlap the next one slightly, so fractional
                // edges do not leave a seam between them.
                painter.fillRect(swatch.adjusted(0, 0, 0, 0.5), paintColorOf(swatchSpec.colorHexColorSpec()));
            }
            const QRectF swatch = hexMatrixSwatch(matrix, component, digit, current);
            painter.setPen(QPen(Qt::white, 2));
            painter.drawRect(swatch);
            // Digit 0 is the low digit, and its mark tells by colour whether the match is exact.
            // Digit 1, the high one, gets a neutral black mark and the bracket. The wider white
            // outline beneath keeps either mark visible on dark swatches.
            if (digit == 0) {
                painter.setPen(QPen(exactHexColorMatch_ ? hexExactMatchMarkColor() : hexCloseMatchMarkColor(), 1.2));
                painter.drawRect(swatch);
            } else {
                painter.setPen(QPen(Qt::black, 1));
                painter.drawRect(swatch);
                drawMatrixBracket(painter, matrix, swatch, current);
            }
        }
    }
}

void CLVHexColorsView::drawMatrixBracket(QPainter &painter, const QRectF &matrix, const QRectF &swatch, int high) const
{
    // The bracket shows which sixteen low values the high digit spans: from the swatch towards
    // the low digit's column, opening out to the whole matrix height.
    const double w = swatch.width();
    // All positions scale with the swatch: one 10 wide with its left edge at 0 has arms that start
    // at 11, bend at 16 and end at 19. With y up, top() is the lower edge on screen.
    const double half = swatch.height() / 2;
    const double startX = swatch.left() + 1.1 * w;
    const double bendX = swatch.left() + 1.6 * w;
    const double endX = swatch.left() + 1.9 * w;
    QPainterPath bracket;
    bracket.moveTo(startX, swatch.top());
    bracket.lineTo(bendX, swatch.top());
    // At the lowest digit this arm stays level, having nothing further down to open towards. The
    // arm at the other edge does the same for 15, so digits 1 to 14 open both ways.
    if (high == 0) {
        bracket.lineTo(endX, swatch.top());
    } else {
        bracket.lineTo(bendX, matrix.top() + half);
        bracket.lineTo(endX, matrix.top());
    }
    bracket.moveTo(startX, swatch.bottom());
    bracket.lineTo(bendX, swatch.bottom());
    if (high == 15) {
        bracket.lineTo(endX, swatch.bottom());
    } else {
        bracket.lineTo(bendX, matrix.bottom() - half);
        bracket.lineTo(endX, matrix.bottom());
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawPath(bracket);
}

QStringList CLVHexColorsView::sortedPaletteColorKeys() const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(host_.hexSettings().hexColorList());
    if (!list)
        return {};
    // Indices are sorted rather than names, because a name and its colour are found in the list by
    // the same index. The stable sort leaves colours with equal nibbles in list order.
    std::vector<qsizetype> order(std::size_t(list->count()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::stable_sort(order.begin(), order.end(), [&list](qsizetype a, qsizetype b) {
        return colorSortFunc(list->colors()[std::size_t(a)], list->colors()[std::size_t(b)]);
    });
    QStringList keys;
    for (qsizetype index : order)
        keys << list->allKeys()[index];
    return keys;
}

HexPaletteGrid CLVHexColorsView::paletteGrid() const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(host_.hexSettings().hexColorList());
    const QRectF drawing = drawingRect();
    // A list that cannot be found counts as zero swatches, so callers get a grid either way.
    return hexPaletteGrid(list ? std::uint64_t(list->count()) : 0, drawing.width(), drawing.height());
}

void CLVHexColorsView::drawPalette(QPainter &painter)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(host_.hexSettings().hexColorList());
    // Without a list, or with an empty one, the slider matrix is shown in place of a blank view.
    if (!list || list->count() == 0) {
        drawColorMatrix(painter);
        return;
    }
    const QStringList keys = sortedPaletteColorKeys();
    const HexPaletteGrid grid = paletteGrid();
    const double h = drawingRect().height();
    std::vector<std::optional<Color>> colors;
    colors.reserve(std::size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // A missing colour is stored too, which keeps positions in this vector equal to swatch
        // positions. Its cell is simply left unpainted.
        colors.push_back(list->colorWithKey(keys[i]));
        if (colors.back())
            painter.fillRect(hexPaletteSwatch(grid, std::uint64_t(i), h), paintColorOf(*colors.back()));
    }
    const CLVHexColorSpec &current = host_.hexColorSpec();
    int close = 0;
    // Outlines wait for a second pass so that no later swatch is filled over them. Only close
    // matches use up the allowance, and the loop ends once it is spent.
    for (std::size_t i = 0; i < colors.size() && close < kHexMostOutlinedCloseSwatches; ++i) {
        const bool exact = current.isEqualToColor(colors[i]);
        if (!exact && !current.isCloseToColor(colors[i]))
            continue;
        if (!exact)
            ++close;
        const QRectF swatch = hexPaletteSwatch(grid, std::uint64_t(i), h);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(swatch);
        painter.setPen(QPen(exact ? hexExactMatchMarkColor() : hexCloseMatchMarkColor(), 1.5));
        painter.drawRect(swatch);
    }
}

void paintHexColorCube(QPainter &painter, const HexColorCube &cube, HexManagedColorSpace managed,
                       const CLVHexColorSpec *match, const QPalette &palette)
{
    // Neighbouring triangles share most colours along a side: each is converted once.
    QHash<int, QColor> painted;
    CLVHexColorSpec spec(managed);
    const HexCubeTriangle *matched = nullptr;
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const HexCubeTriangle &triangle : cube.triangles()) {
        // Packs the three components into one integer, so (255, 128, 0) becomes 16744448. Keys are
        // distinct as long as each component stays within 0 to 255.
        const int key = (triangle.rgb[0] << 16) | (triangle.rgb[1] << 8) | triangle.rgb[2];
        auto found = painted.find(key);
        if (found == painted.end()) {
            spec.setHexRed(std::uint64_t(triangle.rgb[0]), std::uint64_t(triangle.rgb[1]), std::uint64_t(triangle.rgb[2]));
            found = painted.insert(key, paintColorOf(spec.colorHexColorSpec()));
        }
        painter.setBrush(*found);
        painter.drawConvexPolygon(triangle.corners.data(), 3);
        if (match) {
            // The spec must be set again here: when the colour came from the hash, it still holds
            // an earlier triangle's components.
            spec.setHexRed(std::uint64_t(triangle.rgb[0]), std::uint64_t(triangle.rgb[1]), std::uint64_t(triangle.rgb[2]));
            if (spec.isMatchToColorSpec(*match, kHexCubeMatchLimit))
                matched = &triangle;
        }
    }
    // Drawn after all the fills, so that neighbouring triangles cannot cover the outline. The
    // thinner second stroke leaves an edge of the first on both sides, which gives contrast on
    // light and dark colours.
    if (matched) {
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(palette.button().color(), 1));
        painter.drawConvexPolygon(matched->corners.data(), 3);
        painter.setPen(QPen(palette.buttonText().color(), 0.5));
        painter.drawConvexPolygon(matched->corners.data(), 3);
    }
}

void CLVHexColorsView::drawColorCube(QPainter &painter)
{
    // getWheelColorWithPoint builds its cube from the same ring count and size. Change both
    // together, or clicks will pick other triangles than the ones shown.
    const HexColorCube cube(host_.hexSettings().nColorCubeRings(), drawingRect().size());
    paintHexColorCube(painter, cube, host_.hexSettings().managedComponentColorSpace(), &host_.hexColorSpec(), palette());
}

void CLVHexColorsView::drawMessage(QPainter &painter)
{
    if (messageStr_.isEmpty() || messageAlpha_ <= kHexMessageFaintest)
        return;
    QFont font(QStringLiteral("Avenir"));
    font.setPointSizeF(isWarning_ ? 18 : 12);
    painter.setFont(font);
    // One trailing newline is dropped, since it would make the box a blank line taller.
    const QString text = messageStr_.endsWith(u'\n') ? messageStr_.chopped(1) : messageStr_;
    const QRectF textRect = painter.boundingRect(QRectF(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
    // Centred across, with 8 units of padding at the sides and 3 above and below. In a view 300
    // wide, a text 100 wide gets a box from 92 to 208.
    const QRectF box((width() - textRect.width()) / 2 - 8, 10 - 3, textRect.width() + 16, textRect.height() + 6);
    // Remembered so that messageCallBack can repaint just this area at each fade step.
    messageRect_ = box;
    painter.save();
    painter.setOpacity(messageAlpha_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(box, kHexMessageRadius, kHexMessageRadius);
    painter.fillPath(frame, palette().base());
    painter.setPen(QPen(isWarning_ ? QColor(Qt::red) : palette().highlight().color(), 1.2));
    painter.drawPath(frame);
    painter.setPen(isWarning_ ? QColor(Qt::red) : palette().text().color());
    painter.drawText(QRectF(box.left() + 8, box.top() + 3, textRect.width() + 1, textRect.height() + 1),
                     Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

} // namespace velloran
