// The web and CSS colour page driven as the user drives it: typed codes, names and CSS codes,
// the colour lists, the colour view's picks and messages, its layout at several sizes, and the
// colour panel that hosts it handing Display P3 colours to the active well.
#include "ui/panels/hexpicker/CLVHexColorPicker.h"

#include "model/colorlists/CLVColorList.h"
#include "plugins/hexcolors/HexColorLists.h"
#include "plugins/hexcolors/HexSettingsFile.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/ColorSteps.h"
#include "ui/menus/palettelist/SystemPanelStates.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/hexpicker/CLVHexColorsView.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The panel as the page sees it: its colour, each colour set on it, and the report back.
class FakeHexPanel final : public HexColorPanelHost {
public:
    [[nodiscard]] std::optional<Color> panelColor() const override { return color; }
    // Reports the colour back to the page at once. The page must not answer setColor by setting
    // the panel again: the count would rise by more than one, and the two would call each other
    // without end.
    void setPanelColor(const Color &chosen) override
    {
        color = chosen;
        ++sets;
        if (page)
            page->setColor(chosen);
    }
    void growPanelBy(QSize grow) override
    {
        if (page)
            page->resize(page->size() + grow);
    }

    std::optional<Color> color = Color::srgb(1, 1, 1);
    int sets = 0;
    // Not owned, and null until SetUp has built the page, so calls made during the page's
    // construction stop at the panel.
    CLVHexColorPicker *page = nullptr;
};

using test::colorSteps;

class HexColorPicker : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    // The settings file is removed before the page is built, so that the page starts from its
    // defaults. The page is shown because later checks ask for visibility and type into its
    // fields.
    void SetUp() override
    {
        QFile::remove(hexColorPickerDefaultsFileName());
        page = std::make_unique<CLVHexColorPicker>(panel);
        panel.page = page.get();
        page->resize(300, 260);
        page->show();
    }
    // The page goes first, so it cannot write its settings or use a colour list after these are
    // removed.
    void TearDown() override
    {
        page.reset();
        for (const QString &name : allHexColorListNames())
            removeApplicationColorList(name);
        QFile::remove(hexColorPickerDefaultsFileName());
    }

    // Sends key events instead of calling setText, so that the page sees each stage of the typing
    // as a user's editing. Selecting all first makes the text replace what the field holds.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void typeAndReturn(QLineEdit *field, const QString &text)
    {
        type(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Setting the index in code does not emit activated, which Qt sends for a user's choice, so it
    // is emitted by hand. The title must exist: findText gives -1 otherwise.
    void choose(QComboBox *box, const QString &title)
    {
        box->setCurrentIndex(box->findText(title));
        Q_EMIT box->activated(box->currentIndex());
    }

    FakeHexPanel panel;
    std::unique_ptr<CLVHexColorPicker> page;
};

} // namespace

