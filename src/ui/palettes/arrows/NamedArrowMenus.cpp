/*
 * Fills two pop-up menus from one shared set of named arrows and turns the chosen item into a
 * changed arrow, a recorded outline, a save sheet or a removal. The menus are built late: the
 * pop-ups' opening callbacks, some syncs and a save call the builder, which reads the set before
 * it makes items. Images are queued per item while building and drawn when a menu opens. Items
 * refer to entries by position, so the menus are rebuilt when positions shift, and each sync works
 * out afresh which entry matches the shown arrow. Choices edit a copy of the palette's arrow, hand
 * it back to the palette and then name the undo step.
 */
#include "ui/palettes/arrows/NamedArrowMenus.h"

#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// What an item of the form pop-up stands for, kept in its data.
constexpr int kNamedWholeArrowItem = 1;

// The preview's stroke and head, in points.
constexpr double kNamedPreviewLineWidth = 1.2;
// Stays 9 for named whole arrows too, so a large saved head still fits the 12 point high image.
constexpr double kNamedPreviewHeadSize = 9;
constexpr double kNamedPreviewLineWidthFraction = 0.5;
constexpr double kNamedPreviewMinLineWidth = 0.1;
// The stroke runs from right to left at half the image's height of 12, so its end lies at x = 8,
// near the left edge.
constexpr Point kNamedPreviewStrokeStart{40, 6};
constexpr Point kNamedPreviewStrokeEnd{8, 6};
// A side of a shape's bounds at or below this is not scaled.
constexpr double kNamedMenuImageFlatSide = 0.001;

QString namedMenuWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

