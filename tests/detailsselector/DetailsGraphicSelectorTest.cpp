// The details drawer's graphic selector: the combo box's items, typed indexes, names and UUIDs,
// stepping through graphics and on into the next visible layer with graphics, and the layer
// pop-up's items, styles and moves, each change one step of undo.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "ui/details/DetailsGraphicSelector.h"
#include "ui/details/DetailsLayerPopUp.h"
#include "ui/layers/CLVLayersDrawer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives the graphic selector through its own widgets and checks the document, the selection and
// the shown text after each change. The fixture opens the drawer and selects the first rectangle,
// so a test starts with a focus graphic at index 0 of layer 0. Typing and stepping send real key
// events and then close the undo manager's event group, so that two edits in a row stay two steps;
// choosing a specifier leaves the group open. Tests that change the model directly select again or
// sync the drawer before they read the widgets.
struct SelectorFixture : DetailsDrawerFixture {
    SelectorFixture()
    {
        openDrawer();
        select({rects.front()});
    }
    [[nodiscard]] DetailsGraphicSelector &selector() const { return *drawer().graphicSelector(); }
    [[nodiscard]] QComboBox &combo() const { return *selector().nameUUIDComboBox(); }
    // A borrowed pointer for comparing identity; null when the drawer has no focus graphic.
    [[nodiscard]] CLVGraphic *focus() const { return drawer().focusGraphic().get(); }
    // The index is not checked: it must be below the number of layers in the drawing.
    [[nodiscard]] CLVLayer &layer(int index) const { return *document->layers()[std::size_t(index)]; }
    // Replaces the whole field as a user would: the old text is selected first so that the first
    // key overwrites it, and Return commits the entry.
    void typeIntoCombo(const QString &text)
    {
        QLineEdit *edit = combo().lineEdit();
        edit->setFocus();
        edit->selectAll();
        // An empty string would send no key at all and leave the old text standing, so clearing
        // needs a Delete on the selected text.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        document->undoManager().closeEventGroup();
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand. The index is set first, so a slot that reads the combo box finds the
    // new item current.
    void chooseSpecifier(int item)
    {
        combo().setCurrentIndex(item);
        Q_EMIT combo().activated(item);
    }
    // Up and Down go to the stepper as keys, so the spin box's own stepping runs before the
    // selector picks a graphic.
    void step(Qt::Key key)
    {
        QTest::keyClick(selector().currentGraphicStepper(), key);
        document->undoManager().closeEventGroup();
    }
    [[nodiscard]] CLVDocument::LayerList selectedLayersInDrawer() const
    {
        return window->layersDrawer().layersTableView()->selectedLayers();
    }
    // New rectangles land on the active layer, so the target is made active for the one call. The
    // former active layer is put back afterwards, because the selector's counts and steps depend
    // on which layer is active.
    std::shared_ptr<CLVRectangle> addRectangleTo(CLVLayer &target)
    {
        CLVLayer *active = document->activeLayer();
        document->setActiveLayer(&target);
        auto rectangle = addRectangle({{50, 50}, {20, 10}});
        document->setActiveLayer(active);
        return rectangle;
    }
};

TEST(DetailsGraphicSelector, readsIndexesFromTheFirstDigits)
{
    struct Row {
        const char *text;
        Index max;
        bool found;
        Index index;
    };
    // The first run of digits counts and the rest is ignored: "g3 of 7" gives 3. A result above
    // max is cut to it, so 12 becomes 9, but a max of -1 sets no limit and 12 stays 12. The row of
    // nines is too large for a 64-bit integer and must end at max, 4, instead of overflowing.
    for (const Row &row : {Row{"", 9, false, 0}, Row{"none", 9, false, 0}, Row{"Index: 12", 9, true, 9},
                           Row{"g3 of 7", 9, true, 3}, Row{"0", 9, true, 0}, Row{"12", -1, true, 12},
                           Row{"99999999999999999999999", 4, true, 4}}) {
        SCOPED_TRACE(row.text);
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the row.
        bool found = !row.found;
        EXPECT_EQ(clvSelectionIndexFromText(QString::fromLatin1(row.text), row.max, &found), row.index);
        EXPECT_EQ(found, row.found);
    }
}

TEST(DetailsGraphicSelector, theComboBoxNamesTheFocusGraphicUnderEachSpecifier)
{
    SelectorFixture fixture;
    fixture.select({fixture.rects[1]});
    EXPECT_EQ(fixture.selector().totalNumberOfGraphics()->text(), QStringLiteral("3"));
    // Indexes are shown counting from zero, so the second rectangle reads 1.
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("Index: 1"));
    // Item 1 stands for the name and item 2 for the UUID; each shows a placeholder while the focus
    // graphic has none.
    EXPECT_EQ(fixture.combo().itemText(1), QStringLiteral("--No Name--"));
    fixture.rects[1]->setNameGraphic(QStringLiteral("Door"));
    fixture.chooseSpecifier(1);
    EXPECT_EQ(fixture.document->graphicSpecifier(), 1);
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("Door"));
    // The lookup gives the item's position whichever specifier is chosen, and -1 for a text that
    // no item shows.
    EXPECT_EQ(fixture.selector().indexOfItemWithStringValue(QStringLiteral("Door")), 1);
    EXPECT_EQ(fixture.selector().indexOfItemWithStringValue(QStringLiteral("--No UUID--")), 2);
    EXPECT_EQ(fixture.selector().indexOfItemWithStringValue(QStringLiteral("Window")), -1);
    // Choosing the index item switches back from name.
    fixture.chooseSpecifier(0);
    EXPECT_EQ(fixture.document->graphicSpecifier(), 0);
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("Index: 1"));
    // Typing the text of another item picks no specifier: it is an entry.
    fixture.typeIntoCombo(QStringLiteral("--No Name--"));
    EXPECT_EQ(fixture.document->graphicSpecifier(), 0);

    // With nothing selected both controls fall back to a placeholder, and the layer pop-up is
    // disabled as there is nothing to move.
    fixture.select({});
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("--No Graphic--"));
    EXPECT_FALSE(fixture.selector().layerGraphicPopup()->isEnabled());
    EXPECT_EQ(fixture.selector().layerGraphicPopup()->currentText(), QStringLiteral("None"));
}