// One, three and six digits are accepted: "#7" repeats its digit to #777777 (0x77 = 119), and
// "abc" doubles each digit to #AABBCC. The rows run in order on one page, so a refused code must
// bring back #AABBCC, the last accepted one.
TEST_F(HexColorPicker, TypedWholeCodesColourThePanelOrFlagAnError)
{
    struct Row {
        const char *typed;
        std::array<int, 3> colour; // {-1...}: refused
        const char *field;
    };
    const Row rows[] = {
        {"#7", {119, 119, 119}, "#777777"}, {"abc", {170, 187, 204}, "#AABBCC"}, {"#AABBCC", {170, 187, 204}, "#AABBCC"},
        {"abcd", {-1, -1, -1}, "#AABBCC"},  {"#12345", {-1, -1, -1}, "#AABBCC"}, {"xyz", {-1, -1, -1}, "#AABBCC"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const int before = panel.sets;
        typeAndReturn(page->fullHexText(), QString::fromLatin1(row.typed));
        const bool refused = row.colour[0] < 0;
        // An accepted code sets the panel exactly once, even when it repeats the present colour as
        // the third row does.
        EXPECT_EQ(panel.sets, refused ? before : before + 1);
        if (!refused) {
            EXPECT_EQ(colorSteps(panel.color), row.colour);
            // The page works in Display P3 by default: the code stays a Display P3 colour.
            EXPECT_EQ(panel.color->space, CLVSupportedColorSpace::DisplayP3);
        }
        EXPECT_EQ(page->hexColorsView()->message(), refused ? QStringLiteral("Input Error") : QString());
        EXPECT_EQ(page->fullHexText()->text(), QString::fromLatin1(row.field));
    }
    // A half-typed code reads out live in the CSS field.
    type(page->fullHexText(), QStringLiteral("F0"));
    // The leading number counts the digits typed: two make red 0xF0 = 240 and leave green and blue
    // open, while seven fit no code and read as an error before Return is pressed.
    EXPECT_EQ(page->rgbDecimalText()->text(), QStringLiteral("2: R:240 G:--- B:---"));
    type(page->fullHexText(), QStringLiteral("FF00AA1"));
    EXPECT_EQ(page->rgbDecimalText()->text(), QStringLiteral("7: Error"));
}

TEST_F(HexColorPicker, ComponentFieldsReadInTheirDisplay)
{
    typeAndReturn(page->fullHexText(), QStringLiteral("#000000"));
    // The fields read hexadecimal at first, and two digits count: "ABC" is taken as 0xAB = 171.
    typeAndReturn(page->componentText(1), QStringLiteral("ABC"));
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0, 171, 0}));
    typeAndReturn(page->componentText(0), QStringLiteral("G"));
    EXPECT_EQ(page->hexColorsView()->message(), QStringLiteral("Input Error"));
    choose(page->componentDisplayPopUp(), QStringLiteral("Fraction"));
    // 171 / 255 = 0.6706, shown to three places. The other way round, 0.05 × 255 = 12.75 comes out
    // as step 12, not 13.
    EXPECT_EQ(page->componentText(1)->text(), QStringLiteral("0.671"));
    typeAndReturn(page->componentText(2), QStringLiteral("0.05"));
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0, 171, 12}));
    choose(page->componentDisplayPopUp(), QStringLiteral("Integer"));
    typeAndReturn(page->componentText(0), QStringLiteral("12a5"));
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{12, 171, 12}));

    // A colour from the panel that is no code shows its remainder in the tool tip.
    page->setColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 1.0, 0.5, 0.0));
    // 0.5 × 255 = 127.5, split into the whole step 127 and the rest 0.500.
    EXPECT_EQ(page->componentText(1)->toolTip(), QStringLiteral("127 + 0.500"));
    EXPECT_EQ(page->componentText(0)->toolTip(), QStringLiteral("255 + 0.000"));
}

TEST_F(HexColorPicker, CssCodesAndColourNames)
{
    // In the list the page starts with, "nav" is completed to navy while it is typed; Return then
    // takes the colour and leaves the bare code in the field.
    type(page->rgbDecimalText(), QStringLiteral("nav"));
    EXPECT_TRUE(page->rgbDecimalText()->text().startsWith(QStringLiteral("navy: RGB(0, 0, 128);")));
    QTest::keyClick(page->rgbDecimalText(), Qt::Key_Return);
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0, 0, 128}));
    EXPECT_EQ(page->rgbDecimalText()->text(), QStringLiteral("RGB(0, 0, 128);"));

    typeAndReturn(page->rgbDecimalText(), QStringLiteral("rgb(1.5,2,3)"));
    EXPECT_EQ(page->hexColorsView()->message(), QStringLiteral("Input Error"));
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0, 0, 128}));

    page->colorListHexAction(QStringLiteral("SVG Keyword"));
    choose(page->entryFormPopUp(), QStringLiteral("Lowercase"));
    // The "Input Error" from above may still be showing and would spoil the check for an empty
    // message.
    page->hexColorsView()->clearMessage();
    // "dark" begins many names and is none itself, so the text stays as typed. "blue" is a name
    // and also the start of another: both are listed, and the field takes the exact one.
    type(page->rgbDecimalText(), QStringLiteral("dark"));
    EXPECT_EQ(page->rgbDecimalText()->text(), QStringLiteral("dark"));
    EXPECT_TRUE(page->hexColorsView()->message().isEmpty());
    type(page->rgbDecimalText(), QStringLiteral("blue"));
    EXPECT_EQ(page->hexColorsView()->message(), QStringLiteral("blue\nblueviolet\n"));
    EXPECT_EQ(page->rgbDecimalText()->text(), QStringLiteral("blue: rgb(0, 0, 255);"));

    // The names pop-up selects an exact name, and lists close ones in its first item.
    page->setColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 128.0 / 255));
    EXPECT_EQ(page->colorNamePopUp()->currentText(), QStringLiteral("navy"));
    page->setColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 135.0 / 255));
    // 135 lies between navy's 128 and darkblue's 139 and equals neither, so both are named as
    // close.
    EXPECT_EQ(page->colorNamePopUp()->itemText(0), QStringLiteral("* darkblue, navy"));
}

