/*
 * Lets the rows of a palette be reordered or hidden by dragging their labels. One event filter
 * serves both ends: on a label it turns a press and move into a drag that carries the set as an
 * XML property list, and on the window it turns the pointer's height into a target slot. A drop
 * decodes the set again, renumbers the slots and has the palette lay itself out. A drag that ends
 * ignored and outside the window hides its row. Positions in slot order are compared with stored
 * slot numbers, so these have to run from 0 without gaps.
 */
#include "ui/panels/controlsets/ControlSetDragging.h"

#include "platform/PropertyList.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// Right margin of the window left out of a row's drag picture.
constexpr int kControlSetDragImageRightMargin = 10;
// The drag picture is this much larger than the row's strip, which is drawn one pixel in.
constexpr int kControlSetDragImageGrowth = 4;

// Pointers into the given vector, valid only while it is neither resized nor reordered. Sets that
// compare equal keep their order in the vector.
std::vector<const CLVControlSet *> controlSetsInSlotOrder(const std::vector<CLVControlSet> &sets)
{
    std::vector<const CLVControlSet *> ordered;
    for (const CLVControlSet &set : sets)
        ordered.push_back(&set);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CLVControlSet *a, const CLVControlSet *b) { return a->comparePanelSlots(*b); });
    return ordered;
}

} // namespace

// Renumbers slots only; the vector keeps its order. The sets between the two slots close up over
// the one that leaves: moving slot 1 to 3 turns 2 and 3 into 1 and 2, and moving 3 to 1 turns 1
// and 2 into 2 and 3. An unknown starting slot changes nothing.
void moveControlSetFromSlot(std::vector<CLVControlSet> &sets, std::int64_t from, std::int64_t to)
{
    const auto moved = std::find_if(sets.begin(), sets.end(),
                                    [from](const CLVControlSet &set) { return set.panelSlotControlSet == from; });
    if (moved == sets.end() || from == to)
        return;
    const std::int64_t low = std::min(from, to);
    const std::int64_t high = std::max(from, to);
    for (CLVControlSet &set : sets) {
        // The moved set lies in the range too, but takes its slot only after the loop.
        if (&set == &*moved || set.panelSlotControlSet < low || set.panelSlotControlSet > high)
            continue;
        set.panelSlotControlSet += from < to ? -1 : 1;
    }
    moved->panelSlotControlSet = to;
}

// The caller owns the result, which is null when the set could not be written as a property list.
QMimeData *controlSetMimeData(const CLVControlSet &set)
{
    const QByteArray bytes = plistToData(PlistValue(controlSetPropertyList(set)), PlistFormat::Xml);
    if (bytes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kControlSetPasteboardType), bytes);
    return data;
}

// Yields a separate set built from the drag's data, not the palette's own row. Data of another
// type, unreadable data, or a palette or set name without a tag gives none.
std::optional<CLVControlSet> draggedControlSet(const QMimeData *data)
{
    const QString type = QString::fromLatin1(kControlSetPasteboardType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    if (bytes.isEmpty())
        return std::nullopt;
    QString error;
    const PlistValue stored = plistFromData(bytes, nullptr, &error);
    if (!error.isEmpty() || !stored.isDictionary())
        return std::nullopt;
    const PlistDictionary &dictionary = stored.toDictionary();
    CLVControlSet set;
    set.paletteTag = paletteTagWithName(dictionary.value(QString::fromLatin1(kControlSetPaletteKey)).toString());
    set.controlSetTag = controlSetTagWithName(dictionary.value(QString::fromLatin1(kControlSetNameKey)).toString());
    if (set.paletteTag == kNoPaletteTag || set.controlSetTag == 0)
        return std::nullopt;
    // The loader works on a list, so the set goes in as a list of one, with its tags already
    // filled in.
    std::vector<CLVControlSet> loaded{set};
    loadControlSetWithDictionary(loaded, dictionary);
    return loaded.front();
}

// As a child of the window, the object goes away with it. Only labels that exist now are watched,
// so the palette's rows have to be made first.
ControlSetDragging::ControlSetDragging(CLVWindowController &palette, std::int64_t paletteTag, QWidget *window)
    : QObject(window)
    , palette_(palette)
    , paletteTag_(paletteTag)
    , window_(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (const CLVControlSet &set : palette_.controlSets()) {
        if (set.label)
            set.label->installEventFilter(this);
    }
}

QRect ControlSetDragging::rowRect(const CLVControlSet &set) const
{
    return controlSetRowRect(set, window_.data());
}

// The result counts hidden sets as well, so that it can be compared with panelSlotControlSet: with
// slot 1 hidden, the second visible row gives 2. Above the first row the answer is 0, below the
// last one there is no slot.
std::int64_t ControlSetDragging::dragSlotAtY(int y) const
{
    const std::vector<const CLVControlSet *> ordered = controlSetsInSlotOrder(palette_.controlSets());
    std::vector<std::pair<std::int64_t, QRect>> rows;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i]->includeControlSet)
            rows.emplace_back(std::int64_t(i), rowRect(*ordered[i]));
    }
    // With each set hidden there is no row to aim at, and a drop anywhere goes to slot 0.
    if (rows.empty())
        return ordered.empty() ? kDividerSlotNotFound : 0;
    if (y < rows.front().second.top())
        return 0;
    // A row reaches down to halfway through the gap before the next one.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A row whose bottom is 19, before one whose top is 30, reaches down to (19 + 30) / 2 =
        // 24; from 25 on the next row is meant.
        const int bottom = r + 1 < rows.size() ? (rows[r].second.bottom() + rows[r + 1].second.top()) / 2
                                               : rows[r].second.bottom();
        if (y <= bottom)
            return rows[r].first;
    }
    return kDividerSlotNotFound;
}

