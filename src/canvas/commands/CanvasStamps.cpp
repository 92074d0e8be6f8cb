/*
 * Places text stamps such as page numbers and dates on the canvas and refreshes a selected user
 * time stamp. A table gives each kind its maker, its undo name and whether it is a document stamp;
 * insertStamp() looks the kind up and lets postLoadedText() place the result. timeStampNow() first
 * tries to renew the selected stamp and inserts a new one only if that fails.
 */
#include "canvas/commands/CanvasStamps.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "text/stamps/CLVLoadedText.h"

#include <memory>
#include <type_traits>

namespace velloran {

namespace {

// How far in from the visible area's left a stamp goes, and the border of the canvas a stamp
// must keep clear of.
constexpr double kStampLeftInset = 33;
constexpr double kStampEdgeInset = 32;

struct StampKindEntry {
    CanvasStampKind kind;
    // A new stamp of the kind for the document: a time stamp in the document's time format.
    std::shared_ptr<CLVLoadedText> (*make)(const CLVDocument &document);
    const char *stepName;
    bool documentStamp;
};

template <class Stamp>
std::shared_ptr<CLVLoadedText> makeStampOfKind(const CLVDocument &document)
{
    auto stamp = std::make_shared<Stamp>();
    // The choice has to be made at compile time: with a plain if, the loadTimeFormat() call would
    // also have to compile for stamps that are not time stamps.
    if constexpr (std::is_base_of_v<CLVTimeStamp, Stamp>)
        stamp->loadTimeFormat(document.clvTimeFormat());
    else
        (void)document;
    return stamp;
}

// A kind without a row here makes insertStamp() answer false.
constexpr StampKindEntry kStampKinds[] = {
    {CanvasStampKind::FilePath, makeStampOfKind<CLVPathStamp>, "Insert file path", true},
    {CanvasStampKind::PageNumber, makeStampOfKind<CLVPageStamp>, "Insert Page Number", true},
    {CanvasStampKind::PageOfPages, makeStampOfKind<CLVPageNofNStamp>, "Insert Page Of - Number", true},
    {CanvasStampKind::CreateTime, makeStampOfKind<CLVCreateTimeStamp>, "Insert Create Time Stamp", true},
    {CanvasStampKind::ChangeTime, makeStampOfKind<CLVChangeTimeStamp>, "Insert Change Time Stamp", true},
    {CanvasStampKind::SaveTime, makeStampOfKind<CLVSaveTimeStamp>, "Insert Save Time Stamp", true},
    {CanvasStampKind::UserTime, makeStampOfKind<CLVUserTimeStamp>, "Insert User Time Stamp", false},
};

void nameStampStep(CLVDocument &document, const char *literal)
{
    document.undoManager().setActionName(clvLocalizedString(QString::fromLatin1(literal)));
}

} // namespace

void postLoadedText(CanvasContext &canvas, CLVLoadedText &stamp)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    const Rect visible = canvas.visibleDocumentRect();
    // With a visible area of 800 by 600 at the origin the place is (33, 300), just inside the
    // 32-point border. Scrolled so that its left is at -10, x is 23, and on a 1000 by 1000 canvas
    // the stamp goes to (500, 500) instead.
    Point place{visible.minX() + kStampLeftInset, visible.minY() + visible.height() * 0.5};
    const Rect canvasRect{{0, 0}, document->canvasSize()};
    const Rect inner = rectInset(canvasRect, kStampEdgeInset, kStampEdgeInset);
    if (!rectContainsPoint(inner, place))
        place = canvasRect.center();

    canvas.clearSelection();
    // The stamp must already be owned by a shared pointer; otherwise shared_from_this() throws.
    const std::shared_ptr<CLVGraphic> graphic = stamp.shared_from_this();
    document->addGraphic(graphic);
    // The order matters: the text has to be loaded before the area can be sized to it, and the
    // sized area is then moved. The place is passed as a distance from where the stamp lies.
    stamp.loadText();
    stamp.setTextAreaSize();
    stamp.moveBy(place.x, place.y);
    stamp.didMoveWithVector(place.x, place.y);
    if (!canvas.commandServices().syncsHeldOff()) {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document);
        center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &canvas.graphicViewHost());
    }
    stamp.didChange();
}

bool insertStamp(CanvasContext &canvas, CanvasStampKind kind)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return false;
    for (const StampKindEntry &entry : kStampKinds) {
        if (entry.kind != kind)
            continue;
        // Document stamps are refused while a graphic is being created; the user time stamp is let
        // through.
        if (entry.documentStamp && canvas.commandServices().creatingGraphic())
            return false;
        const std::shared_ptr<CLVLoadedText> stamp = entry.make(*document);
        stamp->setGraphicDocument(document);
        postLoadedText(canvas, *stamp);
        nameStampStep(*document, entry.stepName);
        syncManagerFlush();
        return true;
    }
    return false;
}

bool tryReloadNowTimeStamp(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    const auto &selection = canvas.selectedGraphics();
    // Compares the class object itself, so a stamp of any other class, even a derived one, is not
    // renewed.
    if (!document || selection.size() != 1
        || &selection.front()->graphicClass() != &CLVUserTimeStamp::staticGraphicClass())
        return false;
    // Owns the old stamp on its own, whatever the replacement below does to the selection.
    const std::shared_ptr<CLVGraphic> old = selection.front();
    canvas.invalidateGraphic(*old);
    // The new date goes into a copy, so the old stamp keeps its own date and text.
    auto copy = std::dynamic_pointer_cast<CLVUserTimeStamp>(old->copyWithZone());
    if (!copy)
        return false;
    copy->setTimeStampDate(CLVTimeStamp::timeStampNow(document));
    copy->setGraphicDocument(document);
    copy->loadText();
    canvas.commandServices().replaceGraphic(old, copy);
    nameStampStep(*document, "User Time Stamp");
    return true;
}

void timeStampNow(CanvasContext &canvas)
{
    if (!tryReloadNowTimeStamp(canvas))
        (void)insertStamp(canvas, CanvasStampKind::UserTime);
    // insertStamp() flushes after a successful insert; the renewing path has no flush but this
    // one.
    syncManagerFlush();
}

} // namespace velloran