TEST_F(HexColorPicker, ColourListsSettingsAndDrags)
{
    page->colorListHexAction(QStringLiteral("SVG Keyword"));
    // Removing the list in use makes the page fall back to another active one. The removal of "CSS
    // Keyword" below has no effect, since it is the last list still active.
    page->removeFromActiveColorListsAction(QStringLiteral("SVG Keyword"));
    EXPECT_EQ(page->hexSettings().hexColorList(), QStringLiteral("CSS Keyword"));
    page->removeFromActiveColorListsAction(QStringLiteral("Browser Safe"));
    page->removeFromActiveColorListsAction(QStringLiteral("CSS Keyword"));
    EXPECT_EQ(page->hexSettings().activeColorLists(), QStringList{QStringLiteral("CSS Keyword")});

    // Twenty clicks are more than the range from 4 to 17 holds, so both loops run into their limit
    // and must stop there.
    for (int i = 0; i < 20; ++i)
        page->increaseCubeRingsButton()->click();
    EXPECT_EQ(page->hexSettings().nColorCubeRings(), 17u);
    for (int i = 0; i < 20; ++i)
        page->decreaseCubeRingsButton()->click();
    EXPECT_EQ(page->hexSettings().nColorCubeRings(), 4u);

    typeAndReturn(page->fullHexText(), QStringLiteral("FF8000"));
    EXPECT_EQ(page->dragString(), QStringLiteral("#FF8000"));
    choose(page->codeDragTypePopUp(), QStringLiteral("Color"));
    // With the Color type there is no text to drag, hence a null string. dragStringWithDragType
    // goes by its argument, not by the chosen type.
    EXPECT_TRUE(page->dragString().isNull());
    EXPECT_EQ(page->dragStringWithDragType(HexCodeDragType::RgbCss), QStringLiteral("RGB(255, 128, 0);"));

    // Every change is in the settings file at once.
    CLVHexSettings stored;
    ASSERT_TRUE(readHexSettingsFile(stored, hexColorPickerDefaultsFileName()));
    EXPECT_EQ(stored.codeDragType(), HexCodeDragType::Color);
    EXPECT_EQ(stored.nColorCubeRings(), 4u);

    // A change of space rebuilds the lists in it, and the page works in it from then on.
    choose(page->colorSpacePopUp(), displayNameFromManagedComponentColorSpace(HexManagedColorSpace::SRGB));
    EXPECT_EQ(hexColorListWithToken(HexColorListToken::CSSKeyword)->colors().front().space, CLVSupportedColorSpace::SRGB);
    typeAndReturn(page->fullHexText(), QStringLiteral("#1"));
    EXPECT_EQ(panel.color->space, CLVSupportedColorSpace::SRGB);
}