TEST(DetailsGraphicSelector, typedIndexesClampToTheLayerAndTextWithoutDigitsIsRestored)
{
    SelectorFixture fixture;
    // Seven more rectangles join the fixture's three, so the valid indexes run from 0 to 9.
    for (int i = 3; i < 10; ++i)
        fixture.addRectangle({{10.0 * i, 300}, {5, 5}});
    fixture.select({fixture.rects[0]});
    // One visible layer: the check box is on, and off limits.
    EXPECT_TRUE(fixture.selector().activeLayerOnlyCheckBox()->isChecked());
    EXPECT_FALSE(fixture.selector().activeLayerOnlyCheckBox()->isEnabled());
    struct Row {
        const char *text;
        Index selected;
        const char *shown;
    };
    // The rows build on each other: "four" holds no digits, so the 4 picked by "#4" stays selected
    // and its text comes back. Reordering the rows would change what that one expects.
    for (const Row &row : {Row{"12", 9, "Index: 9"}, Row{"#4", 4, "Index: 4"}, Row{"four", 4, "Index: 4"},
                           Row{"0", 0, "Index: 0"}}) {
        SCOPED_TRACE(row.text);
        fixture.typeIntoCombo(QString::fromLatin1(row.text));
        ASSERT_NE(fixture.focus(), nullptr);
        EXPECT_EQ(fixture.focus(), fixture.layer(0).graphics()[std::size_t(row.selected)].get());
        EXPECT_EQ(fixture.combo().lineEdit()->text(), QString::fromLatin1(row.shown));
    }
    // Leaving the field untouched picks nothing: a selection of several stays.
    fixture.select({fixture.rects[1], fixture.rects[2]});
    // Sent by hand, as when the field loses focus with no key typed. Taken for an entry, it would
    // cut the selection down to a single graphic.
    Q_EMIT fixture.combo().lineEdit()->editingFinished();
    EXPECT_EQ(fixture.drawer().returnNumberSelectedGraphics(), 2);
}

