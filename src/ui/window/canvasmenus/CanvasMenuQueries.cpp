#include "ui/window/canvasmenus/CanvasMenuQueries.h"
#include "ui/window/canvasmenus/CanvasMenuItems.h"


#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/interactive/InteractiveEligibility.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/TextEditingRole.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuKeyEquivalents.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/palettelist/PaletteToFrontMenu.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/canvasmenus/CanvasMenuValidation.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"
#include "ui/window/canvasmenus/GraphicKinds.h"
#include "ui/window/canvasmenus/TextLinkTargets.h"

#include <QMenu>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace velloran {

namespace {

// The cloak marks compare at most this many graphics.
constexpr std::size_t kCloakExaminedGraphics = 40;

// The main menu's item with the tag; none without a menu or the item.
QAction *mainMenuItem(const MainMenuItems *menu, int tag)
{
    return menu ? menu->itemWithTag(tag) : nullptr;
}

void markMainMenuItem(const MainMenuItems *menu, int tag, MenuItemState state)
{
    if (QAction *item = mainMenuItem(menu, tag))
        setMenuItemState(item, state);
}

// The two-state form. The cloak marks call the other overload directly, since they also need
// Mixed.
void markMainMenuItem(const MainMenuItems *menu, int tag, bool on)
{
    markMainMenuItem(menu, tag, on ? MenuItemState::On : MenuItemState::Off);
}

// Takes a title that is already localised; the callers translate before they call.
void retitleMainMenuItem(const MainMenuItems *menu, int tag, const QString &title)
{
    if (QAction *item = mainMenuItem(menu, tag))
        setMenuItemTitleIfDifferent(item, title);
}

// One mark from a value of the drawing: the item of the value on, the others off; an unknown
// value leaves them all off.
void markOneOf(const MainMenuItems *menu, std::initializer_list<std::pair<int, std::int32_t>> itemValues, std::int32_t value)
{
    // Each listed item is written on every call, so the mark of an earlier value is cleared
    // without a separate reset.
    for (const auto &[tag, itemValue] : itemValues)
        markMainMenuItem(menu, tag, itemValue == value);
}

} // namespace

// Looked up again on each call instead of being kept, so a canvas without a window simply gives
// null, which the helpers above accept.
const MainMenuItems *CanvasMenuQueries::mainMenuItems() const
{
    return mainMenuOfCanvas(view_);
}

void CanvasMenuQueries::prepareMenus()
{
    canvasContextOf(view_).menuState().prepareMenus();
}

void CanvasMenuQueries::prepareMenusPutOff()
{
    canvasContextOf(view_).menuState().prepareMenusPutOff();
}

void CanvasMenuQueries::prepareValidateText()
{
    canvasContextOf(view_).menuState().prepareValidateText();
}

void CanvasMenuQueries::prepareImagesMenu()
{
    // Runs first because the flags read below describe the images menu's state; reading them
    // earlier would title the item from the state before.
    canvasContextOf(view_).menuState().prepareImagesMenu();
    // The placeholder stays when none of the three flags is set. formatValidateTag enables 523004
    // by the same three flags, so the placeholder title goes with a disabled item. The order
    // matters when several are set: cleared colours win over a frame, and a frame over a crop, so
    // a graphic flagged with both frame and crop reads "Remove Frame".
    const char *title = "Remove ---";
    if (canvasContextOf(view_).docViewFlag(kAcceptsRemoveInstantAlphaBit))
        title = "Restore Cleared Colors";
    else if (canvasContextOf(view_).docViewFlag(kFirstSelectedIsFrameBit))
        title = "Remove Frame";
    else if (canvasContextOf(view_).docViewFlag(kFirstSelectedIsCropBit))
        title = "Remove Crop";
    retitleMainMenuItem(mainMenuItems(), 523004, clvLocalizedString(QString::fromLatin1(title)));
}

