/*
 * Chooses the touch bar's items from the canvas selection and builds each item as a record when it
 * is asked for. clvMakeTouchBar remembers the first selected graphic weakly, drops the items tied
 * to the old selection and answers lists of full identifiers. makeItemForIdentifier then strips
 * the prefix, looks in items_, and either refreshes the kept item or has makeItem build one from
 * its table row. States that can change between requests are read in refreshItem, others just once
 * in makeItem. items_ is keyed by the identifier without its prefix, and the slider and toggle
 * actions write into the same records.
 */
#include "ui/touchbar/CLVTouchBar.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/path/CLVBezier.h"
#include "model/roles/TouchBarRole.h"
#include "ui/touchbar/TouchBarController.h"
#include "ui/touchbar/TouchBarHosts.h"
#include "ui/touchbar/TouchBarItemTable.h"

namespace velloran {

namespace {

// The items that depend on the selection: every new bar makes them again.
constexpr const char *kTouchBarSelectionItems[] = {
    "selectOne.stroke.colorPicker.touchBarID", "selectOne.fill.colorPicker.touchBarID", "draws.fill.button.touchBarItemID",
    "draws.line.button.touchBarItemID", "draws.fill.button.touchBarID", "draws.line.button.touchBarID",
};
// Indexed by the integer value of the style's cap (the joins below likewise), so the order must
// follow the enum: refreshItem lights the button whose place equals the style's value.
constexpr const char *kTouchBarCapButtons[3] = {"butt.linecap.touchBarID", "round.linecap.touchBarID", "square.linecap.touchBarID"};
constexpr const char *kTouchBarJoinButtons[3] = {"miter.linejoin.touchBarID", "round.linejoin.touchBarID", "bevel.linejoin.touchBarID"};

// Turns the short names used in this code into full identifiers, keeping their order.
QStringList touchBarIdentifiers(std::initializer_list<const char *> rests)
{
    QStringList identifiers;
    for (const char *rest : rests)
        identifiers.append(touchBarIdentifier(rest));
    return identifiers;
}

// The reverse of touchBarIdentifier: the part after the prefix, which is the key of items_ and of
// the item table. An identifier with a foreign prefix, or with nothing after it, gives an empty
// string, which makeItemForIdentifier takes as unknown.
QString touchBarRest(const QString &identifier)
{
    const QLatin1String prefix(kTouchBarIdentifierPrefix);
    return identifier.startsWith(prefix) ? identifier.mid(prefix.size()) : QString();
}

// Without an application host there is nothing to ask, so the image counts as present and the
// button is still made.
bool touchBarImageExists(const TouchBarApplicationHost *host, const char *name)
{
    return !host || host->hasImageNamed(QString::fromLatin1(name));
}

// A graphic with a real gradient does not offer its plain fill: makeItem then replaces the fill
// picker and refreshItem disables the fill button. A gradient record of type None does not block.
bool touchBarGradientBlocksFill(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGradientFill> &gradient = graphic.gradientFill();
    return gradient && gradient->gradientFillType() != GradientFillType::None;
}

// The kind of bar a graphic asks for; empty for one that asks for none.
QString preferredTouchBarOf(const CLVGraphic &graphic)
{
    const auto *touchBar = graphic.role<TouchBarRole>();
    return touchBar ? touchBar->preferredTouchBar() : QString();
}

// The kind of bar the selection asks for.
QString touchBarKindOfSelection(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    // The list must not be empty, because front() is read without a check; clvMakeTouchBar deals
    // with an empty selection before it calls this.
    if (graphics.size() == 1)
        return preferredTouchBarOf(*graphics.front());
    // Graphics that agree keep their common kind, even when that is the empty one, so two graphics
    // without a preference get the same bar as a single one. If they differ, one text kind among
    // them is enough: a text-rotate graphic with a plain one gives the mixed text kind, while a
    // rotate-select-one graphic with a plain one gives the mixed kind without text.
    const QString first = preferredTouchBarOf(*graphics.front());
    bool allSame = true;
    bool anyText = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const QString kind = preferredTouchBarOf(*graphic);
        allSame = allSame && kind == first;
        anyText = anyText || kind == QLatin1String(kTextRotateTouchBarKind) || kind == QLatin1String(kAnnotationBezierTouchBarKind)
            || kind == QLatin1String(kTextGroupTouchBarKind);
    }
    if (allSame)
        return first;
    return QString::fromLatin1(anyText ? kSelectMultipleTextTouchBarKind : kSelectMultipleTouchBarKind);
}

} // namespace

