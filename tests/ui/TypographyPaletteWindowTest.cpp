#include "ui/palettes/typography/CLVTypographyPanel.h"

#include "DocumentWindowFixture.h"
#include "foundation/PanelSync.h"
#include "model/archive/CLVFontMap.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "platform/UserDefaults.h"
#include "support/FakeTextServices.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/SharedFontPanel.h"

#include <QFontDialog>
#include <QStandardItemModel>

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

class TypographyPaletteTest : public ::testing::Test {
protected:
    void TearDown() override { palette.reset(); }
    // The application style as the application states hold it, read from the settings file by a
    // fresh reader, as the next launch reads it.
    [[nodiscard]] PlistDictionary recordedStyleOnDisk() const
    {
        UserDefaults reread(newText.defaults.domain());
        return reread.dictionaryValue(key(kApplicationStatesDefaultsKey)).value(key(kApplicationTextStyleKey)).toDictionary();
    }
    void showPalette()
    {
        // The drawing windows the tests open are the palette's, as the program's are; its style
        // for new text is the test's.
        CLVPanelServices services = test::SharedPaletteFakes::services();
        services.applicationTextStyle = &newText.textStyle;
        palette = std::make_unique<CLVTypographyPanel>(services);
        palette->window()->show();
        syncManager().flush();
    }
    void pickTextColor(const Color &color)
    {
        palette->returnFontTextColorWell()->setColor(color);
        palette->fontTextColorAction();
    }

    test::FakeApplicationTextStyle newText{QStringLiteral("TypographyPaletteTest")};
    TextPalettes textPalettes;
    std::unique_ptr<CLVTypographyPanel> palette;
    // A canvas whose text editing reaches the palettes above.
    [[nodiscard]] CanvasServices canvasWithPalettes()
    {
        CanvasServices services;
        services.text.palettes = &textPalettes;
        services.text.applicationTextStyle = &newText.textStyle;
        return services;
    }
};

TEST_F(TypographyPaletteTest, withoutTextTheWellsChangeTheStyleForNewTextForThisRunOnly)
{
    showPalette();
    pickTextColor(Color::srgb(1, 0, 0));
    ASSERT_TRUE(newText.textStyle.style()->textColor());
    EXPECT_TRUE(colorsAreEqual(*newText.textStyle.style()->textColor(), Color::srgb(1, 0, 0)));
    // Nothing recorded for the next launch.
    EXPECT_TRUE(recordedStyleOnDisk().isEmpty());
    EXPECT_TRUE(palette->returnFontTextColorWell()->color() && colorsAreEqual(*palette->returnFontTextColorWell()->color(), Color::srgb(1, 0, 0)));

    // Without a drawing the scope shows App and cannot change.
    EXPECT_FALSE(palette->fontScopePopup()->isEnabled());
    EXPECT_EQ(palette->fontScopePopup()->currentText(), fontScopeName(kFontScopeApp, true).value());

    // The background box and well, likewise in memory.
    palette->fontTextBackgroundButton()->click();
    EXPECT_TRUE(newText.textStyle.style()->textBackground());
    EXPECT_TRUE(palette->fontTextBackgroundColorWell()->isEnabled()) << "the sync enables the well";
    palette->fontTextBackgroundColorWell()->setColor(Color::srgb(0, 1, 0));
    palette->fontTextBackgroundColorAction();
    ASSERT_TRUE(newText.textStyle.style()->textBackgroundColor());
    EXPECT_TRUE(colorsAreEqual(*newText.textStyle.style()->textBackgroundColor(), Color::srgb(0, 1, 0)));
    EXPECT_TRUE(recordedStyleOnDisk().isEmpty());

    // Use Default without Ctrl puts the recorded (factory) style back in force.
    palette->useDefaultForNewItemsButtonAction(std::nullopt);
    EXPECT_FALSE(colorsAreEqual(newText.textStyle.style()->color(), Color::srgb(1, 0, 0)));
    EXPECT_FALSE(newText.textStyle.style()->textBackground());
}

