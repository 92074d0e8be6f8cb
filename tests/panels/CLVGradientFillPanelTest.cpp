// The gradient fill palette: a kind for all and settings for each, slider limits, the burst
// rectangle, steps that change nothing, the default fill, and the burst name sheet.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "attributes/ColorBlending.h"
#include "attributes/GradientInspectedIntermediate.h"
#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/named/CLVBurstNameInput.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <numbers>

using namespace velloran;

namespace {

// Builds the fill in a mutable object and hands back a const shared copy. With transitions left
// out the fill gets no intermediate colours; otherwise one colour is made per transition, so the
// two lists have the same length.
std::shared_ptr<const CLVGradientFill> gradientTestFill(GradientFillType type, Color start, Color end, double radius = 0,
                                                        std::vector<double> transitions = {})
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setStartGradientColor(start);
    fill.setEndGradientColor(end);
    fill.setGradientRadius(radius);
    if (!transitions.empty()) {
        // Distinct colours, so that a test can tell which one went where.
        std::vector<Color> colors;
        // Red rises with the index while green and blue stay fixed: three transitions give reds of
        // 0.1, 0.2 and 0.3.
        for (std::size_t i = 0; i < transitions.size(); ++i)
            colors.push_back(Color::srgb(0.1 * double(i + 1), 0.2, 0.3));
        fill.setIntermediateColorsAndTransitions(GradientIntermediates{std::move(colors), std::move(transitions)});
    }
    // Nobody can alter the fill through this pointer, and two fills made from the same values are
    // still separate objects, which the test of the nine-fill memory relies on.
    return std::make_shared<const CLVGradientFill>(fill);
}

void expectGradientTransitions(const CLVGradientFill &fill, const std::vector<double> &expected)
{
    // An ASSERT in a helper leaves the helper, not the calling test. It has to come before the
    // loop, which would otherwise index past the end of a shorter list.
    ASSERT_EQ(fill.intermediateTransitions().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(fill.intermediateTransitions()[i], expected[i], 1e-9) << "transition " << i;
}

// Gives a test a shown palette attached to the fixture's document, with the default fill at its
// factory value. The helpers imitate the user: they set a control and run its action inside
// userStep, so a test can check the fill and the undo name straight afterwards.
class GradientFillPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    // The stored preference, the in-memory default fill and the palette's reference graphics can
    // outlive a single test, so they are reset before the new palette is built.
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kGradientFillDefaultsKey));
        setUserDefault<CLVGradientFill>(CLVGradientFill::sharedDefaultDefault());
        CLVGradientFillPanel::referenceGraphics().clear();
        palette = std::make_unique<CLVGradientFillPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        // Pending panel updates are run now, so that the test body finds controls that already
        // match the document.
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, so that no open panel is left while the state shared between
        // tests is put back.
        palette.reset();
        setUserDefault<CLVGradientFill>(CLVGradientFill::sharedDefaultDefault());
        CLVGradientFillPanel::referenceGraphics().clear();
    }
    // Sets the fill on the rectangle directly, outside userStep, because it is the starting state.
    // Tests that expect an empty undo stack rely on this leaving no step behind.
    std::shared_ptr<CLVRectangle> addFilled(std::shared_ptr<const CLVGradientFill> fill)
    {
        auto rectangle = addRectangle();
        rectangle->setGradientFill(std::move(fill));
        return rectangle;
    }
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        // The class name is needed here: this function hides the base one, and an unqualified call
        // would call itself without end.
        GraphicPanelTestDrawing::select(std::move(graphics));
        palette->syncPanel();
    }
    void showTab(CLVGradientFillPanel::Tab tab)
    {
        palette->setPanelTabSelection(tab);
        // The tab change is flushed before the sync, so that the controls of the newly shown tab
        // can be read as soon as this returns.
        syncManager().flush();
        palette->syncPanel();
    }
    // Finds the kind by its item data, the enum value as an int, so that the test depends on
    // neither the order nor the titles of the items.
    void chooseKind(GradientFillType type)
    {
        QComboBox *kinds = palette->gradientPopupButton();
        userStep([&] {
            // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the
            // action is called by hand afterwards.
            kinds->setCurrentIndex(kinds->findData(int(type)));
            palette->gradientPopupAction();
        });
    }
    // The index counts intermediate colours from zero, so 2 picks the third one. The start and end
    // colours are not in this pop-up.
    void chooseIntermediate(int index)
    {
        userStep([&] {
            palette->intermediatePopupButton()->setCurrentIndex(index);
            palette->transitionPopupAction();
        });
    }
    // QPushButton::click does nothing on a disabled button, so a button that is wrongly disabled
    // shows up as an unchanged fill in the checks that follow.
    void click(QPushButton *button)
    {
        userStep([&] { button->click(); });
    }
    void type(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setText(text);
            // This must follow setText, which clears the modified flag; in the other order the
            // field would look as if nobody had typed in it.
            field->setModified(true);
            // setText does not emit editingFinished, so the signal is sent by hand, as if the user
            // had pressed Return or left the field.
            Q_EMIT field->editingFinished();
        });
    }

    std::unique_ptr<CLVGradientFillPanel> palette;
    int beeps = 0;
};

