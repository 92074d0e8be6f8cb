// Painting order: the selected graphics move to the front or back of their layers, one step, round
// one of them, or in reverse order, each move through the document's undoable send.
#include "canvas/arrange/CanvasOrder.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasBeep.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velloran {

namespace {

using OrderGraphicList = CanvasContext::GraphicList;

// Above this many selected graphics the flags are not worked out: every move is offered.
constexpr std::size_t kSendFlagsExaminedGraphics = 4;

// A null layer counts as empty, so a caller that tests the count first never reaches through a
// null layer.
Index orderLayerCount(const CLVLayer *layer)
{
    return layer ? Index(layer->graphics().size()) : 0;
}

Index activeLayerCount(const CLVDocument *document)
{
    return document ? orderLayerCount(document->activeLayer()) : 0;
}

// A movable graphic that lies in a layer.
bool orderMovable(const std::shared_ptr<CLVGraphic> &graphic)
{
    // The null test comes first because the selection lists are filtered through here as they are.
    // Testing for kNotFound keeps that value out of the index arithmetic of the moves.
    return graphic && graphic->graphicLayer() && graphic->graphicLayerIndex() != kNotFound && graphicSendable(*graphic);
}

// Per layer, the place the selected graphics already packed at one end of it reach: a graphic
// that would step onto it stays, so that graphics already at the front (or back) keep their order.
class OrderLayerLimits {
public:
    // The direction only decides the limit of a layer that has none recorded yet.
    explicit OrderLayerLimits(bool front) : front_(front) {}

    [[nodiscard]] Index limit(const CLVLayer *layer) const
    {
        for (const auto &[known, index] : limits_) {
            if (known == layer)
                return index;
        }
        // One place beyond the end: for a layer of 5 the limit is 5 towards the front and -1
        // towards the back. The topmost graphic, at 4, would step onto 5 and stays; the one at 0
        // would step onto -1 and stays.
        return front_ ? orderLayerCount(layer) : -1;
    }
    // Called with the index of a graphic that stays, which then stops the next selected graphic of
    // the same layer if it stands right beside it.
    void setLimit(const CLVLayer *layer, Index index)
    {
        for (auto &[known, value] : limits_) {
            if (known == layer) {
                value = index;
                return;
            }
        }
        limits_.emplace_back(layer, index);
    }

private:
    bool front_;
    std::vector<std::pair<const CLVLayer *, Index>> limits_;
};

// The repeat offer and the step's name of the plain and selection moves.
struct OrderCommandNames {
    const char *action;
    const char *enabler;
    const char *stepName;
};

constexpr OrderCommandNames kSendToFrontNames{"sendToFront:", "sendFrontMenuActionEnabled:", "Send To Front"};
constexpr OrderCommandNames kSendToBackNames{"sendToBack:", "sendBackMenuActionEnabled:", "Send To Back"};
constexpr OrderCommandNames kSendForwardNames{"sendForward:", "sendForwardMenuActionEnabled:", "Send Forward"};
constexpr OrderCommandNames kSendBackwardNames{"sendBackward:", "sendBackwardMenuActionEnabled:", "Send Backward"};
constexpr OrderCommandNames kSendSelectionFrontNames{"sendSelectionFront:", "sendSelectionFrontMenuActionEnabled:",
                                                     "Send Selection Front"};
constexpr OrderCommandNames kSendSelectionBackNames{"sendSelectionBack:", "sendSelectionBackMenuActionEnabled:",
                                                    "Send Selection Back"};
constexpr OrderCommandNames kSendSelectionForwardNames{"sendSelectionForward:", "sendSelectionForwardMenuActionEnabled:",
                                                       "Send Selection Forward"};
constexpr OrderCommandNames kSendSelectionBackwardNames{"sendSelectionBackward:",
                                                        "sendSelectionBackwardMenuActionEnabled:",
                                                        "Send Selection Backward"};

// The Repeat title of a command named by its submenu and item: each "%@" of the format filled in
// turn, searching on after the filled text, so that a title holding "%@" is not filled again.
QString fillOrderRepeatTitle(QString format, const QString &menu, const QString &item)
{
    const QLatin1String place("%@");
    // With the untranslated texts "%@ -> %@" first becomes "Arrange -> %@". The second search
    // starts after the 7 filled letters and gives "Arrange -> Reverse Order". A format with one
    // place takes the menu only, and one with none comes back as it is.
    qsizetype at = format.indexOf(place);
    if (at < 0)
        return format;
    format.replace(at, place.size(), menu);
    at = format.indexOf(place, at + menu.size());
    if (at >= 0)
        format.replace(at, place.size(), item);
    return format;
}

// Ends a move command once its sends are done. The step name also serves as the title of the
// repeat offer. It runs even when every graphic was passed over, so the step is named and the
// repeat offered in that case too.
void finishOrderCommand(CanvasContext &canvas, const CanvasCommandFrame &frame, const OrderCommandNames &names)
{
    frame.nameStep(names.stepName);
    frame.offerRepeat(names.action, names.enabler, names.stepName);
    // The moves changed what the Send items offer, the selection staying the same.
    canvas.commandServices().refreshMenuState();
}

// The selection moves: every other selected graphic goes to the index the move answers, read
// from the key graphic as it is at that moment.
template <class TargetIndex>
void gatherRoundKey(CLVDocument &document, const OrderGraphicList &others, const std::shared_ptr<CLVGraphic> &key,
                    TargetIndex targetIndex)
{
    // The key's index and its layer's count are asked for again in every round, because each send
    // can shift the key. An index read once before the loop would put the later graphics in the
    // wrong place.
    for (const std::shared_ptr<CLVGraphic> &graphic : others) {
        if (graphic == key || !orderMovable(graphic) || key->graphicLayerIndex() == kNotFound)
            continue;
        document.sendGraphic(graphic, targetIndex(key->graphicLayerIndex(), orderLayerCount(key->graphicLayer())));
    }
}

// The selection moves round its first or last graphic (the key): with fewer than two selected
// graphics the command beeps and names no step.
enum class SelectionKey { First, Last };

// The key is picked from the ordered selection, whose first entry is the backmost graphic and
// whose last is the frontmost. The target function gets the key's current index and the count of
// its layer, and answers the index to send to.
template <class TargetIndex>
void moveSelectionRoundKey(CanvasContext &canvas, SelectionKey which, TargetIndex targetIndex,
                           const OrderCommandNames &names)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    CanvasCommandFrame frame(canvas);
    // A copy, so that the walk keeps its order while the sends rearrange the layers.
    const OrderGraphicList graphics = frame.orderedSelection();
    if (graphics.size() < 2) {
        canvasBeep();
        return;
    }
    gatherRoundKey(*document, graphics, which == SelectionKey::First ? graphics.front() : graphics.back(), targetIndex);
    finishOrderCommand(canvas, frame, names);
}

} // namespace

