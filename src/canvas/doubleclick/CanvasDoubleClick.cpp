#include "canvas/doubleclick/CanvasDoubleClick.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "canvas/editing/CanvasTextEditing.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlatformUtilities.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "model/path/CLVBezier.h"
#include "model/path/ends/PathEnds.h"
#include "model/path/ends/PathEndsHost.h"
#include "model/roles/GraphicUrlRole.h"
#include "model/ruler/CLVRulerStyle.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"

#include <algorithm>

namespace velloran {

namespace {

// The band at the top of the canvas where a double click brings back a hidden attribute bar:
// 14 points below the ruler when rulers show, and never 40 points or more down.
constexpr double kAttributeBarBand = 14;
constexpr double kAttributeBarBandLimit = 40;
// A text made by a double click.
constexpr double kDoubleClickTextHeight = 40;
constexpr double kDoubleClickTextMinimumWidth = 40;
constexpr double kDoubleClickTextMaximumWidth = 200;
constexpr double kDoubleClickTextWidthShare = 0.7;

using DoubleClickGraphics = std::vector<std::shared_ptr<CLVGraphic>>;

// The canvas a double click lands on.
struct DoubleClickCanvas {
    CanvasContext &context;
};

void sendDoubleClickCommand(const DoubleClickCanvas &canvas, const char *action)
{
    if (CanvasCommandSender *sender = canvas.context.clipboardState().commandSender())
        sender->sendCanvasCommand(QString::fromLatin1(action));
}

bool doubleClickMakesText()
{
    return CLVPanelStates::shared().performAtDoubleClick() == kPerformTextAtDoubleClick;
}

// The canvas's own on-screen lists and beep, for trimming and extending a path's end.
class DoubleClickPathEndsHost : public PathEndsHost {
public:
    explicit DoubleClickPathEndsHost(CanvasOnScreenLists &onScreen) : onScreen_(onScreen) {}
    void loadOnScreenGraphics(CLVGraphic::GraphicList &graphics, const Rect &rect) override
    {
        onScreen_.loadGraphics(graphics, rect);
    }
    Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, CLVGraphic::GraphicList &graphics) override
    {
        return onScreen_.loadTargetFromPoint(fromPoint, toPoint, graphics);
    }
    void beep() override { canvasBeep(); }

private:
    CanvasOnScreenLists &onScreen_;
};

// Step 1: a double click high on the canvas brings back a hidden attribute bar.
bool doubleClickShowsAttributeBar(CanvasContext &context, CLVDocument &document, Point point)
{
    const CLVPagesSpec &pages = layerDocumentContextOf(document).pagesSpec();
    if (pages.displayAttributesBar())
        return false;
    double band = kAttributeBarBand;
    if (pages.displayRulers()) {
        const CanvasWindowControl *window = context.windowControl();
        const DocumentWindowParts *parts = window ? window->windowParts() : nullptr;
        const HorizontalRulerHeightRole *ruler = parts ? parts->horizontalRulerHeightRole() : nullptr;
        band += ruler ? ruler->horizontalRulerHeight() : CLVRulerStyle().heightHorizontalRuler();
    }
    if (!(point.y < kAttributeBarBandLimit && point.y < band))
        return false;
    CLVPagesSpec shown = pages;
    shown.setDisplayAttributesBar(true);
    viewSettingsOf(document).setPagesSpec(shown);
    if (DocumentControllerHost *controller = context.controller() ? documentContextOf(document).graphicController() : nullptr)
        controller->setAttributesBarOn();
    // The Page Layout palette shows the bar's setting; the application syncs it when it exists.
    if (DocumentApplicationHost *application = documentContextOf(document).services().application)
        application->syncPagesPanel();
    return true;
}

// Step 3: the graphic the first click deselected, when it is under the point; else the one
// selected graphic under it; else the active layer's graphic under it.
std::shared_ptr<CLVGraphic> doubleClickedGraphic(const DoubleClickCanvas &canvas, Point point)
{
    CanvasSelection &selection = canvas.context.selection();
    const DoubleClickGraphics under = selCheckGraphicsUnderPoint(canvas.context, point);
    const std::shared_ptr<CLVGraphic> cleared = selection.lastClearedSelection();
    if (cleared && std::find(under.begin(), under.end(), cleared) != under.end())
        return cleared;
    selection.setLastClearedSelection(nullptr);
    std::shared_ptr<CLVGraphic> selectedOne;
    const auto selectedCount = std::count_if(under.begin(), under.end(), [&selectedOne](const auto &candidate) {
        if (!candidate->selected())
            return false;
        selectedOne = candidate;
        return true;
    });
    return selectedCount == 1 ? selectedOne : selection.graphicUnderPoint(point);
}

// Step 4: a double click on a selected open path's end closes the path, or with Option trims
// the end, or with Command extends it.
bool doubleClickOnOpenEnd(const DoubleClickCanvas &canvas, const std::shared_ptr<CLVGraphic> &graphic, Point point,
                          std::uint64_t flags)
{
    auto *path = graphic->role<PathRole>();
    if (!path || !graphic->selected() || openEndKnobAtPoint(path->pathGraphic(), point) == 0)
        return false;
    CanvasSelection &selection = canvas.context.selection();
    if (selection.selectedGraphics().size() >= 2) {
        selection.deselectAll();
        selection.selectGraphicAction(graphic);
    }
    const bool option = flags & kOptionKeyModifierFlag;
    if (graphic->acceptsConvertToClosed() && !option && !(flags & kCommandKeyModifierFlag)) {
        sendDoubleClickCommand(canvas, kConvertToClosedAction);
        return true;
    }
    DoubleClickPathEndsHost host(canvas.context.onScreen());
    if (option)
        trimKnobAtPoint(path->pathGraphic(), point, BezierEnd::Nearer, host);
    else
        extendKnobAtPoint(path->pathGraphic(), point, BezierEnd::Nearer, host);
    return true;
}

// Step 7: text goes into a shape that takes it, when the preference says so.
bool doubleClickInsertsText(const DoubleClickCanvas &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                            const DoubleClickGraphics &selectionAtStart)
{
    if (!graphic->acceptsTextInsert())
        return false;
    if (!doubleClickMakesText())
        return true;
    if (!selectionAtStart.empty()
        && std::find(selectionAtStart.begin(), selectionAtStart.end(), graphic) == selectionAtStart.end()) {
        canvas.context.selection().clearSelectionAction();
        canvas.context.selection().selectGraphicAction(graphic);
    }
    sendDoubleClickCommand(canvas, CLVPanelStates::shared().preferCenteredText() ? kInsertCenteredTextMenuAction
                                                                                : kInsertTextMenuAction);
    return true;
}

// A double click on a path that carries no text inside it starts the text along it: the
// annotation palette gives an annotation without text "Enter Text" and takes the typing.
bool doubleClickAnnotates(const DoubleClickCanvas &canvas, const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic->role<PathRole>() || !graphic->acceptsAnnotation() || graphic->acceptsTextInsert())
        return false;
    if (!graphic->selected()) {
        canvas.context.selection().clearSelectionAction();
        canvas.context.selection().selectGraphicAction(graphic);
    }
    sendDoubleClickCommand(canvas, kAnnotationTextEditingAction);
    return true;
}

