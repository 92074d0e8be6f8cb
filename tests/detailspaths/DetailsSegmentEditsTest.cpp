// The segment-type pop-up of the curve pages (the types a segment may become and the edits it
// offers) and the five segment edits, each one step of Edit > Undo.
#include "detailspaths/DetailsPathsFixture.h"

#include "geometry/PathEditing.h"
#include "model/layer/CLVLayer.h"
#include "ui/details/paths/DetailsSegmentEdits.h"

#include <QStandardItemModel>

namespace velloran::test {
namespace {

// M, curve, curve, line, quadratic, stutter, close, move-to the start.
BezierPath mixedPath()
{
    // Eight elements, numbered 0 to 7: the closePath call gives both the close at 6 and the
    // move-to at 7. The tables below depend on these indices and on the count of 8.
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {30, -40}, {70, -40});
    path.curveTo({200, 0}, {130, 40}, {170, 40});
    path.lineTo({200, 100});
    path.quadraticCurveTo({100, 100}, {150, 150});
    // The second control point lies on the end point, which makes this curve a stutter.
    path.curveTo({50, 100}, {80, 120}, {50, 100});
    path.closePath();
    return path;
}

// What a pop-up offers, split into enabled types and edits, so that a table row can state both as
// plain lists.
struct PopupState {
    QStringList enabled;
    QStringList edits;
    QString chosen;
};

PopupState popupState(QComboBox &popup)
{
    PopupState state;
    // A combo box keeps the enabled state of single items in its model, which is a
    // QStandardItemModel unless another is set.
    auto *items = qobject_cast<QStandardItemModel *>(popup.model());
    for (int item = 0; item < popup.count(); ++item) {
        // An edit item is listed whether enabled or not, a type item only when enabled. Items
        // without text, such as the separator, are left out.
        SegmentEdit edit{};
        if (segmentEditOfItem(popup, item, edit))
            state.edits << popup.itemText(item);
        else if (!popup.itemText(item).isEmpty() && items->item(item)->isEnabled())
            state.enabled << popup.itemText(item);
    }
    state.chosen = popup.currentText();
    return state;
}

TEST(DetailsSegmentTypePopup, eachTypeEnablesItsAlternativesAndOffersItsEdits)
{
    const BezierPath path = mixedPath();
    // The row for element 5 makes sense only if the path really holds a stutter there, so the test
    // stops if it does not.
    ASSERT_EQ(bezSegTypeAtIndex(path, 5), BezSegType::Stutter);
    QComboBox popup;
    // Codes 0 to 11 give the twelve fixed type items; the edits are added to these.
    for (int code = 0; code <= 11; ++code)
        popup.addItem(bSegTypeName(code, true));
    // Element 1 has "Delete" because a curve follows it, while element 2 is followed by a line and
    // lacks it. A line may not become a curve, but a curve may become a line.
    const struct {
        Index element;
        QStringList enabled;
        QStringList edits;
        const char *chosen;
    } rows[] = {
        {0, {"Start"}, {}, "Start"},
        // A curve followed by a curve may be deleted.
        {1, {"Line", "Curve", "Quadratic", "Linear", "Stutter"}, {"Drop", "Split", "Halve", "Remove", "Delete"}, "Curve"},
        {2, {"Line", "Curve", "Quadratic", "Linear", "Stutter"}, {"Drop", "Split", "Halve", "Remove"}, "Curve"},
        {3, {"Line", "Linear"}, {"Drop", "Split", "Halve", "Remove"}, "Line"},
        {4, {"Line", "Quadratic", "Linear"}, {"Drop", "Split", "Halve", "Remove"}, "Quadratic"},
        {5, {"Line", "Linear", "Stutter"}, {"Drop", "Halve"}, "Stutter"},
        // The close before the final move-to may be dropped.
        {6, {"Close"}, {"Drop"}, "Close"},
        {7, {"Join"}, {}, "Join"},
    };
    for (const auto &row : rows) {
        // One pop-up serves all rows, so each call must also undo the enabling and the edits of
        // the call before.
        enableTypeBezPath(path, row.element, popup);
        const PopupState state = popupState(popup);
        EXPECT_EQ(state.enabled, row.enabled) << row.element;
        EXPECT_EQ(state.edits, row.edits) << row.element;
        EXPECT_EQ(state.chosen, QString::fromLatin1(row.chosen)) << row.element;
    }
    // The edits of the last preparation go; only one separator stays.
    enableTypeBezPath(path, 1, popup);
    enableTypeBezPath(path, 3, popup);
    // Twelve types, one separator and the line's four edits make 17. Had the five edits of element
    // 1 stayed, the count would be higher.
    EXPECT_EQ(popup.count(), 12 + 1 + 4);
}

TEST(DetailsSegmentTypePopup, aCloseInTheMiddleOffersNoEditAndTheFirstCurveNoSplit)
{
    BezierPath path = polyline({{0, 0}, {100, 0}, {100, 100}});
    path.closePath();
    // A second part after the close puts it in the middle of the path. The close in mixedPath has
    // only the final move-to behind it and can be dropped.
    path.moveTo({300, 0});
    path.curveTo({400, 0}, {330, -40}, {370, -40});
    path.curveTo({500, 0}, {430, 40}, {470, 40});
    QComboBox popup;
    for (int code = 0; code <= 11; ++code)
        popup.addItem(bSegTypeName(code, true));
    enableTypeBezPath(path, 3, popup);
    EXPECT_EQ(popupState(popup).edits, QStringList());
    // Without edits there is no separator either, just the twelve types.
    EXPECT_EQ(popup.count(), 12);

    BezierPath curves;
    curves.moveTo({0, 0});
    curves.curveTo({100, 0}, {30, -40}, {70, -40});
    curves.curveTo({200, 0}, {130, 40}, {170, 40});
    // The curve at the path's end: no split there either.
    enableTypeBezPath(curves, 2, popup);
    // Element 2 ends this path and gets no "Split"; in mixedPath the curve at the same index has
    // more path after it and does.
    EXPECT_EQ(popupState(popup).edits, (QStringList{"Drop", "Halve", "Remove"}));
}

TEST(DetailsSegmentEdits, eachEditChangesThePathAtTheTickledVertexAsOneUndoableStep)
{
    // Counted from 8 elements: halving adds one, while dropping, removing or deleting a segment
    // takes one away. Only the drop at vertex 0 takes two.
    const struct {
        SegmentEdit edit;
        Index vertex;
        Index elementsAfter;
    } rows[] = {
        {SegmentEdit::Drop, 2, 7},
        {SegmentEdit::Halve, 2, 9},
        {SegmentEdit::Remove, 2, 7},
        {SegmentEdit::Delete, 1, 7},
        // At vertex 0 of a closed path the drop takes the close (and the move-to after it).
        {SegmentEdit::Drop, 0, 6},
    };
    // A new fixture for each row starts with an empty undo history and an unedited path.
    for (const auto &row : rows) {
        DetailsPathsFixture fixture;
        const auto path = fixture.addOutline("CLVBezier", mixedPath());
        fixture.show(path, row.vertex);
        // A copy, not a reference, so it still holds the old outline after the edit.
        const BezierPath before = path->path();
        performSegmentEdit(fixture.drawer(), row.edit);
        EXPECT_EQ(path->path().elementCount(), row.elementsAfter) << int(row.edit);
        EXPECT_EQ(fixture.document->undoManager().undoActionName(), "Change Bezier Segment");
        // A single undo has to bring the whole outline back, including the drop that takes two
        // elements.
        fixture.undo();
        EXPECT_TRUE(path->path() == before) << int(row.edit);
    }
}

TEST(DetailsSegmentEdits, editsOutsideTheirRangeOrWithoutAPathMakeNoStep)
{
    DetailsPathsFixture fixture;
    const auto path = fixture.addOutline("CLVBezier", mixedPath());
    // Vertex 8 is one past the last element and -1 lies before the first. Drop is not listed at
    // vertex 0, because there it does change the path.
    const struct {
        SegmentEdit edit;
        Index vertex;
    } rows[] = {
        {SegmentEdit::Halve, 0}, {SegmentEdit::Remove, 0}, {SegmentEdit::Delete, 0}, {SegmentEdit::Split, 0},
        {SegmentEdit::Halve, 8}, {SegmentEdit::Drop, 8},   {SegmentEdit::Drop, -1},
    };
    for (const auto &row : rows) {
        fixture.show(path, row.vertex);
        performSegmentEdit(fixture.drawer(), row.edit);
        // The event group is closed before asking, so that whatever the edit had registered would
        // count as a step.
        fixture.document->undoManager().closeEventGroup();
        EXPECT_FALSE(fixture.document->undoManager().canUndo()) << int(row.edit) << " at " << row.vertex;
        EXPECT_EQ(path->path().elementCount(), 8);
    }
    // With nothing selected there is no path to edit, and the call must simply do nothing.
    fixture.select({});
    performSegmentEdit(fixture.drawer(), SegmentEdit::Drop);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

TEST(DetailsSegmentEdits, aDropAtTheStartOfATwoElementPathDropsTwice)
{
    DetailsPathsFixture fixture;
    BezierPath two;
    two.moveTo({0, 0});
    two.curveTo({100, 0}, {30, -40}, {70, -40});
    const auto path = fixture.addOutline("CLVBezier", two);
    fixture.show(path, 0);
    dropSeg(fixture.drawer());
    // The count goes from 2 to 0, so no lone move-to or curve is left, and one undo restores both
    // elements.
    EXPECT_EQ(path->path().elementCount(), 0);
    fixture.undo();
    EXPECT_TRUE(path->path() == two);
}

TEST(DetailsSegmentEdits, aSplitGivesPartsOfTheClassTheirOrderChoosesAndUndoBringsThePathBack)
{
    DetailsPathsFixture fixture;
    // A rectangle on either side keeps the path from being first or last in the layer, so the
    // checks show that the parts take its exact place.
    fixture.addRectangle({{0, 0}, {10, 10}});
    BezierPath outline = polyline({{0, 0}, {100, 0}, {100, 100}});
    outline.curveTo({200, 100}, {130, 140}, {170, 140});
    const auto path = fixture.addOutline("CLVContinuousBezier", outline);
    fixture.addRectangle({{300, 0}, {10, 10}});
    CLVLayer &layer = fixture.layer();
    const Index place = path->graphicLayerIndex();
    const std::size_t before = layer.graphics().size();
    fixture.show(path, 2);
    splitSeg(fixture.drawer());
    // Two parts replace one path, hence one graphic more. The first, made of straight lines,
    // becomes a CLVPath, and the one with the curve keeps the continuous class.
    ASSERT_EQ(layer.graphics().size(), before + 1);
    EXPECT_EQ(layer.graphics()[place]->graphicType(), "CLVPath");
    EXPECT_EQ(layer.graphics()[place + 1]->graphicType(), "CLVContinuousBezier");
    EXPECT_EQ(fixture.view->selection().selectedGraphics().size(), 2U);

    fixture.undo();
    ASSERT_EQ(layer.graphics().size(), before);
    // This compares pointers: undo puts the original object back, not an equal copy.
    EXPECT_EQ(layer.graphics()[place], path);
    EXPECT_TRUE(path->path() == outline);
}

TEST(DetailsSegmentEdits, choosingHalveInThePopupHalvesTheShownSegment)
{
    DetailsPathsFixture fixture;
    const auto path = fixture.addOutline("CLVBezier", mixedPath());
    fixture.show(path, 3);
    auto *popup = fixture.control<QComboBox>("bSegSegTypePopup");
    ASSERT_NE(popup, nullptr);
    // The position of an edit depends on the items before it, so it is looked up by text; findText
    // gives -1 if the edit is not offered.
    const int halve = popup->findText("Halve");
    ASSERT_GE(halve, 0);
    popup->setCurrentIndex(halve);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the user, so
    // the test emits it by hand.
    popup->activated(halve);
    EXPECT_EQ(path->path().elementCount(), 9);
    // The page shows the path as it is now, the pop-up the type again.
    EXPECT_EQ(popup->currentText(), "Line");
    EXPECT_EQ(fixture.text("bSegNumSegmentsTextField"), QString::number(bezSegmentCount(path->path())));
    // A type item changes nothing here.
    const int curve = popup->findText("Curve");
    // The signal is sent directly, so it arrives even though "Curve" is not a type a line may
    // become. The path keeps its 9 elements and the pop-up goes on showing "Line".
    popup->activated(curve);
    EXPECT_EQ(path->path().elementCount(), 9);
    EXPECT_EQ(popup->currentText(), "Line");
}

} // namespace
} // namespace velloran::test
