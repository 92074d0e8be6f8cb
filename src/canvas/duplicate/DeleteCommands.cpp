// Deleting the selected graphics and inserting graphics at a key index of a layer.
#include "canvas/duplicate/DeleteCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kDeletionColorSpaceChange[] = "ColorSpaceChange";

// The details drawer follows the drawing now, and again whenever the step is undone or redone.
void syncDeletionDetailsDrawer(CLVDocument *document)
{
    if (DocumentControllerHost *controller = document->graphicController())
        controller->syncGDetailsDrawer();
    document->undoManager().registerUndo(document, [document] { syncDeletionDetailsDrawer(document); });
}

void registerDeletionDetailsDrawerSync(CLVDocument *document)
{
    document->undoManager().registerUndo(document, [document] { syncDeletionDetailsDrawer(document); });
}

// A text area that lives inside a shape and sits right above it.
bool isContainedTextArea(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    return text && text->containingGraphic() != nullptr;
}

// A text area that names the shape it belongs in.
bool namesContainingGraphic(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    return text && !text->containingGraphicTagString().isEmpty();
}

// Undo and redo of the step sync the colour space again, while the canvas lives: its event widget
// goes with it.
void registerColorSpaceSync(CanvasContext &canvas, UndoManager &undo, CLVDocument *document)
{
    const QPointer<QWidget> alive(canvas.eventWidget());
    CanvasContext *target = &canvas;
    undo.registerUndo(document, [alive, target] {
        if (alive)
            syncColorSpaceWithUndo(*target);
    });
}

} // namespace

bool anyGraphicsCanDelete(const CanvasContext &canvas)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphicDeletable(*graphic); });
}

void deleteGraphicsAction(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    if (!anyGraphicsCanDelete(canvas)) {
        canvas.commandServices().beep();
        return;
    }
    const CanvasGraphicList graphics = frame.orderedSelection();
    if (graphics.empty())
        return;
    deleteGraphicsInFrame(frame, graphics, true);
}

void deleteTopLevelGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument() || !graphic || !graphic->graphicLayer())
        return;
    // The caller has weighed the locks already (a forced request overrides them).
    deleteGraphicsInFrame(frame, {graphic}, false);
}

void deleteGraphicsInFrame(CanvasCommandFrame &frame, const CanvasGraphicList &graphics, bool honourLocks)
{
    frame.endEditing();
    CanvasContext &canvas = frame.canvas();
    CLVDocument *document = &frame.document();
    UndoManager &undo = frame.undoManager();
    registerColorSpaceSync(canvas, undo, document);
    registerDeletionDetailsDrawerSync(document);
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Front to back, each from its own layer, all at once: one at a time made deleting a whole
    // drawing take as long as the square of its size.
    CanvasGraphicList leaving;
    leaving.reserve(graphics.size());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const std::shared_ptr<CLVGraphic> &graphic = *it;
        if (graphic && (!honourLocks || graphicDeletable(*graphic)) && graphic->graphicLayer())
            leaving.push_back(graphic);
    }
    document->removeGraphics(leaving);
    frame.releaseSyncs();
    syncDeletionDetailsDrawer(document);
    frame.postColorSpaceChange();
    frame.postGraphicDidChange(canvas.notificationSender());
    frame.nameStep("Delete");
}

void removeGraphics(CanvasContext &canvas, const CanvasGraphicList &graphics)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        document->removeGraphic(graphic);
}

void insertGraphicsAtKeyIndex(CanvasContext &canvas, const CanvasGraphicList &graphics, Index keyIndex, CLVLayer *layer)
{
    CLVDocument *document = canvas.document();
    if (!document || graphics.empty())
        return;
    std::optional<PlistArray> states;
    if (layer && layer != document->activeLayer()) {
        states = CLVDocument::recordLayerStates(document->layers());
        document->undoManager().registerUndo(document, [document, undoStates = *states] {
            document->setValuesForLayersWithRecordArray(undoStates);
        });
        document->setActiveLayer(layer);
    }
    if (CLVLayer *active = document->activeLayer()) {
        Index index = std::max<Index>(keyIndex, 0);
        // New graphics never come between a shape and the text it contains.
        const CLVLayer::GraphicList &held = active->graphics();
        if (index < Index(held.size()) && held[std::size_t(index)] && isContainedTextArea(*held[std::size_t(index)]))
            ++index;
        // From the last to the first, each at the index, so that they end in their given order.
        for (std::size_t i = graphics.size(); i-- > 0;) {
            const std::shared_ptr<CLVGraphic> &graphic = graphics[i];
            if (!graphic)
                continue;
            if (i > 0 && graphics[i - 1] && namesContainingGraphic(*graphic)) {
                document->insertConnectedGraphicPair({graphics[i - 1], graphic}, index);
                --i;
                continue;
            }
            document->insertGraphic(graphic, index);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic && graphic->graphicLayer())
                document->clvEnforceNamingAndUUIDForNewGraphic(graphic.get());
        }
        if (!canvas.commandServices().syncsHeldOff()) {
            NotificationCenter &center = NotificationCenter::defaultCenter();
            center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
            center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                        &canvas.graphicViewHost());
        }
    }
    if (states)
        document->setValuesForLayersWithRecordArray(*states);
}

void insertPreparedGraphicsAtKeyIndex(CanvasContext &canvas, const CanvasGraphicList &graphics, Index keyIndex)
{
    CLVDocument *document = canvas.document();
    CLVLayer *active = document ? document->activeLayer() : nullptr;
    if (!active || graphics.empty())
        return;
    Index index = std::clamp<Index>(keyIndex, 0, Index(active->graphics().size()));
    // New graphics never come between a shape and the text it contains.
    const CLVLayer::GraphicList &held = active->graphics();
    if (index < Index(held.size()) && held[std::size_t(index)] && isContainedTextArea(*held[std::size_t(index)]))
        ++index;
    document->insertPreparedGraphics(graphics, index);
    if (!canvas.commandServices().syncsHeldOff()) {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
        center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                    &canvas.graphicViewHost());
    }
}

void syncColorSpaceWithUndo(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    if (!document || !canvas.controller())
        return;
    const DocumentControllerHost *controller = document->graphicController();
    if (!controller || !controller->layersDrawerOpen())
        return;
    registerColorSpaceSync(canvas, document->undoManager(), document);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDeletionColorSpaceChange), document);
}

void dumpGraphicsLongForm(const CanvasContext &canvas)
{
    qInfo("dumpStart");
    const CLVDocument *document = canvas.document();
    if (const CLVLayer *active = document ? document->activeLayer() : nullptr) {
        for (const std::shared_ptr<CLVGraphic> &graphic : active->graphics())
            qInfo("%s", qUtf8Printable(graphic->description()));
    }
    qInfo("dumpEnd");
}

} // namespace velloran