TEST_F(TypographyPaletteTest, useCurrentAndUseDefaultRecordOnlyWithCtrl)
{
    showPalette();
    pickTextColor(Color::srgb(0, 0, 1));
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_TRUE(colorsAreEqual(newText.textStyle.style()->color(), Color::srgb(0, 0, 1)));
    EXPECT_TRUE(recordedStyleOnDisk().isEmpty()) << "a plain click keeps it for this run";

    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(colorsAreEqual(CLVTextStyle(recordedStyleOnDisk()).color(), Color::srgb(0, 0, 1))) << "Ctrl records it";

    // A plain Use Default keeps the record and uses it; with Ctrl the record goes.
    pickTextColor(Color::srgb(1, 1, 0));
    palette->useDefaultForNewItemsButtonAction(std::uint64_t(0));
    ASSERT_TRUE(newText.textStyle.style()->textColor());
    EXPECT_TRUE(colorsAreEqual(*newText.textStyle.style()->textColor(), Color::srgb(0, 0, 1)));
    palette->useDefaultForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(recordedStyleOnDisk().isEmpty());
    EXPECT_TRUE(colorsAreEqual(newText.textStyle.style()->color(), CLVTextStyle().color()));
}

TEST_F(TypographyPaletteTest, favouritesLastAcrossARestartOfTheSettings)
{
    auto style = std::make_shared<CLVMutableTextStyle>();
    QStringList fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen << QStringLiteral("Family %1").arg(i, 2, 10, QLatin1Char('0'));
    style->setFontFavorites(std::make_shared<const QStringList>(fifteen));
    newText.textStyle.record(style);
    const CLVTextStyle reread(recordedStyleOnDisk());
    ASSERT_TRUE(reread.fontFavorites());
    EXPECT_EQ(*reread.fontFavorites(), fifteen);

    const QStringList favourites = favoritesWithFont(&newText.textStyle, QFont(QStringLiteral("Family 03")));
    EXPECT_EQ(favourites.size(), kMaxFavoriteFonts);
    EXPECT_EQ(favourites.front(), QStringLiteral("Family 03"));
    EXPECT_EQ(favourites.count(QStringLiteral("Family 03")), 1);

    // The factory favourites for "Times" and for no font.
    newText.textStyle.removeStored();
    EXPECT_EQ(favoritesWithFont(&newText.textStyle, QFont(QStringLiteral("Times"))),
              (QStringList{QStringLiteral("Times"), QStringLiteral("Avenir"), QStringLiteral("Monaco"),
                           QStringLiteral("Arial Black")}));
    EXPECT_EQ(favoritesWithFont(&newText.textStyle, std::nullopt).size(), 4);
}

class TypographyPaletteDrawingTest : public TypographyPaletteTest {
protected:
    void SetUp() override
    {
        TypographyPaletteTest::SetUp();
        area->setHiddenBounds(Rect(100, 300, 200, 40));
        area->setCLVContentsWithString(QStringLiteral("Hello"));
        fixture.document->addGraphic(area);
        fixture.document->undoManager().removeAllActions();
        showPalette();
    }
    void selectArea()
    {
        fixture.view->selection().selectGraphic(area);
        syncManager().flush();
    }
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> attributes() const
    {
        return area->clvAttributedContents().runs.front().attributes;
    }

    test::DocumentWindowFixture fixture{{}, 2, canvasWithPalettes()};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    // The window program's loaders: the palette takes its target style from the text.
    TypographyPaletteDrawingTest() { fixture.documentServices.textStyleLoaders = textStyleLoadersOfTextSystem(); }
};

TEST_F(TypographyPaletteDrawingTest, withATextTargetTheColoursGoToTheTextWithUndo)
{
    selectArea();
    fixture.document->undoManager().beginUndoGrouping();
    pickTextColor(Color::srgb(1, 0, 0));
    fixture.document->undoManager().endUndoGrouping();
    ASSERT_TRUE(attributes()->foreColor);
    EXPECT_TRUE(colorsAreEqual(*attributes()->foreColor, Color::srgb(1, 0, 0)));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Text Color"));
    EXPECT_FALSE(colorsAreEqual(newText.textStyle.style()->color(), Color::srgb(1, 0, 0))) << "the style for new text stays";
    EXPECT_FALSE(fixture.view->holdOffColorSync()) << "the hold-off ends with the action";
    palette->setHoldoffSync(true);
    EXPECT_TRUE(fixture.view->holdOffColorSync()) << "a palette's hold-off reaches the canvas it inspects";
    palette->setHoldoffSync(false);
    // The well shows the colour the text now has.
    ASSERT_TRUE(palette->returnFontTextColorWell()->color());
    EXPECT_TRUE(colorsAreEqual(*palette->returnFontTextColorWell()->color(), Color::srgb(1, 0, 0)));

    // The box on gives the text the style's background (white without one); off takes it away.
    palette->fontTextBackgroundButton()->setChecked(false);
    palette->fontTextBackgroundButton()->click();
    ASSERT_TRUE(attributes()->backColor);
    EXPECT_TRUE(colorsAreEqual(*attributes()->backColor, *newText.textStyle.style()->textBackgroundColor()));
    palette->fontTextBackgroundButton()->setChecked(true);
    palette->fontTextBackgroundButton()->click();
    EXPECT_FALSE(attributes()->backColor);
    EXPECT_FALSE(newText.textStyle.style()->textBackground());
}

