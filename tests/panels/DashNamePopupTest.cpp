/*
 * Checks the popup that lists named dash patterns, and the small sample image drawn for a pattern.
 * The popup is filled once from the loaded names; each sync with a pattern then picks the shown
 * item and decides whether Save and Remove can be chosen.
 */
#include "ui/palettes/dashes/DashNamePopup.h"

#include "attributes/CLVDashPattern.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"

#include "GraphicPanelTestDrawing.h"

#include <QComboBox>
#include <QFile>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

std::shared_ptr<const CLVDashPattern> popupPattern(std::vector<double> lengths, bool on = true)
{
    return test::dashPatternOfLengths(std::move(lengths), on);
}

// QComboBox has no query for whether one item is enabled, so the flag is read from its default
// item model. A popup given another kind of model would make this cast null.
bool popupItemEnabled(const QComboBox &popup, int item)
{
    return qobject_cast<QStandardItemModel *>(popup.model())->item(item)->isEnabled();
}

TEST(DashNamePopup, ShowsNoneCustomOrTheNamedPatternAndDecidesSaveAndRemove)
{
    // The file is removed before loading so that names saved earlier cannot change the item count
    // checked below.
    QFile::remove(namedDashesFilePath());
    loadNamedDashPatterns();
    QComboBox combo;
    DashNamePopup popup(&combo);
    popup.construct(namedDashPatterns());
    // None, Custom, separator, seven names, separator, Save, Remove.
    ASSERT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.itemText(4), "Dash Dot");
    // Three items come before the names, so item 4 is name 4 - 3 = 1.
    EXPECT_EQ(popup.namedIndexAt(4), 1);
    EXPECT_EQ(popup.namedIndexAt(popup.saveItem()), kNotFound);

    struct Row {
        const char *name;
        std::shared_ptr<const CLVDashPattern> pattern;
        QString shown;
        bool save;
        bool remove;
    };
    const Row rows[] = {
        {"named, phase aside", popupPattern({16, 4, 4, 16}), "Dash Dot", false, true},
        {"not named", popupPattern({3, 1}), "Custom", true, false},
        {"dashing off", popupPattern({16, 4, 4, 16}, false), "None", false, false},
        {"no pattern", nullptr, "None", false, false},
    };
    // Save goes with an unnamed pattern and Remove with a named one. The third row has the lengths
    // of Dash Dot but dashing off, and neither applies.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        popup.syncWithDashPattern(row.pattern.get());
        EXPECT_EQ(combo.currentText(), row.shown);
        EXPECT_EQ(popupItemEnabled(combo, popup.saveItem()), row.save);
        EXPECT_EQ(popupItemEnabled(combo, popup.removeItem()), row.remove);
    }
    QFile::remove(namedDashesFilePath());
}

TEST(DashNamePopup, TheSampleOfDashDotShowsDashGapDotGapAtTheSharedScale)
{
    // Longest total 40: one point per unit, so the sample is 16 dash, 4 gap, 4 dot, 16 gap.
    const QImage sample = dashPatternSampleImage(*popupPattern({16, 4, 4, 16}), 40, Qt::black);
    ASSERT_EQ(sample.size(), QSize(40, 8));
    EXPECT_GT(qAlpha(sample.pixel(8, 4)), 60);
    EXPECT_EQ(qAlpha(sample.pixel(18, 4)), 0);
    EXPECT_GT(qAlpha(sample.pixel(22, 4)), 60);
    EXPECT_EQ(qAlpha(sample.pixel(30, 4)), 0);
    EXPECT_EQ(qAlpha(sample.pixel(8, 0)), 0);
    // Half the scale: the pattern repeats within the width.
    const QImage halved = dashPatternSampleImage(*popupPattern({16, 4, 4, 16}), 80, Qt::black);
    // At 40 / 80 = 0.5 point per unit the pattern takes 20 points, so x 22 falls in the second
    // dash, from 20 to 28.
    EXPECT_GT(qAlpha(halved.pixel(22, 4)), 60);
    EXPECT_TRUE(dashPatternSampleImage(*popupPattern({16, 4}), 0.001, Qt::black).isNull());
    // Lengths of nothing stop at the step cap rather than looping.
    EXPECT_FALSE(dashPatternSampleImage(*popupPattern({0, 0}), 40, Qt::black).isNull());
}

} // namespace