TEST_F(GradientFillPanelTest, AKindGivesAllTheLeadsColoursAndASettingKeepsEachGraphicsOwn)
{
    const Color colors[3][2] = {{Color::srgb(1, 0, 0), Color::srgb(0, 0, 0)},
                                {Color::srgb(0, 1, 0), Color::srgb(1, 1, 1)},
                                {Color::srgb(0, 0, 1), Color::srgb(0.5, 0.5, 0.5)}};
    std::vector<std::shared_ptr<CLVRectangle>> rectangles;
    for (const auto &pair : colors)
        rectangles.push_back(addFilled(gradientTestFill(GradientFillType::Vertical, pair[0], pair[1])));
    // The first graphic in the list is the lead. The test expects its red start colour in all
    // three rectangles after the change of kind.
    select({rectangles[0], rectangles[1], rectangles[2]});
    chooseKind(GradientFillType::Conical);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Gradient Fill"));
    for (const auto &rectangle : rectangles) {
        EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Conical);
        EXPECT_TRUE(colorsAreEqual(rectangle->gradientFill()->startGradientColor(), colors[0][0]));
    }
    // One undo covers the whole selection: the second rectangle gets back both its vertical kind
    // and its own green start colour.
    undo().undo();
    EXPECT_EQ(rectangles[1]->gradientFill()->gradientFillType(), GradientFillType::Vertical);
    EXPECT_TRUE(colorsAreEqual(rectangles[1]->gradientFill()->startGradientColor(), colors[1][0]));

    // The levels change in each graphic's own fill: every graphic keeps its colours.
    type(palette->levels().field, QStringLiteral("40"));
    // The comparison uses colors[i], not colors[0] as above: after the undo the start colours are
    // red, green and blue again, and a change of levels must leave them so.
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        EXPECT_EQ(rectangles[i]->gradientFill()->levelsOfGradient(), 40);
        EXPECT_TRUE(colorsAreEqual(rectangles[i]->gradientFill()->startGradientColor(), colors[i][0]));
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change gradient steps"));
}

TEST_F(GradientFillPanelTest, TheGeometryControlsFollowTheKindAndTheRadius)
{
    auto rectangle = addFilled(gradientTestFill(GradientFillType::Spot, Color::gray(0), Color::gray(1)));
    select({rectangle});
    showTab(CLVGradientFillPanel::GeometryTab);
    // The slider's upper limit depends on the kind: 50 for a spot here, 125 for the rectangular
    // burst further down.
    EXPECT_EQ(palette->radius().slider->maxDoubleValue(), 50);
    EXPECT_FALSE(palette->angle().slider->isEnabled()) << "a centred spot has no direction";
    type(palette->radius().field, QStringLiteral("10"));
    EXPECT_EQ(rectangle->gradientFill()->gradientRadius(), 10);
    EXPECT_TRUE(palette->angle().slider->isEnabled());

    // The fill is replaced behind the palette's back, without a user step, so the panel has to be
    // synced by hand before its controls are read.
    rectangle->setGradientFill(gradientTestFill(GradientFillType::RectBurst, Color::gray(0), Color::gray(1)));
    palette->syncPanel();
    EXPECT_EQ(palette->radius().slider->maxDoubleValue(), 125);
    EXPECT_TRUE(palette->burstXField()->isEnabled());
    rectangle->setGradientFill(gradientTestFill(GradientFillType::Shade, Color::gray(0), Color::gray(1)));
    palette->syncPanel();
    EXPECT_TRUE(palette->angle().slider->isEnabled());
    EXPECT_FALSE(palette->radius().field->isEnabled());
    // A control that does not apply to the kind shows NA instead of a number, so a disabled radius
    // cannot be mistaken for a radius of zero.
    EXPECT_EQ(palette->radius().field->text(), QStringLiteral("NA"));
}