TEST_F(TypographyPaletteDrawingTest, theScopeGoesToTheDrawingAndUseCurrentBringsItBackToApp)
{
    QComboBox *scope = palette->fontScopePopup();
    ASSERT_TRUE(scope->isEnabled());
    scope->setCurrentText(fontScopeName(kFontScopeDrawing, true).value());
    palette->fontScopeDefaultAction();
    EXPECT_EQ(fixture.document->fontScope(), kFontScopeDrawing);

    // Set as Default at scope Drawing gives the drawing a style of its own.
    palette->setCurrentAsDefaultAction();
    EXPECT_TRUE(textStylePresentForFontScope(*fixture.document, kFontScopeDrawing));
    EXPECT_TRUE(recordedStyleOnDisk().isEmpty());
    // The marks of scopes with their own style follow only while the font panel shows.
    const auto drawingMarked = [scope] {
        const auto *model = qobject_cast<const QStandardItemModel *>(scope->model());
        const int row = scope->findText(fontScopeName(kFontScopeDrawing, true).value());
        return model->item(row)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    palette->syncPanel();
    EXPECT_FALSE(drawingMarked());
    EXPECT_EQ(scope->currentText(), fontScopeName(kFontScopeDrawing, true).value());
    sharedFontPanel().show();
    palette->syncPanel();
    EXPECT_TRUE(drawingMarked());
    // A font chosen in the panel refills the recent-fonts list with its family selected.
    sharedFontPanel().setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    EXPECT_EQ(palette->recentFontsPopup()->currentText(), QStringLiteral("DejaVu Serif"));
    sharedFontPanel().hide();

    // With nothing selected, the well changes the drawing's target style's colour only in memory
    // of the application; use current then switches the drawing to App.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_EQ(fixture.document->fontScope(), kFontScopeApp);

    // Use Default at scope Layer removes only the active layer's style.
    fixture.document->setFontScope(kFontScopeLayer);
    setDocumentDefaultTextStyle(*fixture.document, std::make_shared<const CLVTextStyle>());
    ASSERT_TRUE(fixture.document->activeLayer()->defaultTextStyle());
    palette->useDefaultForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_FALSE(fixture.document->activeLayer()->defaultTextStyle());
    EXPECT_TRUE(textStylePresentForFontScope(*fixture.document, kFontScopeDrawing));
}

TEST_F(TypographyPaletteDrawingTest, theRecentFontsListPutsTheFavouritesFirstAndFollowsTheSelection)
{
    const QStringList titles = [this] {
        QStringList all;
        for (int i = 0; i < palette->recentFontsPopup()->count(); ++i)
            all << palette->recentFontsPopup()->itemText(i);
        return all;
    }();
    const qsizetype dashed = titles.indexOf(QString::fromLatin1(kFamilyListDashedEntry));
    ASSERT_GE(dashed, 0);
    EXPECT_EQ(titles.value(dashed + 1), QString::fromLatin1(kFamilyListBlankEntry));
    for (qsizetype i = 0; i < dashed; ++i)
        EXPECT_TRUE(favoritesWithFont(&newText.textStyle, std::nullopt).contains(titles[i])) << titles[i].toStdString();

    // Selecting the text shows its family, through the text palettes' host.
    QFont font(QStringLiteral("DejaVu Serif"), 12);
    AttributedText text = area->clvAttributedContents();
    auto changed = std::make_shared<TextRunAttributes>(*text.runs.front().attributes);
    changed->font = font;
    text.runs.front().attributes = changed;
    area->setCLVContents(text);
    selectArea();
    EXPECT_EQ(palette->recentFontsPopup()->currentText(), QStringLiteral("DejaVu Serif"));
}

} // namespace
} // namespace velloran
