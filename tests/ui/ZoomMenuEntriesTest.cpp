/*
 * Checks the zoom helpers as plain functions, without opening a window: selection codes and names,
 * menu entries, the calibrated percentage of a screen, and the text of the zoom palette. The menu
 * tests build a list of entries for a zoom and an optional calibration, then reduce it to titles,
 * the selected title or the marked titles. Calibration is computed from a screen in one test and
 * passed as a plain number in the others, so the parts are tested apart from each other.
 */
#include "ui/zoom/CalibratedZoom.h"
#include "ui/zoom/ZoomMenuEntries.h"
#include "ui/zoom/ZoomPaletteText.h"
#include "ui/zoom/ZoomSelections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

// Separators become "-", so a test can name a divider as the neighbour of an entry, as the 1000%
// row does.
QStringList zoomEntryTitles(const std::vector<ZoomMenuEntry> &entries)
{
    QStringList titles;
    for (const ZoomMenuEntry &entry : entries)
        titles << (entry.isSeparator() ? QStringLiteral("-") : entry.title);
    return titles;
}

// Gives the title of the first entry tagged as selected, or an empty string when there is none,
// which is what the rows for 2 and 1.5 expect.
QString selectedZoomTitle(const std::vector<ZoomMenuEntry> &entries)
{
    for (const ZoomMenuEntry &entry : entries) {
        if (entry.tag == kPopupSelectedTag)
            return entry.title;
    }
    return {};
}

TEST(ZoomSelections, namesCodesAndPercents)
{
    EXPECT_EQ(zoomSelectionName(1116, false), QStringLiteral("25%"));
    // The flag changes the name of code 1127 alone, and the reverse lookup below needs the same
    // flag to find "Drawing".
    EXPECT_EQ(zoomSelectionName(1127, false), QStringLiteral("Document"));
    EXPECT_EQ(zoomSelectionName(1127, true), QStringLiteral("Drawing"));
    // A code without a name gives an empty string, while an unknown name gives the fallback code
    // 1119, so the caller of the reverse lookup cannot tell the two cases apart by an error value.
    EXPECT_TRUE(zoomSelectionName(1133, false).isEmpty());
    EXPECT_EQ(zoomSelectionFromName(QStringLiteral("150%"), false), 1121);
    EXPECT_EQ(zoomSelectionFromName(QStringLiteral("Drawing"), true), 1127);
    EXPECT_EQ(zoomSelectionFromName(QStringLiteral("nonsense"), false), 1119);
    EXPECT_EQ(percentZoomSelection(1125), 800);
    // Zero means that the selection is not a fixed percentage.
    EXPECT_EQ(percentZoomSelection(1126), 0);
    EXPECT_EQ(zoomSelectionStrings().size(), 17);
}

