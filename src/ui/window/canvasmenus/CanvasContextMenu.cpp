/*
 * Assembles a QMenu for one point of the drawing. menuForPoint stores the point, branches on how
 * many graphics are selected, and hands the menu to methods that append to it, so the order of
 * calls is the order of items. Most items come from addItem, which leaves enabling to whoever
 * implements the action, or from addManualItem, which takes a state worked out here. Text and
 * colour items are delegated to their own builders. The builder holds two references and nothing
 * else; selection, flags and hit point are read from the canvas context while the menu is built.
 * Early returns keep one kind's items out of another's menu.
 */
#include "ui/window/canvasmenus/CanvasContextMenu.h"

#include "attributes/CLVLock.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/structure/CanvasGrouping.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/chart/CLVRectGraphic.h"
#include "model/dimensiongraphics/CLVReportDimension.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/group/CLVBlend.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/image/CLVPDFImage.h"
#include "model/line/LineRole.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/roles/CropPathRole.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/TextEditingRole.h"
#include "text/editing/EditTextMenuItem.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/repeat/RepeatMenuActions.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/canvasmenus/CanvasColorContextMenu.h"
#include "ui/window/canvasmenus/CanvasMenuItems.h"
#include "ui/window/canvasmenus/CanvasPasteboardCheck.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"
#include "ui/window/canvasmenus/EditTextMenuItemsMenu.h"
#include "ui/window/canvasmenus/GraphicKinds.h"
#include "model/roles/PathConversionRole.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <tuple>

