// The colour well: activation and the one shared colour panel, the feedback guard, its look by
// pixels, and colour drags out of it and into it.
#include "ui/panels/CLVColorWell.h"

#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"

#include <QApplication>
#include <QColorDialog>
#include <QDrag>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class ColorWellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first well's drags end in the test's hands; until a test takes them, Qt's own.
        well = new CLVColorWell(&window, [this](QDrag &drag) {
            if (drags)
                drags(drag);
            else
                (void)drag.exec(Qt::CopyAction, Qt::CopyAction);
        });
        second = new CLVColorWell(&window);
        second->move(0, 40);
        for (CLVColorWell *each : {well, second}) {
            each->resize(60, 32);
            each->setPickHandler([this](const Color &color) {
                ++picks;
                picked = color;
            });
        }
        window.resize(100, 100);
        window.show();
    }
    void TearDown() override
    {
        if (well)
            well->deactivate();
        second->deactivate();
        sharedColorPanel().hide();
    }
    [[nodiscard]] static QColor centreOf(CLVColorWell *shown)
    {
        const QImage image = shown->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QWidget window;
    CLVColorWell *well = nullptr;
    CLVColorWell *second = nullptr;
    CLVColorWell::DragRunner drags;
    int picks = 0;
    std::optional<Color> picked;
};

TEST_F(ColorWellTest, ClicksToggleTheWellThatTheSharedPanelServesAndOnlyOneIsActive)
{
    well->setColor(Color::srgb(1, 0, 0));
    EXPECT_EQ(well->colorPanel(), nullptr);
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_TRUE(well->isActive());
    EXPECT_EQ(colorPanelTarget(), well);
    ASSERT_EQ(well->colorPanel(), &sharedColorPanel());
    EXPECT_TRUE(sharedColorPanel().isVisible());
    // Activation shows the well's colour in the panel and sends no action.
    EXPECT_EQ(sharedColorPanel().currentColor(), QColor(255, 0, 0));
    EXPECT_EQ(picks, 0);

    // A colour chosen in the panel becomes the well's and runs its action once.
    sharedColorPanel().setCurrentColor(QColor(0, 0, 255));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(colorsAreEqual(well->color(), Color::srgb(0, 0, 1)));

    // A second well takes the panel; the first lets go and ignores the panel from then on.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(well->isActive());
    EXPECT_EQ(colorPanelTarget(), second);
    well->takeColorFrom(QColor(0, 255, 0));
    EXPECT_TRUE(colorsAreEqual(well->color(), Color::srgb(0, 0, 1)));

    // Clicking the active well again lets go of the panel.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->isActive());
    EXPECT_EQ(colorPanelTarget(), nullptr);

    // A well disabled while active keeps the panel, which then changes nothing; a well that goes
    // takes the panel with it.
    QTest::mouseClick(well, Qt::LeftButton);
    well->setEnabled(false);
    EXPECT_FALSE(well->isActive());
    EXPECT_EQ(colorPanelTarget(), well);
    const int before = picks;
    sharedColorPanel().setCurrentColor(QColor(255, 255, 0));
    EXPECT_EQ(picks, before);
    delete well;
    well = nullptr;
    EXPECT_EQ(colorPanelTarget(), nullptr);
}

