// The size, position and pin fields of the "Rect" page, typed as the user types them: the pin
// decides what stays in place, several graphics scale about the document pin's point, unchanged
// entries make no undo step and show the present value again, and each change is one step of
// undo that restores the geometry exactly.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "canvas/CLVDocumentController.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "support/FakeSettingsDefaults.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Types values into the drawer's fields and checks the geometry, the undo step and the text shown
// afterwards. A test adds rectangles outside undo, selects them so that the page is synchronised,
// then types a canvas measure converted to the field's units. The selection closes its own undo
// group, so a step found later comes from the typing. Pins that matter are set before the
// selection.
struct FieldActions : DetailsDrawerFixture {
    FieldActions() { openDrawer(); }
    [[nodiscard]] CLVLayer &layer() const { return *document->activeLayer(); }
    // What the user types for a length in points, a canvas x or a canvas y: the field's units
    // from the layer scale's origin.
    [[nodiscard]] QString length(double points) const
    {
        // Twelve decimals keep the rounding of the text well below the tolerances of 1e-6 and 1e-9
        // that the results are held to.
        return QString::number(layer().docLengthFromNativeLength(points), 'f', 12);
    }
    [[nodiscard]] QString across(double x) const
    {
        // Two conversions are needed: from the canvas position to a distance from the scale's
        // origin, then from that distance to the document's units. Converting x alone would miss
        // the origin.
        return QString::number(layer().docLengthFromNativeLength(layer().xNativePositionFromXScreenPosition(x)), 'f', 12);
    }
    [[nodiscard]] QString down(double y) const
    {
        return QString::number(layer().docLengthFromNativeLength(layer().yNativePositionFromYScreenPosition(y)), 'f', 12);
    }
    [[nodiscard]] bool canUndo() const
    {
        // Closing the event's group first makes a change just registered count as a step. The call
        // therefore alters the undo manager although the method is const: a change made after it
        // belongs to another group.
        document->undoManager().closeEventGroup();
        return document->undoManager().canUndo();
    }
    void choosePin(const char *title)
    {
        auto *popup = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("rectPinPopUpButton"));
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // caller runs on with the pin unchanged.
        ASSERT_NE(popup, nullptr);
        const int index = popup->findText(QString::fromLatin1(title));
        ASSERT_GE(index, 0) << title;
        popup->setCurrentIndex(index);
        // Setting the index from code does not emit textActivated, which Qt keeps for a choice by
        // the user, so the signal is sent by hand. The index must be set first, since
        // currentText() is what the signal carries.
        Q_EMIT popup->textActivated(popup->currentText());
    }
};

