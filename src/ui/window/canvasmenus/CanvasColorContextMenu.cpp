/*
 * Fills a context menu with the stroke or fill choices for one clicked path. Each append method
 * gathers colours near the click, drops the path's own colour, tops up a short list with palette
 * defaults, then adds the switch-off, "List More" and colour items in turn. The items run later,
 * so they capture the view or document by pointer and look up the selection when chosen. Most
 * choices go to the shared style and gradient palettes; with a gradient on, a single colour is
 * instead written straight into the selected graphics' gradients. The list lengths are kept in the
 * document, so a "List More" choice shows its effect when a menu is next built.
 */
#include "ui/window/canvasmenus/CanvasColorContextMenu.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorPairList.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContextColor.h"
#include "ui/context/MenuItemFields.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"
#include "ui/window/canvasmenus/ContextColorList.h"
#include "ui/window/canvasmenus/PairColorMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <functional>

namespace velloran {

namespace {

constexpr char kColorMenuGradientUndoName[] = "Gradient Fill";
// "List Fewer" is offered only above this many.
constexpr Index kColorMenuFewestForFewer = 4;

QAction *colorMenuAddItem(QMenu &menu, const QString &title, std::function<void()> action)
{
    QAction *item = menu.addAction(menuTitleText(title));
    // The item is also the connection's context object, so the connection and the stored action go
    // away with the item when the menu is destroyed.
    QObject::connect(item, &QAction::triggered, item, std::move(action));
    return item;
}

QAction *colorMenuAddLocalizedItem(QMenu &menu, const char *titleKey, std::function<void()> action)
{
    return colorMenuAddItem(menu, clvLocalizedString(QString::fromLatin1(titleKey)), std::move(action));
}

std::shared_ptr<CLVGraphic> colorMenuFirstSelected(CLVDocumentView &view)
{
    // Null when nothing is selected; since this runs when an item is chosen, callers have to test
    // for it even though the menu was opened on a graphic.
    const auto ordered = canvasContextOf(view).selection().orderedSelectedGraphics();
    return ordered.empty() ? nullptr : ordered.front();
}

// The count wanted less one, 0 for a count of 0.
Index colorMenuShortOf(std::uint64_t count)
{
    // One less than wanted still counts as a full list, because the clicked graphic's own colour
    // may have been dropped from it: with 5 wanted, 4 left is enough. Zero is handled apart
    // because the count is unsigned and 0 - 1 would wrap to a huge number.
    return count == 0 ? 0 : Index(count - 1);
}

// The style palette's default fill and line colours join a short list.
void colorMenuAddStyleDefaults(ContextColorList &list)
{
    const std::shared_ptr<const CLVGraphicStyle> defaults = userDefaultGraphicStyle();
    if (!defaults)
        return;
    if (defaults->fillColor())
        list.addColor(*defaults->fillColor());
    if (defaults->lineColor())
        list.addColor(*defaults->lineColor());
}

// Each selected graphic with a gradient gets the changed copy, in one step.
void colorMenuChangeGradients(CLVDocumentView &view, const std::function<void(CLVMutableGradientFill &)> &change)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document)
        return;
    // The loop works on its own vector of shared pointers, so the graphics stay alive and the
    // iteration does not depend on the selection while gradients are being swapped.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        const std::shared_ptr<const CLVGradientFill> &base = graphic->gradientFill();
        if (!base)
            continue;
        // The graphic's gradient is held as const, so the change is made on a copy and the whole
        // object is swapped in afterwards. A graphic without a gradient is passed over, not given
        // one.
        auto gradient = std::make_shared<CLVMutableGradientFill>(*base);
        change(*gradient);
        // A refused copy is simply dropped: that graphic keeps its old gradient and does not count
        // as a change.
        if (!graphic->acceptsGradient(*gradient))
            continue;
        CLVGraphicPanel::swapImmutableObject<CLVGradientFill>(std::shared_ptr<const CLVGradientFill>(std::move(gradient)), graphic,
                                                              &CLVGraphic::gradientFill, &CLVGraphic::setGradientFill);
        canvasContextOf(view).invalidateGraphic(*graphic);
        changed = true;
    }
    // The step is named only when some graphic changed; otherwise the undo manager's current
    // action name would be overwritten for nothing.
    if (changed)
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kColorMenuGradientUndoName)));
}

// The gradient palette, pointed at the view's drawing (the drawing must be there).
CLVGradientFillPanel &colorMenuGradientPalette(CLVDocumentView &view)
{
    // There is one palette shared by all drawings, so it may still be inspecting another one. It
    // is repointed only when the document differs. The document is dereferenced without a test,
    // which is why callers check it first.
    CLVGradientFillPanel &palette = CLVGradientFillPanel::sharedPanelController();
    CLVDocument *document = canvasContextOf(view).document();
    if (palette.inspectingDocument().get() != document)
        palette.setInspectingDocument(document->shared_from_this());
    return palette;
}

