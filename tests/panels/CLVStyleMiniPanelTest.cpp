/*
 * Checks the small style palette in a shown window: the numbering and order of its control sets,
 * the effect of a stored arrangement, and the colour its fill well paints. A test calls open()
 * itself, after putting its graphics or stored arrangement in place, and then reads the palette's
 * widgets. The arrangement and the default style outlive a palette, so TearDown clears both.
 */
#include "ui/palettes/style/CLVStyleMiniPanel.h"

#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include "GraphicPanelTestDrawing.h"
#include "StyleMiniPaletteFixture.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Builds one stored entry in the form controlSetPropertyList writes: slot and include flag are
// strings such as "9" and "NO", not a number and a boolean.
PlistDictionary storedStyleSet(const char *name, const char *slot, const char *include)
{
    PlistDictionary set;
    set.insert(QString::fromLatin1(kControlSetPaletteKey), PlistValue::string(QStringLiteral("ColorAndStylePalette")));
    set.insert(QString::fromLatin1(kControlSetNameKey), PlistValue::string(QString::fromLatin1(name)));
    set.insert(QString::fromLatin1(kControlSetSlotKey), PlistValue::string(QString::fromLatin1(slot)));
    set.insert(QString::fromLatin1(kControlSetIncludeKey), PlistValue::string(QString::fromLatin1(include)));
    return set;
}

class StyleMiniPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    // The palette goes first, so that none is open while the arrangement and default style it
    // shares with later tests are cleared.
    void TearDown() override
    {
        palette.reset();
        restoreControlSetArrangement({});
        setUserDefault<CLVGraphicStyle>(nullptr);
    }
    // Kept out of SetUp because a stored arrangement has to be restored before the palette is
    // built. The flush runs the pending synchronisation, so assertions see settled controls.
    void open()
    {
        palette = std::make_unique<CLVStyleMiniPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    CLVControlSet &setWithTag(std::int64_t tag) { return test::controlSetWithTag(*palette, tag); }

    std::unique_ptr<CLVStyleMiniPanel> palette;
};

TEST_F(StyleMiniPanelTest, TheControlSetsKeepTheirTagsSlotsAndDividers)
{
    open();
    ASSERT_EQ(palette->controlSets().size(), 10u);
    // Slots count from 0 while tags count from 100001, so tag 100010 sits in slot 9. Tags up to
    // 100007 are included, which leaves the last three sets out.
    for (std::int64_t tag = 100001; tag <= 100010; ++tag) {
        const CLVControlSet &set = setWithTag(tag);
        EXPECT_EQ(set.paletteTag, 200000);
        EXPECT_EQ(set.panelSlotControlSet, tag - 100001);
        EXPECT_EQ(set.includeControlSet, tag <= 100007) << tag;
    }
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Shorten), 6);
    // The palette opens at the rollup divider, hence the same 4 as above.
    EXPECT_EQ(palette->currentDividerSlot(), 4);
    // The field belongs to set 100010, one of the three left out.
    EXPECT_FALSE(palette->miterLimitTextField()->isVisible());

    const PlistDictionary stored = controlSetPropertyList(setWithTag(100010));
    EXPECT_EQ(stored.value(QString::fromLatin1(kControlSetNameKey)).toString(), QStringLiteral("MiterLimitTextColorAndStylePalette"));
    EXPECT_EQ(stored.value(QString::fromLatin1(kControlSetPaletteKey)).toString(), QStringLiteral("ColorAndStylePalette"));
    EXPECT_EQ(stored.value(QString::fromLatin1(kControlSetIncludeKey)).toString(), QStringLiteral("NO"));
    EXPECT_EQ(stored.value(QString::fromLatin1(kControlSetSlotKey)).toString(), QStringLiteral("9"));
}

TEST_F(StyleMiniPanelTest, AStoredArrangementPutsTheRowsInItsOrder)
{
    {
        StoredControlSetArrangement stored;
        // Brings the miter limit set from slot 9 to slot 0 and includes it, while the fill set
        // takes slot 9 and is left out: the reverse of how both start.
        stored.controlSetDicts.append(PlistValue(storedStyleSet("MiterLimitTextColorAndStylePalette", "0", "YES")));
        stored.controlSetDicts.append(PlistValue(storedStyleSet("FillColorAndStylePalette", "9", "NO")));
        // Another palette's set and an unknown name change nothing.
        stored.controlSetDicts.append(PlistValue(storedStyleSet("NoSuchSet", "3", "NO")));
        PlistDictionary dividers;
        dividers.insert(QString::fromLatin1(kDividerPaletteKey), PlistValue::string(QStringLiteral("ColorAndStylePalette")));
        // Only the rollup divider is stored, so it moves from 4 to 5 while the furl divider keeps
        // its 2.
        dividers.insert(QString::fromLatin1(kDividerRollupKey), PlistValue::string(QStringLiteral("5")));
        stored.panelSlotDicts.append(PlistValue(dividers));
        restoreControlSetArrangement(std::move(stored));
    }
    open();
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Rollup), 5);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_TRUE(palette->miterLimitTextField()->isVisible());
    EXPECT_FALSE(palette->fillColorWell()->isVisible());
    // The first row is the miter field's, above the line's.
    EXPECT_LT(palette->miterLimitTextField()->geometry().top(), palette->lineColorWell()->geometry().top());

    // Moving a row down through the context-menu operation lays the rows out again.
    palette->moveDownControlSetMenuAction(0);
    // Lets the new layout take effect before the geometry is read; otherwise the old positions
    // could be compared.
    QApplication::processEvents();
    EXPECT_GT(palette->miterLimitTextField()->geometry().top(), palette->lineColorWell()->geometry().top());
}

TEST_F(StyleMiniPanelTest, TheCompactFormShowsTheLeadGraphicsFillInItsWell)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    auto rectangle = addRectangle(std::make_shared<const CLVGraphicStyle>(style));
    open();
    select({rectangle});
    palette->syncPanel();
    QWidget *window = palette->window();
    window->adjustSize();
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    CLVColorWell *well = palette->fillColorWell();
    // The picture is of the whole window, so the well's centre must be converted from the well's
    // coordinates to the window's.
    const QPoint centre = well->mapTo(window, well->rect().center());
    const QColor shown = image.pixelColor(centre);
    // Bounds rather than exact values leave room for small colour differences in drawing.
    EXPECT_GT(shown.red(), 235);
    EXPECT_LT(shown.green(), 20);
    EXPECT_LT(shown.blue(), 20);
}

} // namespace