TEST(DetailsGraphicSelector, steppingInTheActiveLayerWrapsAtBothEnds)
{
    SelectorFixture fixture;
    fixture.addRectangle({{10, 300}, {5, 5}});
    fixture.addRectangle({{30, 300}, {5, 5}});
    const auto &graphics = fixture.layer(0).graphics();
    ASSERT_EQ(graphics.size(), 5u);
    // Starts at the last of five graphics: up from 4 wraps to 0, down from 0 wraps back to 4, and
    // the next step down is a plain one to 3.
    fixture.select({graphics[4]});
    fixture.step(Qt::Key_Up);
    EXPECT_EQ(fixture.focus(), graphics[0].get());
    fixture.step(Qt::Key_Down);
    EXPECT_EQ(fixture.focus(), graphics[4].get());
    fixture.step(Qt::Key_Down);
    EXPECT_EQ(fixture.focus(), graphics[3].get());
    EXPECT_EQ(fixture.selector().currentGraphicStepper()->value(), 3);
}

TEST(DetailsGraphicSelector, steppingPastALayerContinuesInTheNextVisibleLayerWithGraphics)
{
    // Paper (active, three rectangles), an empty layer, a layer of two.
    SelectorFixture fixture;
    // The drawing already has two layers, so the new one goes in after them at index 2 and the
    // untouched layer 1 stays empty between two filled ones.
    fixture.document->insertLayer(std::make_shared<CLVLayer>(), 2);
    CLVLayer &empty = fixture.layer(1);
    CLVLayer &top = fixture.layer(2);
    ASSERT_TRUE(empty.graphics().empty());
    const auto topFirst = fixture.addRectangleTo(top);
    const auto topLast = fixture.addRectangleTo(top);
    fixture.document->setLayerSelect(LayerSelectMode::SelectAll);
    // The layers drawer is opened too, since the loop below reads the selection in its table.
    fixture.window->layersDrawer().clvOpenDrawerOnEdge(DrawerEdge::Left);
    fixture.select({fixture.rects[2]});
    QCheckBox *activeOnly = fixture.selector().activeLayerOnlyCheckBox();
    EXPECT_TRUE(activeOnly->isEnabled());
    // A click toggles, so it is sent only when the box is on; either way stepping then covers the
    // visible layers together.
    if (activeOnly->isChecked())
        activeOnly->click();
    // The total spans the visible layers: 3 on Paper, 0 on the empty one and 2 on top.
    EXPECT_EQ(fixture.selector().totalNumberOfGraphics()->text(), QStringLiteral("5"));

    std::vector<CLVLayer *> visible;
    fixture.document->loadVisibleLayers(&visible);
    // The empty layer does count as visible, so stepping over it is the stepper's doing and not a
    // result of its being hidden.
    ASSERT_EQ(visible, (std::vector<CLVLayer *>{&fixture.layer(0), &empty, &top}));
    struct Step {
        Qt::Key key;
        CLVGraphic *focus;
    };
    // Up past Paper's last over the empty layer, on through the top layer and round to Paper;
    // then down the same way back.
    const Step steps[] = {{Qt::Key_Up, topFirst.get()},        {Qt::Key_Up, topLast.get()},
                          {Qt::Key_Up, fixture.rects[0].get()}, {Qt::Key_Down, topLast.get()},
                          {Qt::Key_Down, topFirst.get()},       {Qt::Key_Down, fixture.rects[2].get()}};
    for (const Step &step : steps) {
        fixture.step(step.key);
        // Stops at the first wrong step, as each later one starts from the graphic this one
        // reached.
        ASSERT_EQ(fixture.focus(), step.focus) << &step - steps;
        const CLVLayer *layer = step.focus->graphicLayer();
        // A step into another layer has to take both the layer pop-up and the selection in the
        // layers drawer along with it.
        EXPECT_EQ(fixture.selector().layerGraphicPopup()->currentIndex(), int(fixture.document->indexForLayer(layer)));
        EXPECT_EQ(fixture.selectedLayersInDrawer().front().get(), layer);
    }
}