// A chosen pair goes to the gradient palette, pointed at this drawing, as its colours and code.
void colorMenuApplyPair(CLVDocumentView &view, const ColorPairChoice &pair)
{
    if (!canvasContextOf(view).document())
        return;
    colorMenuGradientPalette(view).setGradientAndColors(pair.start, pair.end, pair.code);
}

// The gradient palette turns the gradients off, pointed at this drawing: one undoable step named
// as the palette's own switch names it.
void colorMenuTurnOffGradient(CLVDocumentView &view)
{
    if (!canvasContextOf(view).document())
        return;
    CLVGradientFillPanel &palette = colorMenuGradientPalette(view);
    // Asked after the palette has been pointed at this drawing, so that the answer concerns this
    // drawing and not the one inspected before.
    if (palette.leadGraphic())
        palette.turnOffGradientFill();
}

// The gradient palette's default joins a short list, as a horizontal gradient when it is off.
void colorMenuAddGradientDefault(ContextColorList &pairs)
{
    const std::shared_ptr<const CLVGradientFill> defaults = userDefaultGradientFill();
    if (!defaults)
        return;
    if (defaults->gradientFillIsOn()) {
        pairs.addGradientFill(defaults);
        return;
    }
    // The default gradient is shared and const, so the type is set on a copy and the user's
    // default stays off.
    auto on = std::make_shared<CLVMutableGradientFill>(*defaults);
    on->setGradientFillType(GradientFillType::Horizontal);
    pairs.addGradientFill(on);
}

void colorMenuAddColors(QMenu &menu, const ContextColorList &list, const std::function<void(const Color &)> &apply)
{
    // This colour list serves only to build the items and ends with this function. The action
    // therefore captures its own copies of the context list and of the callback, and turns the
    // chosen key back into a colour through them; a key that is not found does nothing.
    CLVColorList colors(QStringLiteral("Context"));
    for (const ContextColorList::Entry &entry : list.entries())
        colors.setColorForKey(entry.key, entry.color);
    addColorsToMenu(colors, menu, [apply, list](const QString &key) {
        if (const std::optional<Color> color = list.colorWithKey(key))
            apply(*color);
    }, false);
}

// "List More" and, above four listed, "List Fewer", changing the document's count.
void colorMenuAddMoreFewer(QMenu &menu, CLVDocument &document, Index listed, const char *moreKey, const char *fewerKey,
                       std::uint64_t (CLVDocument::*count)() const, void (CLVDocument::*setCount)(std::uint64_t))
{
    CLVDocument *target = &document;
    // The count is read when the item is chosen, not when the menu is built. The document is held
    // by plain pointer, so it must outlive the menu.
    colorMenuAddLocalizedItem(menu, moreKey, [target, count, setCount] { (target->*setCount)(moreListedColors((target->*count)())); });
    if (listed > kColorMenuFewestForFewer)
        colorMenuAddLocalizedItem(menu, fewerKey, [target, count, setCount] { (target->*setCount)(fewerListedColors((target->*count)())); });
}

} // namespace

void CanvasColorMenuBuilder::appendStrokeItems(QMenu &menu, const CLVBezier &graphic)
{
    CLVDocument *document = canvasContextOf(view_).document();
    if (!document)
        return;
    const std::uint64_t wanted = document->nColorsToListInContextMenu();
    ContextColorList list = gatherNearbyColors(*document, canvasContextOf(view_).menuState().contextMenuHitPoint(), Index(wanted));
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // The stroke already has this colour, so offering it would waste a place in the list.
    if (style && style->lineColor())
        list.dropColor(*style->lineColor());
    if (style && style->drawsLine()) {
        // A local pointer is captured in place of the builder's member, so the action does not
        // need the builder to exist when it runs.
        CLVDocumentView *view = &view_;
        colorMenuAddLocalizedItem(menu, "No Stroke", [view] {
            // The switch is the opposite of what the first selected graphic draws at the moment of
            // choosing: a drawn line gives setLine(false).
            const std::shared_ptr<CLVGraphic> first = colorMenuFirstSelected(*view);
            const auto firstStyle = first ? first->graphicStyle() : nullptr;
            CLVStylePanel::sharedPanelController().setLine(!(firstStyle && firstStyle->drawsLine()));
        });
        colorMenuAddLocalizedItem(menu, "Thicker", [] { CLVStylePanel::sharedPanelController().fatterStroke(); });
        colorMenuAddLocalizedItem(menu, "Thinner", [] { CLVStylePanel::sharedPanelController().thinnerStroke(); });
    }
    // The top-up must come before the next test, which reads the count again. With 5 wanted the
    // mark is 4: 3 colours left plus one new default reach it and "List More" appears, while 2
    // plus one do not.
    if (list.count() < colorMenuShortOf(wanted))
        colorMenuAddStyleDefaults(list);
    if (list.count() >= colorMenuShortOf(wanted))
        colorMenuAddMoreFewer(menu, *document, list.count(), "List More Colors", "List Fewer Colors",
                          &CLVDocument::nColorsToListInContextMenu, &CLVDocument::setNColorsToListInContextMenu);
    colorMenuAddColors(menu, list, [](const Color &color) { CLVStylePanel::sharedPanelController().setLineColor(color); });
}

