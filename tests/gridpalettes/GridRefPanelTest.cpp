// The Align to Grid palette over a rectangle and a two-point path: what its pop-up offers and
// shows, the percentage controls, clicks in its picture, the defaults for new graphics, and the
// compact form's control sets.
#include "../panels/GraphicPanelTestDrawing.h"

#include "model/path/CLVBezier.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/gridref/CLVGridRefMini.h"
#include "ui/palettes/gridref/CLVGridRefView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Drives the palette through its own controls and reads the outcome from the selected graphic's
// reference, the undo name or the user defaults. The fixture selects a rectangle; tests change the
// selection with show() or plant a reference with setRef(), and both end in syncPanel() so the
// controls are current before anything is checked. Edits made as a user would make them run inside
// userStep(). The default reference and its stored copy outlive a test, so both are cleared before
// the palette is built and again after it is gone. The compact form is tested without the fixture.
class GridRefPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kGridRefDefaultsKey));
        setUserDefault<CLVGridRef>(nullptr);
        palette = std::make_unique<CLVGridRefPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        rectangle = addRectangle();
        line = std::make_shared<CLVBezier>();
        line->bezPath().moveTo({100, 100});
        line->bezPath().lineTo({160, 130});
        // The points were written straight into the path, so the bounds are invalidated by hand
        // before the layer receives the graphic.
        line->invalidateBounds();
        document->layers().front()->insertGraphic(line, kNotFound);
        // Only the rectangle is selected; the line sits in the same layer until a test asks for
        // it.
        show({rectangle});
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kGridRefDefaultsKey));
        setUserDefault<CLVGridRef>(nullptr);
    }
    // An empty list leaves nothing selected, which turns the palette to the reference for new
    // graphics.
    void show(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        select(std::move(graphics));
        palette->syncPanel();
    }
    // Writes to the graphic directly, not through the palette, so the palette must be synced here
    // or its controls would still show the previous reference. The reference is shared as const,
    // so a change means a new object rather than an edit of the old one.
    void setRef(const std::shared_ptr<CLVGraphic> &graphic, GridRefPosition position, Point point = {})
    {
        graphic->setGridRef(std::make_shared<const CLVGridRef>(position, point));
        palette->syncPanel();
    }
    // Uses the position's number as the row, so the pop-up has to list its entries in the order of
    // the enum. The cast relies on the combo box holding a QStandardItemModel; with another kind
    // of model it gives null.
    [[nodiscard]] bool itemEnabled(GridRefPosition position) const
    {
        auto *model = qobject_cast<QStandardItemModel *>(palette->gridRefPositionPopup()->model());
        return model->item(int(position))->isEnabled();
    }
    // Picks an entry by its visible title. Qt emits activated only for a user's choice, not for
    // setCurrentIndex(), so the signal is emitted by hand after the index is set.
    void choose(const QString &title)
    {
        QComboBox *popup = palette->gridRefPositionPopup();
        const int item = popup->findText(title);
        // findText() gives -1 for an unknown title. A failed ASSERT leaves only this helper, so
        // the calling test still runs on.
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            Q_EMIT popup->activated(item);
        });
    }
    [[nodiscard]] static GridRefPosition positionOf(const CLVGraphic &graphic) { return graphic.gridRef()->gridRefPosition(); }

    std::unique_ptr<CLVGridRefPanel> palette;
    std::shared_ptr<CLVRectangle> rectangle;
    std::shared_ptr<CLVBezier> line;
};

TEST_F(GridRefPanelTest, NoneShowsAsTopLeftAndChoosingItAppliesTopLeft)
{
    setRef(rectangle, GridRefPosition::None);
    EXPECT_EQ(palette->gridRefPositionPopup()->currentIndex(), int(GridRefPosition::TopLeft));
    // The pop-up already stands on this row, so the index does not change and activated alone
    // carries the choice. The edit still counts, because the graphic holds None and not Top Left.
    choose(nameFromGridRefPosition(GridRefPosition::TopLeft, true));
    EXPECT_EQ(positionOf(*rectangle), GridRefPosition::TopLeft);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Grid Reference"));
    choose(nameFromGridRefPosition(GridRefPosition::Center, true));
    EXPECT_EQ(positionOf(*rectangle), GridRefPosition::Center);
    // One undo takes back just the step to Center and leaves the earlier Top Left in place.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(positionOf(*rectangle), GridRefPosition::TopLeft);
}

