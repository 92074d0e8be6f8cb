// The convert menu, rebuilt for G each time it pops up from the conversions of Tools > Convert that
// G accepts, and the orient menu, copied once from Format > Orient and enabled as the canvas
// enables those commands. Choosing an item performs the main menu's item of the same tag.
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DecorationRoles.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallFreePath.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/WindowCommands.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// Conversions offered when G accepts conversion to the class, by the main menu's tag.
struct ClassConversion {
    int tag;
    // A function address, not an object reference, so the tables can be constexpr and the class is
    // fetched when convertMenuPoppingUp walks them.
    const CLVGraphicClass &(*target)();
};

// Items appear in the popup in table order.
constexpr ClassConversion kBoxConversions[] = {
    {612010, &CLVSquare::staticGraphicClass},           {612011, &CLVRectangle::staticGraphicClass},
    {612012, &CLVRotatedRect::staticGraphicClass},      {612013, &CLVRoundedRectangle::staticGraphicClass},
    {612014, &CLVRadiusRectangle::staticGraphicClass},  {612015, &CLVPolygon::staticGraphicClass},
    {612016, &CLVEquilateralPolygon::staticGraphicClass}};
constexpr ClassConversion kRoundConversions[] = {
    {612023, &CLVCircle::staticGraphicClass}, {612024, &CLVOval::staticGraphicClass},
    {612025, &CLVRotatedOval::staticGraphicClass}, {612026, &CLVArc::staticGraphicClass},
    {612027, &CLVPie::staticGraphicClass}};
constexpr int kAnnotationToBezierTag = 612003;
constexpr int kAnnotationToTextTag = 612030;
// Keep these ascending and without gaps: isOrientTag treats the first and last entries as the ends
// of a range, while buildOrientBezActionMenu walks the entries themselves.
constexpr int kOrientItemTags[] = {507005, 507006, 507007, 507008};
// Both ends belong to the range, which gives twelve tags, 507023 to 507034.
constexpr int kFirstAbsoluteOrientTag = 507023;
constexpr int kLastAbsoluteOrientTag = 507034;

// Accepts 507005 to 507008 and 507023 to 507034, so 507009 is refused. Enabling and performing
// both ask this test, which keeps the two in agreement on what counts as an orient command.
bool isOrientTag(int tag)
{
    return (tag >= kOrientItemTags[0] && tag <= kOrientItemTags[3]) ||
           (tag >= kFirstAbsoluteOrientTag && tag <= kLastAbsoluteOrientTag);
}

} // namespace

// --- convert --------------------------------------------------------------------------------------------

void CLVBezierAttributeView::initConvertToMenu()
{
    CLVPopupButton &popup = *convertButton_;
    // Cleared first, because this runs at each pop-up and the items of the previous graphic would
    // otherwise remain.
    popup.removeAllItems();
    // The title must be the first item added: convertMenuPoppingUp disables index 0 and
    // convertAVBezierAction refuses that index.
    addTaggedItem(popup, mainMenuTitleWithTag(*this, kMainMenuConvertTag, QStringLiteral("Convert")), kMainMenuConvertTag, {},
                  [this](QAction &item) { convertAVBezierAction(item); });
}

// Starts again from the title, then asks the graphic about one conversion after another. An item
// appears when the graphic passes its test and the main menu also holds the tag. Without a graphic
// the menu is left with the disabled title alone.
void CLVBezierAttributeView::convertMenuPoppingUp()
{
    initConvertToMenu();
    CLVPopupButton &popup = *convertButton_;
    popup.itemAtIndex(0)->setEnabled(false);
    const CLVGraphic *graphic = innerFocusGraphic();
    if (!graphic)
        return;

    // Items added since the last endGroup; copy raises it and endGroup resets it.
    int added = 0;
    // Takes the title from the main menu. A tag the main menu lacks adds nothing and is not
    // counted, so it cannot bring about a separator. Without a handler of its own the item goes to
    // convertAVBezierAction.
    const auto copy = [this, &popup, &added](int tag, std::function<void(QAction &)> handler = {}) {
        if (!mainMenuItem(*this, tag))
            return;
        if (!handler)
            handler = [this](QAction &item) { convertAVBezierAction(item); };
        addTaggedItem(popup, mainMenuTitleWithTag(*this, tag, {}), tag, {}, std::move(handler));
        ++added;
    };
    // For commands sent straight to the canvas, not through the main menu's item. The inner
    // handler runs after this method has returned, so it holds the command by value and must not
    // capture copy or added.
    const auto copyToCanvas = [this, &copy](int tag, const char *action) {
        const QString command = QString::fromLatin1(action);
        copy(tag, [this, command](QAction &item) {
            sendCanvasCommand(command, &item);
            syncManagerFlush();
        });
    };
    // A group of one item is not worth a separator.
    const auto endGroup = [&popup, &added] {
        // The count is reset in either case. Two items give a separator; a lone item gives none
        // and is not carried over, so one item followed by another group of one still gives no
        // separator.
        if (added >= 2)
            popup.addSeparator();
        added = 0;
    };

    if (graphic->acceptsConvertToClass(CLVPath::staticGraphicClass()))
        copy(612004);
    if (graphic->acceptsConvertToClass(CLVBezier::staticGraphicClass()))
        copy(612005);
    // The optional is tested before it is dereferenced, so a graphic without a path skips the
    // isHybrid test.
    if (const std::optional<BezierPath> path = graphic->bezPath(); path && isHybrid(*path))
        copy(kMainMenuHybridToBezierTag);
    if (graphic->acceptsConvertToClosed())
        copy(612080);
    endGroup();

    if (graphic->acceptsConvertToClass(CLVLine::staticGraphicClass()))
        copy(612009);
    // This tag has its own handler, which sends the canvas command itself.
    if (graphic->graphicClass().plainPath)
        copy(kMainMenuConvertToCurvesTag, [this](QAction &item) { convertAVCurvesAction(item); });
    // Needs a pattern object, a dash inside it and a path role. The pointer is tested before
    // dash() is called on it.
    if (const std::shared_ptr<const CLVDashPattern> dash = graphic->dashPattern();
        dash && dash->dash() && graphic->role<PathRole>()) {
        copyToCanvas(kMainMenuDashesToStrokesTag, "dashesToStrokes:");
        copyToCanvas(kMainMenuDashesToSpacesTag, "dashesToSpaces:");
    }
    if (graphic->acceptsConvertToClass(CLVWallFreePath::staticGraphicClass()))
        copy(612091);
    if (graphic->acceptsConvertToClass(CLVPathPath::staticGraphicClass()))
        copy(612092);
    endGroup();

    for (const ClassConversion &conversion : kBoxConversions) {
        if (graphic->acceptsConvertToClass(conversion.target()))
            copy(conversion.tag);
    }
    endGroup();
    for (const ClassConversion &conversion : kRoundConversions) {
        if (graphic->acceptsConvertToClass(conversion.target()))
            copy(conversion.tag);
    }
    endGroup();

    // The last group, so no endGroup follows it.
    if (const auto *annotation = graphic->role<AnnotationRole>(); annotation && annotation->annotationInUse()) {
        copy(kAnnotationToBezierTag);
        copy(kAnnotationToTextTag);
    }
}