// An image of width × height points at the ratio, drawn y upwards.
template <typename Draw>
QImage drawnNamedArrowImage(double width, double height, qreal ratio, Draw draw)
{
    // Written as a negated test so that NaN falls back to 1 as well as zero and negative ratios.
    if (!(ratio > 0))
        ratio = 1;
    // Rounding up keeps the last partial pixel: 42 x 12 points at ratio 1.25 is 52.5 x 15, which
    // gives an image of 53 x 15 pixels.
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the context before the image is tagged with its ratio and returned,
        // so nothing is still painting on it by then.
        GraphicsContext context(image, ratio);
        context.setShouldAntialias(true);
        // Together the two steps turn y into height - y: in an image 12 points high, y = 2 lands
        // 10 points below the top edge.
        context.translate(0, height);
        context.scale(1, -1);
        draw(context);
        context.finish();
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

Color namedPreviewColor(const QColor &color)
{
    return Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

// At the start: a shape that exists, is on, with the front end on; likewise the end.
bool namedStartInUse(const CLVArrow &arrow)
{
    return arrow.arrowAtFrontEnd() && arrow.startArrowShape() && arrow.startArrowShape()->onArrowShape();
}

bool namedEndInUse(const CLVArrow &arrow)
{
    return arrow.arrowAtBackEnd() && arrow.endArrowShape() && arrow.endArrowShape()->onArrowShape();
}

bool namedStartShowsStandard(const CLVArrow &arrow)
{
    // The end is on but no switched-on custom shape takes its place, so the head seen there is the
    // one of the standard form. An end that is off counts as neither standard nor in use.
    return arrow.arrowAtFrontEnd() && !namedStartInUse(arrow);
}

bool namedEndShowsStandard(const CLVArrow &arrow)
{
    return arrow.arrowAtBackEnd() && !namedEndInUse(arrow);
}

CLVArrowShape namedShapeSwitchedOn(const CLVArrowShape &shape)
{
    // Works on a copy, so the entry in the set keeps its own switch as it was saved.
    CLVArrowShape on(shape);
    on.setOnArrowShape(true);
    return on;
}

} // namespace

QImage arrowFormPreviewImage(const CLVArrow &base, std::int32_t form, const CLVArrow *named, const QColor &color,
                             qreal pixelRatio)
{
    // The base arrow is only copied. The fixed settings below make all the previews comparable,
    // whatever ends, size or reference the base has.
    CLVMutableArrow arrow(base);
    arrow.setArrowForm(form);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowAtFrontEnd(false);
    arrow.setReferenceArrow(kReferenceArrowRelief);
    arrow.setArrowLineWidthFraction(kNamedPreviewLineWidthFraction);
    arrow.setArrowSize(kNamedPreviewHeadSize);
    // Comes after the defaults because it overrides the fraction set above. Form is passed in
    // separately, and no other setting of the named arrow reaches the preview.
    if (named) {
        arrow.setArrowPitchInDegrees(named->arrowPitchInDegrees());
        arrow.setArrowLineWidthFraction(named->arrowLineWidthFraction());
    }
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(kNamedPreviewLineWidth);
    style.setLineColor(namedPreviewColor(color));
    BezierPath stroke;
    stroke.moveTo(kNamedPreviewStrokeStart);
    stroke.lineTo(kNamedPreviewStrokeEnd);
    stroke.setLineWidth(kNamedPreviewLineWidth);
    stroke.setLineCapStyle(style.lineCapStyle());
    // Both the relief and the heads are worked out from the full stroke; only the adjusted path is
    // stroked, after the heads.
    return drawnNamedArrowImage(kArrowPreviewWidth, kArrowPreviewHeight, pixelRatio, [&](GraphicsContext &context) {
        const BezierPath relieved = adjustReliefWithPath(arrow, stroke, style);
        drawArrowsForPath(context, arrow, stroke, style, nullptr, kNamedPreviewMinLineWidth);
        context.setStrokeColor(fromQColor(color));
        context.strokePath(relieved);
    });
}

QImage menuImageWithArrowShape(const CLVArrowShape &shape, qreal pixelRatio)
{
    const BezierPath &outline = shape.arrowShapePath();
    // A move and a single line make two elements and enclose no area to fill. The null image makes
    // the item appear without an icon.
    if (outline.elementCount() < 3)
        return {};
    const Rect bounds = outline.bounds();
    const double side = kArrowMenuImageSide;
    // The smaller factor keeps the proportions: 20 x 5 gives 0.5 and 2, so 0.5 is used and the
    // result is 10 x 2.5. A flat side counts as factor 1, which avoids dividing by about zero but
    // also stops enlargement: 5 x 0 keeps its width of 5.
    const double sx = bounds.size.width <= kNamedMenuImageFlatSide ? 1 : side / bounds.size.width;
    const double sy = bounds.size.height <= kNamedMenuImageFlatSide ? 1 : side / bounds.size.height;
    const double factor = std::min(sx, sy);
    BezierPath fitted = outline.transformed(AffineTransform::scaling(factor, factor));
    const Rect placed = fitted.bounds();
    // The bounds are read again after scaling, because the origin has been scaled too. The shift
    // puts the right edge at x = 10 and the middle at y = 5, so an outline 2.5 high spans 3.75 to
    // 6.25.
    fitted.transform(AffineTransform::translation(side - (placed.origin.x + placed.size.width),
                                                  side / 2 - (placed.origin.y + placed.size.height / 2)));
    return drawnNamedArrowImage(side, side, pixelRatio, [&fitted](GraphicsContext &context) {
        context.setFillColor(fromQColor(QColor(Qt::darkGray)));
        context.fillPath(fitted);
    });
}

// --- the menus ----------------------------------------------------------------------------------------

NamedArrowMenus::NamedArrowMenus(CLVArrowPanel &palette, NamedArrows &set, ArrowMenuButton &formPopup,
                                 ArrowMenuButton &namePopup)
    : palette_(palette), set_(set), formPopup_(formPopup), namePopup_(namePopup)
{
    // Building must come before drawing, since it is the build that queues the images. On later
    // openings the build returns at once, and only images still waiting are drawn.
    formPopup_.setWillPopUp([this] {
        buildArrowMenus();
        drawPendingImages(*formPopup_.popupMenu());
    });
    namePopup_.setWillPopUp([this] {
        if (!built_) {
            buildArrowMenus();
            // The match was looked for before the set was read.
            syncArrowCustomShapeNamePopUpWithArrow(*palette_.panelTarget(), palette_.selectedShapePage());
        }
        // Checked at each opening, so that Remove follows the current match even if the menu was
        // not rebuilt.
        validateNameMenu();
        drawPendingImages(*namePopup_.popupMenu());
    });
    formPopup_.setItemChosen([this](QAction &item) { formItemChosen(item); });
    // Turns the item into its position in the menu, because the fixed items of this menu are
    // recognised by the positions stored when it was built.
    namePopup_.setItemChosen([this](QAction &item) { arrowCustomShapeNameAction(int(namePopup_.popupMenu()->actions().indexOf(&item))); });
}

NamedArrowMenus::~NamedArrowMenus()
{
    // The sheet belongs to the window and can outlive this object, so its pointer back to the host
    // must be cleared. The guarded pointer is null if the window has already deleted the sheet.
    if (saveSheet_)
        saveSheet_->setHostArrowPanel(nullptr);
}

void NamedArrowMenus::buildArrowMenus()
{
    // Later calls do nothing. Save and Remove therefore call the two menu builders directly when
    // items have to change.
    if (built_)
        return;
    // The set must be read first, as both builders only walk the entries it holds.
    set_.constructLocalNamedCustomArrows();
    constructNamedCustomArrowsMenu();
    buildArrowFormPopup();
    built_ = true;
}

void NamedArrowMenus::clearMenu(QMenu &menu)
{
    // The queue is keyed by item address. Entries have to go before the items do, or a later item
    // allocated at the same address could pick up an old drawing. One level of submenu is enough
    // for these menus.
    for (QAction *item : menu.actions()) {
        pendingImages_.erase(item);
        if (QMenu *submenu = item->menu()) {
            for (QAction *inner : submenu->actions())
                pendingImages_.erase(inner);
        }
    }
    menu.clear();
}

void NamedArrowMenus::addImageWhenShown(QAction &item, std::function<QImage(qreal)> draw)
{
    pendingImages_[&item] = std::move(draw);
}

void NamedArrowMenus::drawPendingImages(QMenu &menu)
{
    if (pendingImages_.empty())
        return;
    // The form pop-up's ratio serves both pop-ups and the submenu.
    const qreal ratio = formPopup_.devicePixelRatioF();
    // Only the menu's direct items are visited; the submenu's images wait until it opens itself.
    for (QAction *item : menu.actions()) {
        const auto pending = pendingImages_.find(item);
        if (pending == pendingImages_.end())
            continue;
        // Each drawing runs once: its queue entry is dropped whether or not it gave an image, so a
        // shape with a null image is not tried again.
        const QImage image = pending->second(ratio);
        pendingImages_.erase(pending);
        if (!image.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

void NamedArrowMenus::addEntryItem(QMenu &menu, Index index)
{
    // The index must be within the set, as the result is used unchecked; both callers count up to
    // the set's size. Shape names are shown translated, while names of whole arrows are shown as
    // stored.
    const NamedArrowEntry &entry = *set_.entryAt(index);
    QAction *item = menu.addAction(entry.isShape() ? clvLocalizedString(entry.name) : entry.name);
    item->setData(QVariant::fromValue(qint64(index)));
    if (entry.isShape()) {
        // The closure holds its own copy of the shape, so it stays valid if the set is read again
        // before the menu opens.
        addImageWhenShown(*item, [shape = *entry.shape](qreal ratio) { return menuImageWithArrowShape(shape, ratio); });
    }
}

void NamedArrowMenus::constructNamedCustomArrowsMenu()
{
    // A match is a position in the set, which may have changed, so it is dropped here. Remove
    // stays disabled until the next sync finds a match again.
    matchIndex_ = -1;
    standardIndex_ = noneIndex_ = customIndex_ = saveIndex_ = removeIndex_ = -1;
    QMenu &menu = *namePopup_.popupMenu();
    // The text on the button is saved and put back at the end, so rebuilding the items does not
    // change what the pop-up shows.
    const QString shown = namePopup_.currentText();
    clearMenu(menu);
    // Returns the new item's position, with separators counted. With two entries, the fixed words
    // take 0 to 2, a separator 3, the entries 4 and 5, a separator 6, Save 7 and Remove 8.
    const auto add = [&menu](const char *word) {
        menu.addAction(namedMenuWord(word));
        return int(menu.actions().size()) - 1;
    };
    standardIndex_ = add("Standard");
    noneIndex_ = add("None");
    customIndex_ = add("Custom");
    menu.addSeparator();
    for (Index i = 0; i < set_.count(); ++i)
        addEntryItem(menu, i);
    menu.addSeparator();
    saveIndex_ = add("Save");
    removeIndex_ = add("Remove");
    namePopup_.setCurrentText(shown);
    validateNameMenu();
}

void NamedArrowMenus::buildArrowFormPopup()
{
    QMenu &menu = *formPopup_.popupMenu();
    const QString shown = formPopup_.currentText();
    clearMenu(menu);
    // Cleared until the new submenu exists, so the code that tests this pointer does not use the
    // earlier one.
    customSubmenu_ = nullptr;
    // The closures share ownership of this arrow, so images drawn later still have it. Base and
    // text colour are those at build time.
    const std::shared_ptr<const CLVArrow> base = userDefaultArrow();
    const QColor color = QApplication::palette().color(QPalette::ButtonText);
    bool namedArrows = false;
    for (Index i = 0; i < set_.count(); ++i) {
        const NamedArrowEntry &entry = *set_.entryAt(i);
        if (!entry.arrow)
            continue;
        QAction *item = menu.addAction(entry.name);
        // Marks the item as a whole arrow. The standard forms and None carry no data, which reads
        // back as 0.
        item->setData(kNamedWholeArrowItem);
        addImageWhenShown(*item, [base, named = entry.arrow, color](qreal ratio) {
            return arrowFormPreviewImage(*base, named->arrowForm(), named.get(), color, ratio);
        });
        // Remembers that at least one whole arrow was added; without one, the menu would otherwise
        // begin with a separator.
        namedArrows = true;
    }
    if (namedArrows)
        menu.addSeparator();
    menu.addAction(namedMenuWord("None"));
    menu.addSeparator();
    for (const QString &name : CLVArrow::arrowFormNameStrings()) {
        QAction *item = menu.addAction(name);
        const std::int32_t form = CLVArrow::arrowFormFromString(name, true);
        addImageWhenShown(*item, [base, form, color](qreal ratio) {
            return arrowFormPreviewImage(*base, form, nullptr, color, ratio);
        });
    }
    menu.addSeparator();
    customSubmenu_ = menu.addMenu(namedMenuWord("Custom"));
    for (Index i = 0; i < set_.count(); ++i)
        addEntryItem(*customSubmenu_, i);
    // The submenu is also the connection's context object, so the connection ends when the submenu
    // is destroyed.
    QObject::connect(customSubmenu_, &QMenu::aboutToShow, customSubmenu_, [this] {
        if (customSubmenu_)
            drawPendingImages(*customSubmenu_);
    });
    formPopup_.setCurrentText(shown);
}

void NamedArrowMenus::validateNameMenu()
{
    if (QAction *remove = namePopup_.itemAt(removeIndex_))
        remove->setEnabled(matchIndex_ != -1);
}

// --- sync ---------------------------------------------------------------------------------------------

void NamedArrowMenus::syncArrowFormPopupWithLeadGraphic(const CLVGraphic *lead, const CLVArrow &arrow)
{
    // A matching whole arrow takes precedence over the name of its form. If the menu holds no item
    // with its name, the code goes on as if nothing had matched.
    if (!set_.isEmpty()) {
        const Index match = set_.matchIndexOfArrow(arrow);
        if (match != kNotFound) {
            const int item = formPopup_.findText(set_.entryAt(match)->name);
            if (item >= 0) {
                formPopup_.setCurrentIndex(item);
                return;
            }
        }
    }
    formPopup_.setEnabled(true);
    // One end with a standard head is enough to show the form's name, even if the other end has a
    // custom shape. The items are needed here to be enabled or disabled, hence the build.
    if (namedStartShowsStandard(arrow) || namedEndShowsStandard(arrow)) {
        buildArrowMenus();
        for (QAction *item : formPopup_.popupMenu()->actions()) {
            if (item->isSeparator())
                continue;
            // Without a lead graphic every item is enabled; otherwise the graphic decides for each
            // form.
            item->setEnabled(!lead || lead->acceptsArrowForm(CLVArrow::arrowFormFromString(item->text(), true)));
        }
        formPopup_.setCurrentText(CLVArrow::arrowFormName(arrow.arrowForm(), true));
        return;
    }
    // By now no end shows a standard head, so each end is either off or has a custom shape.
    formPopup_.setCurrentText(namedMenuWord(namedStartInUse(arrow) || namedEndInUse(arrow) ? "Custom" : "None"));
}

void NamedArrowMenus::syncArrowCustomShapeNamePopUpWithArrow(const CLVArrow &arrow, int shapeIndex)
{
    // Cleared first, so a sync that finds nothing cannot leave Remove aimed at an earlier entry.
    matchIndex_ = -1;
    const bool hasShape = arrow.startArrowShape() || arrow.endArrowShape() || arrow.alongArrowShape();
    const BezierPath path = palette_.customShapePathWithArrow(arrow, shapeIndex);
    // On the start, along and end pages the outline is compared with the named shapes. The working
    // page, an empty outline or an arrow without custom shapes is compared with the whole arrows
    // instead.
    if (shapeIndex >= 0 && shapeIndex <= 2 && !path.isEmpty() && hasShape) {
        // Has to precede the assignment of the match, because a first build resets the match to
        // -1.
        buildArrowMenus();
        const Index match = set_.matchIndexOfShapePath(path);
        if (match != kNotFound) {
            matchIndex_ = match;
            namePopup_.setCurrentText(clvLocalizedString(set_.entryAt(match)->name));
        } else {
            namePopup_.setCurrentText(namedMenuWord("Custom"));
        }
    } else {
        const Index match = set_.matchIndexOfArrow(arrow);
        if (match != kNotFound) {
            matchIndex_ = match;
            namePopup_.setCurrentText(set_.entryAt(match)->name);
        }
    }
    validateNameMenu();
}

// --- choices ------------------------------------------------------------------------------------------

void NamedArrowMenus::formItemChosen(QAction &item)
{
    // The submenu test must come first: its items carry set positions, and position 1 would read
    // the same as the whole-arrow mark, which is also 1.
    if (customSubmenu_ && customSubmenu_->actions().contains(&item)) {
        customNameFromArrowFormPopup(Index(item.data().toLongLong()));
        return;
    }
    if (item.data().toInt() == kNamedWholeArrowItem) {
        arrowFormCustomArrowAction(item.text());
        return;
    }
    palette_.arrowFormPopupAction(item.text());
}

void NamedArrowMenus::arrowFormCustomArrowAction(const QString &title)
{
    if (set_.isEmpty() || title.isEmpty())
        return;
    for (const NamedArrowEntry &entry : set_.entries()) {
        // Entries of this kind are listed untranslated, so the title can be compared with the
        // stored name. Names in the set are unique, so the first hit is the only one.
        if (!entry.arrow || entry.name != title)
            continue;
        palette_.applyArrow(entry.arrow, false);
        palette_.nameUndoStepText(QStringLiteral("%1 : %2").arg(namedMenuWord("Change Arrow"), title));
        return;
    }
}

void NamedArrowMenus::customNameFromArrowFormPopup(Index tag)
{
    // Gives null for a position outside the set, and the choice is then ignored.
    const NamedArrowEntry *entry = set_.entryAt(tag);
    if (!entry)
        return;
    QString undoName;
    if (entry->isShape()) {
        CLVMutableArrow arrow(*palette_.panelTarget());
        // Ends with a standard head are replaced first; only if there are none are the ends with
        // custom shapes replaced. With a standard head at the start and a custom shape at the end,
        // just the start changes; with custom shapes at both, both change.
        const bool startStandard = namedStartShowsStandard(arrow);
        const bool endStandard = namedEndShowsStandard(arrow);
        bool toStart = startStandard;
        bool toEnd = endStandard;
        if (!toStart && !toEnd) {
            toStart = namedStartInUse(arrow);
            toEnd = namedEndInUse(arrow);
        }
        // An arrow with both ends off gets the shape at its end, which is switched on below.
        if (!toStart && !toEnd)
            toEnd = true;
        const CLVArrowShape named = namedShapeSwitchedOn(*entry->shape);
        if (toStart) {
            arrow.setStartArrowShape(named);
            arrow.setArrowAtFrontEnd(true);
        }
        if (toEnd) {
            arrow.setEndArrowShape(named);
            arrow.setArrowAtBackEnd(true);
        }
        palette_.applyArrow(arrow.arrow(), true);
        undoName = namedMenuWord("Set Named Custom Arrow");
    } else {
        palette_.applyArrow(entry->arrow, false);
        undoName = QStringLiteral("%1 : %2").arg(namedMenuWord("Set Named Custom Arrow"), entry->name);
    }
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             palette_.inspectingDocument().get());
    palette_.nameUndoStepText(undoName);
}

void NamedArrowMenus::arrowCustomShapeNameAction(int itemIndex)
{
    // Must precede the comparisons: before the menu is built the stored positions are all -1, and
    // -1 would be taken for Save.
    if (itemIndex < 0)
        return;
    if (itemIndex == saveIndex_) {
        callSaveCustomShape();
    } else if (itemIndex == removeIndex_) {
        callRemoveCustomShape();
    } else if (itemIndex == noneNameMenuIndex()) {
        switchAlongShapeOff();
    } else if (itemIndex == customIndex_) {
        // Custom describes a state and changes nothing, so a sync puts back the text that fits the
        // arrow.
        palette_.requestSync();
    } else if (QAction *item = namePopup_.itemAt(itemIndex); item && !item->isSeparator()) {
        setNamedCustomShape(item->text());
    } else {
        palette_.requestSync();
    }
}

void NamedArrowMenus::switchAlongShapeOff()
{
    CLVMutableArrow arrow(*palette_.panelTarget());
    CLVAlongArrowShape along = arrow.alongArrowShape().value_or(CLVAlongArrowShape());
    // Hands the outline to the palette before the shape is switched off. An arrow without an along
    // shape starts from a default one, and an empty outline is not recorded.
    if (!along.arrowShapePath().isEmpty())
        palette_.recordCustomShape(along.arrowShapePath());
    along.setOnArrowShape(false);
    arrow.setAlongArrowShape(along);
    palette_.applyArrow(arrow.arrow(), false);
    palette_.nameUndoStepText(namedMenuWord("Change Custom Arrow Shape"));
    palette_.requestSync();
}

void NamedArrowMenus::setNamedCustomShape(const QString &name)
{
    const auto refuse = [this] {
        QApplication::beep();
        palette_.requestSync();
    };
    if (set_.isEmpty())
        return refuse();
    const int page = palette_.selectedShapePage();
    for (const NamedArrowEntry &entry : set_.entries()) {
        // Menu titles of shapes are translated, so both the stored and the translated name are let
        // through here; the branches below decide which one counts.
        if (entry.name != name && !(entry.isShape() && clvLocalizedString(entry.name) == name))
            continue;
        // A whole arrow replaces the current one on whichever page is selected, the working page
        // included.
        if (entry.arrow) {
            palette_.applyArrow(entry.arrow, false);
        } else if (entry.isShape() && clvLocalizedString(entry.name) == name) {
            // Only the translated name counts for a shape. If "Ball" is shown as "Kugel", "Kugel"
            // applies it, while "Ball" passes the first test and is then skipped.
            if (page == 3) {
                // The working page only takes the outline to work on.
                palette_.recordCustomShape(entry.shape->arrowShapePath());
                // The arrow itself is unchanged, so there is no undo step to name.
                return;
            }
            CLVMutableArrow arrow(*palette_.panelTarget());
            if (page == 1) {
                CLVAlongArrowShape along(namedShapeSwitchedOn(*entry.shape));
                // Zero, negative and NaN intervals become 45 points; an interval above zero is
                // kept.
                if (!(along.repeatAlongArrowShape() > 0))
                    along.setRepeatAlongArrowShape(kNamedAlongShapeInterval);
                arrow.setAlongArrowShape(along);
            } else if (page == 0) {
                arrow.setStartArrowShape(namedShapeSwitchedOn(*entry.shape));
                arrow.setArrowAtFrontEnd(true);
            } else {
                arrow.setEndArrowShape(namedShapeSwitchedOn(*entry.shape));
                arrow.setArrowAtBackEnd(true);
            }
            palette_.applyArrow(arrow.arrow(), true);
        } else {
            continue;
        }
        palette_.nameUndoStepText(QStringLiteral("%1 : %2").arg(namedMenuWord("Set Named Custom Arrow"), name));
        return;
    }
    refuse();
}

// --- save and remove ----------------------------------------------------------------------------------

void NamedArrowMenus::callSaveCustomShape()
{
    // Made once and reused. If the window has deleted it, the guarded pointer is null and a new
    // sheet is made.
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(palette_.window());
        saveSheet_->setHostArrowPanel(this);
    }
    saveSheet_->runSaveNamedArrowWithTitle(namedMenuWord("Arrow Name:"));
}

void NamedArrowMenus::callRemoveCustomShape()
{
    // Remove acts on the entry found by the last sync, so without a match it does nothing.
    if (matchIndex_ == -1 || !set_.entryAt(matchIndex_))
        return;
    (void)set_.removeEntryAt(matchIndex_);
    // Both menus are rebuilt because later entries move up: after entry 2 is removed, the former
    // entry 3 answers to position 2, and old tags would pick the wrong one.
    constructNamedCustomArrowsMenu();
    buildArrowFormPopup();
    palette_.requestSync();
}

QStringList NamedArrowMenus::currentArrowNames() const
{
    return set_.currentArrowNames();
}

void NamedArrowMenus::addCurrentArrowShapeWithName(const QString &name)
{
    // Makes sure the set has been read and the menus exist before the new entry is added.
    buildArrowMenus();
    const std::shared_ptr<const CLVArrow> arrow = palette_.panelTarget();
    const int page = palette_.selectedShapePage();
    const BezierPath outline = palette_.customShapePathWithArrow(*arrow, page);
    const bool hasShape = arrow->startArrowShape() || arrow->endArrowShape() || arrow->alongArrowShape();
    // The same test as in the name pop-up's sync, so what gets saved is of the kind that the sync
    // will then look for.
    if (page >= 0 && page <= 2 && !outline.isEmpty() && hasShape) {
        (void)set_.addShapeWithName(outline, name);
        constructNamedCustomArrowsMenu();
    } else {
        (void)set_.addArrowWithName(*arrow, name);
        constructNamedCustomArrowsMenu();
        buildArrowFormPopup();
    }
    // The rebuild dropped the match; the sync lets the new entry be found and shown.
    palette_.requestSync();
}

QWidget *NamedArrowMenus::saveNamedAttributeWindow() const
{
    return palette_.window();
}

} // namespace velloran