void CanvasColorMenuBuilder::appendFillItems(QMenu &menu, const CLVBezier &graphic)
{
    CLVDocument *document = canvasContextOf(view_).document();
    if (!document)
        return;
    // Kept by value because the gradient colour action needs this same click point later, after
    // the menu has been used.
    const Point hit = canvasContextOf(view_).menuState().contextMenuHitPoint();
    const std::uint64_t wanted = document->nColorsToListInContextMenu();
    const std::uint64_t wantedPairs = document->nPairColorsToListInContextMenu();
    ContextColorList list = gatherNearbyColors(*document, hit, Index(wanted));
    ContextColorList pairs = gatherNearbyGradients(*document, hit, Index(wantedPairs), &graphic);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style && style->fillColor())
        list.dropColor(*style->fillColor());
    CLVDocumentView *view = &view_;
    // Read once, this decides both which switch-off item appears, the gradient's taking precedence
    // over the fill's, and whether a chosen colour goes to the gradient or to the plain fill.
    const bool gradientOn = graphic.gradientFillIsOn();
    if (gradientOn) {
        colorMenuAddLocalizedItem(menu, "No Gradient", [view] { colorMenuTurnOffGradient(*view); });
    } else if (style && style->drawsFill()) {
        colorMenuAddLocalizedItem(menu, "No Fill", [view] {
            const std::shared_ptr<CLVGraphic> first = colorMenuFirstSelected(*view);
            const auto firstStyle = first ? first->graphicStyle() : nullptr;
            CLVStylePanel::sharedPanelController().setFill(!(firstStyle && firstStyle->drawsFill()));
        });
    }
    if (list.count() < colorMenuShortOf(wanted))
        colorMenuAddStyleDefaults(list);
    if (list.count() >= colorMenuShortOf(wanted))
        colorMenuAddMoreFewer(menu, *document, list.count(), "List More Colors", "List Fewer Colors",
                          &CLVDocument::nColorsToListInContextMenu, &CLVDocument::setNColorsToListInContextMenu);
    if (Index(pairs.pairs().size()) < colorMenuShortOf(wantedPairs))
        colorMenuAddGradientDefault(pairs);
    if (Index(pairs.pairs().size()) >= colorMenuShortOf(wantedPairs))
        colorMenuAddMoreFewer(menu, *document, Index(pairs.pairs().size()), "List More Gradients", "List Fewer Gradients",
                          &CLVDocument::nPairColorsToListInContextMenu, &CLVDocument::setNPairColorsToListInContextMenu);
    if (gradientOn) {
        // The end of the first selected graphic's gradient that the clicked point belongs to.
        colorMenuAddColors(menu, list, [view, hit](const Color &color) {
            const std::shared_ptr<CLVGraphic> first = colorMenuFirstSelected(*view);
            auto *path = first ? first->role<PathRole>() : nullptr;
            const std::optional<BezierPath> outline = path ? path->bezPathForDrawing() : std::nullopt;
            // The end is worked out once, from the first selected graphic, and then applied to
            // every selected gradient. Without a path, an outline or a gradient the test is false
            // and the end colour is the one set. The order of the conditions keeps the empty
            // outline from being dereferenced.
            const bool start = first && first->gradientFill() && outline && first->gradientFill()->pointAppliesToStartColor(hit, *outline);
            colorMenuChangeGradients(*view, [&](CLVMutableGradientFill &gradient) {
                if (start)
                    gradient.setStartGradientColor(color);
                else
                    gradient.setEndGradientColor(color);
            });
        });
    } else {
        colorMenuAddColors(menu, list, [](const Color &color) { CLVStylePanel::sharedPanelController().setFillColor(color); });
    }
    // The gradients as a pair colour list: the chosen item's title finds its colours and code.
    auto pairList = std::make_shared<CLVColorList>(QStringLiteral("Gradient Pairs"));
    for (const ContextColorList::Pair &pair : pairs.pairs())
        addColorPair(*pairList, pair.start, pair.end, pair.type);
    // The action shares ownership of the pair list, which must still be there to look up the title
    // after this function has returned. A title that matches no pair changes nothing.
    addPairColorsToMenu(menu, *pairList, [view, pairList](const QString &title) {
        const std::optional<ColorPairChoice> chosen = colorPairAndGradientCodeWithTitle(*pairList, title);
        if (chosen)
            colorMenuApplyPair(*view, *chosen);
    });
}

} // namespace velloran