TEST_F(GradientFillPanelTest, TheBurstRectangleIsKeptInTheUnitSquareAndPlacesTheCentre)
{
    auto rectangle = addFilled(gradientTestFill(GradientFillType::RectBurst, Color::gray(0), Color::gray(1)));
    select({rectangle});
    // As given, the rectangle would reach 0.95 + 0.2 = 1.15 on both axes. The expected result has
    // its origin at 0.9 and sides of 0.1, so it ends exactly at 1.
    userStep([&] { palette->setBurstRect({0.95, 0.95, 0.2, 0.2}); });
    // The reference is good only while the rectangle holds this fill. The burst pop-up below
    // replaces it, so the later check fetches the fill again.
    const CLVGradientFill &fill = *rectangle->gradientFill();
    EXPECT_NEAR(fill.burstRect().origin.x, 0.9, 1e-9);
    EXPECT_NEAR(fill.burstRect().origin.y, 0.9, 1e-9);
    EXPECT_NEAR(fill.burstRect().size.width, 0.1, 1e-9);
    EXPECT_NEAR(fill.burstRect().size.height, 0.1, 1e-9);
    // The radius follows from the rectangle's place: equal offsets of 90 on both axes give sqrt(90
    // * 90 + 90 * 90) = 127.28. This is above the slider's limit of 125, so the slider does not
    // bound the stored value.
    EXPECT_NEAR(fill.gradientRadius(), 127.28, 0.01);
    // Equal offsets on both axes point along the diagonal. The fill keeps its angle in radians,
    // hence pi / 4 and not 45.
    EXPECT_NEAR(fill.gradientAngle(), std::numbers::pi / 4, 1e-9);

    // "No Burst" makes the burst a spot; the pop-up offers the three burst kinds.
    showTab(CLVGradientFillPanel::GeometryTab);
    QComboBox *bursts = palette->burstNamePopupButton();
    // Item 0 is "No Burst", so the rectangular burst is found at item 1.
    EXPECT_EQ(bursts->currentIndex(), 1);
    userStep([&] {
        bursts->setCurrentIndex(0);
        palette->burstNameAction();
    });
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Spot);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Burst Shape"));
}

TEST_F(GradientFillPanelTest, AValueAlreadyHeldRecordsNothingAndOverlapIsTypedInPercent)
{
    auto rectangle = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1)));
    select({rectangle});
    const double overlap = rectangle->gradientFill()->overlap();
    // The field takes percent while the fill holds a fraction, hence the factor of 100. Typing the
    // held value back must be recognised as no change, or an undo step would appear that does
    // nothing.
    type(palette->overlapPercent().field, QString::number(overlap * 100));
    EXPECT_FALSE(undo().canUndo());
    type(palette->levels().field, QString::number(rectangle->gradientFill()->levelsOfGradient()));
    EXPECT_FALSE(undo().canUndo());
    // Overlap is not limited to 100 percent: 150 is stored as 1.5.
    type(palette->overlapPercent().field, QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(rectangle->gradientFill()->overlap(), 1.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Gradient Overlap"));

    // "To Bitmap" converts without an undo step.
    rectangle->setGradientFill(gradientTestFill(GradientFillType::Spot, Color::gray(0), Color::gray(1)));
    // The overlap edit above left a step on the stack. It has to go, or canUndo would be true at
    // the end whatever the conversion did.
    undo().removeAllActions();
    palette->syncPanel();
    QComboBox *kinds = palette->gradientPopupButton();
    userStep([&] {
        // The "To Bitmap" item carries -1, which stands for a command and not for a fill kind. The
        // resulting kind depends on the current one: a spot becomes BitmapRadial.
        kinds->setCurrentIndex(kinds->findData(-1));
        palette->gradientPopupAction();
    });
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::BitmapRadial);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(GradientFillPanelTest, WithNothingSelectedTheAngleChangesTheDefaultUndoably)
{
    showTab(CLVGradientFillPanel::GeometryTab);
    const double before = userDefaultGradientFill()->gradientAngle();
    // The action takes degrees and the fill keeps radians, so 90 arrives as pi / 2.
    userStep([&] { palette->angleGradientAction(90); });
    EXPECT_NEAR(userDefaultGradientFill()->gradientAngle(), std::numbers::pi / 2, 1e-9);
    // The default for new graphics has two levels: the edit changes the value in memory, and
    // nothing is written to the preferences until the user asks for it.
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGradientFillDefaultsKey)).isNone());
    undo().undo();
    EXPECT_DOUBLE_EQ(userDefaultGradientFill()->gradientAngle(), before);
    // Command on the current-values button stores the default.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGradientFillDefaultsKey)).isDictionary());
    // TearDown puts back the in-memory default but does not touch the stored preference, so the
    // test calls this itself after storing one.
    palette->restoreFactoryDefaults();
}