void CanvasMenuQueries::prepareLockCheckMarks()
{
    const auto selection = canvasContextOf(view_).selection().selectedGraphics();
    // Null stands for an empty selection, a null first graphic and a graphic without a lock alike,
    // and turns all six marks off. Only the first graphic counts: with two selected and just the
    // second one locked, the marks stay off.
    const CLVLock *lock = selection.empty() || !selection.front() ? nullptr : selection.front()->clvLock().get();
    // Whether these items are enabled is decided apart from their marks, in formatValidateTag
    // under the same six numbers.
    markMainMenuItem(mainMenuItems(), 518001, lock && lock->moveLock());
    markMainMenuItem(mainMenuItems(), 518002, lock && lock->deleteLock());
    markMainMenuItem(mainMenuItems(), 518003, lock && lock->sizeLock());
    markMainMenuItem(mainMenuItems(), 522003, lock && lock->lengthLock());
    markMainMenuItem(mainMenuItems(), 522004, lock && lock->centerLock());
    markMainMenuItem(mainMenuItems(), 522005, lock && lock->angleLock());
}

void CanvasMenuQueries::prepareInteractiveCheckMarks()
{
    // All seven go off first, because the code below turns on at most one and may return without
    // turning on any.
    for (int tag = 515001; tag <= 515007; ++tag)
        markMainMenuItem(mainMenuItems(), tag, false);
    const auto &ordered = canvasContextOf(view_).selection().orderedSelectedGraphics();
    if (ordered.empty() || !ordered.front())
        return;
    const CLVGraphic &first = *ordered.front();
    // A graphic that is not interactive at all has its own item, 515001, so no mark at all means
    // no selection or an interactive of a kind not in the table.
    if (!graphicIsKind(first, "CLVInteractive")) {
        markMainMenuItem(mainMenuItems(), 515001, true);
        return;
    }
    // The first match wins, in this order.
    const std::tuple<int, const char *, bool> kinds[] = {
        {515002, "CLVScaleEditInteractive", true},   {515003, "CLVScaleInteractive", false},
        {515006, "CLVFreeTransformInteractive", true}, {515004, "CLVUniformScaleInteractive", false},
        {515005, "CLVFreezeInteractive", true},      {515007, "CLVPivotInteractive", true},
    };
    // The flag in each row says how the class is compared: true needs that very class, false also
    // takes classes derived from it. An exact row placed before a broader one keeps its own mark:
    // CLVScaleEditInteractive is tried before CLVScaleInteractive, so it gets 515002 even where it
    // also counts as a kind of the latter. Moving rows can therefore change the result.
    for (const auto &[tag, className, exactly] : kinds) {
        if (exactly ? graphicIsExactly(first, className) : graphicIsKind(first, className)) {
            markMainMenuItem(mainMenuItems(), tag, true);
            return;
        }
    }
}

void CanvasMenuQueries::prepareCloakCheckmarks()
{
    // Cleared before the selection is looked at, so that the early return below leaves no mark of
    // an earlier selection.
    markMainMenuItem(mainMenuItems(), 7516001, false);
    markMainMenuItem(mainMenuItems(), 7516002, false);
    const auto &ordered = canvasContextOf(view_).selection().orderedSelectedGraphics();
    if (ordered.empty() || !ordered.front())
        return;
    // The first graphic gives the values the others are compared with, and the mark shown when
    // none of them differs.
    const bool vertices = ordered.front()->cloakVertices();
    const bool guidelines = ordered.front()->cloakGuidelines();
    bool verticesDiffer = false;
    bool guidelinesDiffer = false;
    // Bounds the work on a large selection. With 60 graphics selected, one that differs at index
    // 45 is not looked at, and the mark shows the first graphic's value.
    const std::size_t examined = std::min(ordered.size(), kCloakExaminedGraphics);
    // Starts at 1 because graphic 0 is the reference, and stops early once both settings are known
    // to differ, as nothing later can change the result.
    for (std::size_t i = 1; i < examined && !(verticesDiffer && guidelinesDiffer); ++i) {
        if (!ordered[i])
            continue;
        // Once true, a difference stays true; a later graphic that agrees with the first must not
        // take it back.
        verticesDiffer = verticesDiffer || ordered[i]->cloakVertices() != vertices;
        guidelinesDiffer = guidelinesDiffer || ordered[i]->cloakGuidelines() != guidelines;
    }
    // Mixed wins over the first graphic's own value: with the first uncloaked and the third
    // cloaked, the item shows Mixed and not Off.
    markMainMenuItem(mainMenuItems(), 7516001, verticesDiffer ? MenuItemState::Mixed : vertices ? MenuItemState::On : MenuItemState::Off);
    markMainMenuItem(mainMenuItems(), 7516002, guidelinesDiffer ? MenuItemState::Mixed
                                               : guidelines ? MenuItemState::On : MenuItemState::Off);
}