CLVTouchBar::CLVTouchBar(TouchBarController &owner, CLVDocumentController *controller, CLVDocument *document, CanvasContext *view)
    : owner_(owner), controller_(controller), document_(document), view_(view)
{
}

CLVTouchBar::~CLVTouchBar() = default;

// After this hasTriad() is false, so no new bar or item is made, and the actions that need one of
// the three pointers return early or skip that part. The items already made stay in items_.
void CLVTouchBar::cleanControllerTriad()
{
    controller_ = nullptr;
    document_ = nullptr;
    view_ = nullptr;
}

// The first graphic of the selection the last bar was made for; null when nothing was selected
// then or when the graphic has since been destroyed. Callers must check it at each use.
std::shared_ptr<CLVGraphic> CLVTouchBar::selectedGraphic() const
{
    return selectedGraphicWeak_.lock();
}

// items_ holds the owning reference, so a pointer that makeItemForIdentifier returned for one of
// these items must not be used after the next bar is made.
void CLVTouchBar::releaseSelectionItems()
{
    for (const char *rest : kTouchBarSelectionItems)
        items_.remove(QString::fromLatin1(rest));
    // Only the rotation popover is closed along with the old selection; an open line width or zoom
    // popover stays recorded as open.
    if (openPopover_ == QLatin1String("selectOne.rotateSelection.touchbarID"))
        openPopover_.clear();
}

std::optional<CLVTouchBarBar> CLVTouchBar::clvMakeTouchBar()
{
    // Both resets come before the early returns, so that a bar without a selection, or no bar at
    // all, leaves no item or graphic of the previous selection behind.
    selectedGraphicWeak_.reset();
    releaseSelectionItems();
    if (!hasTriad())
        return std::nullopt;
    const std::span<const std::shared_ptr<CLVGraphic>> graphics = view_->selection().selectedGraphics();
    CLVTouchBarBar bar;
    if (graphics.empty()) {
        bar.customizationIdentifier = QStringLiteral("drawingTouchbarCustomizationID");
        bar.defaultItems = touchBarIdentifiers({"drawing.fullscreen.touchbarID", "drawing.cursor.group.touchBarID", "drawing.zoom.touchbarID",
                                                "drawing.DuplicateDrawing.touchbarID", "drawing.GraphicDetails.touchbarID",
                                                "drawing.pdf.export.touchbarID"});
        bar.allowedItems = touchBarIdentifiers(
            {"drawing.fullscreen.touchbarID", "drawing.cursor.group.touchBarID", "drawing.ToggleTabBar.touchbarID",
             "drawing.DuplicateDrawing.touchbarID", "drawing.Layers.touchbarID", "drawing.GraphicDetails.touchbarID",
             "drawing.dxf.export.touchbarID", "drawing.jpg.export.touchbarID", "drawing.pdf.export.touchbarID",
             "drawing.png.export.touchbarID", "drawing.svg.export.touchbarID", "drawing.tif.export.touchbarID",
             "drawing.zoom.touchbarID", "drawing.newFromClipboard.touchBarID"});
        return bar;
    }
    // Kept weakly, so the bar does not keep a deleted graphic alive. With several graphics
    // selected, the first one alone supplies the colours and the states of the buttons.
    selectedGraphicWeak_ = graphics.front();
    const QString kind = touchBarKindOfSelection(graphics);
    const QStringList styleGroups = touchBarIdentifiers({"draws.line.button.touchBarItemID", "draws.fill.button.touchBarItemID"});
    const QStringList joinAndCap = touchBarIdentifiers({"linejoin.group.touchBarID", "linecap.group.touchBarID"});
    const QString zoomSelection = touchBarIdentifier("selectOne.zoomSelection.touchbarID");
    const QString rotate = touchBarIdentifier("selectOne.rotateSelection.touchbarID");
    const QString textColor = touchBarIdentifier("selectOne.text.colorPicker.touchBarID");
    // Each branch sets what is shown at first and what may be added. The allowed list contains all
    // the defaults, so an item added to one default list belongs in its allowed list too.
    if (kind.isEmpty()) {
        bar.customizationIdentifier = QStringLiteral("selectOneTouchbarCustomizationID");
        bar.defaultItems = QStringList{zoomSelection} + styleGroups;
        bar.allowedItems = bar.defaultItems + joinAndCap;
    } else if (kind == QLatin1String(kRotateSelectOneTouchBarKind)) {
        bar.customizationIdentifier = kind;
        bar.defaultItems = QStringList{zoomSelection, rotate} + styleGroups;
        bar.allowedItems = bar.defaultItems + joinAndCap;
    } else if (kind == QLatin1String(kTextRotateTouchBarKind)) {
        bar.customizationIdentifier = kind;
        bar.defaultItems = QStringList{textColor, rotate} + styleGroups;
        bar.allowedItems = QStringList{textColor, zoomSelection, rotate} + styleGroups;
    } else if (kind == QLatin1String(kAnnotationBezierTouchBarKind) || kind == QLatin1String(kTextGroupTouchBarKind)
               || kind == QLatin1String(kSelectMultipleTextTouchBarKind)) {
        // Several differing graphics with text among them share the customization identifier of
        // the text group, as does the mixed selection without text in the next branch, although
        // the latter's lists leave out the text colour.
        bar.customizationIdentifier = kind == QLatin1String(kSelectMultipleTextTouchBarKind) ? QString::fromLatin1(kTextGroupTouchBarKind) : kind;
        bar.defaultItems = QStringList{textColor, zoomSelection} + styleGroups;
        bar.allowedItems = QStringList{textColor, zoomSelection, rotate} + styleGroups + joinAndCap;
    } else if (kind == QLatin1String(kSelectMultipleTouchBarKind)) {
        bar.customizationIdentifier = QString::fromLatin1(kTextGroupTouchBarKind);
        bar.defaultItems = QStringList{zoomSelection} + styleGroups;
        bar.allowedItems = QStringList{zoomSelection, rotate} + styleGroups + joinAndCap;
    } else {
        return std::nullopt;
    }
    // Set again with each bar of these kinds, so the next text colour pick is passed on as the
    // first of a series; textColorTouchBarAction clears it after that pick.
    if (kind != QLatin1String(kRotateSelectOneTouchBarKind) && !kind.isEmpty())
        textColorUndoTrigger_ = true;
    return bar;
}