// Decides by position in the menu, not by tag: the title is at 0 and indexOf gives -1 for an
// action that is not there, so both fail the test. The sync is requested and flushed even when
// nothing was converted.
void CLVBezierAttributeView::convertAVBezierAction(const QAction &item)
{
    // The title item converts nothing.
    if (convertButton_->popupMenu()->actions().indexOf(&item) > 0)
        performMainMenuItem(*this, menuItemTag(&item));
    requestSync();
    syncManagerFlush();
}

void CLVBezierAttributeView::convertAVCurvesAction(QAction &item)
{
    sendCanvasCommand(QStringLiteral("convertToCurves:"), &item);
    syncManagerFlush();
}

// --- orient ---------------------------------------------------------------------------------------------

void CLVBezierAttributeView::buildOrientBezActionMenu()
{
    CLVPopupButton &popup = *orientButton_;
    popup.removeAllItems();
    // Shared by the title and the orient items; orientAVBezierAction decides by tag whether a
    // command is performed.
    const auto handler = [this](QAction &item) { orientAVBezierAction(item); };
    addTaggedItem(popup, mainMenuTitleWithTag(*this, kMainMenuOrientTag, QStringLiteral("Orient")), kMainMenuOrientTag, {},
                  handler);
    popup.addSeparator();
    for (const int tag : kOrientItemTags) {
        // A tag missing from the main menu is left out, since there would be no item to perform.
        if (mainMenuItem(*this, tag))
            addTaggedItem(popup, mainMenuTitleWithTag(*this, tag, {}), tag, {}, handler);
    }
    popup.addSeparator();
    QMenu *absolute = popup.addSubmenu(mainMenuTitleWithTag(*this, kMainMenuOrientAbsoluteTag, QStringLiteral("Absolute")));
    // addSubmenu hands back the menu, not the item that opens it, so that item is fetched as the
    // last one. This must come before anything else is added to the popup.
    setMenuItemTag(popup.itemAtIndex(popup.numberOfItems() - 1), kMainMenuOrientAbsoluteTag);
    for (int tag = kFirstAbsoluteOrientTag; tag <= kLastAbsoluteOrientTag; ++tag) {
        if (!mainMenuItem(*this, tag))
            continue;
        QAction *item = absolute->addAction(mainMenuTitleWithTag(*this, tag, {}));
        // These actions are added to the submenu directly, not through addTaggedItem, so the tag
        // and the handler are attached by hand.
        setMenuItemTag(item, tag);
        // The item is also the connection's context, so the connection ends with it and the
        // captured pointer is not used after the item is destroyed.
        QObject::connect(item, &QAction::triggered, item, [this, item] { orientAVBezierAction(*item); });
    }
}

// Adds and removes nothing; it refreshes the enabled state of the items made by
// buildOrientBezActionMenu, at the top level and one submenu deep.
void CLVBezierAttributeView::orientMenuPoppingUp()
{
    WindowCommands *commands = canvasCommands();
    const auto enable = [this, commands](QAction *item) {
        const int tag = menuItemTag(item);
        // Items with other tags keep the state they have.
        if (!isOrientTag(tag))
            return;
        const QAction *original = mainMenuItem(*this, tag);
        // The action's name is read from the main menu's item, not from the copy. The order of the
        // tests matters: without canvas commands or without an original the item is disabled and
        // the last call is not reached.
        item->setEnabled(commands && original && commands->commandEnabled(menuItemAction(original)));
    };
    for (QAction *item : orientButton_->popupMenu()->actions()) {
        enable(item);
        if (QMenu *submenu = item->menu()) {
            for (QAction *inner : submenu->actions())
                enable(inner);
        }
    }
}

// A tag outside the orient ranges performs nothing, but the sync still runs.
void CLVBezierAttributeView::orientAVBezierAction(const QAction &item)
{
    const int tag = menuItemTag(&item);
    if (isOrientTag(tag))
        performMainMenuItem(*this, tag);
    requestSync();
    syncManagerFlush();
}

} // namespace velloran