TEST(ZoomMenuEntries, aZoomSelectsItsListedEntryOrGetsACurrentEntryBetweenItsNeighbours)
{
    // The baseline is built for 150, which has an entry of its own, so it holds no extra Current
    // entry. The rows below are compared with this list.
    const QStringList listed = zoomEntryTitles(buildZoomMenuEntries(150, std::nullopt));
    const struct {
        const char *name;
        double zoom;
        QString selected;
        // The entry the Current entry stands before; empty when there is none.
        QString before;
    } rows[] = {
        {"150 selects 150%", 150, QStringLiteral("150%"), {}},
        {"151.5 still selects 150%", 151.5, QStringLiteral("150%"), {}},
        {"153.4 gets 153% before 200%", 153.4, QStringLiteral("153%"), QStringLiteral("200%")},
        {"1000 goes after 800%, before the divider", 1000, QStringLiteral("1000%"), QStringLiteral("-")},
        {"10 goes before 25%", 10, QStringLiteral("10%"), QStringLiteral("25%")},
        {"2 gets nothing", 2, {}, {}},
        {"1.5 gets nothing", 1.5, {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<ZoomMenuEntry> entries = buildZoomMenuEntries(row.zoom, std::nullopt);
        EXPECT_EQ(selectedZoomTitle(entries), row.selected);
        const QStringList titles = zoomEntryTitles(entries);
        // No neighbour means no inserted entry, so the list must equal the baseline. This covers
        // both a zoom that selects a listed entry and one too small to get any.
        if (row.before.isEmpty()) {
            EXPECT_EQ(titles, listed);
            continue;
        }
        const qsizetype current = titles.indexOf(row.selected);
        // A title that is not found gives -1, and the next line would then look at index 0 and
        // compare the wrong entry, so the test stops here first.
        ASSERT_GE(current, 0);
        EXPECT_EQ(titles.at(current + 1), row.before);
        EXPECT_EQ(titles.size(), listed.size() + 1);
    }
    EXPECT_EQ(listed.first(), QStringLiteral("Calibrate"));
    EXPECT_EQ(listed.last(), QStringLiteral("Zoom Tools"));
}

TEST(ZoomMenuEntries, calibrationMarksTheEntriesWithinAHundredthOfIt)
{
    auto markedTitles = [](double zoom, double calibrated) {
        QStringList marked;
        for (const ZoomMenuEntry &entry : buildZoomMenuEntries(zoom, calibrated)) {
            if (entry.calibrationMark)
                marked << entry.title;
        }
        return marked;
    };
    EXPECT_EQ(markedTitles(100.5, 100.5), QStringList{QStringLiteral("100%")});
    EXPECT_EQ(selectedZoomTitle(buildZoomMenuEntries(100.5, 100.5)), QStringLiteral("100%"));
    // The listed 100% is 4.3 away from 104.3, more than a hundredth of it (about 1.04), so the
    // mark falls on the inserted Current entry. At zoom 300 that entry is absent and nothing is
    // marked.
    EXPECT_EQ(markedTitles(104.3, 104.3), QStringList{QStringLiteral("104%")});
    EXPECT_EQ(markedTitles(300, 104.3), QStringList{});
    EXPECT_EQ(selectedZoomTitle(buildZoomMenuEntries(300, 104.3)), QStringLiteral("300%"));
}

TEST(CalibratedZoom, fromThePhysicalSizeOrOneHundredWhenItCannotBeRight)
{
    ScreenInfo display;
    // 72 pixels per inch on both axes: 100 %.
    display.physicalSizeMillimetres = {254, 254};
    display.pixelSize = {720, 720};
    EXPECT_NEAR(calibratedZoomPercent(display), 100, 1e-9);
    // The axes now differ: 1440 pixels over 10 inches is 144 per inch, 720 over 10 is 72. Their
    // mean is 108, and 108 / 72 gives 150 %.
    display.pixelSize = {1440, 720};
    EXPECT_NEAR(calibratedZoomPercent(display), 150, 1e-9);
    // These sizes must give exactly 100. The infinite width is the subtle one: it counts as 0
    // pixels per inch, and with 1080 pixels over 200 mm (about 137) the mean would be a believable
    // 95 %, so a check of the result's range alone would let it through.
    const struct {
        const char *name;
        Size millimetres;
        Size pixels;
    } nonsense[] = {
        {"no physical size", {0, 0}, {1920, 1080}},
        {"negative", {-300, 200}, {1920, 1080}},
        {"a tiny size gives more than the largest zoom", {0.001, 0.001}, {1920, 1080}},
        {"not finite", {std::numeric_limits<double>::infinity(), 200}, {1920, 1080}},
    };
    for (const auto &row : nonsense) {
        SCOPED_TRACE(row.name);
        display.physicalSizeMillimetres = row.millimetres;
        display.pixelSize = row.pixels;
        EXPECT_EQ(calibratedZoomPercent(display), 100);
    }
    EXPECT_EQ(calibratedZoomPercent(std::nullopt), 100);
    EXPECT_EQ(calibratedZoomPercentForWindow(nullptr), 100);
}

TEST(ZoomPaletteText, aZoomNearTheCalibrationShowsTwoDecimalsOnlyBetweenFiftyAndTwoHundredFifty)
{
    // The text shows the zoom itself, not the calibration of 100.3. A distance of 0.3 counts as
    // near, while the 0.7 of the next case does not.
    EXPECT_EQ(zoomPaletteText(100, 100.3).text, QStringLiteral("100.00 %"));
    EXPECT_TRUE(zoomPaletteText(100, 100.3).calibrated);
    EXPECT_EQ(zoomPaletteText(101, 100.3).text, QStringLiteral("101%"));
    EXPECT_FALSE(zoomPaletteText(101, 100.3).calibrated);
    // The zoom equals its calibration here, yet 270 lies above 250, so it is not shown as
    // calibrated.
    EXPECT_FALSE(zoomPaletteText(270, 270).calibrated);
    EXPECT_EQ(zoomPaletteText(137.46, 0).text, QStringLiteral("137.5%"));
    // Text without digits reads as 0, which is below the smallest zoom. The panel raises it to 1
    // when it applies the value.
    EXPECT_EQ(zoomPercentFromTypedText(QStringLiteral("abc")), 0);
    EXPECT_EQ(zoomPercentFromTypedText(QStringLiteral("250 %")), 250);
}

} // namespace
} // namespace velloran