CanvasSendFlags workOutSendFlags(const CanvasContext &canvas)
{
    CanvasSendFlags flags;
    const CLVDocument *document = canvas.document();
    const OrderGraphicList &graphics = canvas.orderedSelectedGraphics();
    // With fewer than two graphics in the active layer the flags go back as they were constructed.
    if (graphics.empty() || activeLayerCount(document) < 2)
        return flags;
    // One sendable graphic is enough to go on. For a selection of one this also proves that the
    // pointer is not null, which the next branch relies on.
    if (std::none_of(graphics.begin(), graphics.end(),
                     [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphicSendable(*graphic); }))
        return flags;
    // A single graphic has nothing to gather round it, so the four selection moves are left
    // untouched here. Outside the active layer its place is not examined and all four plain moves
    // are offered.
    if (graphics.size() == 1) {
        flags.front = flags.back = flags.forward = flags.backward = true;
        const CLVGraphic &graphic = *graphics.front();
        const CLVLayer *active = document->activeLayer();
        if (graphic.graphicLayer() != active)
            return flags;
        // In a layer of 5 the graphic at 4 loses front and forward, the one at 0 loses back and
        // backward, and one at 2 keeps all four.
        if (graphic.graphicLayerIndex() == orderLayerCount(active) - 1)
            flags.front = flags.forward = false;
        else if (graphic.graphicLayerIndex() == 0)
            flags.back = flags.backward = false;
        return flags;
    }
    flags = {true, true, true, true, true, true, true, true};
    if (graphics.size() > kSendFlagsExaminedGraphics)
        return flags;
    // Only a run of neighbours at one end of its layer has moves that would change nothing.
    const CLVLayer *layer = graphics.front()->graphicLayer();
    const Index first = graphics.front()->graphicLayerIndex();
    // The list runs from back to front, so neighbours have indexes rising by one. In one layer, 3
    // and 4 pass as a run, while 0 and 2 fail at k = 1, where 1 was expected, and every move stays
    // offered.
    for (std::size_t k = 1; k < graphics.size(); ++k) {
        if (graphics[k]->graphicLayer() != layer)
            break;
        if (graphics[k]->graphicLayerIndex() != first + Index(k))
            return flags;
    }
    const CLVGraphic &last = *graphics.back();
    // A run that starts at 0 cannot go further back. In a layer of 5 the run 3, 4 starts higher,
    // but its last index equals 5 - 1, so the moves towards the front are turned off.
    if (first == 0) {
        flags.back = flags.backward = flags.selectionBack = flags.selectionBackward = false;
    } else if (last.graphicLayerIndex() == orderLayerCount(last.graphicLayer()) - 1) {
        flags.front = flags.forward = flags.selectionFront = flags.selectionForward = false;
    }
    return flags;
}