const CLVTouchBarItem *CLVTouchBar::makeItemForIdentifier(const QString &identifier)
{
    if (!hasTriad())
        return nullptr;
    const QString rest = touchBarRest(identifier);
    if (rest.isEmpty())
        return nullptr;
    // The text colour picker is left out on purpose: it is kept across bars and gets its colour
    // anew from refreshItem on each request.
    const bool picker = rest == QLatin1String("selectOne.stroke.colorPicker.touchBarID")
        || rest == QLatin1String("selectOne.fill.colorPicker.touchBarID");
    // value() gives a null pointer for a missing key, so this finds an item and tests for it in
    // one step.
    if (auto cached = items_.value(rest)) {
        // The stroke and fill pickers are made once per bar.
        if (picker)
            return nullptr;
        refreshItem(rest, *cached);
        return cached.get();
    }
    CLVTouchBarItem *made = makeItem(rest);
    if (made)
        refreshItem(rest, *made);
    return made;
}

// Builds an item from its table row and stores it; null when the row, the graphic a picker needs,
// a button's image or a group member is missing. Nothing is stored for an item that fails, so a
// later request tries again.
CLVTouchBarItem *CLVTouchBar::makeItem(const QString &rest)
{
    const TouchBarItemRow *row = touchBarItemRow(rest);
    if (!row)
        return nullptr;
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const bool picker = row->kind == TouchBarItemKind::ColorPicker && rest != QLatin1String("selectOne.text.colorPicker.touchBarID");
    if (picker && !graphic)
        return nullptr;
    // Only the two button kinds depend on their image; another kind with an image name is made
    // even if the image is missing.
    if (row->image && (row->kind == TouchBarItemKind::Button || row->kind == TouchBarItemKind::OnOffButton) && !touchBarImageExists(owner_.services().application, row->image))
        return nullptr;
    auto item = std::make_shared<CLVTouchBarItem>();
    item->identifier = touchBarIdentifier(row->rest);
    item->kind = row->kind;
    item->imageName = row->image ? QString::fromLatin1(row->image) : QString();
    item->target = row->target;
    item->action = row->action ? QString::fromLatin1(row->action) : QString();
    item->label = QString::fromLatin1(row->label);
    // The row's members are filled from the front, so the first null ends the list.
    for (const char *member : row->members) {
        if (!member)
            break;
        item->members.append(touchBarIdentifier(member));
    }
    if (row->kind == TouchBarItemKind::Group) {
        // A group exists only when all its members do.
        for (const QString &member : std::as_const(item->members)) {
            // Goes back through makeItemForIdentifier, so the members are made, stored and
            // refreshed before their group is stored. Members made before one that fails stay in
            // items_.
            if (!makeItemForIdentifier(member))
                return nullptr;
        }
    }
    if (picker) {
        const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
        const bool fill = rest == QLatin1String("selectOne.fill.colorPicker.touchBarID");
        // The fill counts as drawn only if the style draws it and no gradient covers it; the
        // outline depends on the style alone. Without a style nothing counts as drawn.
        const bool draws = style && (fill ? style->drawsFill() && !touchBarGradientBlocksFill(*graphic) : style->drawsLine());
        if (!draws) {
            // A disabled button stands in for the picker.
            item->kind = TouchBarItemKind::Button;
            item->target = TouchBarTargetKind::TouchBar;
            item->action = QString::fromLatin1(fill ? "toggleDrawsFillTouchBarAction:" : "toggleDrawsLineTouchBarAction:");
            item->enabled = false;
        } else if (style) {
            item->color = fill ? style->fillColor() : style->lineColor();
        }
    }
    // States read only when the item is made.
    const bool cursorOn = document_ && viewSettingsOf(document_)->cursorMode() != 0;
    // refreshItem has no branch for these two items, so once made they change only when
    // toggleCursorModeAction or toggleReticleModeAction writes to them.
    if (rest == QLatin1String("drawing.cursor.full.touchBarID")) {
        item->state = cursorOn ? 1 : 0;
    } else if (rest == QLatin1String("drawing.reticle.touchBarID")) {
        TouchBarApplicationHost *host = owner_.services().application;
        item->enabled = cursorOn;
        // The settings must load before the kind is read; without a host, or when loading fails,
        // the state is off.
        item->state = host && host->loadCursorSettings() && host->extendedCursorKind() == 1 ? 1 : 0;
    }
    items_.insert(rest, item);
    return item.get();
}

