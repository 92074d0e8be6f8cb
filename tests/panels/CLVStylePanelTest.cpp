/*
 * Drives the full style palette as a user would, by typing, clicking and picking colours, and
 * checks the styles that the selected graphics or the default for new graphics end up with. Styles
 * are immutable shared objects, so many checks compare pointers to tell a replaced style from one
 * left alone or brought back by undo. The fixture's select() also synchronises the palette, and
 * edits run inside userStep so that undo can be checked afterwards. The in-memory default style
 * and its stored copy are separate state, and both are reset around a test.
 */
#include "ui/palettes/style/CLVStylePanel.h"

#include "attributes/CLVGradientFill.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// Each call makes a new object, so two styles of equal colour still differ when their pointers are
// compared. Graphics share a style only if they are given the same result.
std::shared_ptr<const CLVGraphicStyle> styleWithFillColor(const Color &color)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(color);
    return std::make_shared<const CLVGraphicStyle>(style);
}

class StylePanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    // The stored default is removed and the factory style put in place before the palette is
    // built, so a test starts from a known default whatever ran before it.
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
        setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
        // The palette asks this function which modifier keys are held, so a test holds Command
        // down by assigning the modifiers field.
        palette = std::make_unique<CLVStylePanel>(CLVPanelServices{}, [this] { return modifiers; });
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
        setUserDefault<CLVGraphicStyle>(nullptr);
    }

    // Hides the base class's select() to add an immediate synchronisation; without it the controls
    // could still show the previous selection when a test edits them.
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        GraphicPanelTestDrawing::select(std::move(graphics));
        palette->syncPanel();
    }
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it, and Return commits it.
    void type(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    // The click activates the well, which gives it a colour panel to set the colour in. If there
    // is none, the assertion leaves just the lambda: the test is marked failed but carries on
    // after this call.
    void pickFill(const QColor &color)
    {
        userStep([&] {
            QTest::mouseClick(palette->fillColorWell(), Qt::LeftButton);
            ASSERT_NE(palette->fillColorWell()->colorPanel(), nullptr);
            palette->fillColorWell()->colorPanel()->setCurrentColor(color);
            palette->fillColorWell()->deactivate();
        });
    }

    std::unique_ptr<CLVStylePanel> palette;
    // Zero stands for no key held. The palette reads it at the time of an action, so it can change
    // between two picks.
    std::uint64_t modifiers = 0;
};

TEST_F(StylePanelTest, GraphicsThatSharedOneStyleShareOneNewStyleAndUndoGivesTheOldOnesBack)
{
    const auto shared = styleWithFillColor(Color::srgb(1, 0, 0));
    const auto own = styleWithFillColor(Color::srgb(0, 0, 1));
    auto first = addRectangle(shared);
    auto second = addRectangle(shared);
    auto third = addRectangle(own);
    select({first, second, third});

    type(palette->lineWidthTextField(), QStringLiteral("4"));
    // Pointer comparison: the two graphics that shared a style must share the one new object, not
    // hold two equal copies. The third had its own style and gets its own replacement.
    EXPECT_EQ(first->graphicStyle(), second->graphicStyle());
    EXPECT_NE(first->graphicStyle(), shared);
    EXPECT_NE(third->graphicStyle(), first->graphicStyle());
    EXPECT_DOUBLE_EQ(first->graphicStyle()->lineWidth(), 4);
    EXPECT_DOUBLE_EQ(third->graphicStyle()->lineWidth(), 4);
    // Each keeps the rest of its own style.
    EXPECT_EQ(third->graphicStyle()->fillColor(), Color::srgb(0, 0, 1));
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Line Width"));
    // The typed 4 is shown again with two decimals.
    EXPECT_EQ(palette->lineWidthTextField()->text(), QStringLiteral("4.00"));

    // A single undo covers all three graphics and brings back the very objects they had, so the
    // sharing returns as well.
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(first->graphicStyle(), shared);
    EXPECT_EQ(second->graphicStyle(), shared);
    EXPECT_EQ(third->graphicStyle(), own);
}