// A click sets one hexadecimal digit: the column chooses which, and the row counted from the
// bottom gives its value. Row 10 turns green 0x3C into 0xAC, keeping the low digit; with Shift
// both digits take the value, 0xAA = 170.
TEST_F(HexColorPicker, TheSliderMatrixSetsOneDigit)
{
    typeAndReturn(page->fullHexText(), QStringLiteral("#203C40"));
    CLVHexColorsView *view = page->hexColorsView();
    // The rectangle is measured from the bottom of the view but mouse points from the top, so y is
    // turned over with the view's height. The added half aims at the middle of a cell.
    const QRectF matrix = view->colorMatrixRect();
    const double column = matrix.width() / 15;
    const double row = matrix.height() / 16;
    // Column 6 (green's high digit), row 10 from the bottom; y counted downwards here.
    const QPoint greenHigh(int(matrix.left() + 6.5 * column), int(view->height() - (matrix.top() + 10.5 * row)));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, greenHigh);
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0x20, 0xAC, 0x40}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, greenHigh);
    EXPECT_EQ(colorSteps(panel.color), (std::array<int, 3>{0x20, 170, 0x40}));
    const int before = panel.sets;
    // Column 5 sets no digit, so the click must leave the panel alone.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(int(matrix.left() + 5.5 * column), greenHigh.y()));
    EXPECT_EQ(panel.sets, before);

    // What the matrix shows: the green high digit's column runs from 0x0C to 0xFC in green.
    const QImage shown = view->grab().toImage();
    const QColor top = shown.pixelColor(greenHigh.x(), int(view->height() - (matrix.top() + 15.5 * row)));
    const QColor bottom = shown.pixelColor(greenHigh.x(), int(view->height() - (matrix.top() + 0.5 * row)));
    // A high digit of 15 means at least 0xF0 = 240, and one of 0 at most 0x0F = 15; the limits
    // leave some room around both.
    EXPECT_GT(top.green(), 230);
    EXPECT_LT(bottom.green(), 40);
}

TEST_F(HexColorPicker, CubeAndPalettePicks)
{
    page->setPickViewModeAction(HexPickViewMode::Wheel);
    CLVHexColorsView *view = page->hexColorsView();
    EXPECT_TRUE(page->increaseCubeRingsButton()->isVisible());
    const QRectF drawing = view->drawingRect();
    const QPoint centre = QPointF(drawing.width() / 2, view->height() - drawing.height() / 2).toPoint();
    // The middle of the wheel is neutral, so its three components have equal steps. The point in
    // the corner lies outside the wheel and gives no colour.
    const std::optional<Color> grey = view->getWheelColorWithPoint(centre);
    ASSERT_TRUE(grey);
    EXPECT_EQ(colorSteps(grey)[0], colorSteps(grey)[1]);
    EXPECT_EQ(colorSteps(grey)[1], colorSteps(grey)[2]);
    EXPECT_FALSE(view->getWheelColorWithPoint(QPointF(1, 1)));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(colorSteps(panel.color), colorSteps(grey));

    page->setPickViewModeAction(HexPickViewMode::Palette);
    EXPECT_FALSE(page->increaseCubeRingsButton()->isVisible());
    const HexPaletteGrid grid = view->paletteGrid();
    EXPECT_EQ(grid.across * grid.down >= 17, true);
    const QPoint first(int(grid.swatch.width() / 2), int(grid.swatch.height() / 2) + 2);
    const std::optional<Color> picked = view->getPaletteColorWithPoint(first);
    ASSERT_TRUE(picked);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, first);
    EXPECT_EQ(colorSteps(panel.color), colorSteps(picked));
    EXPECT_EQ(view->grab().toImage().pixelColor(first + QPoint(3, 3)), toQColor(graphicsColorFromColor(*picked)));
}

