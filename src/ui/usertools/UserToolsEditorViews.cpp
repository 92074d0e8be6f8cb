/*
 * Draws the user tools editor's grid and inspector and turns clicks and drops on them into calls
 * on the window controller. Neither view holds the set: both ask the controller for it at each
 * paint and event, and keep only their own hover state, button areas and pictures. In each view
 * one acceptsDrag serves enter, move and drop, and also updates the highlight. The grid is centred
 * in its widget, so a pointer position is shifted into the coordinates of userToolsCellAt before
 * the cell is looked up. A drop runs the test again, clears the highlight and then passes the data
 * to the controller.
 */
#include "ui/usertools/UserToolsEditorViews.h"

#include "application/usertools/CLVUserTools.h"
#include "attributes/images/ImageDecoding.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContextColor.h"
#include "platform/PropertyList.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/usertools/CLVUserToolsWindowController.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

namespace velloran {

namespace {

// Left free on each side of the matrix, which makes the view 24 larger each way.
constexpr double kViewMargin = 12;
// The buttons' side when the program has no picture for them.
constexpr double kButtonImageFallback = 18;
constexpr double kDisabledButtonOpacity = 0.6;

QColor paletteBorderStroke(const UserInterfaceTheme &theme)
{
    // A theme without this colour gives no value, and the outlines are then drawn in dark gray.
    const std::optional<GraphicsColor> color = theme.namedColor(u"CLV_Palette_Border_Stroke");
    return color ? toQColor(*color) : QColor(Qt::darkGray);
}

QPen outlinePen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The picture a tool shows: the palettes' live icon, else its own.
QImage toolIcon(const UserInterfaceTheme &theme, const CLVUserTool &tool)
{
    QImage icon = userToolIconImage(theme, tool.classStringUserTool(), tool.actionUserTool()).image;
    if (icon.isNull())
        icon = tool.imageUserTool();
    return icon;
}

// The drag carries one of the picture types, or a URL.
bool offersPicture(const QMimeData &mime)
{
    for (const QString &type : pasteboardImageTypes()) {
        if (mime.hasFormat(type))
            return true;
    }
    // Only the offered formats are looked at, as this runs during the drag. Any URL passes here;
    // whether it leads to a picture shows when droppedPicture decodes it.
    return mime.hasImage() || mime.hasUrls();
}

// The picture: pasteboard picture data, else the first file URL that decodes.
QImage droppedPicture(const QMimeData &mime)
{
    QImage image;
    if (std::optional<ImageValue> value = initCLVWithPasteboard(mime)) {
        if (std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(*value))
            image = bitmap->toQImage();
    }
    // The URLs are tried only when the pasteboard data gave no picture, whether it was absent or
    // did not decode.
    if (image.isNull() && mime.hasUrls()) {
        for (const QUrl &url : mime.urls()) {
            if (!url.isLocalFile())
                continue;
            QFile file(url.toLocalFile());
            // The file is read whole into memory, so one above 64 MiB (67,108,864 bytes) is passed
            // over before it is opened, as is one that cannot be opened. The next URL then gets
            // its turn.
            if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
                continue;
            if (std::optional<ImageValue> value = initCLVWithData(file.readAll())) {
                if (std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(*value))
                    image = bitmap->toQImage();
            }
            // A file that does not decode leaves the image null and the search goes on. With a
            // text file and then a PNG dropped together, the PNG is taken.
            if (!image.isNull())
                break;
        }
    }
    return image;
}

bool sourceAllowsCopy(const QDropEvent &event)
{
    // The actions are a bit mask: a source offering a copy or a link passes, one offering only a
    // move is refused.
    return event.possibleActions() & (Qt::CopyAction | Qt::LinkAction);
}

} // namespace

// Takes a point whose matrix corner lies at (border, border), not a widget position; the callers
// shift theirs first. For s = 32, g = 4, border = 12 and two cells across, the pitch is 36 and the
// matrix runs from 12 to 88. At x = 60, ⌊48 ÷ 36⌋ = 1, and cell 1 spans 52 to 84, so it is hit. At
// x = 50 the index is also 1, but the point is in the gap before the cell.
std::optional<UserToolsCellHit> userToolsCellAt(QPointF point, int across, int down, const ToolButtonMetrics &metrics)
{
    const double s = metrics.cellSize();
    const double g = metrics.spacing();
    const double border = metrics.border();
    const double width = across * s + (across + 1) * g;
    const double height = down * s + (down + 1) * g;
    if (point.x() < border || point.y() < border || point.x() >= border + width || point.y() >= border + height)
        return std::nullopt;
    // A pitch starts with its gap and ends with its cell, so the index alone does not tell that
    // the point is on the cell.
    const int kx = int(std::floor((point.x() - border) / (s + g)));
    const int ky = int(std::floor((point.y() - border) / (s + g)));
    const QRectF cell(border + g + kx * (s + g), border + g + ky * (s + g), s, s);
    // The gap after the last cell gives an index equal to the count: with the numbers above, x =
    // 85 gives ⌊73 ÷ 36⌋ = 2 for two cells. The comparison with the counts keeps such an index
    // from reaching the set.
    if (!cell.contains(point) || kx >= across || ky >= down)
        return std::nullopt;
    return UserToolsCellHit{kx, ky, cell};
}

CLVConstructUserToolsView::CLVConstructUserToolsView(CLVUserToolsWindowController &host, QWidget *parent)
    : QWidget(parent), host_(host)
{
    // Without this Qt sends the widget no drag or drop events.
    setAcceptDrops(true);
}

QSizeF CLVConstructUserToolsView::sizeMatrixRectConstructUserToolsView() const
{
    const CLVUserTools *set = host_.targetUserTools();
    // Without a set the counts are 0 and each side comes to a single spacing: 0 × s + 1 × g.
    const int n = set ? set->nAcrossUserTools() : 0;
    const int d = set ? set->nDownUserTools() : 0;
    const ToolButtonMetrics metrics = host_.metrics();
    return {n * metrics.cellSize() + (n + 1) * metrics.spacing(), d * metrics.cellSize() + (d + 1) * metrics.spacing()};
}

void CLVConstructUserToolsView::layoutConstructUserToolsView()
{
    const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
    // Rounded up, as a widget's size is whole: a matrix 105.5 wide needs 129.5 and gets 130. The
    // half left over goes equally to both margins when the matrix is centred.
    resize(int(std::ceil(matrix.width() + 2 * kViewMargin)), int(std::ceil(matrix.height() + 2 * kViewMargin)));
}

QRectF CLVConstructUserToolsView::cellRect(int across, int down) const
{
    const ToolButtonMetrics metrics = host_.metrics();
    const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
    // Measured from the widget's present size, not from the margin, so the cells stay centred at
    // whatever size the view has. The painting, the clicks and the drags use this same corner and
    // have to change together with it.
    const QPointF origin((width() - matrix.width()) / 2, (height() - matrix.height()) / 2);
    const double pitch = metrics.cellSize() + metrics.spacing();
    return {origin.x() + metrics.spacing() + across * pitch, origin.y() + metrics.spacing() + down * pitch,
            metrics.cellSize(), metrics.cellSize()};
}

QImage CLVConstructUserToolsView::cellImage(const CLVUserTool &tool) const
{
    // The preview replaces only the icons of tools that have a user picture; the others keep their
    // usual icon.
    if (host_.previewUserImages() && !tool.userImageUserTool().isNull())
        return tool.userImageUserTool();
    return toolIcon(host_.theme(), tool);
}

void CLVConstructUserToolsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colors = palette();
    const QColor selectedContent = colors.color(QPalette::Active, QPalette::Highlight);
    painter.setPen(outlinePen(selectedContent, 1.2));
    painter.setBrush(colors.color(QPalette::Inactive, QPalette::Highlight).lighter(170));
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));

    const CLVUserTools *set = host_.targetUserTools();
    // Without a set only the outer frame and its fill are drawn, and the hover mark if there is
    // one.
    if (set) {
        const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
        const QRectF matrixRect(QPointF((width() - matrix.width()) / 2, (height() - matrix.height()) / 2), matrix);
        painter.setPen(QPen(colors.color(QPalette::Window), 1));
        painter.setBrush(colors.color(QPalette::Window));
        painter.drawRect(matrixRect);
        const int n = set->nAcrossUserTools();
        const int d = set->nDownUserTools();
        const QColor border = paletteBorderStroke(host_.theme());
        const double s = host_.metrics().cellSize();
        for (int down = 0; down < d; ++down) {
            for (int across = 0; across < n; ++across) {
                const QRectF cell = cellRect(across, down);
                painter.setPen(QPen(border, 0.8));
                painter.setBrush(colors.color(QPalette::Base));
                painter.drawRect(cell);
                // An empty cell has no tool; its frame and background are already drawn by then.
                const CLVUserTool *tool = set->userToolAcross(across, down);
                if (!tool)
                    continue;
                const QImage image = cellImage(*tool);
                if (image.isNull())
                    continue;
                // The smaller side in device-independent units, so a 64-pixel picture with a ratio
                // of 2 counts as 32.
                const double side = std::min(image.width(), image.height()) / image.devicePixelRatio();
                // The room inside a cell is s − 6. For s = 32, a 20 × 20 picture is drawn centred
                // at its own size, while a 32 × 32 one is drawn into a 26 × 26 square set one
                // point below the middle (4 off the top, 2 off the bottom).
                if (s - 6 > side) {
                    const QSizeF size = image.deviceIndependentSize();
                    painter.drawImage(QRectF(cell.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
                } else {
                    painter.drawImage(cell.adjusted(3, 4, -3, -2), image);
                }
            }
        }
        const int i = host_.inspectedUserToolIndex();
        // The index counts row by row: with 3 across, index 7 is column 1, row 2. The test for
        // zero counts keeps the remainder and the quotient from dividing by zero.
        const int column = n > 0 && d > 0 ? i % n : 0;
        const int row = n > 0 && d > 0 ? i / n : 0;
        // An index beyond the last row, as a set with fewer rows can leave, frames nothing.
        if (row < d) {
            painter.setPen(QPen(selectedContent, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cellRect(column, row).adjusted(-2, -2, 2, 2));
        }
    }
    // Painted last, so the colour lies over the cell and its icon while a drag is above it.
    if (hoover_)
        painter.fillRect(*hoover_, selectedContent);
}

void CLVConstructUserToolsView::mousePressEvent(QMouseEvent *event)
{
    const CLVUserTools *set = host_.targetUserTools();
    if (!set) {
        // The base class ignores the press, so Qt offers it to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
    const QPointF corner((width() - matrix.width()) / 2, (height() - matrix.height()) / 2);
    ToolButtonMetrics metrics = host_.metrics();
    // Moves the matrix corner from its centred place to (border, border), where userToolsCellAt
    // expects it. With the corner at 20 and a border of 12, a click at x = 60 becomes 52.
    const QPointF point = event->position() - corner + QPointF(metrics.border(), metrics.border());
    const std::optional<UserToolsCellHit> hit = userToolsCellAt(point, set->nAcrossUserTools(), set->nDownUserTools(), metrics);
    if (!hit) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A tool tip typed and not yet entered goes to the cell it was typed for.
    host_.toolTipUserToolsAction();
    // Row times the count across, plus the column: with 4 across, the third cell of the second row
    // is 1 × 4 + 2 = 6. It is set after the tool tip is entered, since that entry belongs to the
    // cell inspected until now.
    host_.rememberInspectedUserToolIndex(hit->down * set->nAcrossUserTools() + hit->across);
    hoover_.reset();
    update();
    host_.syncUserToolsWindow();
}

// Tells whether a drop at this position would land on a cell, and moves the hover mark to that
// cell as it does so. The handlers call it for both effects.
bool CLVConstructUserToolsView::acceptsDrag(QDropEvent *event)
{
    const CLVUserTools *set = host_.targetUserTools();
    // Tool data under the type's own name (the tool palettes) or its MIME name.
    if (!set || event->source() == this || pasteboardData(*event->mimeData(), kToolPasteboardType).isEmpty()
        || !sourceAllowsCopy(*event)) {
        return false;
    }
    const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
    const QPointF corner((width() - matrix.width()) / 2, (height() - matrix.height()) / 2);
    const ToolButtonMetrics metrics = host_.metrics();
    const QPointF point = event->position() - corner + QPointF(metrics.border(), metrics.border());
    const std::optional<UserToolsCellHit> hit = userToolsCellAt(point, set->nAcrossUserTools(), set->nDownUserTools(), metrics);
    // Taken from cellRect, because the rectangle in the hit is in the shifted coordinates and
    // would be painted in the wrong place.
    const std::optional<QRectF> hoover =
        hit ? std::optional<QRectF>(cellRect(hit->across, hit->down)) : std::optional<QRectF>();
    // Moves come in quick succession; a repaint is asked for only when the mark changes cell,
    // appears or disappears.
    if (hoover != hoover_) {
        hoover_ = hoover;
        update();
    }
    return hit.has_value();
}

void CLVConstructUserToolsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        // Moving onto a cell later may take it.
        event->setAccepted(hasPasteboardData(*event->mimeData(), kToolPasteboardType) && event->source() != this);
        // The enter is accepted so that move events follow, while the ignore action says that a
        // drop at this point does nothing.
        event->setDropAction(Qt::IgnoreAction);
    }
}

void CLVConstructUserToolsView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVConstructUserToolsView::dragLeaveEvent(QDragLeaveEvent *)
{
    // Qt sends a leave and no drop when the drag moves out or is cancelled, so the mark is cleared
    // here as well.
    if (hoover_) {
        hoover_.reset();
        update();
    }
}

void CLVConstructUserToolsView::dropEvent(QDropEvent *event)
{
    // Tested again at the place of the drop. The call can set the hover mark, so the mark is
    // cleared after it, not before.
    const bool onCell = acceptsDrag(event);
    hoover_.reset();
    update();
    const CLVUserTools *set = host_.targetUserTools();
    if (!onCell || !set) {
        event->ignore();
        return;
    }
    const QSizeF matrix = sizeMatrixRectConstructUserToolsView();
    const QPointF corner((width() - matrix.width()) / 2, (height() - matrix.height()) / 2);
    const ToolButtonMetrics metrics = host_.metrics();
    const QPointF point = event->position() - corner + QPointF(metrics.border(), metrics.border());
    // The position, set and metrics are those acceptsDrag has just found a cell with, so there is
    // a hit, and the dereference below rests on that.
    const std::optional<UserToolsCellHit> hit = userToolsCellAt(point, set->nAcrossUserTools(), set->nDownUserTools(), metrics);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    host_.dropToolData(pasteboardData(*event->mimeData(), kToolPasteboardType), hit->across, hit->down);
}

CLVInspectUserToolView::CLVInspectUserToolView(CLVUserToolsWindowController &host, QWidget *parent)
    : QWidget(parent), host_(host)
{
    setAcceptDrops(true);
    // The layout reads width() and height() and the plus picture's size, so the fixed size and the
    // pictures have to be in place before it runs. As the size never changes, one layout is
    // enough.
    setFixedSize(kWidth, kHeight);
    plusImage_ = toolbarResourceImage(QStringLiteral("CLVLayerPlusButton")).value_or(QIcon());
    minusImage_ = toolbarResourceImage(QStringLiteral("CLVLayerMinusButton")).value_or(QIcon());
    layoutInspectUserToolView();
}

void CLVInspectUserToolView::layoutInspectUserToolView()
{
    // The boxes' side is the theme's spacing between tool cells, as the editor has always
    // measured it; the pictures are scaled into whatever size the boxes have.
    const double b = host_.metrics().spacing();
    const double w = width();
    const double h = height();
    // The boxes stand centred above a 30-point strip, which holds the plus and minus buttons.
    const double top = h - ((h - 30) / 2 + 30 + b / 2);
    // Both boxes and the three spaces around them share the width. For b = 30 in a width of 150
    // each space is (150 − 60) ÷ 3 = 30, so the boxes start at x = 30 and x = 90. Their top is 100
    // − (35 + 30 + 15) = 20, which centres them in the 70 points above the strip.
    toolImageRect_ = QRectF((w - 2 * b) / 3, top, b, b);
    userImageRect_ = QRectF(b + 2 * (w - 2 * b) / 3, top, b, b);
    // The plus picture at its own size, its lower left corner 6 points in from the view's; each
    // button's area is its picture and 2 points around it, the minus 2 points right of the plus.
    const QList<QSize> sizes = plusImage_.availableSizes();
    buttonImageSize_ = sizes.isEmpty() ? QSizeF(kButtonImageFallback, kButtonImageFallback) : QSizeF(sizes.front());
    // With an 18-point picture the area is 22 square, from x = 4 and y = 100 − 4 − 18 − 4 = 74,
    // and ends 4 above the bottom edge. The minus area then starts at x = 28.
    plusRect_ = QRectF(QPointF(4, h - 4 - buttonImageSize_.height() - 4), buttonImageSize_ + QSizeF(4, 4));
    minusRect_ = QRectF(QPointF(plusRect_.right() + 2, plusRect_.top()), plusRect_.size());
}

void CLVInspectUserToolView::setMinusButtonEnabled(bool enabled)
{
    // The flag changes only the button's fading; a repaint is asked for when it really changes.
    if (minusEnabled_ != enabled) {
        minusEnabled_ = enabled;
        update();
    }
}

void CLVInspectUserToolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = paletteBorderStroke(host_.theme());
    painter.setPen(outlinePen(border, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    const CLVUserTool *tool = host_.inspectedTool();
    // Without an inspected tool both images are null and the boxes are drawn empty.
    const QImage icon = tool ? toolIcon(host_.theme(), *tool) : QImage();
    const QImage user = tool ? tool->userImageUserTool() : QImage();
    const auto drawBox = [&painter, &border](const QRectF &box, const QImage &image, bool active) {
        painter.setPen(outlinePen(border, active ? 2.4 : 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (!image.isNull()) {
            QSizeF size = image.deviceIndependentSize();
            // Scales up as well as down and keeps the proportions: a 64 × 32 picture in a box of
            // 20 is drawn 20 × 10, centred.
            size.scale(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
        }
    };
    drawBox(toolImageRect_, icon, false);
    drawBox(userImageRect_, user, userImageActive_);
    // The two buttons' pictures, the minus faded while it has nothing to remove.
    const QRectF plus(plusRect_.topLeft() + QPointF(2, 2), buttonImageSize_);
    plusImage_.paint(&painter, plus.toRect());
    painter.setOpacity(minusEnabled_ ? 1 : kDisabledButtonOpacity);
    minusImage_.paint(&painter, minusRect_.adjusted(2, 2, -2, -2).toRect());
    painter.setOpacity(1);
}

void CLVInspectUserToolView::mousePressEvent(QMouseEvent *event)
{
    if (plusRect_.contains(event->position())) {
        // The areas are tested in the view's coordinates, but the menu is given a screen position.
        host_.popUpAddToolMenu(event->globalPosition().toPoint());
        return;
    }
    if (minusRect_.contains(event->position())) {
        // Whether or not the button shows enabled: an empty cell stays empty.
        host_.removeUserTool();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool CLVInspectUserToolView::acceptsDrag(QDropEvent *event)
{
    // Only the picture box takes a drop, not the icon box beside it. The result is also kept as
    // the box's highlight, which is repainted when it changes.
    const bool accepts = event->source() != this && offersPicture(*event->mimeData()) && sourceAllowsCopy(*event)
                         && userImageRect_.contains(event->position());
    if (accepts != userImageActive_) {
        userImageActive_ = accepts;
        update();
    }
    return accepts;
}

void CLVInspectUserToolView::dragEnterEvent(QDragEnterEvent *event)
{
    const bool accepts = acceptsDrag(event);
    // A picture entering outside the box is accepted too, so that move events follow and it can
    // still reach the box.
    event->setAccepted(accepts || offersPicture(*event->mimeData()));
    event->setDropAction(accepts ? Qt::CopyAction : Qt::IgnoreAction);
}

void CLVInspectUserToolView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVInspectUserToolView::dragLeaveEvent(QDragLeaveEvent *)
{
    if (userImageActive_) {
        userImageActive_ = false;
        update();
    }
}

void CLVInspectUserToolView::dropEvent(QDropEvent *event)
{
    const bool accepts = acceptsDrag(event);
    // The test above turns the highlight on for a good drop, so it is cleared only afterwards.
    userImageActive_ = false;
    update();
    if (!accepts) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QImage picture = droppedPicture(*event->mimeData());
    // The drop has already been accepted on its formats alone. A URL that leads to no picture ends
    // here with a beep, and the tool keeps the picture it had.
    if (picture.isNull()) {
        host_.beep();
        return;
    }
    host_.loadInspectedUserImage(picture);
}

} // namespace velloran
