// The gradient fill palette: a kind for all and settings for each, slider limits, the burst
// rectangle, steps that change nothing, the default fill, and the burst name sheet.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "platform/UserDefaults.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/named/CLVBurstNameInput.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <numbers>

using namespace velloran;

namespace {

std::shared_ptr<const CLVGradientFill> gradientTestFill(GradientFillType type, Color start, Color end, double radius = 0)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setStartGradientColor(start);
    fill.setEndGradientColor(end);
    fill.setGradientRadius(radius);
    return std::make_shared<const CLVGradientFill>(fill);
}

class GradientFillPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kGradientFillDefaultsKey));
        setUserDefaultGradientFill(CLVGradientFill::sharedDefaultDefault());
        CLVGradientFillPanel::referenceGraphics().clear();
        CLVPanel::setPanelBeeper([this] { ++beeps; });
        palette = std::make_unique<CLVGradientFillPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        CLVPanel::setPanelBeeper(nullptr);
        setUserDefaultGradientFill(CLVGradientFill::sharedDefaultDefault());
        CLVGradientFillPanel::referenceGraphics().clear();
    }
    std::shared_ptr<CLVRectangle> addFilled(std::shared_ptr<const CLVGradientFill> fill)
    {
        auto rectangle = addRectangle();
        rectangle->setGradientFill(std::move(fill));
        return rectangle;
    }
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        GraphicPanelTestDrawing::select(std::move(graphics));
        palette->syncPanel();
    }
    void showTab(CLVGradientFillPanel::Tab tab)
    {
        palette->setPanelTabSelection(tab);
        syncManager().flush();
        palette->syncPanel();
    }
    void chooseKind(GradientFillType type)
    {
        QComboBox *kinds = palette->gradientPopupButton();
        userStep([&] {
            kinds->setCurrentIndex(kinds->findData(int(type)));
            palette->gradientPopupAction();
        });
    }
    void type(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setText(text);
            field->setModified(true);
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
    select({rectangles[0], rectangles[1], rectangles[2]});
    chooseKind(GradientFillType::Conical);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Gradient Fill"));
    for (const auto &rectangle : rectangles) {
        EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Conical);
        EXPECT_TRUE(colorsAreEqual(rectangle->gradientFill()->startGradientColor(), colors[0][0]));
    }
    undo().undo();
    EXPECT_EQ(rectangles[1]->gradientFill()->gradientFillType(), GradientFillType::Vertical);
    EXPECT_TRUE(colorsAreEqual(rectangles[1]->gradientFill()->startGradientColor(), colors[1][0]));

    // The levels change in each graphic's own fill: every graphic keeps its colours.
    type(palette->levels().field, QStringLiteral("40"));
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
    EXPECT_EQ(palette->radius().slider->maxDoubleValue(), 50);
    EXPECT_FALSE(palette->angle().slider->isEnabled()) << "a centred spot has no direction";
    type(palette->radius().field, QStringLiteral("10"));
    EXPECT_EQ(rectangle->gradientFill()->gradientRadius(), 10);
    EXPECT_TRUE(palette->angle().slider->isEnabled());

    rectangle->setGradientFill(gradientTestFill(GradientFillType::RectBurst, Color::gray(0), Color::gray(1)));
    palette->syncPanel();
    EXPECT_EQ(palette->radius().slider->maxDoubleValue(), 125);
    EXPECT_TRUE(palette->burstXField()->isEnabled());
    rectangle->setGradientFill(gradientTestFill(GradientFillType::Shade, Color::gray(0), Color::gray(1)));
    palette->syncPanel();
    EXPECT_TRUE(palette->angle().slider->isEnabled());
    EXPECT_FALSE(palette->radius().field->isEnabled());
    EXPECT_EQ(palette->radius().field->text(), QStringLiteral("NA"));
}

TEST_F(GradientFillPanelTest, TheBurstRectangleIsKeptInTheUnitSquareAndPlacesTheCentre)
{
    auto rectangle = addFilled(gradientTestFill(GradientFillType::RectBurst, Color::gray(0), Color::gray(1)));
    select({rectangle});
    userStep([&] { palette->setBurstRect({0.95, 0.95, 0.2, 0.2}); });
    const CLVGradientFill &fill = *rectangle->gradientFill();
    EXPECT_NEAR(fill.burstRect().origin.x, 0.9, 1e-9);
    EXPECT_NEAR(fill.burstRect().origin.y, 0.9, 1e-9);
    EXPECT_NEAR(fill.burstRect().size.width, 0.1, 1e-9);
    EXPECT_NEAR(fill.burstRect().size.height, 0.1, 1e-9);
    EXPECT_NEAR(fill.gradientRadius(), 127.28, 0.01);
    EXPECT_NEAR(fill.gradientAngle(), std::numbers::pi / 4, 1e-9);

    // "No Burst" makes the burst a spot; the pop-up offers the three burst kinds.
    showTab(CLVGradientFillPanel::GeometryTab);
    QComboBox *bursts = palette->burstNamePopupButton();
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
    type(palette->overlapPercent().field, QString::number(overlap * 100));
    EXPECT_FALSE(undo().canUndo());
    type(palette->levels().field, QString::number(rectangle->gradientFill()->levelsOfGradient()));
    EXPECT_FALSE(undo().canUndo());
    type(palette->overlapPercent().field, QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(rectangle->gradientFill()->overlap(), 1.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Gradient Overlap"));

    // "To Bitmap" converts without an undo step.
    rectangle->setGradientFill(gradientTestFill(GradientFillType::Spot, Color::gray(0), Color::gray(1)));
    undo().removeAllActions();
    palette->syncPanel();
    QComboBox *kinds = palette->gradientPopupButton();
    userStep([&] {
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
    userStep([&] { palette->angleGradientAction(90); });
    EXPECT_NEAR(userDefaultGradientFill()->gradientAngle(), std::numbers::pi / 2, 1e-9);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGradientFillDefaultsKey)).isNone());
    undo().undo();
    EXPECT_DOUBLE_EQ(userDefaultGradientFill()->gradientAngle(), before);
    // Command on the current-values button stores the default.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kGradientFillDefaultsKey)).isDictionary());
    palette->restoreFactoryDefaults();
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
    sheet.newBurstNameAction();
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("Star")});
    EXPECT_FALSE(sheet.isVisible());

    // Without a prompt the last one shows again; a cancel without a cancel action just closes.
    sheet.runBurstNameInputForController(&host, respond, nullptr, std::nullopt, QString());
    EXPECT_EQ(sheet.promptBurstTextField()->text(), QStringLiteral("Enter new burst name"));
    sheet.cancelBurstRenameAction();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(cancels, 0);
}

} // namespace