void CanvasMenuQueries::prepareGroupEditCheckmarks()
{
    const CLVDocument *document = canvasContextOf(view_).document();
    // A document value of 820 marks 9514002 and clears the other three. Without a document the
    // value is 0, which matches none of the four, so all go off.
    markOneOf(mainMenuItems(), {{9514001, 819}, {9514002, 820}, {9514003, 821}, {9514004, 822}}, document ? document->groupEdit() : 0);
}

// Two independent groups of three, one for each drawer; each is marked from its own preference, so
// one item can be on in both groups at once.
void CanvasMenuQueries::prepareDrawersMenus()
{
    const CLVDocument *document = canvasContextOf(view_).document();
    markOneOf(mainMenuItems(), {{9720001, kDrawerEdgeAuto}, {9720002, kDrawerEdgeRight}, {9720003, kDrawerEdgeLeft}},
              document ? document->layersDrawerEdgePreference() : 0);
    markOneOf(mainMenuItems(), {{9720005, kDrawerEdgeAuto}, {9720006, kDrawerEdgeRight}, {9720007, kDrawerEdgeLeft}},
              document ? document->gDetailsDrawerEdgePreference() : 0);
}

void CanvasMenuQueries::prepareBoldAndItalicCheckMarks()
{
    // The ten underline and ten strike-through items: none, single, thick, double; solid, dot,
    // dash, dash-dot, dash-dot-dot; by word.
    const auto markLines = [this](int firstTag, std::int32_t bits) {
        // The bits pack three choices: the line style in the low four, the pattern in bits 8 to
        // 11, and by-word in 0x8000. For 0x8201 and first tag 403027, style 1 marks 403028,
        // pattern 2 marks 403033 and the by-word bit marks 403036.
        const std::int32_t style = bits & 0xF;
        const std::int32_t pattern = (bits >> 8) & 0xF;
        // Pairs of style value and item offset. The value 9 takes offset 3, so the style cannot be
        // added to the tag directly; a style outside this table leaves the four items off.
        const std::pair<std::int32_t, int> styles[] = {{0, 0}, {1, 1}, {2, 2}, {9, 3}};
        for (const auto &[value, offset] : styles)
            markMainMenuItem(mainMenuItems(), firstTag + offset, style == value);
        // Offsets 5 to 8 stand for patterns 1 to 4. Offset 4, solid, also takes every value
        // outside that range, so exactly one pattern item is on whatever the bits hold.
        for (int offset = 4; offset <= 8; ++offset)
            markMainMenuItem(mainMenuItems(), firstTag + offset, offset == 4 ? (pattern < 1 || pattern > 4) : pattern == offset - 4);
        markMainMenuItem(mainMenuItems(), firstTag + 9, (bits & 0x8000) != 0);
    };
    markLines(403027, canvasContextOf(view_).menuState().underlineBits());
    markLines(423027, canvasContextOf(view_).menuState().strikeBits());
    // The item is switched on here when the text accepts an overline, but never switched off;
    // textValidateTag answers for 403037 by the same flag. The mark is set in either case.
    if (QAction *overline = mainMenuItem(mainMenuItems(), 403037)) {
        if (canvasContextOf(view_).docViewFlag(kTextAcceptsOverlineBit))
            overline->setEnabled(true);
        setMenuItemState(overline, canvasContextOf(view_).docViewFlag(kTextHasOverlineBit) ? MenuItemState::On : MenuItemState::Off);
    }
    markMainMenuItem(mainMenuItems(), 405000, canvasContextOf(view_).docViewFlag(kTextIsBoldBit));
    markMainMenuItem(mainMenuItems(), 403001, canvasContextOf(view_).docViewFlag(kTextIsItalicBit));
    markMainMenuItem(mainMenuItems(), 403026, canvasContextOf(view_).docViewFlag(kTextIsObliqueBit));
    // One of the two holds Ctrl+I, never both (Qt fires neither of two enabled items with one
    // shortcut): Italic when the text can be made italic, else Oblique.
    const MenuKeyEquivalent commandI{QStringLiteral("i"), kMenuKeyCommandMask};
    // Asks whether the text can become italic, not whether it is: upright text in a font with an
    // italic still leaves the key with Italic.
    const bool italicTakesKey = canvasContextOf(view_).docViewFlag(kTextAcceptsItalicBit);
    QAction *italic = mainMenuItem(mainMenuItems(), 403001);
    QAction *oblique = mainMenuItem(mainMenuItems(), 403026);
    // The key moves only when both items exist; with one missing, shortcuts stay as they are.
    if (italic && oblique) {
        // The one losing the key lets go of it first.
        QAction *loser = italicTakesKey ? oblique : italic;
        QAction *winner = italicTakesKey ? italic : oblique;
        // Both shortcuts are compared before they are written, so preparing the menu again for the
        // same kind of text changes nothing.
        if (menuItemKeyEquivalent(loser) != MenuKeyEquivalent{})
            setMenuItemKeyEquivalent(loser, MenuKeyEquivalent{});
        if (menuItemKeyEquivalent(winner) != commandI)
            setMenuItemKeyEquivalent(winner, commandI);
    }
}