TEST_F(StylePanelTest, AGroupIsRestyledThroughItsMembersUnlessOneOfThemIsSelectedItself)
{
    const auto style = styleWithFillColor(Color::srgb(0, 1, 0));
    auto member = std::make_shared<CLVRectangle>();
    member->bezCreateWithRect({0, 0, 10, 10});
    member->setGraphicStyle(style);
    auto other = std::make_shared<CLVRectangle>();
    other->bezCreateWithRect({20, 0, 10, 10});
    other->setGraphicStyle(styleWithFillColor(Color::srgb(0, 0, 0)));
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({member, other});
    document->layers().front()->insertGraphic(group, kNotFound);

    // With the group and one of its members both selected, the change reaches that member alone;
    // the sibling must keep the same style object.
    select({group, member});
    const auto otherStyle = other->graphicStyle();
    userStep([&] { palette->setLineWidthWithNumber(5); });
    EXPECT_DOUBLE_EQ(member->graphicStyle()->lineWidth(), 5);
    EXPECT_EQ(other->graphicStyle(), otherStyle);

    select({group});
    // Forgets the redraws of the earlier steps, so the group found below was invalidated by this
    // change.
    view.clearRecords();
    userStep([&] { palette->setLineWidthWithNumber(6); });
    EXPECT_DOUBLE_EQ(member->graphicStyle()->lineWidth(), 6);
    EXPECT_DOUBLE_EQ(other->graphicStyle()->lineWidth(), 6);
    // The styles change on the members, yet the group itself must be among the graphics to be
    // redrawn.
    EXPECT_NE(std::find(view.invalidatedGraphics.begin(), view.invalidatedGraphics.end(), group.get()),
              view.invalidatedGraphics.end());
}

TEST_F(StylePanelTest, AnOpacityChangeKeepsEachGraphicsOwnColourUnlessCommandIsHeld)
{
    auto red = addRectangle(styleWithFillColor(Color::srgb(1, 0, 0)));
    auto green = addRectangle(styleWithFillColor(Color::srgb(0, 1, 0)));
    auto blue = addRectangle(styleWithFillColor(Color::srgb(0, 0, 1)));
    select({red, green, blue});

    // The pick has the first graphic's red and differs only in opacity, so it counts as an opacity
    // change: green stays green and blue stays blue, each at 0.5. The tolerance allows for
    // rounding on the way through the colour panel.
    pickFill(QColor::fromRgbF(1, 0, 0, 0.5));
    for (const auto &[graphic, color] : {std::pair{red, Color::srgb(1, 0, 0)}, std::pair{green, Color::srgb(0, 1, 0)},
                                         std::pair{blue, Color::srgb(0, 0, 1)}}) {
        const std::optional<Color> fill = graphic->graphicStyle()->fillColor();
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->components, color.components);
        EXPECT_NEAR(fill->alpha, 0.5, 0.01);
    }
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Fill Color"));

    // With Command held the picked colour goes to every graphic whole, so green and blue turn red
    // too.
    modifiers = kPanelCommandKeyMask;
    pickFill(QColor::fromRgbF(1, 0, 0, 0.25));
    EXPECT_EQ(red->graphicStyle()->fillColor(), green->graphicStyle()->fillColor());
    EXPECT_EQ(blue->graphicStyle()->fillColor(), red->graphicStyle()->fillColor());
    EXPECT_NEAR(blue->graphicStyle()->fillColor()->components[0], 1, 0.01);
}

