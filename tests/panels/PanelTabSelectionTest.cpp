// The tab page a palette shows: kept before its window is made, shown when it is, and then the
// user's own turns of the page.
#include "ui/palettes/PanelTabSelection.h"

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(PanelTabSelection, keepsThePageChosenBeforeTheWindowThenFollowsTheUser)
{
    PanelTabSelection selection(2);
    EXPECT_EQ(selection.selected(), 0u);
    selection.select(2);
    EXPECT_EQ(selection.selected(), 2u);
    // Past the last page the first is kept.
    selection.select(3);
    EXPECT_EQ(selection.selected(), 0u);
    selection.select(1);

    QTabWidget tabs;
    for (const char *title : {"A", "B", "C"})
        tabs.addTab(new QWidget, QString::fromLatin1(title));
    QObject receiver;
    int changes = 0;
    selection.attach(tabs, receiver, [&changes] { ++changes; });
    selection.showKept();
    // The kept page shows without announcing itself: the palette fills its controls next.
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(changes, 0);

    tabs.setCurrentIndex(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selection.selected(), 2u);
    selection.select(0);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(changes, 2);
    // A code past the last page leaves the view as it is.
    selection.select(9);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(selection.selected(), 0u);
}

} // namespace
} // namespace velloran