void CanvasMenuQueries::prepareParagraphAlignCheckMarks()
{
    // Comes first but does not depend on the alignment below; the two share this preparation
    // because the menu side has a single call for both.
    prepareTextLinkAndFlowMarks();
    // 5000: no text target, no alignment on.
    constexpr std::int32_t kNoAlignment = 5000;
    const auto &targets = canvasContextOf(view_).menuState().textTargetsForValidation();
    const TextEditingRole *text = targets.empty() || !targets.front() ? nullptr : targets.front()->role<TextEditingRole>();
    // The first target alone decides, so further targets with another alignment do not change the
    // marks.
    const std::int32_t alignment = text ? text->paragraphAlignment() : kNoAlignment;
    // The values do not follow the order of the tags: 0 and 4 share 404003, 1 is 404004, 3 is
    // 404005 and 2 is 404006. kNoAlignment equals none of them, so all four go off.
    markMainMenuItem(mainMenuItems(), 404003, alignment == 0 || alignment == 4);
    markMainMenuItem(mainMenuItems(), 404004, alignment == 1);
    markMainMenuItem(mainMenuItems(), 404005, alignment == 3);
    markMainMenuItem(mainMenuItems(), 404006, alignment == 2);
}

void CanvasMenuQueries::prepareTextLinkAndFlowMarks()
{
    bool linked = false;
    bool flows = false;
    const char *linkTitle = "Allow Link";
    // The choice is whether anything is selected, not whether it is text. With only shapes
    // selected that give no link target, both marks are off and the title stays "Allow Link"; the
    // settings for new text are not consulted.
    if (!canvasContextOf(view_).selection().selectedGraphics().empty()) {
        if (const CLVGraphic *target = firstSelectedTextLinkTarget(view_)) {
            // The setting counts only on a graphic that accepts it, so a value left on a graphic
            // that cannot link or flow does not show as a mark.
            linked = target->acceptsTextLink() && target->allowTextLink();
            const auto *flowRole = target->role<FlowAroundRole>();
            flows = target->acceptsFlowAround() && flowRole && flowRole->flowAround();
        }
    } else {
        // The settings for new text.
        linked = services_ && services_->allowTextLink();
        flows = services_ && services_->flowAround();
        linkTitle = "Text Links";
    }
    markMainMenuItem(mainMenuItems(), 404011, flows);
    markMainMenuItem(mainMenuItems(), 424000, linked);
    retitleMainMenuItem(mainMenuItems(), 424000, clvLocalizedString(QString::fromLatin1(linkTitle)));
}