void expectRect(const Rect &actual, const Rect &expected)
{
    // The values have passed through text and unit conversions, so they are compared within 1e-6.
    // Where undo must give back the very same numbers, the tests use EXPECT_EQ on the rectangle
    // instead.
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// Whether the field keeps Ctrl+Z for its own text (the shortcut Edit > Undo then does not fire).
bool fieldTakesUndoKey(QLineEdit &field)
{
    // Asked as the shortcut map asks: nobody has taken the key yet.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    // A new event starts out accepted. Without this call a field that leaves the key alone would
    // seem to have taken it.
    override.ignore();
    QApplication::sendEvent(&field, &override);
    return override.isAccepted();
}

TEST(DetailsFieldActions, ctrlZUndoesTheTypingNotYetSentElseGoesToEditUndo)
{
    FieldActions fixture;
    const auto rectangle = fixture.addRectangle({{0, 0}, {36, 36}});
    fixture.select({rectangle});
    // A value sent with Return, the field showing it still: Ctrl+Z is Edit > Undo's.
    fixture.type("rectWidthTextField", fixture.length(72));
    QLineEdit &width = *fixture.field("rectWidthTextField");
    EXPECT_FALSE(fieldTakesUndoKey(width)) << "the field undoes its own typing of a value already sent";
    // Typing not yet sent is the field's own to undo.
    QTest::keyClicks(&width, QStringLiteral("5"));
    // One typed character after the Return is enough to turn the answer round.
    EXPECT_TRUE(fieldTakesUndoKey(width));

    // So for every value field of every page of the drawer, once its value is sent.
    const QList<QLineEdit *> fields = fixture.drawer().detailsTabView()->findChildren<QLineEdit *>();
    // Counted so that the loop cannot pass by finding no editable field.
    int typedInto = 0;
    for (QLineEdit *field : fields) {
        // A field that only shows a value takes no typing and no Undo.
        if (field->isReadOnly())
            continue;
        SCOPED_TRACE(field->objectName().toStdString());
        ++typedInto;
        // setText() clears the field's undo history and its modified flag, so each field starts
        // from the same state whatever it showed before.
        field->setText(QStringLiteral("12"));
        QTest::keyClicks(field, QStringLiteral("3"));
        // The typed 3 is still in the field's own undo history, but the field now counts as
        // unmodified, which stands for a value already sent. The key must then be left alone even
        // though the field could undo something.
        field->setModified(false);
        EXPECT_FALSE(fieldTakesUndoKey(*field));
    }
    EXPECT_GT(typedInto, 20);
}

TEST(DetailsFieldActions, thePinDecidesWhatStaysAndUndoRestoresExactly)
{
    // The right edge is at 172, the bottom edge at 136 and the centre at x 136. Widening to 144
    // thus gives x 172 - 144 = 28 with the right edge kept and 136 - 72 = 64 with the centre kept.
    // A height of 144 over a kept bottom edge gives y 136 - 144 = -8.
    const Rect start{{100, 100}, {72, 36}};
    const struct {
        const char *name;
        GridRefPosition pin;
        bool centerLock;
        const char *field;
        Rect expected;
    } rows[] = {
        {"top left keeps the left edge", GridRefPosition::TopLeft, false, "rectWidthTextField", {{100, 100}, {144, 36}}},
        {"right centre keeps the right edge", GridRefPosition::RightCenter, false, "rectWidthTextField",
         {{28, 100}, {144, 36}}},
        {"centre lock keeps the centre whatever the pin", GridRefPosition::BottomRight, true, "rectWidthTextField",
         {{64, 100}, {144, 36}}},
        {"bottom left keeps the bottom edge", GridRefPosition::BottomLeft, false, "rectHeightTextField",
         {{100, -8}, {72, 144}}},
        {"top centre keeps the top edge", GridRefPosition::TopCenter, false, "rectHeightTextField",
         {{100, 100}, {72, 144}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so the undo and redo below meet no steps of the row before.
        FieldActions fixture;
        const auto rectangle = fixture.addRectangle(start);
        // The lock is replaced directly on the model, before the selection, so the page is
        // synchronised with this pin in place.
        FieldActions::setPin(*rectangle, row.pin, row.centerLock);
        fixture.select({rectangle});
        fixture.type(row.field, fixture.length(144));
        expectRect(rectangle->hiddenBounds(), row.expected);
        EXPECT_EQ(fixture.document->undoManager().undoActionName(),
                  QString::fromLatin1(qstrcmp(row.field, "rectWidthTextField") == 0 ? "Change Rectangle Width"
                                                                                      : "Change Rectangle Height"));
        fixture.undo();
        EXPECT_EQ(rectangle->hiddenBounds(), start);
        // Redo runs the same action with the same value.
        fixture.document->undoManager().redo();
        expectRect(rectangle->hiddenBounds(), row.expected);
    }
}

TEST(DetailsFieldActions, anUnchangedOrUnreadableWidthMakesNoStepAndShowsThePresentValue)
{
    FieldActions fixture;
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    fixture.select({rectangle});
    const QString shown = fixture.field("rectWidthTextField")->text();
    // The first entry is the same number with a thirteenth decimal: the text differs, the value
    // does not. The second is no number at all.
    for (const QString &typed : {fixture.length(72) + QStringLiteral("0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        fixture.type("rectWidthTextField", typed);
        // The rectangle was added with undo registration off, so a step found here could come only
        // from the typing.
        EXPECT_FALSE(fixture.canUndo());
        EXPECT_EQ(fixture.field("rectWidthTextField")->text(), shown);
        EXPECT_EQ(rectangle->hiddenBounds(), (Rect{{100, 100}, {72, 36}}));
    }
}

TEST(DetailsFieldActions, aWidthOfNothingGivesTheSmallestWidth)
{
    FieldActions fixture;
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    fixture.select({rectangle});
    for (const char *typed : {"0", "-5"}) {
        SCOPED_TRACE(typed);
        fixture.type("rectWidthTextField", QString::fromLatin1(typed));
        // Zero and a negative width both end at half of graphicHalfHandleWidth(), so the rectangle
        // keeps some width: a value of 4 there would give 2.
        EXPECT_DOUBLE_EQ(rectangle->hiddenBounds().width(), fixture.controller->graphicHalfHandleWidth() / 2);
        // Undone inside the loop so that the second entry also starts from a width of 72.
        fixture.undo();
        EXPECT_EQ(rectangle->hiddenBounds(), (Rect{{100, 100}, {72, 36}}));
    }
}

TEST(DetailsFieldActions, severalGraphicsScaleAboutTheDocumentPinsPoint)
{
    FieldActions fixture;
    const auto a = fixture.addRectangle({{0, 0}, {36, 36}});
    const auto b = fixture.addRectangle({{50, 0}, {36, 36}});
    const auto c = fixture.addRectangle({{100, 0}, {36, 72}});
    // With several graphics selected the document's pin gives the fixed point, not the lock of any
    // one graphic, so it is set here in place of setPin().
    fixture.document->setPinGridRefPosition(int(GridRefPosition::BottomRight));
    fixture.select({a, b, c});
    const QString shown = fixture.field("rectWidthTextField")->text();
    // A width of nothing scales nothing and shows the box's width again.
    fixture.type("rectWidthTextField", QStringLiteral("0"));
    // This differs from a single rectangle, where a typed zero gives the smallest width and makes
    // a step.
    EXPECT_FALSE(fixture.canUndo());
    EXPECT_EQ(fixture.field("rectWidthTextField")->text(), shown);
    EXPECT_EQ(c->hiddenBounds(), (Rect{{100, 0}, {36, 72}}));

    // The three rectangles span 0 to 136, so 272 is a factor of 2. A left edge x goes to 136 - 2 *
    // (136 - x): 0 becomes -136 and 100 becomes 64. Heights and y stay, as only the width was
    // typed.
    fixture.type("rectWidthTextField", fixture.length(272));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Selections Width"));
    // Twice as wide about the box's bottom-right corner (136, 72).
    expectRect(a->hiddenBounds(), {{-136, 0}, {72, 36}});
    expectRect(c->hiddenBounds(), {{64, 0}, {72, 72}});
    fixture.undo();
    expectRect(a->hiddenBounds(), {{0, 0}, {36, 36}});
    expectRect(c->hiddenBounds(), {{100, 0}, {36, 72}});
}

TEST(DetailsFieldActions, positionsMoveEverySelectedGraphicAnyKind)
{
    FieldActions fixture;
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    const std::shared_ptr<WindowTestRect> other = fixture.rects.front(); // at (100, 100), 40 x 30
    fixture.select({rectangle, other});
    // Both graphics have their left edge at 100, so typing 130 moves each by 30.
    fixture.type("rectXTextField", fixture.across(130));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Selections X"));
    EXPECT_NEAR(rectangle->hiddenBounds().minX(), 130, 1e-9);
    // This graphic is no CLVRectangle; it is checked by the displacement it records, which undo
    // must bring back to 0.
    EXPECT_NEAR(other->moved.x, 30, 1e-9);
    fixture.undo();
    EXPECT_EQ(rectangle->hiddenBounds().minX(), 100);
    EXPECT_NEAR(other->moved.x, 0, 1e-12);

    // The changes of all the graphics are announced once, after the last, and the page follows.
    const auto second = fixture.addRectangle({{200, 100}, {10, 10}});
    fixture.select({rectangle, second});
    fixture.type("rectXTextField", fixture.across(150));
    // A hold-off still in force after the change would keep later syncs from refreshing the
    // fields, so its release is checked before the text.
    EXPECT_FALSE(fixture.controller->sizeHoldOffSync());
    EXPECT_EQ(fixture.field("rectXTextField")->text(), fixture.document->displayDetails().across(150, fixture.layer()));
}

TEST(DetailsFieldActions, aScaleWhoseYPointsUpMovesUpForALargerY)
{
    FieldActions fixture;
    fixture.layer().clvScale().setPlusDown(false);
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    fixture.select({rectangle});
    // Read after the scale is turned, because the turn changes the number that stands for a canvas
    // y of 100.
    const double before = fixture.layer().docLengthFromNativeLength(fixture.layer().yNativePositionFromYScreenPosition(100));
    fixture.type("rectYTextField", QString::number(before + fixture.layer().docLengthFromNativeLength(20), 'f', 12));
    // Twenty points more in the field is twenty points up on the canvas: 100 - 20 = 80. With y
    // pointing down it would be 120.
    EXPECT_NEAR(rectangle->hiddenBounds().minY(), 80, 1e-9);
}

TEST(DetailsFieldActions, theOppositeFieldOfATopRightPinIsTheLeftEdge)
{
    FieldActions fixture;
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    FieldActions::setPin(*rectangle, GridRefPosition::TopRight);
    fixture.select({rectangle});
    fixture.type("rectXLowerRightTextField", fixture.across(40));
    // The step is called Right although, with this pin, the value typed is the left edge.
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Rectangle Right"));
    EXPECT_NEAR(rectangle->hiddenBounds().minX(), 40, 1e-9);
    EXPECT_EQ(fixture.field("rectXLowerRightTextField")->text(), fixture.document->displayDetails().across(40, fixture.layer()));
    fixture.undo();
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{{100, 100}, {72, 36}}));
}

TEST(DetailsFieldActions, thePinPopupSetsTheLockOrTheDocumentsPinWithoutUndo)
{
    FieldActions fixture;
    FakeSettingsDefaults defaults;
    fixture.documentServices.settingsDefaults = &defaults;
    const auto rectangle = fixture.addRectangle({{100, 100}, {72, 36}});
    const auto second = fixture.addRectangle({{300, 100}, {72, 36}});
    // Starting with the centre lock on lets the later choice of Bottom Right show that it is
    // released, while Center keeps it.
    FieldActions::setPin(*rectangle, GridRefPosition::TopLeft, true);
    fixture.select({rectangle});
    fixture.choosePin("Center");
    EXPECT_TRUE(rectangle->clvLock()->centerLock());
    EXPECT_EQ(rectangle->clvLock()->numericPin(), GridRefPosition::Center);
    fixture.choosePin("Bottom Right");
    EXPECT_FALSE(rectangle->clvLock()->centerLock());
    EXPECT_EQ(rectangle->clvLock()->numericPin(), GridRefPosition::BottomRight);
    EXPECT_FALSE(fixture.canUndo());

    fixture.select({rectangle, second});
    // With two graphics selected the same popup writes the document's pin and the stored default,
    // and leaves the graphics' own locks as they were.
    fixture.choosePin("Right Center");
    EXPECT_EQ(fixture.document->pinGridRefPosition(), int(GridRefPosition::RightCenter));
    EXPECT_EQ(defaults.pinGridRefPosition, int(GridRefPosition::RightCenter));
    fixture.choosePin("Top Left");
    EXPECT_EQ(defaults.pinGridRefPosition, 0);
    EXPECT_EQ(rectangle->clvLock()->numericPin(), GridRefPosition::BottomRight);
    // The defaults object is declared after the fixture and so is destroyed before it. The
    // services must let go of the pointer first, or they would hold a dangling one while the
    // fixture is torn down.
    fixture.documentServices.settingsDefaults = nullptr;
}

} // namespace
} // namespace velloran::test