TEST_F(GridRefPanelTest, PathEndsAreOfferedOnlyForAPathThatIsNoRectangle)
{
    EXPECT_FALSE(itemEnabled(GridRefPosition::FirstPoint));
    EXPECT_FALSE(itemEnabled(GridRefPosition::LastPoint));
    show({line});
    EXPECT_TRUE(itemEnabled(GridRefPosition::FirstPoint));
    EXPECT_TRUE(itemEnabled(GridRefPosition::LastPoint));
}

TEST_F(GridRefPanelTest, ThePercentagesEditAUserDefinedPointAndIgnoreTinyChanges)
{
    // The rectangle's initial reference is not user-defined, so there is no point for the
    // percentages to edit.
    EXPECT_FALSE(palette->xGridRefPercentSlider()->isEnabled());
    setRef(rectangle, GridRefPosition::UserDefined, {0.25, 0.75});
    EXPECT_TRUE(palette->xGridRefPercentSlider()->isEnabled());
    EXPECT_EQ(palette->xGridRefPercentSlider()->value(), 25);
    EXPECT_EQ(palette->yGridRefPercentTextField()->text(), QStringLiteral("75%"));
    // Kept to compare pointers: an ignored edit must leave the very same object on the graphic,
    // not an equal new one.
    const std::shared_ptr<const CLVGridRef> before = rectangle->gridRef();
    // 25.04 percent is the fraction 0.2504, only 0.0004 away from the stored 0.25.
    userStep([&] { palette->xGridRefPercentAction(25.04); });
    EXPECT_EQ(rectangle->gridRef(), before) << "within 5e-4 of the fraction";
    // The number is accepted without its percent sign: 40 becomes 0.4 across, while the 0.75 down
    // is carried over into the new reference.
    typeIntoField(palette->xGridRefPercentTextField(), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(rectangle->gridRef()->gridRefPoint().x, 0.4);
    EXPECT_DOUBLE_EQ(rectangle->gridRef()->gridRefPoint().y, 0.75);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Align to Grid - Across"));
    // setValue() makes the slider report a change as a drag would; 10 is stored as 0.1.
    userStep([&] { palette->yGridRefPercentSlider()->setValue(10); });
    EXPECT_DOUBLE_EQ(rectangle->gridRef()->gridRefPoint().y, 0.1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Align to Grid - Down"));
}

TEST_F(GridRefPanelTest, ClicksInThePicturePickPositionsOrAPoint)
{
    setRef(rectangle, GridRefPosition::Center);
    CLVGridRefView *view = palette->gridRefView();
    const Rect hit = view->picture().hitRect;
    struct Click {
        const char *what;
        Point at;
        GridRefPosition position;
        Point point;
    };
    // The order of the rows matters. The first three start from a named position, where the
    // buttons respond; the third leaves a user-defined point, which the last two need. Snapping to
    // a half shows twice: 0.51 across becomes 0.5 in the third row and 0.49 down becomes 0.5 in
    // the fourth, while 0.3 and 0.25 stay as they are.
    const Click clicks[] = {
        {"the top-right button", {hit.maxX() - 3, hit.minY() + 3}, GridRefPosition::TopRight, {}},
        {"outside, bottom left", {2, hit.maxY() + 6}, GridRefPosition::BottomLeft, {}},
        // Inside but off every button: a user-defined point, its middle snapped to a half.
        {"off the buttons", {hit.minX() + 0.51 * (hit.width() - 4), hit.minY() + 0.3 * (hit.height() - 4)},
         GridRefPosition::UserDefined, {0.5, 0.3}},
        // With a user-defined point the buttons do not apply: near the left edge is 0.
        {"near the left edge", {hit.minX() + 5, hit.minY() + 0.49 * (hit.height() - 10.5)}, GridRefPosition::UserDefined, {0, 0.5}},
        {"near the bottom edge", {hit.minX() + 0.25 * (hit.width() - 10.5), hit.maxY() - 5}, GridRefPosition::UserDefined, {0.25, 1}},
    };
    for (const Click &click : clicks) {
        SCOPED_TRACE(click.what);
        userStep([&] { view->clickAt(click.at); });
        EXPECT_EQ(positionOf(*rectangle), click.position);
        // The named positions carry an empty point in the table, so there is nothing to compare
        // for them.
        if (click.position == GridRefPosition::UserDefined) {
            EXPECT_NEAR(rectangle->gridRef()->gridRefPoint().x, click.point.x, 1e-9);
            EXPECT_NEAR(rectangle->gridRef()->gridRefPoint().y, click.point.y, 1e-9);
        }
    }
}

TEST_F(GridRefPanelTest, ThePictureMarksTheReferencePoint)
{
    setRef(rectangle, GridRefPosition::BottomRight);
    CLVGridRefView *view = palette->gridRefView();
    const CLVGridRefView::Picture shown = view->picture();
    // The mark for a corner lies 6 in from both edges of the display rectangle, not on the corner
    // itself.
    EXPECT_EQ(shown.snapPosition, Point(shown.displayRect.maxX() - 6, shown.displayRect.maxY() - 6));
    const QImage image = view->grab().toImage();
    // View coordinates are used directly as pixel indexes, which holds while the grabbed image has
    // one pixel per view unit.
    const QColor marker = image.pixelColor(int(shown.snapPosition.x), int(shown.snapPosition.y));
    EXPECT_GT(marker.red(), 150);
    EXPECT_LT(marker.green(), 100) << "the selected marker sits on the bottom-right point";
    const QColor topLeft = image.pixelColor(int(shown.displayRect.minX() + 6), int(shown.displayRect.minY() + 6));
    EXPECT_GT(topLeft.green(), 150) << "no marker at the other corner";
}

TEST_F(GridRefPanelTest, UseCurrentStoresOnlyWithCommand)
{
    setRef(rectangle, GridRefPosition::BottomCenter);
    // Zero stands for a click with no modifier key: the default in memory changes, but nothing is
    // written to the user defaults.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(userDefaultGridRef()->gridRefPosition(), GridRefPosition::BottomCenter);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey)).isNone());
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey)).isNone()) << "no button: no click";
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey)).isDictionary());

    // With nothing selected the palette edits the reference for new graphics, without undo.
    show({});
    choose(nameFromGridRefPosition(GridRefPosition::RightCenter, true));
    EXPECT_EQ(userDefaultGridRef()->gridRefPosition(), GridRefPosition::RightCenter);
    // The rectangle is no longer selected, so it keeps the reference it had.
    EXPECT_EQ(positionOf(*rectangle), GridRefPosition::BottomCenter);
    // Use default with Command removes what is stored and goes back to the factory reference.
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey)).isNone());
    EXPECT_EQ(userDefaultGridRef(), CLVGridRef::sharedDefaultDefault());
}

TEST(GridRefMini, TheCompactFormsControlSetsKeepTheirTags)
{
    CLVGridRefMini mini;
    (void)mini.window();
    std::vector<std::int64_t> tags;
    std::vector<bool> included;
    for (const CLVControlSet &set : mini.controlSets()) {
        tags.push_back(set.controlSetTag);
        included.push_back(set.includeControlSet);
    }
    // Comparing whole vectors pins the number of sets and their order as well as the tags, so
    // adding or moving a set fails here.
    EXPECT_EQ(tags, (std::vector<std::int64_t>{700001, 700002, 700003, 700004, 700005}));
    EXPECT_EQ(included, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(mini.panelForm(), kPanelFormMini);
}

} // namespace
} // namespace velloran