void CanvasMenuQueries::preparePaletteToFrontSubmenu()
{
    QAction *holder = mainMenuItem(mainMenuItems(), 801000);
    // The submenu hangs on the item 801000; when the item is missing or carries no submenu there
    // is nothing to fill.
    if (QMenu *submenu = holder ? holder->menu() : nullptr)
        preparePaletteToFrontMenu(*submenu);
}

void CanvasMenuQueries::prepareSelectAllMenu()
{
    QString title = clvLocalizedString(QStringLiteral("Select All"));
    const CanvasWindowControl *window = canvasContextOf(view_).windowControl();
    const CanvasToolPalette *palette = window ? window->toolPalette() : nullptr;
    // The window, its palette and the current class may each be missing; any gap leaves the plain
    // title. A class whose menu name is "Circle" gives "Select All Circle", and an empty name adds
    // no trailing space.
    if (const CLVGraphicClass *toolClass = palette ? palette->currentGraphicClass() : nullptr) {
        if (const QString kind = toolClass->typeNameForMenu(); !kind.isEmpty())
            title += QLatin1Char(' ') + kind;
    }
    // Written even when no kind was added, so the name of the tool used before does not remain in
    // the title.
    retitleMainMenuItem(mainMenuItems(), 318000, title);
}

void CanvasMenuQueries::prepareFreeTransformOnOffMenu()
{
    const auto &ordered = canvasContextOf(view_).selection().orderedSelectedGraphics();
    // A kind test, so classes derived from the free transform one also read Off; the mark in
    // prepareInteractiveCheckMarks asks for the exact class.
    const bool freeTransform = !ordered.empty() && ordered.front()
                               && graphicIsKind(*ordered.front(), CLVGraphic::kFreeTransformInteractiveClassName);
    retitleMainMenuItem(mainMenuItems(), 618007, clvLocalizedString(freeTransform ? QStringLiteral("Off") : QStringLiteral("On")));
}

std::size_t CanvasMenuQueries::selectedGraphicCount() const
{
    return canvasContextOf(view_).selection().selectedGraphics().size();
}

std::shared_ptr<CLVGraphic> CanvasMenuQueries::firstSelectedGraphic() const
{
    const auto selection = canvasContextOf(view_).selection().selectedGraphics();
    return selection.empty() ? nullptr : selection.front();
}

bool CanvasMenuQueries::textValidateMenuItem(QAction *item)
{
    // Drops the millions, so 7403001 is judged as 403001. This goes straight to the text rules and
    // skips validateTag, so its demand for a selection from 7000000 up is not applied here.
    return validation_.textValidateTag(menuItemTag(item) % 1000000);
}

std::unique_ptr<QMenu> CanvasMenuQueries::buildTextColorMenuWithAction(const QString &action)
{
    // The builder lives for this one call; the caller owns the menu returned.
    return CanvasTextMenuBuilder(view_, commands_).textColorMenu(action);
}

bool CanvasMenuQueries::graphicCanGoInteractive(const CLVGraphic &graphic) const
{
    // The namespace must be spelled out here and in the three methods below: inside the class the
    // bare name finds the member itself, which would call itself without end.
    return velloran::graphicCanGoInteractive(graphic);
}

bool CanvasMenuQueries::interactiveCanGoScale(const CLVGraphic &interactive) const
{
    return velloran::interactiveCanGoScale(interactive);
}

bool CanvasMenuQueries::graphicCanGoInteractiveFreeTransform(const CLVGraphic &graphic) const
{
    return velloran::graphicCanGoInteractiveFreeTransform(graphic);
}

bool CanvasMenuQueries::graphicCanGoInteractivePivot(const CLVGraphic &graphic) const
{
    return velloran::graphicCanGoInteractivePivot(graphic);
}

} // namespace velloran