TEST_F(GradientFillPanelTest, AddingAnIntermediateColourFollowsTheSpacing)
{
    // Even transitions stay even: the new colour goes after the selected first one.
    auto even = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.25, 0.5, 0.75}));
    select({even});
    // The colour is copied, because adding a colour gives the rectangle another fill.
    const Color second = even->gradientFill()->intermediateColors()[1];
    chooseIntermediate(0);
    click(palette->addColorButton());
    // Three even transitions lie at quarters; with a fourth they are respaced at fifths, so even
    // the untouched ones move.
    expectGradientTransitions(*even->gradientFill(), {0.2, 0.4, 0.6, 0.8});
    EXPECT_EQ(even->gradientFill()->intermediateColors()[2], second) << "the new colour is second";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add intermediate Color"));
    EXPECT_EQ(palette->intermediatePopupButton()->currentIndex(), 1) << "the added colour is shown";

    // Uneven: the selected colour moves half-way back; the new one takes its place, last.
    auto uneven = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.2, 0.7}));
    select({uneven});
    chooseIntermediate(1);
    click(palette->addColorButton());
    // The selected colour moves from 0.7 to (0.2 + 0.7) / 2 = 0.45, half-way to its neighbour, and
    // the new colour is put at 0.7. The first one stays where it was.
    expectGradientTransitions(*uneven->gradientFill(), {0.2, 0.45, 0.7});
    EXPECT_TRUE(colorsAreEqual(uneven->gradientFill()->intermediateColors()[2],
                               uneven->gradientFill()->defaultGradientIntermediateColor()));

    // None yet: one mid grey at 0.5; again, the grey is there, so the blend of it and the end.
    auto plain = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1)));
    select({plain});
    EXPECT_FALSE(palette->intermediateColorWell()->isEnabled());
    EXPECT_EQ(palette->intermediatePopupButton()->currentText(), QStringLiteral("None"));
    click(palette->addColorButton());
    // This reference is read only up to the next click, which replaces the fill. What is needed
    // later, the grey, is copied out of it first.
    const CLVGradientFill &one = *plain->gradientFill();
    ASSERT_EQ(one.intermediateColors().size(), 1u);
    expectGradientTransitions(one, {0.5});
    const Color grey = one.intermediateColors()[0];
    EXPECT_TRUE(colorsAreEqual(grey, one.defaultGradientIntermediateColor()));
    EXPECT_TRUE(palette->intermediateColorWell()->isEnabled());
    click(palette->addColorButton());
    // The expected colour is worked out from the fill's own end colour, so it holds whatever
    // colour space the blend uses.
    const std::optional<Color> blend = blendColors(grey, plain->gradientFill()->endGradientColor(), 0.5);
    ASSERT_EQ(plain->gradientFill()->intermediateColors().size(), 2u);
    EXPECT_TRUE(colorsAreEqual(plain->gradientFill()->intermediateColors()[1], blend));

    // Undo takes back the second add alone.
    undo().undo();
    EXPECT_EQ(plain->gradientFill()->intermediateColors().size(), 1u);
}

