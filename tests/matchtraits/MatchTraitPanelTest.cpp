// The palette: switches clicked in the outline, expansions kept and restored, Apply's enabling.
#include "ui/layers/matchtraits/CLVMatchTraitPanel.h"

#include "application/matchtraits/CLVMatchTrait.h"
#include "platform/UserDefaults.h"
#include "ui/layers/matchtraits/CLVMatchTraitOutlineView.h"
#include "ui/layers/matchtraits/CLVMatchTraitsDataSource.h"

#include <QPushButton>
#include <QTest>

#include "MatchTraitTestTags.h"

#include <gtest/gtest.h>

namespace velloran {

namespace {

using namespace matchtraittest;


// Drives a whole palette through its outline view and checks that three things agree: the tree
// held by the data source, what the view shows, and the settings stored in the standard user
// defaults. Those defaults outlive a single palette, so a test that depends on their content sets
// or removes the key before it builds its PaletteFixture. Clicks and colour samples go through the
// fixture's row lookup, which turns a trait tag into a model index.
PlistValue storedSettings() { return UserDefaults::standard().value(QString::fromLatin1(kMatchTraitSettingsKey)); }

// A palette of its own with the settings the user defaults hold now, its window shown.
struct PaletteFixture {
    PaletteFixture()
    {
        window = palette.window();
        window->resize(320, 600);
        window->show();
        // EXPECT rather than ASSERT, because ASSERT returns from the function and does not compile
        // in a constructor. A window that is not exposed is recorded as a failure, but the test
        // body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    [[nodiscard]] CLVMatchTraitOutlineView &outline() const { return *palette.outlineView(); }
    [[nodiscard]] const CLVMatchTrait &tree() const { return palette.dataSource()->panelTargetMatchTrait(); }
    [[nodiscard]] QModelIndex row(std::uint32_t tag, int column = kMatchTraitNameColumn) const
    {
        return palette.dataSource()->indexForTag(tag, column);
    }
    [[nodiscard]] bool included(std::uint32_t tag) const
    {
        // The node is dereferenced unchecked, so the tag must exist in the tree; traitSetWithTag
        // gives null for one that does not.
        return tree().traitSetWithTag(tag)->traitFlags & kMatchTraitIncludedBit;
    }
    void click(std::uint32_t tag, int column)
    {
        // A row under a collapsed parent has an empty rectangle, so the caller must expand the
        // ancestors first. The ASSERT below leaves only this method, not the test that called it.
        const QRect cell = outline().visualRect(row(tag, column));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The colour of the switch's track in its left part, where the knob of an on switch is not.
    [[nodiscard]] QColor trackColor(std::uint32_t tag) const
    {
        // Samples three pixels inside the left end of a switch taken to be centred in its cell:
        // with a width of 30 and a centre at x = 100, that is x = 88.
        const QRect cell = outline().visualRect(row(tag, kMatchTraitIncludeColumn));
        const QImage image = outline().viewport()->grab().toImage();
        const double width = CLVMatchTraitOutlineView::switchSize().width();
        return image.pixelColor(int(cell.center().x() - width / 2 + 3), cell.center().y());
    }

    CLVMatchTraitPanel palette;
    QWidget *window = nullptr;
};

} // namespace

TEST(MatchTraitPanel, aSwitchClickedOnShowsItsGroupAndFamilyOnAndIsStoredAtOnce)
{
    UserDefaults::standard().removeValue(QString::fromLatin1(kMatchTraitSettingsKey));
    PaletteFixture fixture;
    // The root opens before its group, since the Line Width row can be clicked only when both are
    // open.
    fixture.outline().expand(fixture.row(kStyleRoot));
    fixture.outline().expand(fixture.row(kStyleOutline));
    // The off colour is measured while nothing is switched on, so the later comparisons do not
    // depend on the colours of the platform's style.
    const QColor off = fixture.trackColor(kStyleRoot);

    // A click on a name selects the row and switches nothing.
    fixture.click(kStyleLineWidth, kMatchTraitNameColumn);
    EXPECT_FALSE(fixture.included(kStyleLineWidth));

    fixture.click(kStyleLineWidth, kMatchTraitIncludeColumn);
    // One click on 0x010202 has to reach its group 0x010200 and its root 0x010000.
    for (std::uint32_t tag : {kStyleLineWidth, kStyleOutline, kStyleRoot}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(fixture.included(tag));
        EXPECT_EQ(fixture.trackColor(tag), fixture.outline().palette().color(QPalette::Highlight));
    }
    EXPECT_EQ(fixture.trackColor(0x010100), off) << "the Fill group stays off";
    EXPECT_EQ(storedSettings().toDictionary(), fixture.tree().propertyListRepresentation());

    // Off again, the item alone changes.
    fixture.click(kStyleLineWidth, kMatchTraitIncludeColumn);
    EXPECT_FALSE(fixture.included(kStyleLineWidth));
    EXPECT_TRUE(fixture.included(kStyleOutline));
    EXPECT_EQ(fixture.trackColor(kStyleLineWidth), off);
    EXPECT_EQ(storedSettings().toDictionary(), fixture.tree().propertyListRepresentation());
}

TEST(MatchTraitPanel, storedExpansionsAreRestoredWithoutBeingWrittenBackAndUserExpansionsAreStored)
{
    CLVMatchTrait stored;
    // The tag sits in the upper half of a flag word. The call toggles, so on this fresh tree one
    // call for each node opens it.
    stored.expandMatchTrait(std::uint64_t(kStyleRoot) << 32);
    stored.expandMatchTrait(std::uint64_t(kStyleOutline) << 32);
    stored.clickMatchTrait(std::uint64_t(kStyleLineWidth) << 32);
    // The Gradient root itself stays closed, which gives the case of an open group under a closed
    // family used further down.
    stored.expandMatchTrait(std::uint64_t(kGradientGeometry) << 32);
    UserDefaults::standard().setValue(QString::fromLatin1(kMatchTraitSettingsKey), stored.propertyListRepresentation());

    PaletteFixture fixture;
    EXPECT_TRUE(fixture.outline().isExpanded(fixture.row(kStyleRoot)));
    EXPECT_TRUE(fixture.outline().isExpanded(fixture.row(kStyleOutline)));
    EXPECT_FALSE(fixture.outline().isExpanded(fixture.row(0x020000)));
    EXPECT_EQ(fixture.tree().propertyListRepresentation(), stored.propertyListRepresentation());
    // Because expanding toggles, a restore reported back as if the user had done it could close
    // the nodes it had just opened. Comparing both the tree and the stored form with the original
    // would show that.
    EXPECT_EQ(storedSettings().toDictionary(), stored.propertyListRepresentation());

    fixture.outline().collapse(fixture.row(kStyleRoot));
    fixture.outline().expand(fixture.row(kTextRoot));
    // matchTraits() counts from zero and the root byte of a tag from one, so kStyleRoot is element
    // 0 and kTextRoot element 7.
    EXPECT_FALSE(fixture.tree().matchTraits()[0]->traitSet().expanded());
    EXPECT_TRUE(fixture.tree().matchTraits()[7]->traitSet().expanded());
    EXPECT_EQ(storedSettings().toDictionary(), fixture.tree().propertyListRepresentation());
    // Gradient's Geometry is stored open under the closed family: opening the family leaves it
    // closed on screen, and opening it by hand keeps it stored open.
    fixture.outline().expand(fixture.row(kGradientRoot));
    EXPECT_FALSE(fixture.outline().isExpanded(fixture.row(kGradientGeometry)));
    fixture.outline().expand(fixture.row(kGradientGeometry));
    // The group was already open in the tree, so a blind toggle here would have stored it closed.
    EXPECT_TRUE(fixture.tree().traitSetWithTag(kGradientGeometry)->expanded());
    EXPECT_EQ(storedSettings().toDictionary(), fixture.tree().propertyListRepresentation());
    // Removed so that palettes built later in the process do not start from this tree.
    UserDefaults::standard().removeValue(QString::fromLatin1(kMatchTraitSettingsKey));
}

TEST(MatchTraitPanel, applyWaitsForAnInspectedDrawingWithALeadGraphic)
{
    PaletteFixture fixture;
    ASSERT_NE(fixture.palette.applyButton(), nullptr);
    fixture.palette.syncPanel();
    EXPECT_FALSE(fixture.palette.applyButton()->isEnabled());
    // Apply without a drawing does nothing and does not fail.
    fixture.palette.doMatchTraits();
    EXPECT_EQ(fixture.palette.panelNameForMenu(), QStringLiteral("Match Traits"));
    // The name column holds the widest name with its indentation.
    EXPECT_GE(fixture.outline().columnWidth(kMatchTraitNameColumn),
              QFontMetrics(CLVMatchTraitOutlineView::outlineFont()).horizontalAdvance(QStringLiteral("Exterior Color")) + 60);
}

} // namespace velloran

namespace velloran {

TEST(MatchTraitPanel, theWidthThePaletteStatesKeepIsTheWindowsNeverBelowItsMinimum)
{
    CLVMatchTraitPanel palette;
    // The width is set before the test asks for the window, and must still be the width that
    // window has.
    palette.setPanelWidth(520);
    QWidget *window = palette.window();
    EXPECT_EQ(window->width(), 520);
    EXPECT_EQ(palette.panelWidth(), 520);
    // A width below the minimum is raised to it, and panelWidth() reports the raised value rather
    // than the 10 that was asked for.
    palette.setPanelWidth(10);
    EXPECT_EQ(window->width(), window->minimumWidth());
    EXPECT_EQ(palette.panelWidth(), window->minimumWidth());
}

} // namespace velloran