namespace velloran {

namespace {

// How near an outline, in half handle widths, a click counts as on it.
constexpr double kOnOutlineHalfHandles = 2.25;
// The half handle width of a canvas without a window controller.
constexpr double kFallbackHalfHandleWidth = 4;
// The Edit menu's Repeat.
constexpr int kEditRepeatTag = 321000;
// A menu this short gets the canvas items as well.
constexpr int kShortMenuItems = 2;
// The first element index a node under the point answers (0 for none).
constexpr Index kFirstNodeCode = 9;

// What undoing a compound means, by its kind; a frame is a crop too, so it comes first.
const char *ungroupTitleKey(const CLVGraphic &group)
{
    // Returns a string key, not display text: addItem localises it. Whatever the title, the item
    // sends the same unGroupGraphicsAction:, so the choice here affects wording alone. The caller
    // has already established that the graphic is a group, which is why the last case can fall
    // back to the plain word.
    if (graphicIsKind<CLVJoin>(group))
        return "Unjoin";
    if (graphicIsKind<CLVBlend>(group))
        return "Unblend";
    if (graphicIsKind<CLVFrame>(group))
        return "Remove Frame";
    if (group.role<CropPathRole>())
        return "Remove Crop";
    return "Ungroup";
}

// Separators and submenu entries count as well, since a QMenu keeps them as actions; the
// short-menu test therefore measures entries, not commands.
int actionCount(const QMenu &menu)
{
    return int(menu.actions().size());
}

} // namespace

// Converts from window to document coordinates and joins the other entry point, so the hit tests
// further down deal with a single coordinate system.
std::unique_ptr<QMenu> CanvasContextMenuBuilder::menuForEvent(const CanvasEvent &event)
{
    return menuForPoint(canvasContextOf(view_).documentPointFromWindow(event.locationInWindow));
}

std::unique_ptr<QMenu> CanvasContextMenuBuilder::menuForPoint(Point documentPoint)
{
    auto menu = std::make_unique<QMenu>();
    // Stored before any item is made, because noFocusItems reads the point back during this same
    // call to set the paste position.
    canvasContextOf(view_).menuState().setContextMenuHitPoint(documentPoint);
    const GraphicList selection = canvasContextOf(view_).selection().orderedSelectedGraphics();
    // A single entry that is null matches neither branch: the menu stays empty and the length test
    // below fills it with the canvas items.
    if (selection.size() == 1 && selection.front()) {
        // On a tab marker of the text being edited: that marker's menu.
        const std::vector<EditTextMenuItem> tabs = canvasContextOf(view_).tabMarkerMenuItems(documentPoint);
        // Both conditions matter: the point must be on a marker, and the text being edited must be
        // the selected graphic itself, compared by identity. Otherwise the ordinary one-graphic
        // menu is built.
        if (!tabs.empty() && canvasContextOf(view_).selection().editingGraphic().get() == selection.front().get())
            appendEditTextMenuItems(*menu, tabs);
        else
            oneSelectGraphicMenu(*menu, selection.front(), documentPoint);
    } else if (selection.size() > 1)
        multipleSelectedGraphicItems(*menu, selection);
    // Counted after the branches, so an empty menu (0 entries) and a sparse one are treated alike.
    // Deselect All plus Select Above makes 2 and the canvas items follow; with Select Below as
    // well there are 3 and the menu stays as it is.
    if (actionCount(*menu) <= kShortMenuItems)
        noFocusItems(*menu);
    return menu;
}

// Works in stages: general items first, then either the Select Above and Below pair or the full
// item list, then additions by kind. The stages for a report dimension and for a path return, so a
// graphic reaches the text stage at the end only if it is neither.
void CanvasContextMenuBuilder::oneSelectGraphicMenu(QMenu &menu, const std::shared_ptr<CLVGraphic> &graphic, Point point)
{
    CLVGraphic &g = *graphic;
    const GraphicList under = canvasContextOf(view_).graphicsUnderPoint(point);
    const bool textArea = g.role<TextAreaRole>() != nullptr;
    if (g.role<FreeTransformGroupRole>())
        addItem(menu, "Apply", "applyFreeTransformAction:");
    if (!textArea)
        addItem(menu, "Deselect All", "deselectAll:");
    // The two lists exclude each other. The selected graphic is normally one of those under the
    // point, so a count of 1 means there is nothing else to pick and the full list is shown.
    if (under.size() >= 2) {
        multipleSelectItems(menu, g, under);
    } else {
        oneSelectedGraphicItems(menu, g);
        menu.addSeparator();
    }
    // Tested before the path role, so a report dimension gets its report kinds and never the node
    // or colour items below.
    if (graphicIsKind<CLVReportDimension>(g)) {
        reportDimensionItems(menu);
        return;
    }
    if (auto *bezier = g.role<PathRole>()) {
        // On a vertex of a plain path only the node items.
        if (graphicIsExactly<CLVBezier>(g) || graphicIsExactly<CLVContinuousBezier>(g) || graphicIsExactly<CLVQuadraticBezier>(g)) {
            // The answer is a code, not an index: 0 means no vertex, and real vertices start at
            // kFirstNodeCode. A code of 9 is path element 0 and 12 is element 3, hence the
            // subtraction before the path is queried.
            const Index node = bezier->nodeUnderPoint(point);
            if (node != 0) {
                // Items were already added above, so they have to be dropped here. The node items
                // make six entries with their separator, which keeps menuForPoint from appending
                // the canvas items.
                menu.clear();
                nodeItems(menu, dropOnlyAtIndex(bezier->path(), node - kFirstNodeCode));
            }
            // Also reached when no vertex was hit: such a path keeps the items gathered so far and
            // gets no colour items.
            return;
        }
        // Other paths offer the drawing's colours: line colours on the outline, fill colours inside.
        const CLVDocument *document = canvasContextOf(view_).document();
        const DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr;
        // The tolerance follows the handle size the controller reports. With a half width of 4,
        // which is also the fallback, it is 2.25 * 4 = 9: a click at distance 8 is on the outline,
        // one at exactly 9 is not.
        const double halfHandle = controller ? controller->graphicHalfHandleWidth() : kFallbackHalfHandleWidth;
        const std::optional<BezierPath> drawn = bezier->bezPathForDrawing();
        // The outline is tested first because a click just inside the edge satisfies both tests
        // and should offer line colours. A click that is neither near the outline nor inside adds
        // nothing, nor does one away from the outline of a path with no drawing path.
        if (g.nearestDistanceToPoint(point) < kOnOutlineHalfHandles * halfHandle)
            CanvasColorMenuBuilder(view_).appendStrokeItems(menu, bezier->pathGraphic());
        else if (drawn && clvPathContainsPoint(*drawn, point))
            CanvasColorMenuBuilder(view_).appendFillItems(menu, bezier->pathGraphic());
        return;
    }
    // With several graphics under the point the one-graphic items (which hold the text items)
    // were not added.
    const auto *area = g.role<TextAreaRole>();
    const auto *text = g.role<TextEditingRole>();
    // The size test is the opposite of the one that chose the full item list, so the text items
    // are added in one of the two places and not twice.
    if (area && text && under.size() >= 2)
        CanvasTextMenuBuilder(view_, commands_).appendTextItems(menu, *area, *text);
}

void CanvasContextMenuBuilder::reportDimensionItems(QMenu &menu)
{
    // The names double as data. addCanvasMenuItem passes them through localisation and
    // menuTitleText for display, so the title field has to be set afterwards, from the untouched
    // name.
    for (const QString &name : dimensionReportNameStrings()) {
        QAction *item = addCanvasMenuItem(menu, commands_, name, QStringLiteral("changeDimensionReportWithMenuItem:"));
        // The dimension palette reads the kind back from the title as it stands.
        setMenuItemTitle(item, name);
    }
}

// The list for a graphic that is alone under the pointer. Conversions, vertex items and flips are
// left out when the graphic does not accept them, rather than shown disabled; what is added may
// still be disabled by the validation in addItem.
void CanvasContextMenuBuilder::oneSelectedGraphicItems(QMenu &menu, CLVGraphic &g)
{
    const bool textArea = g.role<TextAreaRole>() != nullptr;
    addRepeatItem(menu);
    addItem(menu, "Duplicate", "duplicateWithOffset:");
    addItem(menu, "Copy", "copy:");
    addItem(menu, "Paste", "paste:");
    addItem(menu, "Delete", "delete:");
    menu.addSeparator();
    if (graphicIsExactly<CLVPDFImage>(g))
        addItem(menu, "Ungroup PDF", "ungroupPDFAction:");
    // Any group gets this entry, and the key for its title depends on the group's kind.
    if (CLVGroup::asGroup(&g)) {
        menu.addSeparator();
        addItem(menu, ungroupTitleKey(g), "unGroupGraphicsAction:");
    }
    if (!textArea)
        interactiveSubmenu(menu);
    if (const auto *conversion = g.role<PathConversionRole>(); conversion && conversion->acceptsConvertToFilledShape())
        addItem(menu, "Convert to Filled", "convertToFilledShape:");
    if (g.acceptsConvertToClosed())
        addItem(menu, "Closed", "convertToClosed:");
    if (g.canUnjoin())
        addItem(menu, "Unjoin", "convertToUnjoined:");
    const auto *area = g.role<TextAreaRole>();
    if (const auto *text = g.role<TextEditingRole>(); area && text)
        CanvasTextMenuBuilder(view_, commands_).appendTextItems(menu, *area, *text);
    // The target classes are looked up by name at run time. A name that yields no class is
    // skipped, and so is a class the graphic refuses, so between none and three of these items
    // appear.
    for (const auto &[className, title, action] :
         {std::tuple{"CLVBezier", "Convert to Bezier", "convertToBezierPath:"},
          std::tuple{"CLVContinuousBezier", "Continuous Bezier", "convertToContinuousBezier:"},
          std::tuple{"CLVLine", "Convert to Lines", "convertToLines:"}}) {
        const CLVGraphicClass *target = graphicClassNamed(QString::fromLatin1(className));
        if (target && g.acceptsConvertToClass(*target))
            addItem(menu, title, action);
    }
    // Both answers are kept because the separator below depends on either one; asking for neither
    // leaves no stray separator.
    const bool doubles = g.acceptsDoubleVertices();
    const bool halves = g.acceptsHalveVertices();
    if (doubles)
        addItem(menu, "Double Vertices", "doubleVerticesMenuAction:");
    if (halves)
        addItem(menu, "Halve Vertices", "halveVerticesMenuAction:");
    if (doubles || halves)
        menu.addSeparator();
    addItem(menu, "Zoom In", "contextMenuZoomin:");
    addItem(menu, "Zoom Out", "contextMenuZoomout:");
    addItem(menu, "Zoom Selection", "zoomSelAction:");
    menu.addSeparator();
    if (g.role<FreeTransformGroupRole>())
        addItem(menu, "Apply", "applyFreeTransformAction:");
    pinOrFlipItems(menu, g);
    // One entry whose title and action both follow the current move lock, so Lock and Unlock never
    // appear together.
    if (g.moveLock())
        addItem(menu, "Unlock", "unlockGraphicAction:");
    else
        addItem(menu, "Lock", "lockMoveGraphicAction:");
    sendSubmenu(menu);
    menu.addSeparator();
    paletteItems(menu, textArea, g.acceptsAnnotation());
}

// Chooses one of three sets: lines get three pins, rectangles one, anything else its flips. The
// first two return, so a graphic with pins is not offered flips here.
void CanvasContextMenuBuilder::pinOrFlipItems(QMenu &menu, const CLVGraphic &g)
{
    // The lock can be null, which is why each use tests it first; a graphic without a lock object
    // shows its pins unchecked.
    const std::shared_ptr<const CLVLock> &lock = g.clvLock();
    const auto pin = [&](const char *title, const char *action, bool on) {
        QAction *item = addItem(menu, title, action);
        item->setCheckable(true);
        item->setChecked(on);
    };
    if (g.role<LineRole>()) {
        pin("Pin Length", "lockLengthGraphicAction:", lock && lock->lengthLock());
        pin("Pin Center", "lockCenterGraphicAction:", lock && lock->centerLock());
        pin("Pin Angle", "lockAngleGraphicAction:", lock && lock->angleLock());
        return;
    }
    // CLVRectGraphic is excluded explicitly, so it goes on to the flips like other graphics and
    // gets no centre pin.
    if (graphicIsKind<CLVRectangle>(g) && !graphicIsKind<CLVRectGraphic>(g)) {
        pin("Pin Center", "lockCenterGraphicAction:", lock && lock->centerLock());
        return;
    }
    const std::tuple<int, const char *, const char *> flips[] = {
        {1, "Flip Horizontal", "flipHorizontalMenuAction:"}, {2, "Flip Vertical", "flipVerticalMenuAction:"},
        {3, "Flip Plus 90", "flipPlus90MenuAction:"},        {4, "Flip Minus 90", "flipMinus90MenuAction:"},
        {5, "Flip Mirror", "flipMirrorMenuAction:"},
    };
    // The number is the flip spec the graphic is asked about, while the action name is what gets
    // sent; the two must stay paired in the table. A graphic that accepts only specs 1 and 2 gets
    // the horizontal and vertical items.
    for (const auto &[spec, title, action] : flips) {
        if (g.acceptsFlipWithFlipSpec(spec))
            addItem(menu, title, action);
    }
}

void CanvasContextMenuBuilder::sendSubmenu(QMenu &menu)
{
    // The flags as the selection is now, whatever the menu timer has done.
    canvasContextOf(view_).menuState().prepareBezierCheck();
    QMenu *send = menu.addMenu(clvLocalizedString(QStringLiteral("Send")));
    // These flags are what prepareBezierCheck has just refreshed, so the call above must stay
    // ahead of the four reads. A direction whose flag is off is still listed, but disabled.
    addManualItem(*send, "Front", "sendToFront:", canvasContextOf(view_).docViewFlag(kCanSendToFrontBit));
    addManualItem(*send, "Back", "sendToBack:", canvasContextOf(view_).docViewFlag(kCanSendToBackBit));
    addManualItem(*send, "Forward", "sendForward:", canvasContextOf(view_).docViewFlag(kCanSendForwardBit));
    addManualItem(*send, "Backward", "sendBackward:", canvasContextOf(view_).docViewFlag(kCanSendBackwardBit));
}

// Passing true means the canvas sets no condition of its own: an item is enabled whenever
// something implements its action, whatever that implementer's validation says.
void CanvasContextMenuBuilder::interactiveSubmenu(QMenu &menu)
{
    QMenu *interactive = menu.addMenu(clvLocalizedString(QStringLiteral("Interactive")));
    addManualItem(*interactive, "Edit", "interactiveEditGraphicAction:", true);
    addManualItem(*interactive, "Scale", "interactiveScaleGraphicAction:", true);
    addManualItem(*interactive, "Uniform", "interactiveUniformScaleGraphicAction:", true);
    addManualItem(*interactive, "Pivot", "interactivePivotction:", true);
    addManualItem(*interactive, "Freeze", "interactiveFreezeGraphicAction:", true);
}

// Text areas get Annotation and the font panel in place of the creation and style palettes. The
// annotates argument has an effect only when forText is false, as text already has the Annotation
// item.
void CanvasContextMenuBuilder::paletteItems(QMenu &menu, bool forText, bool annotates)
{
    addItem(menu, "Layers", "drawersAutoLayers:");
    addItem(menu, "Graphic Details", "drawersAutoGDetails:");
    if (forText) {
        addItem(menu, "Annotation", "showCLVAnnotationAction:");
        addItem(menu, "Font Panel", "toggleFontPanel:");
    } else {
        addItem(menu, "Creation Tools", "showCLVCreationToolsAction:");
        addItem(menu, "Color & Style", "showCLVStyleAction:");
        // A path carries text along it: its palette is one click away.
        if (annotates)
            addItem(menu, "Annotation", "showCLVAnnotationAction:");
    }
}

void CanvasContextMenuBuilder::multipleSelectedGraphicItems(QMenu &menu, const GraphicList &graphics)
{
    addItem(menu, "Deselect All", "deselectAll:");
    addItem(menu, "Duplicate", "duplicateWithOffset:");
    addItem(menu, "Copy", "copy:");
    addItem(menu, "Paste", "paste:");
    addItem(menu, "Delete", "delete:");
    addRepeatItem(menu);
    menu.addSeparator();
    // One convertible graphic is enough to offer the item for the whole selection; graphics
    // without the conversion role simply do not count.
    const bool anyFilled = std::any_of(graphics.begin(), graphics.end(), [](const auto &graphic) {
        const auto *conversion = roleOf<PathConversionRole>(graphic.get());
        return conversion && conversion->acceptsConvertToFilledShape();
    });
    if (anyFilled) {
        addItem(menu, "Convert to Filled", "convertToFilledShape:");
        menu.addSeparator();
    }
    addItem(menu, "Align Left", "alignLeftEdges:");
    addItem(menu, "Align Center", "alignHorizontalCenters:");
    addItem(menu, "Align Right", "alignRightEdges:");
    addItem(menu, "Align Top", "alignTopEdges:");
    addItem(menu, "Center Horizontally", "alignVerticalCenters:");
    addItem(menu, "Align Bottom", "alignBottomEdges:");
    addItem(menu, "Center All", "alignCenters:");
    menu.addSeparator();
    // Two is a requirement of this menu, tested before canCombine is asked; with three graphics
    // selected the three items are absent even if they could be combined.
    if (graphics.size() == 2 && canCombine(canvasContextOf(view_))) {
        addItem(menu, "Union", "combineUnion:");
        addItem(menu, "Difference", "combineDifference:");
        addItem(menu, "Intersection", "combineIntersection:");
        menu.addSeparator();
    }
    if (canEnableGroup(canvasContextOf(view_)))
        addItem(menu, "Group", "groupGraphicsAction:");
    // A single check governs all three items, so Join, Weld and Blend appear or vanish together,
    // independently of Group above and of Crop and Frame below.
    if (canEnableJoinOrBlend(canvasContextOf(view_))) {
        addItem(menu, "Join", "joinGraphics:");
        addItem(menu, "Weld", "weldGraphics:");
        addItem(menu, "Blend", "blendGraphicsAction:");
    }
    if (canvasContextOf(view_).menuState().selectionCanCrop())
        addItem(menu, "Crop", "cropGraphics:");
    if (canvasContextOf(view_).menuState().selectionCanFrame())
        addItem(menu, "Frame", "frameGraphics:");
    menu.addSeparator();
    addItem(menu, "Layers", "drawersAutoLayers:");
    addItem(menu, "Graphic Details", "drawersAutoGDetails:");
    addItem(menu, "Creation Tools", "showCLVCreationToolsAction:");
    addItem(menu, "Color & Style", "showCLVStyleAction:");
    addItem(menu, "Annotation", "showCLVAnnotationAction:");
    addItem(menu, "Font Panel", "toggleFontPanel:");
}

// Looks for neighbours in layer order. With the selected graphic at index 3 and graphics 3 and 5
// under the point, only Select Above is added; with 1, 3 and 5 both are.
void CanvasContextMenuBuilder::multipleSelectItems(QMenu &menu, const CLVGraphic &graphic, const GraphicList &underPoint)
{
    // Without a position in its layer there is nothing to compare against, so neither item is
    // offered.
    const Index position = graphic.graphicLayerIndex();
    if (position == kNotFound || underPoint.empty())
        return;
    bool above = false;
    bool below = false;
    for (const std::shared_ptr<CLVGraphic> &other : underPoint) {
        if (!other)
            continue;
        // Strict comparisons keep the selected graphic, which may be in the list itself, from
        // counting as its own neighbour. Once both flags are set the rest of the list cannot
        // change the result.
        above = above || other->graphicLayerIndex() > position;
        below = below || other->graphicLayerIndex() < position;
        if (above && below)
            break;
    }
    if (above)
        addItem(menu, "Select Above", "selectToFront:");
    if (below)
        addItem(menu, "Select Below", "selectToBack:");
}

// Serves as the whole menu when nothing is selected and as the tail of a very short one, so it
// must not assume an empty selection or an empty menu.
void CanvasContextMenuBuilder::noFocusItems(QMenu &menu)
{
    addItem(menu, "Select All", "selectAll:");
    // Besides adding the item, this branch moves the last focus click, and does so while the menu
    // is being built, not when Paste is chosen. With nothing to paste, the earlier focus click is
    // left alone.
    if (clipboardOffersAnyType(typesWeCanPaste())) {
        addItem(menu, "Paste", "paste:");
        menu.addSeparator();
        // A paste chosen now lands where the menu was opened.
        CanvasContext &canvas = canvasContextOf(view_);
        canvas.setLastFocusClick(canvas.menuState().contextMenuHitPoint());
    }
    addItem(menu, "Selection Tools", "showCLVSelectionToolsAction:");
    addItem(menu, "Zoom Tools", "showCLVZoomAction:");
    menu.addSeparator();
    // A canvas without a document, or a document without a grid pair, still gets both grid items,
    // unchecked.
    const DocumentGridPair *grids = canvasContextOf(view_).document() ? documentContextOf(canvasContextOf(view_).document())->gridPair() : nullptr;
    for (const auto &[title, action, shows] :
         {std::tuple{"Show Major Grid", "showsMajorGridMenuAction:", grids && grids->showsMajorGrid()},
          std::tuple{"Show Minor Grid", "showsMinorGridMenuAction:", grids && grids->showsMinorGrid()}}) {
        QAction *item = addItem(menu, title, action);
        item->setCheckable(true);
        item->setChecked(shows);
    }
    const CLVDocument *document = canvasContextOf(view_).document();
    const DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr;
    // The title reflects the ruler state at build time; without a controller it reads Show Rulers.
    // Both titles send the same action.
    addItem(menu, controller && controller->isRulerOn() ? "Hide Rulers" : "Show Rulers", "toggleRuler:");
    menu.addSeparator();
    addItem(menu, "Snap Vertices", "snapEndsAction:");
    addItem(menu, "Snap Guidelines", "snapGuidelinesAction:");
    addItem(menu, "Snap Drawing", "clvSnapDrawingAction:");
    menu.addSeparator();
    addItem(menu, "Creation Tools", "showCLVCreationToolsAction:");
    addItem(menu, "Charting", "showCLVChartingAction:");
    addItem(menu, "Stellate", "showCLVStellateAction:");
    menu.addSeparator();
    addItem(menu, "Color & Style", "showCLVStyleAction:");
    addItem(menu, "Gradient", "showGradientFillAction:");
    addItem(menu, "Arrow", "showCLVArrowAction:");
    addItem(menu, "Dashes", "showCLVDashesAction:");
    addItem(menu, "Shadow", "showShadowAction:");
    addItem(menu, "Annotation", "showCLVAnnotationAction:");
    addItem(menu, "Font Panel", "toggleFontPanel:");
    menu.addSeparator();
    addItem(menu, "Layers", "drawersAutoLayers:");
    addItem(menu, "Graphic Details", "drawersAutoGDetails:");
    addItem(menu, "Vello-Look", "showCLVGInspectorPanelAction:");
    addItem(menu, "Page Setup", "showCLVPInfoAction:");
    addItem(menu, "Page Layout", "showCLVPagesAction:");
    addItem(menu, "Ruler Style", "showRulerPanelAction:");
    addItem(menu, "Grids", "showCLVGridAction:");
    menu.addSeparator();
    addItem(menu, "Customize Toolbar", "customizeToolbar:");
    addItem(menu, "Toggle Full Screen", "clvToggleFullScreen:");
}

// Split, Drop and Halve are not affected by dropOnly. Remove and Delete stay in the menu when it
// is set, but disabled, so the layout is the same for every vertex.
void CanvasContextMenuBuilder::nodeItems(QMenu &menu, bool dropOnly)
{
    addManualItem(menu, "Split", "splitBezierNode:", true);
    addManualItem(menu, "Drop", "dropBezierNode:", true);
    addManualItem(menu, "Halve", "halveBezierNode:", true);
    addManualItem(menu, "Remove", "removeBezierNode:", !dropOnly);
    addManualItem(menu, "Delete", "deleteBezierNode:", !dropOnly);
    menu.addSeparator();
}

QAction *CanvasContextMenuBuilder::addItem(QMenu &menu, const char *titleKey, const char *action)
{
    return addCanvasMenuItem(menu, commands_, QString::fromUtf8(titleKey), QString::fromLatin1(action));
}

void CanvasContextMenuBuilder::addRepeatItem(QMenu &menu)
{
    // Shown only while there is something to repeat, as the Edit menu's Repeat (whose tag it
    // carries, so that the same rule validates it).
    QAction *repeat = menu.addAction(menuTitleText(clvLocalizedString(QStringLiteral("Repeat Last"))));
    setMenuItemAction(repeat, QString::fromLatin1(kRepeatActionName));
    setMenuItemTag(repeat, kEditRepeatTag);
    // Validation reads the action and tag from the item, so both are set before this. A refused
    // item is deleted as well as removed, because removeAction only detaches it and would leave it
    // owned by the menu.
    if (!validateCanvasMenuItem(commands_, repeat)) {
        menu.removeAction(repeat);
        delete repeat;
        return;
    }
    // The capture binds to the command table itself, not to this builder, which is gone by the
    // time the item is chosen. Using the item as context ends the connection with it.
    QObject::connect(repeat, &QAction::triggered, repeat, [&commands = commands_, repeat] {
        sendCanvasMenuAction(commands, QString::fromLatin1(kRepeatActionName), repeat);
    });
}

QAction *CanvasContextMenuBuilder::addManualItem(QMenu &menu, const char *titleKey, const char *action, bool enabled)
{
    return addCanvasManualItem(menu, commands_, QString::fromUtf8(titleKey), QString::fromLatin1(action), enabled);
}

} // namespace velloran