TEST_F(GradientFillPanelTest, DroppingTypingAndEvenSpacingIntermediateColours)
{
    auto only = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.4}));
    select({only});
    click(palette->dropColorButton());
    EXPECT_TRUE(only->gradientFill()->intermediateColors().empty());
    // Both lists must become empty together: a transition without a colour, or a colour without a
    // transition, would break the pairing by index.
    EXPECT_TRUE(only->gradientFill()->intermediateTransitions().empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Gradient Color"));

    auto three = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.1, 0.25, 0.5}));
    select({three});
    chooseIntermediate(2);
    // Typed below its neighbour: held just inside it.
    type(palette->transition().field, QStringLiteral("10"));
    // Ten percent is 0.1, below the neighbour at 0.25. The value is held 0.005 above that
    // neighbour, at 0.255, so the order of the transitions never changes by typing.
    expectGradientTransitions(*three->gradientFill(), {0.1, 0.25, 0.255});
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Gradient Transition"));
    type(palette->transition().field, QStringLiteral("150"));
    // The same gap applies at the far end: 150 percent is held at 1 - 0.005 = 0.995, so the last
    // colour does not reach the end colour.
    EXPECT_NEAR(three->gradientFill()->intermediateTransitions()[2], 0.995, 1e-9);

    click(palette->evenTransitionsButton());
    // Three colours divide the range into four equal parts. Colours keep their order; the
    // transitions alone are moved.
    expectGradientTransitions(*three->gradientFill(), {0.25, 0.5, 0.75});
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Even up gradient transitions"));

    // Dropping the middle of even transitions leaves two even ones and the outer colours.
    const std::vector<Color> before = three->gradientFill()->intermediateColors();
    chooseIntermediate(1);
    click(palette->dropColorButton());
    // The remaining two are spaced again at thirds. Simply leaving out the middle one would have
    // given 0.25 and 0.75.
    expectGradientTransitions(*three->gradientFill(), {1.0 / 3, 2.0 / 3});
    ASSERT_EQ(three->gradientFill()->intermediateColors().size(), 2u);
    EXPECT_TRUE(colorsAreEqual(three->gradientFill()->intermediateColors()[0], before[0]));
    EXPECT_TRUE(colorsAreEqual(three->gradientFill()->intermediateColors()[1], before[2]));
    undo().undo();
    // The drop changes both the colours and the transitions, and one undo must restore them as a
    // pair.
    EXPECT_EQ(three->gradientFill()->intermediateColors().size(), 3u) << "both halves of the drop undo together";
}

TEST_F(GradientFillPanelTest, ThePopupTitlesAndTheInspectedColourPerFill)
{
    auto a = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.333, 0.6, 0.8}));
    auto b = addFilled(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.5}));
    select({a});
    QComboBox *popup = palette->intermediatePopupButton();
    // The title begins with the transition in percent to one decimal, 0.333 as 33.3%, with a space
    // in front, followed by the colour.
    EXPECT_TRUE(popup->itemText(0).startsWith(QStringLiteral(" 33.3% RGB_"))) << popup->itemText(0).toStdString();
    EXPECT_TRUE(popup->itemText(1).startsWith(QStringLiteral(" 60.0% ")));
    // This choice belongs to the fill of A. Index 2 does not exist in B, which has a single
    // colour, so B must show 0 without making A forget its place.
    chooseIntermediate(2);
    select({b});
    EXPECT_EQ(popup->currentIndex(), 0) << "the only colour of B";
    EXPECT_FALSE(popup->isEnabled()) << "one colour needs no choice";
    select({a});
    EXPECT_EQ(popup->currentIndex(), 2) << "A shows its third colour again";
    // The slider works in percent and the fill in fractions: 80 and 0.8 are the same transition.
    EXPECT_NEAR(palette->transition().slider->doubleValue(), 80, 1e-9);
    EXPECT_NEAR(a->gradientFill()->inspectingTransitionValue(), 0.8, 1e-9);

    // The memory keeps nine fills: the oldest is forgotten and answers the last index used.
    std::vector<std::shared_ptr<const CLVGradientFill>> fills;
    for (int i = 0; i < 10; ++i) {
        // The vector keeps all ten fills alive, so no address is used twice. Their values are
        // equal, so the memory has to tell them apart by identity.
        fills.push_back(gradientTestFill(GradientFillType::Vertical, Color::gray(0), Color::gray(1), 0, {0.5}));
        // Indexes up to 9 are stored for fills with one colour: the memory itself does not check
        // the index against the fill.
        rememberInspectedIntermediateIndex(std::size_t(i), fills.back());
    }
    EXPECT_EQ(inspectedIntermediateIndex(fills[9]), 9u);
    // The order of these lookups matters. Finding fills[1] makes 1 the last index used, and that
    // is what the forgotten fills[0] gets next; straight after the lookup of fills[9] the answer
    // would be 9.
    EXPECT_EQ(inspectedIntermediateIndex(fills[1]), 1u);
    EXPECT_EQ(inspectedIntermediateIndex(fills[0]), 1u) << "forgotten: the last used index";
}