TEST_F(HexColorPicker, AWarningFadesAway)
{
    // Two digits are no whole code, so Return raises a warning. The wait below keeps the event
    // loop running while the message fades and ends as soon as it is gone.
    typeAndReturn(page->fullHexText(), QStringLiteral("12"));
    CLVHexColorsView *view = page->hexColorsView();
    EXPECT_TRUE(view->isWarning());
    EXPECT_FALSE(view->message().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(view->message().isEmpty(), 10000);
}

TEST_F(HexColorPicker, LayoutHidesWhatDoesNotFit)
{
    choose(page->componentDisplayPopUp(), QStringLiteral("Code Snippet"));
    const QRect v = page->hexColorsView()->geometry();
    EXPECT_FALSE(page->componentText(0)->isVisible());
    // A field without a place is moved outside the page as well as hidden, so its x tells that the
    // layout has put it away.
    EXPECT_EQ(page->componentText(0)->x(), -500);
    // QRect::bottom() is the last row inside, so + 1 reaches the first row below the colour view
    // and + 2 is the gap.
    EXPECT_EQ(page->codeSnippetText()->geometry(), QRect(v.x(), v.bottom() + 1 + 2, v.width(), page->codeSnippetText()->height()));
    EXPECT_EQ(page->codeSnippetText()->text().left(13), QStringLiteral("[init(red:1.0"));

    // A colour view 180 wide has no room for the CSS field.
    page->resize(188, 260);
    EXPECT_EQ(page->hexColorsView()->width(), 180);
    EXPECT_EQ(page->rgbDecimalText()->x(), -200);
    page->resize(300, 260);
    EXPECT_TRUE(page->rgbDecimalText()->isVisible());

    // A settings face too low for its rows hides them from the drag type row up and offers to
    // enlarge; enlarged, they all show.
    page->resize(220, 180);
    page->toggleSettingsView();
    ASSERT_TRUE(page->settingsFaceShown());
    // Large enough to keep the settings face, yet too low for its rows. The button then adds 10 ×
    // 78 to reach 240 × 300.
    page->resize(230, 222);
    EXPECT_EQ(page->codeDragTypePopUp()->x(), 500);
    EXPECT_EQ(page->moreIndicatorButton()->x(), 30);
    page->moreIndicatorButton()->click();
    EXPECT_EQ(page->size(), QSize(240, 300));
    EXPECT_NE(page->codeDragTypePopUp()->x(), 500);
    EXPECT_EQ(page->moreIndicatorButton()->x(), -500);
    // Below 212 × 220 the colour face comes back.
    page->resize(200, 300);
    EXPECT_FALSE(page->settingsFaceShown());
    EXPECT_TRUE(page->hexColorsView()->isVisible());
}

// The panel is shared beyond this test, so the test ends by deactivating its well, going back to
// the chooser tab and hiding the panel.
TEST(HexColorPanel, ACodeTypedOnTheWebPageReachesTheActiveWellInDisplayP3)
{
    QFile::remove(hexColorPickerDefaultsFileName());
    CLVColorWell well;
    std::optional<Color> picked;
    well.setPickHandler([&picked](const Color &color) { picked = color; });
    well.setColor(Color::srgb(1, 0, 0));
    well.activate(true);
    CLVColorPanel &panel = sharedColorPanel();
    EXPECT_EQ(panel.tabs().tabText(kColorPanelWebTab), QStringLiteral("Web/CSS"));
    EXPECT_EQ(panel.tabs().tabToolTip(kColorPanelWebTab), QStringLiteral("Web/CSS Picker"));
    panel.setCurrentTab(kColorPanelWebTab);
    CLVHexColorPicker &page = panel.hexPicker();
    // The page shows the well's colour, in its own space.
    EXPECT_EQ(page.fullHexText()->text().size(), 7);
    page.fullHexText()->setText(QStringLiteral("#7"));
    page.fullHexAction();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_EQ(colorSteps(picked), (std::array<int, 3>{119, 119, 119}));
    EXPECT_EQ(well.color()->space, CLVSupportedColorSpace::DisplayP3);
    // A text drag of the page's leaves the panel's colour alone.
    EXPECT_EQ(panel.color().space, CLVSupportedColorSpace::DisplayP3);
    well.deactivate();

    // The chosen tab is kept with the panel's stored state and comes back with it.
    CLVPanelStates states;
    grabSystemPanelStates(states, {});
    EXPECT_EQ(states.paletteState(u"ColorPicker")->tab, kColorPanelWebTab);
    CLVPanelStates restored;
    // The state passes through its property list form into a second object, which shows that the
    // tab is stored and read back.
    restored.loadPropertyListPalettesLayout(states.propertyListPalettesLayout());
    EXPECT_EQ(restored.paletteState(u"ColorPicker")->tab, kColorPanelWebTab);
    // Another tab is chosen first; without this the check of the current tab would hold even if
    // applying the layout did nothing.
    panel.setCurrentTab(kColorPanelChooserTab);
    PaletteStacking stacking;
    CLVPanelStates::PaletteWindowState shown = *restored.paletteState(u"ColorPicker");
    shown.visible = true;
    applyColorPanelLayout(shown, stacking);
    EXPECT_EQ(panel.currentTab(), kColorPanelWebTab);
    panel.setCurrentTab(kColorPanelChooserTab);
    panel.hide();
}