Qt::DropAction ControlSetDragging::acceptDrag(const QMimeData *data, QPoint windowPoint) const
{
    const std::optional<CLVControlSet> dragged = draggedControlSet(data);
    if (!dragged || dragged->paletteTag != paletteTag_)
        return Qt::IgnoreAction;
    const std::int64_t target = dragSlotAtY(windowPoint.y());
    // A row over its own slot is refused, as dropping it there would change nothing.
    if (target == kDividerSlotNotFound || target == dragged->panelSlotControlSet)
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

bool ControlSetDragging::acceptedDrag(const QMimeData *data, QPoint windowPoint)
{
    if (acceptDrag(data, windowPoint) != Qt::CopyAction)
        return false;
    // The data decodes here, since acceptDrag has just read a set from it. The slots change before
    // the layout, which is then redone from them.
    moveControlSetFromSlot(palette_.controlSets(), draggedControlSet(data)->panelSlotControlSet,
                           dragSlotAtY(windowPoint.y()));
    palette_.repositionControlSet();
    return true;
}

QPixmap ControlSetDragging::controlSetDragImage(const CLVControlSet &set) const
{
    if (!window_ || !set.label)
        return {};
    const QRect row = rowRect(set);
    const QPoint labelOrigin = set.label->mapTo(window_.data(), QPoint(0, 0));
    // From the label's left edge to the margin: a label at 12 in a window 240 wide gives a strip
    // 240 - 10 - 12 = 218 wide.
    const QRect strip(labelOrigin.x(), row.top(), window_->width() - kControlSetDragImageRightMargin - labelOrigin.x(),
                      row.height());
    const QPixmap snapshot = window_->grab(strip);
    // Pixmap sizes are in device pixels, so at a ratio of 2 a strip of 218 by 20 gives a snapshot
    // of 436 by 40 and a picture of 440 by 44. The ratio has to be set before the painter opens,
    // for it to draw at that scale.
    QPixmap image(snapshot.size() + QSize(kControlSetDragImageGrowth, kControlSetDragImageGrowth));
    image.setDevicePixelRatio(snapshot.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(kControlSetDragImageOpacity);
    painter.drawPixmap(QPoint(1, 1), snapshot);
    return image;
}

void ControlSetDragging::dragEnded(std::int64_t controlSetTag, const DragOutcome &outcome)
{
    // A refused drop inside the window frame leaves the row as it was; only one let go outside
    // hides it.
    if (outcome.action != Qt::IgnoreAction || !window_ || window_->window()->frameGeometry().contains(outcome.globalEnd))
        return;
    for (CLVControlSet &set : palette_.controlSets()) {
        if (set.controlSetTag == controlSetTag)
            set.includeControlSet = false;
    }
    palette_.repositionControlSet();
}

const CLVControlSet *ControlSetDragging::setWithLabel(const QObject *label) const
{
    for (const CLVControlSet &set : palette_.controlSets()) {
        if (set.label && set.label.data() == label)
            return &set;
    }
    return nullptr;
}

void ControlSetDragging::startDrag(const CLVControlSet &set)
{
    QMimeData *data = controlSetMimeData(set);
    if (!data)
        return;
    // Copied before the drag, in which a drop may renumber the sets; dragEnded finds the row again
    // by this tag.
    const std::int64_t tag = set.controlSetTag;
    QDrag drag(set.label.data());
    drag.setMimeData(data);
    const QPixmap image = controlSetDragImage(set);
    drag.setPixmap(image);
    // The picture starts at the press and is centred on it vertically.
    drag.setHotSpot(QPoint(0, int(image.deviceIndependentSize().height() / 2)));
    const DragOutcome outcome = runPaletteDrag(palette_.panelServices(), drag);
    dragEnded(tag, outcome);
}

// A drag starts once the pointer leaves the label or moves further than the drag distance, counted
// as horizontal plus vertical travel. Until then the moves are swallowed and the press stays
// pending.
bool ControlSetDragging::labelEvent(QObject *label, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        pressedLabel_ = label;
        pressPoint_ = press->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (pressedLabel_ != label || !(move->buttons() & Qt::LeftButton))
            return false;
        const QPoint point = move->position().toPoint();
        const bool left = !static_cast<QWidget *>(label)->rect().contains(point);
        if (!left && (point - pressPoint_).manhattanLength() <= kControlSetDragDistance)
            return true;
        // Forgotten before the drag runs, so that later moves on the label do not start a second
        // one without a new press.
        pressedLabel_ = nullptr;
        if (const CLVControlSet *set = setWithLabel(label))
            startDrag(*set);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A click: the press ends with no effect.
        if (pressedLabel_ == label) {
            pressedLabel_ = nullptr;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool ControlSetDragging::windowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Entering is taken for any row of this palette, so that moves over other slots follow.
        auto *enter = static_cast<QDragEnterEvent *>(event);
        const std::optional<CLVControlSet> dragged = draggedControlSet(enter->mimeData());
        if (dragged && dragged->paletteTag == paletteTag_) {
            enter->setDropAction(Qt::CopyAction);
            enter->accept();
        } else {
            enter->ignore();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (acceptDrag(move->mimeData(), move->position().toPoint()) == Qt::CopyAction) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
        } else {
            move->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (acceptedDrag(drop->mimeData(), drop->position().toPoint())) {
            // Reported as a copy, because dragEnded reads an ignored action as a row that nobody
            // took.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

bool ControlSetDragging::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_)
        return windowEvent(event);
    // Looked up among the palette's current sets, so a label that no longer belongs to one falls
    // through to the base class.
    if (setWithLabel(watched))
        return labelEvent(watched, event);
    return QObject::eventFilter(watched, event);
}

} // namespace velloran