void sendToFront(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const OrderGraphicList graphics = frame.orderedSelection();
    // The count is taken before any send and gives the target index, count - 1, when graphics are
    // moved one by one.
    const Index count = activeLayerCount(&document);
    if (!graphics.empty() && count > 0) {
        OrderGraphicList movable;
        movable.reserve(graphics.size());
        std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(movable), orderMovable);
        // The place is the front of the active layer, which is each graphic's own front unless
        // its layer holds more; then each moves alone, as far as that place.
        const bool ownFronts = std::all_of(movable.begin(), movable.end(), [count](const std::shared_ptr<CLVGraphic> &graphic) {
            return orderLayerCount(graphic->graphicLayer()) <= count;
        });
        if (ownFronts) {
            document.sendGraphicsToEnd(movable, true);
        } else {
            for (const std::shared_ptr<CLVGraphic> &graphic : movable)
                document.sendGraphic(graphic, count - 1);
        }
    }
    finishOrderCommand(canvas, frame, kSendToFrontNames);
}

// The back of every layer is index 0, so unlike Send To Front this needs no count from the active
// layer.
void sendToBack(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    OrderGraphicList movable;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        if (orderMovable(graphic))
            movable.push_back(graphic);
    }
    document.sendGraphicsToEnd(movable, false);
    finishOrderCommand(canvas, frame, kSendToBackNames);
}

// Walks from the frontmost graphic down, so that an upper one has left before the one below moves
// into its place. With 1 and 2 selected in a layer of 5, the graphic at 2 goes to 3 first and the
// one at 1 then goes to 2: both rise by one and keep their order.
void sendForward(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const OrderGraphicList graphics = frame.orderedSelection();
    OrderLayerLimits limits(true);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const std::shared_ptr<CLVGraphic> &graphic = *it;
        if (!orderMovable(graphic))
            continue;
        const CLVLayer *layer = graphic->graphicLayer();
        const Index index = graphic->graphicLayerIndex();
        // With 1, 3 and 4 selected in a layer of 5: 4 + 1 reaches the limit 5, so it stays and the
        // limit becomes 4; 3 + 1 reaches that, so it stays too and the limit becomes 3; 1 + 1 is
        // below 3, so that graphic moves to 2.
        if (index + 1 >= limits.limit(layer)) {
            limits.setLimit(layer, index);
            continue;
        }
        document.sendGraphic(graphic, index + 1);
    }
    finishOrderCommand(canvas, frame, kSendForwardNames);
}

// The mirror of Send Forward, walking from the backmost graphic up.
void sendBackward(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const OrderGraphicList graphics = frame.orderedSelection();
    OrderLayerLimits limits(false);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!orderMovable(graphic))
            continue;
        const CLVLayer *layer = graphic->graphicLayer();
        const Index index = graphic->graphicLayerIndex();
        // With 0, 1 and 3 selected: 0 - 1 meets the limit -1, so it stays and sets the limit 0; 1
        // - 1 meets that and sets 1; 3 - 1 is above 1, so that graphic moves to 2.
        if (index - 1 <= limits.limit(layer)) {
            limits.setLimit(layer, index);
            continue;
        }
        document.sendGraphic(graphic, index - 1);
    }
    finishOrderCommand(canvas, frame, kSendBackwardNames);
}