TEST(DetailsGraphicSelector, aTypedNameRenamesOrPicksItsHolder)
{
    SelectorFixture fixture;
    fixture.rects[1]->setNameGraphic(QStringLiteral("Door"));
    fixture.chooseSpecifier(1);
    // The blanks around the entry are trimmed before it is compared or stored.
    fixture.typeIntoCombo(QStringLiteral("  Window  "));
    EXPECT_EQ(fixture.rects[0]->nameGraphic(), QStringLiteral("Window"));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Name"));
    // A name another graphic has selects that graphic and renames nothing.
    fixture.typeIntoCombo(QStringLiteral("Door"));
    EXPECT_EQ(fixture.focus(), fixture.rects[1].get());
    EXPECT_EQ(fixture.rects[0]->nameGraphic(), QStringLiteral("Window"));
    // Two undos go back past both the pick and the rename, to the time when the first rectangle
    // had no name.
    fixture.undo();
    fixture.undo();
    EXPECT_EQ(fixture.rects[0]->nameGraphic(), std::nullopt);

    // Cleared in a drawing with a UUID: the kind's name, made unique.
    fixture.document->setDocumentUUID(QStringLiteral("D0C"));
    fixture.select({fixture.rects[0]});
    fixture.typeIntoCombo(QString());
    const QString kind = fixture.rects[0]->graphicClass().typeNameForMenu();
    EXPECT_EQ(fixture.rects[0]->nameGraphic(), kind);
    fixture.select({fixture.rects[2]});
    fixture.typeIntoCombo(QString());
    // The first rectangle already holds the plain kind name, so the next one gets a number added.
    EXPECT_EQ(fixture.rects[2]->nameGraphic(), kind + QStringLiteral("_01"));
    // Without one: no name at all.
    fixture.document->setDocumentUUID(std::nullopt);
    fixture.typeIntoCombo(QString());
    EXPECT_EQ(fixture.rects[2]->nameGraphic(), std::nullopt);
    // The placeholder shown then, left as it is, names nothing.
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("--No Name--"));
    // The placeholder is only display text. Read as an entry, it would become the graphic's real
    // name.
    Q_EMIT fixture.combo().lineEdit()->editingFinished();
    EXPECT_EQ(fixture.rects[2]->nameGraphic(), std::nullopt);
}

TEST(DetailsGraphicSelector, aTypedUUIDHeldAnywhereInTheDrawingIsNeverTakenTwice)
{
    SelectorFixture fixture;
    fixture.rects[2]->setGraphicUUID(QStringLiteral("BBBB"));
    // Layers and graphics share one set of UUIDs, so this one is taken although no graphic has it.
    fixture.layer(0).setLayerUUID(QStringLiteral("LLLL"));
    fixture.chooseSpecifier(2);
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("--No UUID--"));
    fixture.typeIntoCombo(QStringLiteral("AAAA"));
    EXPECT_EQ(fixture.rects[0]->graphicUUID(), QStringLiteral("AAAA"));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change UUID"));
    // The layer's UUID is refused: no graphic holds it, so nothing is picked either.
    fixture.typeIntoCombo(QStringLiteral("LLLL"));
    EXPECT_EQ(fixture.rects[0]->graphicUUID(), QStringLiteral("AAAA"));
    EXPECT_EQ(fixture.focus(), fixture.rects[0].get());
    EXPECT_EQ(fixture.combo().lineEdit()->text(), QStringLiteral("AAAA"));
    // Another graphic's picks that graphic.
    fixture.typeIntoCombo(QStringLiteral("BBBB"));
    EXPECT_EQ(fixture.focus(), fixture.rects[2].get());
    EXPECT_EQ(fixture.rects[0]->graphicUUID(), QStringLiteral("AAAA"));

    // Cleared: a fresh UUID in a drawing with one, none in a drawing without.
    fixture.document->setDocumentUUID(QStringLiteral("D0C"));
    // Acts on the third rectangle, which the entry before has just made the focus graphic.
    fixture.typeIntoCombo(QString());
    const std::optional<QString> fresh = fixture.rects[2]->graphicUUID();
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, QStringLiteral("BBBB"));
    // The usual text form without braces: 32 hex digits and 4 hyphens, in capitals.
    EXPECT_EQ(fresh->size(), 36);
    EXPECT_EQ(*fresh, fresh->toUpper());
    // A single undo brings the old UUID back, so clearing it and giving the fresh one is one step.
    fixture.undo();
    EXPECT_EQ(fixture.rects[2]->graphicUUID(), QStringLiteral("BBBB"));
    fixture.document->setDocumentUUID(std::nullopt);
    fixture.typeIntoCombo(QString());
    EXPECT_EQ(fixture.rects[2]->graphicUUID(), std::nullopt);
}