namespace velloran {

void CanvasMenuQueries::prepareOutlineLayersSubmenu()
{
    prepareLayerSubmenu(LayerSubmenu::Outline);
}

void CanvasMenuQueries::prepareCloakLayerVerticesSubmenu()
{
    prepareLayerSubmenu(LayerSubmenu::CloakVertices);
}

void CanvasMenuQueries::prepareCloakLayerGuidelinesSubmenu()
{
    prepareLayerSubmenu(LayerSubmenu::CloakGuidelines);
}

// Rebuilds one of the three per-layer submenus from scratch. They differ in the holder's tag, the
// layer setting shown, the rule for enabling and the command run; the rest is shared so that they
// stay alike.
void CanvasMenuQueries::prepareLayerSubmenu(LayerSubmenu which)
{
    const int tag = which == LayerSubmenu::Outline ? 9524002 : which == LayerSubmenu::CloakVertices ? 9516004 : 9516005;
    QAction *holder = mainMenuItem(mainMenuItems(), tag);
    QMenu *submenu = holder ? holder->menu() : nullptr;
    const CLVDocument *document = canvasContextOf(view_).document();
    if (!submenu)
        return;
    // Cleared before the document is checked, so a canvas without a document or layers shows an
    // empty submenu and not the items of an earlier one.
    submenu->clear();
    if (!document || document->layers().empty())
        return;
    std::vector<CLVLayer *> visible;
    document->loadVisibleLayers(&visible);
    const auto isVisible = [&visible](const CLVLayer *layer) {
        return std::find(visible.begin(), visible.end(), layer) != visible.end();
    };
    // Counts the layers of the document, hidden ones included: one shown and one hidden layer are
    // not a single layer.
    const bool single = document->layers().size() == 1;
    for (const std::shared_ptr<CLVLayer> &layer : document->layers()) {
        if (!layer)
            continue;
        // Only a layer named exactly "Paper" is translated; other names belong to the drawing and
        // appear as they are.
        const QString name = layer->layerName() == QLatin1String("Paper") ? clvLocalizedString(QStringLiteral("Paper"))
                                                                          : layer->layerName();
        // No action name: the main menu leaves the item's enabled state as set here.
        QAction *item = submenu->addAction(menuTitleText(name));
        bool on = false;
        bool enabled = false;
        switch (which) {
        case LayerSubmenu::Outline:
            on = layer->outlineLayer();
            // A hidden layer that is already outlined stays enabled, so its outline can still be
            // turned off.
            enabled = isVisible(layer.get()) || on;
            break;
        case LayerSubmenu::CloakVertices:
            on = layer->verticesLayerCloak();
            // Cloaking needs a second visible layer. With three layers and one hidden, the two
            // visible items are enabled; with two hidden, all three are disabled.
            enabled = visible.size() > 1 && isVisible(layer.get());
            break;
        case LayerSubmenu::CloakGuidelines:
            on = layer->guidelinesLayerCloak();
            enabled = visible.size() > 1 && isVisible(layer.get());
            break;
        }
        // Leaves before the item becomes checkable or is connected, so a single layer shows no
        // mark and runs nothing.
        if (single) {
            item->setEnabled(false);
            continue;
        }
        item->setCheckable(true);
        item->setChecked(on);
        item->setEnabled(enabled);
        // The item may outlast its layer, so it holds a weak pointer and does nothing once the
        // layer is gone; a shared pointer would keep a removed layer alive until the next rebuild.
        // The lock keeps the layer alive while its command runs. With the item as context, the
        // connection ends when clearing the submenu deletes it.
        QObject::connect(item, &QAction::triggered, item, [which, weak = std::weak_ptr<CLVLayer>(layer)] {
            const std::shared_ptr<CLVLayer> target = weak.lock();
            if (!target)
                return;
            if (which == LayerSubmenu::Outline)
                target->outlineLayerAction();
            else if (which == LayerSubmenu::CloakVertices)
                target->cloakLayerVerticesAction();
            else
                target->cloakLayerGuidelinesAction();
        });
    }
}

} // namespace velloran