bool doubleClickSteps(const DoubleClickCanvas &canvas, const CanvasEvent &event)
{
    CanvasContext &context = canvas.context;
    CLVDocument *document = context.document();
    if (!document)
        return false;
    const Point point = context.documentPointFromWindow(event.locationInWindow);
    if (doubleClickShowsAttributeBar(context, *document, point))
        return true;
    const DoubleClickGraphics selectionAtStart(context.selectedGraphics().begin(), context.selectedGraphics().end());
    // With nothing selected a double click makes a text, unless its first click has just
    // deselected the graphic under it: then it acts on that graphic.
    const std::shared_ptr<CLVGraphic> cleared = context.selection().lastClearedSelection();
    const DoubleClickGraphics under = cleared ? selCheckGraphicsUnderPoint(canvas.context, point) : DoubleClickGraphics{};
    const bool clearedUnder = cleared && std::find(under.begin(), under.end(), cleared) != under.end();
    if (selectionAtStart.empty() && !clearedUnder) {
        if (doubleClickMakesText())
            doubleClickCreateTextWithEvent(context, event);
        return true;
    }
    const std::shared_ptr<CLVGraphic> graphic = doubleClickedGraphic(canvas, point);
    if (!graphic)
        return false;
    if (doubleClickOnOpenEnd(canvas, graphic, point, event.modifierFlags))
        return true;
    const auto *linked = graphic->role<GraphicUrlRole>();
    const QString link = linked ? linked->graphicURL() : QString();
    if (!link.isEmpty()) {
        (void)openUrl(QUrl(link), canvas.context.services().links);
        // The click goes on as an ordinary click as well.
        return false;
    }
    if (graphic->editableContentAtPoint(point) && canvas.context.textEditing().doubleClickTextWithEvent(event))
        return true;
    if (doubleClickAnnotates(canvas, graphic))
        return true;
    return doubleClickInsertsText(canvas, graphic, selectionAtStart);
}

} // namespace

bool handleDoubleClickWithEvent(CanvasContext &context, const CanvasEvent &event)
{
    const bool taken = doubleClickSteps({context}, event);
    syncManagerFlush();
    return taken;
}

void doubleClickCreateTextWithEvent(CanvasContext &context, const CanvasEvent &event)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, context.services().text);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    const Point point = context.documentPointFromWindow(event.locationInWindow);
    const Rect visible = context.visibleDocumentRect();

    QString actionName = clvLocalizedString(QStringLiteral("Create"));
    const QString typeName = CLVTextArea::staticGraphicClass().typeNameForMenu();
    if (!typeName.isEmpty())
        actionName = QStringLiteral("%1 %2").arg(actionName, typeName);

    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    area->setGraphicLayer(editContextOf(document)->activeLayer());
    area->setSizeToFitUponEditComplete(true);
    const double width = std::clamp(kDoubleClickTextWidthShare * (visible.maxX() - point.x),
                                    kDoubleClickTextMinimumWidth, kDoubleClickTextMaximumWidth);
    area->setHiddenBounds({point, {width, kDoubleClickTextHeight}});
    area->setHiddenBoundsValid(true);

    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.beginUndoGrouping();
    editContextOf(document)->addGraphic(area);
    context.selection().selectGraphic(area);
    undo.setActionName(actionName);
    undo.endUndoGrouping();
    context.selection().setEditingGraphic(area);
    area->startEditingWithEvent(nullptr, &context.graphicViewHost());
    syncManagerFlush();
}

} // namespace velloran
