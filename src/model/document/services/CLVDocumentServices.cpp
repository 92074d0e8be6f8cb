// Services of the document to its window, palettes and a few commands: menu validation, the
// version browser, fitting a new drawing to its graphics and the undoable document-wide edits.

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// The four keys below pair willEnterVersionBroswer, which writes them, with didExitVersionBroswer,
// which looks them up; a key changed for only one of the two would make its value count as missing
// on exit.
constexpr char kPanelStatesForRevertKey[] = "PanelStatesForRevert";
constexpr char kConfigDictForRevertKey[] = "ConfigDictForRevert";
constexpr char kAttributesBarWasVisibleKey[] = "CLVAttributesBarWasVisible";
constexpr char kToolbarWasVisibleKey[] = "ToolbarWasVisibleRestore";
constexpr char kChangeGroupEditActionName[] = "Change Group Edit";
constexpr char kFitPrinterName[] = "Web Publish";

QString serviceKey(const char *key) { return QString::fromLatin1(key); }

PlistValue serviceYesNo(bool flag) { return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")); }

} // namespace

// The answer comes from the first rule that applies: a graphic being created disables every item,
// Save included; then Save follows the document's edited state and ignores platformAnswer; any
// other title gets platformAnswer unchanged. The title is matched in its localised form, so it
// must come from the same string table.
bool CLVDocument::validateMenuItem(const QString &title, bool platformAnswer) const
{
    if (controller_ && controller_->creatingGraphic())
        return false;
    if (title == clvLocalizedString(QStringLiteral("Save")))
        return isDocumentEdited_patch();
    return platformAnswer;
}

void CLVDocument::changeGroupEdit(std::int32_t mode)
{
    if (mode == groupEdit_)
        return;
    // The old mode must be captured before setGroupEdit replaces it. Going from 0 to 2 registers a
    // call with 0; when undo makes that call, it passes through here again and registers 2, which
    // gives the way back.
    const std::int32_t old = groupEdit_;
    undoManager_.registerUndo(this, [this, old] { changeGroupEdit(old); });
    setGroupEdit(mode);
    if (controller_) {
        controller_->syncGroupEditInDetailsDrawer();
        controller_->refreshViewMenuAction();
    }
    undoManager_.setActionName(clvLocalizedString(QString::fromLatin1(kChangeGroupEditActionName)));
}

// Saves the window state in revertRestoreDict_ and then hides the attributes bar and toolbar. The
// saving has to come first: read after the hiding, both flags would be stored as NO whatever the
// user had.
void CLVDocument::willEnterVersionBroswer()
{
    PlistDictionary store;
    const DocumentApplicationHost *application = services_->application;
    // Without an application host or a layout the key is left out, and didExitVersionBroswer then
    // restores neither the palettes nor the zoom.
    if (std::optional<PlistDictionary> layout = application ? application->palettesLayout() : std::nullopt)
        store.insert(serviceKey(kPanelStatesForRevertKey), *layout);
    store.insert(serviceKey(kConfigDictForRevertKey), docWindowConfiguratonDictionary());
    store.insert(serviceKey(kAttributesBarWasVisibleKey), serviceYesNo(pagesSpec_.displayAttributesBar()));
    store.insert(serviceKey(kToolbarWasVisibleKey), serviceYesNo(controller_ && controller_->toolbarVisible()));
    revertRestoreDict_ = store;
    pagesSpec_.setDisplayAttributesBar(false);
    if (controller_) {
        controller_->setAttributesBarOn();
        controller_->setToolbarVisible(false);
    }
}

// Puts back what willEnterVersionBroswer saved, and does nothing when nothing was saved.
void CLVDocument::didExitVersionBroswer()
{
    if (!revertRestoreDict_)
        return;
    const PlistDictionary &store = *revertRestoreDict_;
    const PlistValue &layout = store.value(serviceKey(kPanelStatesForRevertKey));
    const PlistValue &configuration = store.value(serviceKey(kConfigDictForRevertKey));
    // Palettes and view are restored together or not at all: both entries must be dictionaries.
    // The zoom and centre go into the document first, because the controller calls that follow
    // take no values of their own.
    if (layout.isDictionary() && configuration.isDictionary()) {
        if (DocumentApplicationHost *application = services_->application)
            application->restorePalettesLayout(layout.toDictionary());
        setZoomAndCenterFromDict(configuration.toDictionary());
        if (controller_) {
            controller_->setDocumentViewZoom();
            controller_->setDocumentViewCenter();
        }
    }
    // A missing entry leaves the bar as it is, while a present one that is not the string YES
    // hides it. The toolbar entry below is read the same way.
    const PlistValue &bar = store.value(serviceKey(kAttributesBarWasVisibleKey));
    if (!bar.isNone())
        pagesSpec_.setDisplayAttributesBar(bar.isString() && bar.toString() == QLatin1String("YES"));
    const PlistValue &toolbar = store.value(serviceKey(kToolbarWasVisibleKey));
    if (!toolbar.isNone() && controller_) {
        controller_->setToolbarVisible(toolbar.isString() && toolbar.toString() == QLatin1String("YES"));
        controller_->setAttributesBarOn();
    }
    if (controller_) {
        controller_->setRulerOn();
        controller_->setAttributesBarOn();
    }
}

// Works in four steps: unite the visible bounds of all graphics, reduce the document to one page,
// give the paper the size of those bounds, and shift the graphics so that the bounds start at the
// margin.
void CLVDocument::sizeToFitContent()
{
    Rect bounds;
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            bounds = unionRectWithLines(bounds, graphic->visibleBounds());
    }
    CLVPagesSpec pages = pagesSpec_;
    pages.setPagesAcross(1);
    pages.setPagesDown(1);
    setPagesSpec(pages);
    printInfo_.setPaperSize(bounds.size);
    printInfo_.setPrinterName(QString::fromLatin1(kFitPrinterName));
    printInfo_.setPaperName(clvLocalizedString(QStringLiteral("Custom")));
    // Only content wider than it is high gets 1: 400 by 300 gives 1, while a square of 300 by 300
    // gives 0.
    printInfo_.setOrientation(bounds.size.width > bounds.size.height ? 1 : 0);
    const double margin = pagesSpec_.fullScreen() ? pagesSpec_.fullScreenCanvasMargin() : pagesSpec_.canvasMargin();
    // The bounds were measured before anything moved, so one vector serves all graphics and their
    // relative positions stay. With a margin of 20 and bounds starting at x 150, dx is -130 and
    // the left edge lands at 20.
    const double dx = margin - bounds.origin.x;
    const double dy = margin - bounds.origin.y;
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            graphic->moveBy(dx, dy);
            graphic->didMoveWithVector(dx, dy);
        }
    }
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay();
    }
}

} // namespace velloran