// Brings the states that can change between requests up to date, for new and kept items alike. An
// identifier without a branch here keeps what makeItem gave it.
void CLVTouchBar::refreshItem(const QString &rest, CLVTouchBarItem &item)
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    const bool drawsLine = style && style->drawsLine();
    TouchBarApplicationHost *host = owner_.services().application;
    const bool cursorOn = document_ && viewSettingsOf(document_)->cursorMode() != 0;
    if (rest == QLatin1String("drawing.fullscreen.touchbarID")) {
        item.state = host && host->mainWindowIsDrawingInFullScreen() ? 1 : 0;
    } else if (rest == QLatin1String("drawing.newFromClipboard.touchBarID")) {
        item.enabled = host && host->clipboardOffersNewFromClipboard();
    } else if (rest == QLatin1String("drawing.cursor.readout.touchBarID")) {
        item.enabled = cursorOn;
        item.state = host && host->loadCursorSettings() && host->cursorReadoutOn() ? 1 : 0;
    } else if (rest == QLatin1String("selectOne.text.colorPicker.touchBarID")) {
        // Black stands unless the graphic has text whose first run carries a colour; the colours
        // of later runs are not looked at.
        item.color = Color::srgb(0, 0, 0);
        if (const auto *contents = roleOf<TextContentRole>(graphic.get())) {
            AttributedText text;
            contents->clvAttributedContents(text);
            if (!text.runs.empty() && text.runs.front().attributes && text.runs.front().attributes->foreColor)
                item.color = text.runs.front().attributes->foreColor;
        }
    } else if (rest == QLatin1String("lineWidth.touchbarID")) {
        item.enabled = drawsLine;
    } else if (rest.endsWith(QLatin1String(".linejoin.touchBarID")) || rest.endsWith(QLatin1String(".linecap.touchBarID"))) {
        const bool join = rest.endsWith(QLatin1String(".linejoin.touchBarID"));
        const char *const *buttons = join ? kTouchBarJoinButtons : kTouchBarCapButtons;
        // Without a style, current is -1: the index is clamped to 0 to stay inside the table, and
        // the test for current >= 0 then keeps the first button from lighting. With a value of 1,
        // only the button at place 1 gets state 1.
        const int current = style ? (join ? int(style->lineJoinStyle()) : int(style->lineCapStyle())) : -1;
        item.enabled = drawsLine;
        item.state = rest == QLatin1String(buttons[std::max(0, std::min(current, 2))]) && current >= 0 ? 1 : 0;
    } else if (rest == QLatin1String("draws.fill.button.touchBarID") && graphic) {
        // Under a gradient the button shows the "No" image and is disabled, even if the style
        // itself draws a fill.
        const bool blocked = touchBarGradientBlocksFill(*graphic);
        item.enabled = !blocked;
        item.imageName = QString::fromLatin1(style && style->drawsFill() && !blocked ? "CLVDrawsFillYesTouchBar" : "CLVDrawsFillNoTouchBar");
    } else if (rest == QLatin1String("draws.line.button.touchBarID") && graphic) {
        item.imageName = QString::fromLatin1(drawsLine ? "CLVDrawsLineYesTouchBar" : "CLVDrawsLineNoTouchBar");
    }
}

} // namespace velloran