// Starts without a saved gradient list, so that the palette built in the base SetUp has to create
// the factory set.
class NamedGradientsPanelTest : public GradientFillPanelTest {
protected:
    static QString gradientsFile() { return applicationSupportFolderPath() + QStringLiteral("/Gradients.plist"); }
    void SetUp() override
    {
        // The files must go before the base SetUp runs, since the palette is built there. The .bad
        // copy goes too, so that finding one later proves it was made by this test.
        QFile::remove(gradientsFile());
        QFile::remove(gradientsFile() + QStringLiteral(".bad"));
        GradientFillPanelTest::SetUp();
    }
    void choose(const QString &title)
    {
        QComboBox *popup = palette->namedGradientPopupButton();
        const int item = popup->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            palette->namedGradientPopupItemAction(item);
        });
    }
    // The title must be in the pop-up: findText gives -1 for an unknown one, and the item found is
    // used without a check. The cast relies on QComboBox using a QStandardItemModel by default.
    [[nodiscard]] bool itemEnabled(const QString &title) const
    {
        QComboBox *popup = palette->namedGradientPopupButton();
        auto *items = qobject_cast<QStandardItemModel *>(popup->model());
        return items->item(popup->findText(title))->isEnabled();
    }
};

TEST_F(NamedGradientsPanelTest, TheFactorySetIsWrittenOnFirstOpenInTheDrawingsOrder)
{
    ASSERT_TRUE(QFile::exists(gradientsFile()));
    const NamedGradientList &list = palette->namedGradients();
    ASSERT_GE(list.count(), 3);
    EXPECT_EQ(list.nameAt(0), QStringLiteral("Sky"));
    EXPECT_EQ(list.nameAt(1), QStringLiteral("Sunset"));
    EXPECT_EQ(list.gradients()[1]->intermediateColors().size(), 1u);
    QComboBox *popup = palette->namedGradientPopupButton();
    EXPECT_EQ(popup->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(popup->itemText(1), QStringLiteral("Other"));
    // The named gradients begin at item 3, so list index 0 is item 3. The fixed items come first.
    EXPECT_EQ(popup->itemText(3), QStringLiteral("Sky"));
    EXPECT_FALSE(popup->itemIcon(3).isNull()) << "each entry shows its swatch";
    EXPECT_EQ(popup->currentText(), QStringLiteral("None")) << "the default fill is of kind None";

    // Choosing with nothing selected changes the default for new graphics, and the match shows.
    choose(QStringLiteral("Sunset"));
    EXPECT_TRUE(userDefaultGradientFill()->targetMatches(*list.gradients()[1]));
    EXPECT_EQ(popup->currentText(), QStringLiteral("Sunset"));
    // The chosen fill already has a name, so there is nothing to save. Remove is enabled because
    // Sunset is not the first entry.
    EXPECT_FALSE(itemEnabled(QStringLiteral("Save")));
    EXPECT_TRUE(itemEnabled(QStringLiteral("Remove")));
}

TEST_F(NamedGradientsPanelTest, SavingAppendsRemovingSparesTheFirstAndADamagedFileIsSetAside)
{
    auto rectangle = addFilled(gradientTestFill(GradientFillType::Spot, Color::srgb(1, 0, 0), Color::srgb(0, 0, 1), 30));
    select({rectangle});
    QComboBox *popup = palette->namedGradientPopupButton();
    EXPECT_EQ(popup->currentText(), QStringLiteral("Other"));
    EXPECT_TRUE(itemEnabled(QStringLiteral("Save")));
    EXPECT_FALSE(itemEnabled(QStringLiteral("Remove")));
    const Index before = palette->namedGradients().count();
    palette->saveNamedGradientAction();
    ASSERT_TRUE(palette->saveNamedGradientSheet());
    palette->saveNamedGradientSheet()->nameField()->setText(QStringLiteral("Sky"));
    // The sheet is synced by hand so that the button reflects the new text at once. "Sky" is
    // already in the factory list, so it cannot be used again.
    palette->saveNamedGradientSheet()->syncSaveNamedArrowPanel();
    EXPECT_FALSE(palette->saveNamedGradientSheet()->saveButton()->isEnabled()) << "a name in use";
    palette->addCurrentArrowShapeWithName(QStringLiteral("Red Spot"));
    syncManager().flush();
    ASSERT_EQ(palette->namedGradients().count(), before + 1);
    // The old count is the index of the new entry, which shows that it was added at the end and
    // not sorted in.
    EXPECT_EQ(palette->namedGradients().nameAt(before), QStringLiteral("Red Spot"));
    EXPECT_EQ(popup->currentText(), QStringLiteral("Red Spot"));
    EXPECT_FALSE(itemEnabled(QStringLiteral("Save")));

    userStep([&] { palette->removeNamedGradientAction(); });
    EXPECT_EQ(palette->namedGradients().count(), before);
    // Removing the name leaves the rectangle's fill alone. The fill now matches no entry, so the
    // pop-up goes back to Other.
    EXPECT_EQ(popup->currentText(), QStringLiteral("Other"));

    // The first entry is never removed.
    choose(QStringLiteral("Sky"));
    userStep([&] { palette->removeNamedGradientAction(); });
    EXPECT_EQ(palette->namedGradients().count(), before);
    // A fill of kind None shows None whatever the list holds.
    choose(QStringLiteral("None"));
    EXPECT_EQ(popup->currentText(), QStringLiteral("None"));

    // A file that does not parse is kept aside and the factory set takes its place; an entry
    // without a name or gradient is skipped.
    {
        // The inner block closes the file when it ends, so the text is written out before the list
        // reads it.
        QFile file(gradientsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<plist><array><dict><key>GradientName</key>");
    }
    NamedGradientList reread;
    CLVError error;
    reread.readNamedGradients(&error);
    EXPECT_TRUE(QFile::exists(gradientsFile() + QStringLiteral(".bad")));
    EXPECT_NE(error.code(), CLVErrorCode::None);
    // The reader is a list of its own, and the palette's list is back to the factory set by now,
    // so the old count is also the factory count.
    EXPECT_EQ(reread.count(), before);
    {
        QFile file(gradientsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first entry has no gradient and the second no name. The third has both, and an empty
        // dictionary is enough for a gradient, so one entry is left.
        file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                   "<dict><key>GradientName</key><string>No gradient</string></dict>"
                   "<dict><key>Gradient</key><dict/></dict>"
                   "<dict><key>GradientName</key><string>Kept</string><key>Gradient</key><dict/></dict>"
                   "</array></plist>");
    }
    reread.readNamedGradients();
    // A second read replaces the factory entries from the first one; adding to them would give a
    // larger count.
    ASSERT_EQ(reread.count(), 1);
    EXPECT_EQ(reread.nameAt(0), QStringLiteral("Kept"));
}

TEST(BurstNameInputSheet, ItHandsBackTheTextAndRemembersThePrompt)
{
    QWidget host;
    host.show();
    CLVBurstNameInput sheet;
    std::vector<QString> names;
    int cancels = 0;
    const auto respond = [&names](const QString &name) { names.push_back(name); };
    sheet.runBurstNameInputForController(&host, respond, [&cancels] { ++cancels; },
                                         QStringLiteral("Enter new burst name"), QStringLiteral("Star"));
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    // The text was not edited, so the name given when the sheet was opened, "Star", comes back as
    // it is.
    sheet.newBurstNameAction();
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("Star")});
    EXPECT_FALSE(sheet.isVisible());

    // Without a prompt the last one shows again; a cancel without a cancel action just closes.
    sheet.runBurstNameInputForController(&host, respond, nullptr, std::nullopt, QString());
    EXPECT_EQ(sheet.promptBurstTextField()->text(), QStringLiteral("Enter new burst name"));
    sheet.cancelBurstRenameAction();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(names.size(), 1u);
    // Zero shows that the cancel action of the first run is not kept for the second one, unlike
    // the prompt.
    EXPECT_EQ(cancels, 0);
}

} // namespace