TEST(DetailsGraphicSelector, theLayerPopUpStylesEachLayerByItsState)
{
    SelectorFixture fixture;
    auto guides = std::make_shared<CLVLayer>();
    guides->setLayerName(QStringLiteral("Guides"));
    guides->setLayerState(LayerState::On);
    fixture.document->insertLayer(guides, 2);
    fixture.layer(1).setLayerState(LayerState::Off);
    // Becoming active replaces the Off state set just before, which is why this layer's title
    // below says Active. Paper, now no longer the active layer, can then be switched off.
    fixture.document->setActiveLayer(&fixture.layer(1));
    fixture.layer(0).setLayerState(LayerState::Off);
    // The states were changed on the model directly, so the drawer has to be told to read them
    // again.
    fixture.drawer().syncGDetailsDrawer();
    QComboBox &popup = *fixture.selector().layerGraphicPopup();
    // Paper switched off took the selection with it: no focus graphic, and a last item "None".
    ASSERT_EQ(popup.count(), 4);
    EXPECT_EQ(popup.itemText(3), QStringLiteral("None"));
    EXPECT_FALSE(popup.isEnabled());
    struct Row {
        const char *title;
        DetailsLayerStyleKind style;
        bool bold;
    };
    // A title is the layer's name with its state in brackets. The style follows the state except
    // for the layer named Guides, which is On and still gets the Guides style; only the active
    // layer is bold.
    const Row rows[] = {{"Paper (Off)", DetailsLayerStyleKind::Off, false},
                        {"Notes 1 (Active)", DetailsLayerStyleKind::Active, true},
                        {"Guides (On)", DetailsLayerStyleKind::Guides, false}};
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(popup.itemText(item), QString::fromLatin1(rows[item].title));
        const QFont font = popup.itemData(item, Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.bold(), rows[item].bold);
        EXPECT_EQ(font.pointSizeF(), 12);
        EXPECT_EQ(popup.itemData(item, Qt::ForegroundRole).value<QColor>(), detailsLayerStyle(rows[item].style).color);
    }
    // No row above has the plain On style, so its colour is checked here to differ from the one
    // for Off.
    EXPECT_NE(detailsLayerStyle(DetailsLayerStyleKind::Off).color, detailsLayerStyle(DetailsLayerStyleKind::On).color);
}

TEST(DetailsGraphicSelector, choosingALayerMovesTheSelectionKeepingItsOrderAsOneStep)
{
    SelectorFixture fixture;
    fixture.document->insertLayer(std::make_shared<CLVLayer>(), 2);
    fixture.document->setLayerSelect(LayerSelectMode::SelectAll);
    CLVLayer &middle = fixture.layer(1);
    const auto resident = fixture.addRectangleTo(middle);
    const auto above = fixture.addRectangleTo(fixture.layer(2));
    const auto below = fixture.rects[1];
    // The two selected graphics come from the layers on either side of the target, which already
    // holds one of its own.
    fixture.select({above, below});
    QComboBox &popup = *fixture.selector().layerGraphicPopup();
    popup.setCurrentIndex(1);
    Q_EMIT popup.activated(1);
    fixture.document->undoManager().closeEventGroup();
    // The graphic from the higher layer comes before the resident and the one from the lower layer
    // after it.
    EXPECT_EQ(middle.graphics(), (CLVLayer::GraphicList{above, resident, below}));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Move Graphic to New Layer"));
    // One undo returns both graphics to their different layers, and the lower one to its old place
    // at index 1 rather than to the end.
    fixture.undo();
    EXPECT_EQ(middle.graphics(), (CLVLayer::GraphicList{resident}));
    EXPECT_EQ(above->graphicLayer(), &fixture.layer(2));
    EXPECT_EQ(fixture.layer(0).graphics()[1], below);
    // A choice of the layer every selected graphic is on already is no step.
    fixture.select({resident});
    // Read after the selection is made, so that only the choice of the layer could cause a
    // difference.
    const bool before = fixture.document->undoManager().canUndo();
    const QString name = fixture.document->undoManager().undoActionName();
    Q_EMIT popup.activated(1);
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document->undoManager().canUndo(), before);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), name);
}

} // namespace
} // namespace velloran::test