TEST_F(StylePanelTest, TypedMiterLimitsAreCutAndLimitedAndWidthsLoseTheirSign)
{
    auto rectangle = addRectangle(styleWithFillColor(Color::srgb(1, 1, 1)));
    select({rectangle});
    struct TypedRow {
        const char *name;
        const char *typed;
        double miter;
    };
    // Limits lie between 1 and 30 and lose their fraction: 0.5 is raised to 1, 45.7 comes down to
    // 30, and 7.9 becomes 7 rather than rounding to 8.
    for (const TypedRow &row : {TypedRow{"below one", "0.5", 1}, TypedRow{"above thirty", "45.7", 30},
                                TypedRow{"fraction cut", "7.9", 7}}) {
        SCOPED_TRACE(row.name);
        type(palette->miterLimitTextField(), QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(rectangle->graphicStyle()->miterLimit(), row.miter);
    }
    // The minus sign is dropped, so -3 gives a width of 3 instead of being refused or raised to
    // zero.
    type(palette->lineWidthTextField(), QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(rectangle->graphicStyle()->lineWidth(), 3);
}

TEST_F(StylePanelTest, ARoundJoinDisablesTheMiterControlsAndAGradientFillDisablesTheFillBox)
{
    auto rectangle = addRectangle(styleWithFillColor(Color::srgb(1, 1, 1)));
    select({rectangle});
    EXPECT_TRUE(palette->miterLimitSlider()->isEnabled());
    QComboBox *join = palette->joinStylePopUp();
    userStep([&] {
        join->setCurrentIndex(join->findText(lineJoinName(LineJoin::Round, true)));
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand.
        Q_EMIT join->activated(join->currentIndex());
    });
    EXPECT_EQ(rectangle->graphicStyle()->lineJoinStyle(), LineJoin::Round);
    EXPECT_FALSE(palette->miterLimitSlider()->isEnabled());
    EXPECT_FALSE(palette->miterLimitTextField()->isEnabled());

    // The graphic's style is const, so turning the fill off means editing a copy and assigning
    // that as a new style.
    CLVMutableGraphicStyle unfilled(*rectangle->graphicStyle());
    unfilled.setDrawsFill(false);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(unfilled));
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    ASSERT_TRUE(rectangle->gradientFillIsOn());
    palette->syncPanel();
    // The gradient takes the place of the plain fill, so the box is off and disabled. The winding
    // rule still matters to a gradient-filled shape and stays enabled.
    EXPECT_FALSE(palette->fillCheckbox()->isEnabled());
    EXPECT_FALSE(palette->fillCheckbox()->isChecked());
    EXPECT_TRUE(palette->windingRulePopUp()->isEnabled());

    userStep([&] { palette->capStyleTouchBarAction(LineCap::Round); });
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Cap Style"));
}

TEST_F(StylePanelTest, WithNothingSelectedTheDefaultChangesUndoablyAndIsStoredOnlyByACommandClick)
{
    select({});
    const QString key = QString::fromLatin1(kGraphicStyleDefaultsKey);
    // The click below toggles the box, so the test depends on the factory style having no fill.
    ASSERT_FALSE(userDefaultGraphicStyle()->drawsFill());
    userStep([&] { palette->fillCheckbox()->click(); });
    EXPECT_TRUE(userDefaultGraphicStyle()->drawsFill());
    // The click changes the default in memory; nothing is written to the stored defaults.
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Draw Fill"));

    ASSERT_TRUE(document->undoManager().undo());
    // Undo changes the default behind the palette's back, and the flush brings the box up to date
    // before it is read.
    syncManager().flush();
    EXPECT_FALSE(userDefaultGraphicStyle()->drawsFill());
    EXPECT_FALSE(palette->fillCheckbox()->isChecked());
    ASSERT_TRUE(document->undoManager().redo());
    EXPECT_TRUE(userDefaultGraphicStyle()->drawsFill());

    // A lead graphic's style becomes the default: for this run on a plain click, stored with Command.
    auto rectangle = addRectangle(styleWithFillColor(Color::srgb(0, 0, 1)));
    select({rectangle});
    palette->useCurrentForNewItemsButtonAction(0);
    // The default becomes the rectangle's own style object, not a copy of it.
    EXPECT_EQ(userDefaultGraphicStyle(), rectangle->graphicStyle());
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    ASSERT_TRUE(UserDefaults::standard().value(key).isDictionary());

    // Use-default reads the stored style; with Command it deletes it first.
    setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
    // The in-memory default was just put back to the factory style, so the blue fill can come only
    // from the stored one.
    palette->useDefaultForNewItemsButtonAction(0);
    EXPECT_EQ(userDefaultGraphicStyle()->fillColor(), Color::srgb(0, 0, 1));
    // With the stored style deleted first there is nothing left to read, and the factory object
    // becomes the default again.
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_EQ(userDefaultGraphicStyle(), CLVGraphicStyle::sharedDefaultDefault());
}

TEST_F(StylePanelTest, TheWellsShowTheLeadGraphicsColours)
{
    auto rectangle = addRectangle(styleWithFillColor(Color::srgb(0, 0, 1)));
    select({rectangle});
    // Pending events are handled first, so the grabbed picture shows the new selection's colour.
    QApplication::processEvents();
    const QImage image = palette->fillColorWell()->grab().toImage();
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_LT(centre.red(), 20);
    EXPECT_LT(centre.green(), 20);
    EXPECT_GT(centre.blue(), 235);
}

} // namespace
