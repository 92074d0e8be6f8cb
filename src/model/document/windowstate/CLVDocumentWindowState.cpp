// The document's window state: made from the window on every save, chosen when a window is
// built, and applied to the document and its window.

#include "model/hosts/DocumentServices.h"
#include "model/document/CLVDocument.h"

#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/NewDrawingWindowState.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/WindowPlacementHost.h"

#include <QUuid>

#include <cmath>

namespace velloran {

namespace {

// Where no application gives screens: one of no size, and no open windows.
class NoScreensPlacement final : public WindowPlacementHost {
public:
    // windowFrameAcceptable takes an empty list to mean that the screens are unknown, and then
    // skips its size limit.
    [[nodiscard]] std::vector<Rect> screenVisibleFrames() const override { return {}; }
};

const WindowPlacementHost &documentWindowPlacement(const DocumentServices &services)
{
    // The static instance lets the function return a reference in every case, so callers need no
    // null check.
    static const NoScreensPlacement none;
    const DocumentApplicationHost *application = services.application;
    const WindowPlacementHost *placement = application ? application->windowPlacement() : nullptr;
    return placement ? *placement : none;
}

// A frame the window may take: finite, positive, and no larger than all screens together
// (when the screens are known).
bool windowFrameAcceptable(const DocumentServices &services, const Rect &frame)
{
    // The origin is tested for NaN and infinity only here; the comparisons further down look at
    // the size alone.
    const double values[] = {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    if (!(frame.size.width > 0 && frame.size.height > 0))
        return false;
    const std::vector<Rect> screens = documentWindowPlacement(services).screenVisibleFrames();
    if (screens.empty())
        return true;
    // Two screens of 1920 by 1080 side by side join to 3840 by 1080: a frame of 3000 by 1000
    // passes and one of 3000 by 1200 does not. Only the size is compared, so a frame lying off the
    // screens can still pass.
    Rect all = screens.front();
    for (const Rect &screen : screens)
        all = rectUnion(all, screen);
    return frame.size.width <= all.size.width && frame.size.height <= all.size.height;
}

} // namespace

// Works in two ways. Without a window, or on the command line, the stored state is carried over,
// unknown entries included, with a few values brought up to date. With a window, the state is
// built anew from the window and the document, and nothing from the stored one is carried along.
PlistDictionary CLVDocument::docWindowConfiguratonDictionary() const
{
    const DocumentControllerHost *controller = controller_;
    if (services_->commandLine || !controller || !controller->hasWindow()) {
        const PlistValue &kept = storedDocumentValue(QString::fromLatin1(kWindowStateKey));
        DocumentWindowState state =
            DocumentWindowState::fromDictionary(kept.isDictionary() ? kept.toDictionary() : PlistDictionary());
        // The file being written takes precedence over the file the document has, so the state
        // names the file it is saved into. When both are empty, the stored name stays.
        if (const QString &name = writingURL_.isEmpty() ? fileURL_ : writingURL_; !name.isEmpty())
            state.documentFileName = name;
        // Apart from the file name, just these two settings are refreshed without a window; the
        // zoom, drawers and frame stay as they were stored.
        state.layerSelect = layerSelect_;
        state.layerActiveAbove = layerShowActiveAbove_;
        return state.toDictionary();
    }
    DocumentWindowState state;
    state.outlineLinewidthFraction = outlineLinewidthFraction_;
    if (const QString &name = writingURL_.isEmpty() ? fileURL_ : writingURL_; !name.isEmpty())
        state.documentFileName = name;
    state.windowLocation = controller->windowSavedFrameText();
    // When the controller does not show the document, center and zoom are both left unset, so
    // neither gets an entry.
    if (controller->showsDocument()) {
        state.docCenter = controller->currentScreenCenter();
        state.zoomPercent = zoomPercent_;
    }
    state.graphicDetailsOpen = controller->graphicDetailsDrawerOpen();
    state.graphicDetailsEdge = controller->graphicDetailsDrawerEdge();
    state.layerOpen = controller->layersDrawerOpen();
    state.layerDrawerEdge = controller->layersDrawerEdge();
    state.layerSelect = layerSelect_;
    state.layerActiveAbove = layerShowActiveAbove_;
    state.cursorMode = cursorMode_;
    state.outlineDrawing = outlineDrawing_;
    state.layersDrawerEdgePreference = layersDrawerEdgePreference_;
    state.gDetailsDrawerEdgePreference = detailsDrawerEdgePreference_;
    state.drawersOnMainView = true;
    state.graphicSpecifier = graphicSpecifier_;
    return state.toDictionary();
}

PlistDictionary CLVDocument::documentConfigDictionary() const
{
    const QString windowStateKey = QString::fromLatin1(kWindowStateKey);
    PlistValue stored;
    // When there is a document dictionary it is the sole source: if its entry is no dictionary,
    // the stored value is not tried and the state of a new drawing is returned.
    if (const std::optional<PlistDictionary> dictionary = documentDictionary())
        stored = dictionary->value(windowStateKey);
    else
        stored = storedDocumentValue(windowStateKey);
    const WindowPlacementHost &placement = documentWindowPlacement(*services_);
    if (!stored.isDictionary())
        return newDrawingWindowState(this, placement);
    PlistDictionary state = stored.toDictionary();
    const QString frameSetKey = QString::fromLatin1(kWindowFrameSetKey);
    // Only a state with a frame set needs the work below; any other is returned as stored.
    if (!state.contains(frameSetKey))
        return state;
    const PlistDictionary fresh = newDrawingWindowState(this, placement);
    // The frame set gives way to the first placement a new drawing's state offers, with the
    // location tried before the frame. Just that one entry is copied over and the other settings
    // stay as stored. If neither is offered, the state keeps its frame set.
    for (const char *key : {kWindowLocationKey, kWindowFrameKey}) {
        const QString name = QString::fromLatin1(key);
        if (fresh.contains(name)) {
            state.remove(frameSetKey);
            state.insert(name, fresh.value(name));
            return state;
        }
    }
    return state;
}

// An absent entry leaves the document's present setting alone, so a partial state changes only
// what it names.
void CLVDocument::loadDocWindowConfigurationFromDictionary(const PlistDictionary &windowState)
{
    const DocumentWindowState state = DocumentWindowState::fromDictionary(windowState);
    // A frame that cannot be used, or a document without a window, skips only the placement; the
    // settings below are still applied.
    if (const std::optional<Rect> frame = state.windowFrameRect()) {
        if (controller_ && controller_->hasWindow() && windowFrameAcceptable(*services_, *frame))
            controller_->setWindowFrame(*frame);
    }
    if (state.outlineDrawing)
        setOutlineDrawing(*state.outlineDrawing);
    if (state.cursorMode)
        setCursorMode(*state.cursorMode);
    if (state.layerActiveAbove)
        setLayerShowActiveAbove(*state.layerActiveAbove);
    // An unknown mode name leaves the field empty, just as a missing entry does. Looking into the
    // raw dictionary tells them apart: an unknown name sets Unrecognised, a missing entry changes
    // nothing.
    if (state.layerSelect)
        setLayerSelect(*state.layerSelect);
    else if (windowState.contains(QStringLiteral("LayerSelect")))
        setLayerSelect(LayerSelectMode::Unrecognised);
    if (state.layersDrawerEdgePreference)
        setLayersDrawerEdgePreference(*state.layersDrawerEdgePreference);
    if (state.gDetailsDrawerEdgePreference)
        setGDetailsDrawerEdgePreference(*state.gDetailsDrawerEdgePreference);
    if (state.outlineLinewidthFraction)
        setOutlineLinewidthFraction(*state.outlineLinewidthFraction);
    // The setter takes an unsigned number, into which -1 would wrap as 18446744073709551615, so
    // negative edges are skipped.
    if (state.graphicDetailsEdge && *state.graphicDetailsEdge >= 0)
        setGraphicDetailsDrawerEdge(std::uint64_t(*state.graphicDetailsEdge));
    if (state.layerDrawerEdge && *state.layerDrawerEdge >= 0)
        setLayerDrawerEdge(std::uint64_t(*state.layerDrawerEdge));
    // A UUID is made only when the document has none, so applying a state again keeps the one it
    // has.
    if (uuidProperties() && !documentUUID_)
        setDocumentUUID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

void CLVDocument::setZoomAndCenterFromDict(const PlistDictionary &windowState)
{
    // Zoom and center are judged separately: a state with an unusable zoom can still move the
    // center, and the other way round.
    const DocumentWindowState state = DocumentWindowState::fromDictionary(windowState);
    if (const std::optional<double> zoom = state.usableZoomPercent())
        setZoomPercent(*zoom);
    if (const std::optional<Point> center = state.usableDocCenter())
        setZoomCenter(*center);
}

} // namespace velloran