// The others are sent just below the frontmost graphic. With 0, 2 and 5 selected in a layer of 6,
// the graphic from 0 goes to 4, which shifts the second one to 1; it then goes to 4 as well and
// pushes the first to 3. They end at 3, 4 and 5 in their old order. The lower bound of 0 covers a
// key at the very back.
void sendSelectionFront(CanvasContext &canvas)
{
    moveSelectionRoundKey(canvas, SelectionKey::Last,
                              [](Index key, Index) { return std::max<Index>(key - 1, 0); }, kSendSelectionFrontNames);
}

// The target is the place just above the backmost graphic: a key at 1 in a layer of 6 gives 2. A
// key already at the top has no place above it, so its own index is used.
void sendSelectionBack(CanvasContext &canvas)
{
    moveSelectionRoundKey(canvas, SelectionKey::First,
                              [](Index key, Index count) { return key < count - 1 ? key + 1 : key; }, kSendSelectionBackNames);
}

// A graphic from below that takes the key's index lands above the key, which slips down by one.
// With the key at 5 the first graphic goes to 5, the key is then at 4, and the next graphic goes
// to 4.
void sendSelectionForward(CanvasContext &canvas)
{
    moveSelectionRoundKey(canvas, SelectionKey::Last, [](Index key, Index) { return key; },
                              kSendSelectionForwardNames);
}

// The others come from above and take the key's index, pushing it up by one each time. With the
// key at 0 the first goes to 0 and the next to 1, so they end below the key in their old order.
void sendSelectionBackward(CanvasContext &canvas)
{
    moveSelectionRoundKey(canvas, SelectionKey::First, [](Index key, Index) { return key; },
                              kSendSelectionBackwardNames);
}

void sendReverseOrder(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const OrderGraphicList graphics = frame.orderedSelection();
    const std::size_t count = graphics.size();
    if (count >= 2) {
        // Runs inwards from both ends until the two meet. Of five graphics the pairs are 0 with 4
        // and 1 with 3, and the middle one stays. The test for at least two keeps the unsigned
        // count - 1 from wrapping round on an empty selection.
        for (std::size_t i = 0; i < count - 1 - i; ++i) {
            const std::shared_ptr<CLVGraphic> &back = graphics[i];
            const std::shared_ptr<CLVGraphic> &front = graphics[count - 1 - i];
            if (!orderMovable(back) || !orderMovable(front) || back->graphicLayer() != front->graphicLayer())
                continue;
            // Both indexes are read before the first send, which pushes the back graphic up by
            // one. Swapping 1 and 4 in a b c d e f gives a e b c d f, then a e c d b f: the
            // graphics in between are where they were.
            const Index backIndex = back->graphicLayerIndex();
            const Index frontIndex = front->graphicLayerIndex();
            document.sendGraphic(front, backIndex);
            document.sendGraphic(back, frontIndex);
        }
        canvas.commandServices().refreshDrawing();
    }
    frame.offerRepeatTitled("sendReverseOrder:", "reverseOrderMenuActionEnabled:",
                            fillOrderRepeatTitle(clvLocalizedString(QStringLiteral("%@ -> %@")),
                                                 clvLocalizedString(QStringLiteral("Arrange")),
                                                 clvLocalizedString(QStringLiteral("Reverse Order"))));
}

// Expects the graphics listed from back to front, as only the last of them is compared with the
// front of the active layer.
bool canSendToFrontWithGraphics(const CanvasContext &canvas, const OrderGraphicList &graphics)
{
    const CLVDocument *document = canvas.document();
    const CLVLayer *active = document ? document->activeLayer() : nullptr;
    // A missing active layer counts 0, so the test ends before the layer is used.
    if (graphics.empty() || orderLayerCount(active) < 2 || active->graphics().back() == graphics.back())
        return false;
    // One graphic that is null, lies in another layer or is not sendable is enough to refuse the
    // whole list.
    return std::all_of(graphics.begin(), graphics.end(), [active](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && graphic->graphicLayer() == active && graphicSendable(*graphic);
    });
}

bool canSendToBackWithGraphics(const CanvasContext &canvas, const OrderGraphicList &graphics)
{
    const CLVDocument *document = canvas.document();
    const CLVLayer *active = document ? document->activeLayer() : nullptr;
    // Here the first of the list, its backmost graphic, is compared with the back of the layer.
    if (graphics.empty() || orderLayerCount(active) < 2 || active->graphics().front() == graphics.front())
        return false;
    return std::all_of(graphics.begin(), graphics.end(), [active](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && graphic->graphicLayer() == active && graphicSendable(*graphic);
    });
}

} // namespace velloran