TEST_F(ColorWellTest, ADragOverThePanelsColourFieldIsOneUndoStep)
{
    // Each colour the well takes is a change with undo, as a palette's action makes it.
    UndoManager undo;
    std::optional<Color> applied;
    well->setPickHandler([&](const Color &color) {
        const std::optional<Color> old = applied;
        undo.registerUndo(nullptr, [&applied, old] { applied = old; });
        applied = color;
    });
    well->setColor(Color::srgb(1, 1, 1));
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_TRUE(well->isActive());
    QWidget *field = nullptr;
    for (QWidget *child : sharedColorPanel().findChildren<QWidget *>()) {
        if (QByteArray(child->metaObject()->className()).endsWith("QColorPicker"))
            field = child;
    }
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sharedColorPanel()));
    const auto send = [field](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, field->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    for (int x = 20; x <= 80; x += 20)
        send(QEvent::MouseMove, {x, 30}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {80, 30}, Qt::NoButton);
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(undo.groupingLevel(), 0);
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(applied.has_value());
    EXPECT_FALSE(undo.canUndo());
    // A click that follows is a step of its own.
    send(QEvent::MouseButtonPress, {40, 60}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {40, 60}, Qt::NoButton);
    ASSERT_TRUE(applied.has_value());
    EXPECT_TRUE(undo.undo());
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(ColorWellTest, AColourEchoedWhileTheWellPassesItsOwnIsStoredButNotSentOnOrBack)
{
    well->setColor(Color::srgb(0, 1, 0));
    well->activate(true);
    ASSERT_TRUE(well->isActive());
    int panelChanges = 0;
    QObject::connect(&sharedColorPanel(), &CLVColorPanel::currentColorChanged, well, [&panelChanges] { ++panelChanges; });
    // Setting the colour of an active well passes it to the panel once; the panel's echo of it
    // comes back while the well is passing and runs no action.
    well->setColor(Color::srgb(1, 1, 0));
    EXPECT_EQ(panelChanges, 1);
    EXPECT_EQ(sharedColorPanel().currentColor(), QColor(255, 255, 0));
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(well->isPassingColorToPanel());
}

TEST_F(ColorWellTest, ADisabledWellIgnoresActivationAndDrawsTheRedCross)
{
    well->setColor(Color::srgb(0, 0, 1));
    const QColor enabledCentre = centreOf(well);
    well->setEnabled(false);
    well->activate(true);
    EXPECT_FALSE(well->isActive());
    // The cross runs through the centre of the well in red.
    const QColor crossed = centreOf(well);
    EXPECT_NE(crossed, enabledCentre);
    EXPECT_GT(crossed.red(), 150);
    EXPECT_LT(crossed.green(), 80);

    // Disabling an active well ends its activation.
    well->setEnabled(true);
    well->activate(true);
    ASSERT_TRUE(well->isActive());
    well->setEnabled(false);
    EXPECT_FALSE(well->isActive());
}

TEST_F(ColorWellTest, ATranslucentColourShowsACheckerboardAndANearlyOpaqueOneDoesNot)
{
    const auto distinctColours = [](CLVColorWell *shown) {
        const QImage image = shown->grab().toImage();
        std::set<QRgb> colours;
        // The colour's area: inside path 4 (7 in from each edge).
        for (int y = 10; y < image.height() - 10; ++y) {
            for (int x = 12; x < image.width() - 12; ++x)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    };
    well->setColor(Color::srgb(0.2, 0.4, 0.8, 0.97));
    EXPECT_EQ(distinctColours(well), 1u);
    well->setColor(Color::srgb(0.2, 0.4, 0.8, 0.9));
    EXPECT_EQ(distinctColours(well), 2u);
}

TEST_F(ColorWellTest, ADragBeginsOnlyPastFourPointsAndCarriesTheColour)
{
    well->setColor(Color::srgb(1, 0, 0));
    std::optional<QColor> dragged;
    bool carriesPicture = false;
    drags = [&](QDrag &drag) {
        dragged = qvariant_cast<QColor>(drag.mimeData()->colorData());
        carriesPicture = drag.mimeData()->hasFormat(QStringLiteral("image/png"));
    };
    QTest::mousePress(well, Qt::LeftButton, {}, QPoint(20, 16));
    QTest::mouseMove(well, QPoint(23, 16));
    EXPECT_FALSE(dragged);
    QTest::mouseMove(well, QPoint(26, 16));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(*dragged, QColor(255, 0, 0));
    EXPECT_TRUE(carriesPicture);
    QTest::mouseRelease(well, Qt::LeftButton, {}, QPoint(26, 16));
    // The press that became a drag toggles nothing.
    EXPECT_FALSE(well->isActive());
}

TEST_F(ColorWellTest, AForeignColourDropIsTakenOnceAndTheWellsOwnIsRefused)
{
    QMimeData foreign;
    foreign.setColorData(QColor(0, 128, 0));
    EXPECT_TRUE(test::dropsOnWidget(well, foreign, QPoint(10, 10)));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(colorsAreEqual(well->color(), Color::srgb(0, 128 / 255.0, 0)));

    // A drag that is not a colour is refused.
    QMimeData text;
    text.setText(QStringLiteral("green"));
    EXPECT_FALSE(test::dragEntersWidget(well, text, QPoint(10, 10)));

    // The well's own colour, dragged back onto it, is refused; another well's is taken. (The
    // offscreen platform runs no drag session, so no event carries a source.)
    QMimeData own;
    own.setColorData(QColor(0, 0, 255));
    EXPECT_FALSE(well->takesColorDrag(&own, Qt::CopyAction, well));
    EXPECT_TRUE(well->takesColorDrag(&own, Qt::CopyAction | Qt::MoveAction, second));
    EXPECT_FALSE(well->takesColorDrag(&own, Qt::MoveAction, second));
    EXPECT_EQ(picks, 1);
}

} // namespace
