/*
 * Fills a combo box with the type changes and edits that suit one path element, and runs those
 * edits on the drawer's focus path. The element's type decides the offer; enableTypeBezPath turns
 * it into enabled items and tagged edit items, and segmentEditOfItem reads the tags back.
 * performSegmentEdit takes the vertex last tickled on the path, edits a copy and swaps it in with
 * undo, except for Split, which goes to the canvas. tickleDetailsVertex sets that same vertex, so
 * it decides where the next edit lands.
 */
#include "ui/details/paths/DetailsSegmentEdits.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/BezierNodeCommands.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathSwaps.h"
#include "model/roles/PathRole.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFieldColors.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <initializer_list>

namespace velloran {

namespace {

// Item data beyond Qt's own roles. An item that never got a tag reads back as an invalid variant,
// whose toInt() is 0, so it matches neither edit tag.
constexpr int kItemTagRole = Qt::UserRole + 1;
constexpr int kItemEditRole = Qt::UserRole + 2;

// A set of segment types, one bit per code.
constexpr unsigned typeBits(std::initializer_list<BezSegType> types)
{
    // Codes 2 and 5, for example, give 4 | 32 = 36. Each code has to stay below the bit width of
    // unsigned.
    unsigned bits = 0;
    for (BezSegType type : types)
        bits |= 1U << unsigned(type);
    return bits;
}

// What the pop-up may offer for one element type; the defaults offer nothing. offerForType fills
// it by position, so the order of the fields matters.
struct SegmentOffer {
    unsigned enabled = 0;
    bool edits = false;      // Drop, and the others below
    bool allEdits = false;   // Split (inside the path), Halve and Remove beside Drop
    bool halveOnly = false;  // Halve beside Drop
    // Start stands for no Delete at all.
    BezSegType deleteWith = BezSegType::Start; // Delete when the next element is of this type
};

// An element's own type is not in its set, because enableTypeBezPath enables that one separately.
// For Quadratic the result enables Line and Linear, allows all edits, and allows Delete only when
// another Quadratic follows.
SegmentOffer offerForType(BezSegType type)
{
    using T = BezSegType;
    switch (type) {
    case T::Line:
        return {typeBits({T::Linear}), true, true};
    case T::Curve:
        return {typeBits({T::Line, T::Linear, T::Quadratic, T::Stutter}), true, true, false, T::Curve};
    case T::Quadratic:
        return {typeBits({T::Line, T::Linear}), true, true, false, T::Quadratic};
    case T::Linear:
        return {typeBits({T::Line, T::Stutter}), true, true};
    case T::StutterQuadratic:
    case T::Stutter:
        return {typeBits({T::Line, T::Linear}), true, false, true};
    case T::ZeroLine:
    case T::ZeroQuadratic:
    case T::ZeroCurve:
        // An empty type set with edits on: the segment can be dropped but not turned into another
        // type.
        return {0, true};
    case T::Start:
    case T::Join:
    case T::Close:
        break;
    }
    // Start, Join and Close offer nothing by type; the Drop of a close at the end depends on its
    // position, which enableTypeBezPath checks.
    return {};
}

QStandardItemModel *itemsOf(QComboBox &popup)
{
    // QComboBox uses a QStandardItemModel unless it is given another model; with a different one
    // the cast yields null and enableItem does nothing.
    return qobject_cast<QStandardItemModel *>(popup.model());
}

void enableItem(QComboBox &popup, int item, bool enabled)
{
    if (QStandardItemModel *items = itemsOf(popup))
        if (QStandardItem *row = items->item(item))
            row->setEnabled(enabled);
}

void enableType(QComboBox &popup, BezSegType type)
{
    // Types are matched to items by their displayed name, so the pop-up has to be filled with the
    // same bSegTypeName texts. A type the pop-up does not list is skipped.
    const int item = popup.findText(bSegTypeName(int(type), true));
    if (item >= 0)
        enableItem(popup, item, true);
}

void appendEdit(QComboBox &popup, const char *title, SegmentEdit edit, int tag)
{
    popup.addItem(clvLocalizedString(QString::fromLatin1(title)));
    // addItem appends, so the new item is the last one. The tag marks it for removal at the next
    // rebuild, and the edit role says what it does.
    const int item = popup.count() - 1;
    popup.setItemData(item, tag, kItemTagRole);
    popup.setItemData(item, int(edit), kItemEditRole);
}

bool isSeparator(const QComboBox &popup, int item)
{
    // QComboBox::insertSeparator marks its row with this accessible description, which tells it
    // apart from a type item.
    return popup.itemData(item, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// A non-null result also means that the drawer has a document; performSegmentEdit relies on this
// when it dereferences it.
std::shared_ptr<CLVBezier> focusPath(CLVGDetailsDrawer &drawer)
{
    if (!drawer.document() || !drawer.focusGraphicWithRole<PathRole>())
        return nullptr;
    const std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    return sharedGraphicOf(focus, pathGraphicOf(focus.get()));
}

// At vertex 0 the drop takes the path's other end: the close (when a move-to follows it) or the
// last element; a path of two elements loses both.
void dropAtStart(BezierPath &path)
{
    const Index count = path.elementCount();
    // The path stays as it was, so performSegmentEdit finds no difference and records no undo
    // step.
    if (count < 2)
        return;
    if (bezSegTypeAtIndex(path, count - 2) == BezSegType::Close) {
        dropElementAtIndex(path, bezSegTypeAtIndex(path, count - 1) == BezSegType::Join ? count - 2 : count - 1);
        return;
    }
    dropElementAtIndex(path, 0);
    // count still holds the number from before the first drop, so this asks whether the path began
    // with two elements; what is left is again at index 0.
    if (count == 2)
        dropElementAtIndex(path, 0);
}

void applyPathEdit(SegmentEdit edit, Index vertex, BezierPath &changed)
{
    switch (edit) {
    case SegmentEdit::Drop:
        if (vertex != 0)
            dropElementAtIndex(changed, vertex);
        else
            dropAtStart(changed);
        return;
    case SegmentEdit::Halve:
        halveElementAtIndex(changed, vertex);
        return;
    case SegmentEdit::Remove:
        removeElementAtIndex(changed, vertex);
        return;
    case SegmentEdit::Delete:
        deleteElementAtIndex(changed, vertex);
        return;
    // performSegmentEdit sends a split to the canvas before it gets here, since one changed path
    // cannot hold the two parts.
    case SegmentEdit::Split:
        break;
    }
}

} // namespace

void enableTypeBezPath(const BezierPath &path, Index index, QComboBox &popup)
{
    // Removing items and choosing the current one would otherwise emit index changes, as if the
    // user had picked something.
    const QSignalBlocker quiet(&popup);
    // Runs from the end because removeItem moves the later rows down; going forward, the row after
    // a removed one would be skipped.
    for (int item = popup.count() - 1; item >= 0; --item) {
        const int tag = popup.itemData(item, kItemTagRole).toInt();
        if (tag == kSegmentEditItemTag || tag == kSegmentDeleteItemTag || isSeparator(popup, item))
            popup.removeItem(item);
        else
            enableItem(popup, item, false);
    }
    const Index count = path.elementCount();
    const BezSegType type = bezSegTypeAtIndex(path, index);
    const SegmentOffer offer = offerForType(type);
    for (int code = int(BezSegType::Start); code <= int(BezSegType::ZeroCurve); ++code)
        if (offer.enabled & (1U << unsigned(code)))
            enableType(popup, BezSegType(code));
    // A close offers only Drop, and only at the path's end (before a trailing move-to too).
    const bool closeAtEnd = type == BezSegType::Close
                            && (index == count - 1
                                || (index == count - 2 && bezSegTypeAtIndex(path, count - 1) == BezSegType::Join));
    if (offer.edits || closeAtEnd) {
        popup.insertSeparator(popup.count());
        appendEdit(popup, "Drop", SegmentEdit::Drop, kSegmentEditItemTag);
        // Split needs an element on both sides of the vertex: in a path of 5 elements it is
        // offered at indexes 1 to 3, not at 0 or 4.
        if (offer.allEdits && index + 1 < count && index != 0)
            appendEdit(popup, "Split", SegmentEdit::Split, kSegmentEditItemTag);
        if (offer.allEdits || offer.halveOnly)
            appendEdit(popup, "Halve", SegmentEdit::Halve, kSegmentEditItemTag);
        if (offer.allEdits)
            appendEdit(popup, "Remove", SegmentEdit::Remove, kSegmentEditItemTag);
        if (offer.deleteWith != BezSegType::Start && index < count && bezSegTypeAtIndex(path, index + 1) == offer.deleteWith)
            appendEdit(popup, "Delete", SegmentEdit::Delete, kSegmentDeleteItemTag);
    }
    const int own = popup.findText(bSegTypeName(int(type), true));
    // The first loop disabled this item too, and the offer does not include it.
    if (own >= 0)
        enableItem(popup, own, true);
    // Without an item for the type, own is -1, which leaves the pop-up with no current item.
    popup.setCurrentIndex(own);
}

// For a type item or a separator it returns false and leaves edit untouched, so the caller must
// test the result first.
bool segmentEditOfItem(const QComboBox &popup, int item, SegmentEdit &edit)
{
    const int tag = popup.itemData(item, kItemTagRole).toInt();
    if (tag != kSegmentEditItemTag && tag != kSegmentDeleteItemTag)
        return false;
    edit = SegmentEdit(popup.itemData(item, kItemEditRole).toInt());
    return true;
}

void performSegmentEdit(CLVGDetailsDrawer &drawer, SegmentEdit edit)
{
    const std::shared_ptr<CLVBezier> path = focusPath(drawer);
    if (!path)
        return;
    const Index vertex = path->lastTickledVertex();
    const Index count = path->path().elementCount();
    // Drop alone has a case for vertex 0, in dropAtStart. With 5 elements Drop takes vertices 0 to
    // 4 and the other edits 1 to 4.
    const Index lowest = edit == SegmentEdit::Drop ? 0 : 1;
    if (vertex < lowest || vertex >= count)
        return;
    // Leaves before the swap below, because the canvas records the split as its own undo step.
    // Without a canvas nothing happens.
    if (edit == SegmentEdit::Split) {
        if (CanvasContext *canvas = drawer.canvas())
            splitBezierAtElement(*canvas, path, vertex);
        return;
    }
    // The state before the edit is kept whole: it serves both the comparison and the undo. The
    // path itself is not touched until the swap.
    const BezierPath old = path->path();
    BezierPath changed = old;
    applyPathEdit(edit, vertex, changed);
    // An edit that changes nothing makes no step.
    if (changed == old)
        return;
    CLVDocument &document = *drawer.document();
    swapWithUndoCLVBezier(document, path, changed, old);
    // Named only once the swap has gone through, so an edit without effect does not rename an
    // earlier step.
    documentContextOf(document).undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Bezier Segment")));
}

void dropSeg(CLVGDetailsDrawer &drawer) { performSegmentEdit(drawer, SegmentEdit::Drop); }
void splitSeg(CLVGDetailsDrawer &drawer) { performSegmentEdit(drawer, SegmentEdit::Split); }
void halveSeg(CLVGDetailsDrawer &drawer) { performSegmentEdit(drawer, SegmentEdit::Halve); }
void removeSeg(CLVGDetailsDrawer &drawer) { performSegmentEdit(drawer, SegmentEdit::Remove); }
void deleteSeg(CLVGDetailsDrawer &drawer) { performSegmentEdit(drawer, SegmentEdit::Delete); }

void tickleDetailsVertex(CLVGDetailsDrawer &drawer, Index vertex)
{
    auto *focus = pathGraphicOf(drawer.focusGraphicWithRole<PathRole>());
    CLVDocument *document = drawer.document();
    CLVDocumentController *controller = drawer.controller();
    if (!focus || !document || !controller)
        return;
    // Must come before the page is loaded, so that the page shows the new vertex. The value is not
    // checked here; the range of the calling stepper bounds it.
    focus->setLastTickledVertex(vertex);
    // Only the page changes: the selection, and what the drawer sums over it, stay as they were
    // (a long path's length would be measured again at every step).
    const bool windowIsMain = controller->windowIsMain();
    const DetailsPageLoad load{drawer, *document, focus, drawer.orderedSelectedGraphics(),
                               detailsLockTextColor(windowIsMain, focus->moveLock()), windowIsMain};
    DetailsDrawerPage *page = drawer.page(drawer.selectedTabViewItemIdentifier());
    // The full reload is the fallback when no page belongs to the selected tab or the page
    // declines the load.
    if (!page || !page->loadPage(load))
        drawer.loadTabView();
}

} // namespace velloran
