// Stamps from the Insert submenu: each goes to the front of the active layer with its text
// loaded, 33 points in from the visible area's left and half-way down, or to the canvas centre
// when that point lies within 32 points of the canvas's edge; the user time stamp is re-dated in
// place when it is the one graphic selected, and a new one comes otherwise. Stamps write their
// text anew when the drawing moves or its dates change.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/commands/CanvasStamps.h"
#include "canvas/context/CanvasContext.h"
#include "model/hosts/GraphicRoles.h"
#include "text/stamps/CLVLoadedText.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct StampFixture : GestureFixture {
    StampFixture()
    {
        documentServices.clock = [this] { return now; };
        document->undoManager().removeAllActions();
    }

    [[nodiscard]] std::shared_ptr<CLVGraphic> front() const { return document->layers()[0]->graphics().back(); }

    QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC};
};

TEST(CanvasStamps, aStampGoesInFromTheVisibleLeftOrToTheCentreNearTheEdge)
{
    StampFixture fixture;
    const Rect visible = fixture.view->documentVisibleRect();
    ASSERT_TRUE(insertStamp(canvasContextOf(*fixture.view), CanvasStampKind::PageNumber));
    auto stamp = std::dynamic_pointer_cast<CLVPageStamp>(fixture.front());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->clvContents(), QStringLiteral("Page: 1"));
    EXPECT_NEAR(stamp->hiddenBounds().minX(), visible.minX() + 33, 1e-6);
    EXPECT_NEAR(stamp->hiddenBounds().minY(), visible.minY() + visible.height() / 2, 1e-6);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Insert Page Number"));
    fixture.endStep();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(fixture.front(), stamp);

    // Zoomed in and scrolled to the canvas's far corner: 33 points in from the visible left lies
    // within 32 points of the canvas's right edge.
    fixture.view->setZoomPercent(2000);
    const Size canvas = fixture.document->canvasSize();
    fixture.view->setScrollOrigin({canvas.width * 20, canvas.height * 20});
    const Rect corner = fixture.view->documentVisibleRect();
    ASSERT_GT(corner.minX() + 33, canvas.width - 32);
    ASSERT_TRUE(insertStamp(canvasContextOf(*fixture.view), CanvasStampKind::PageOfPages));
    auto pages = std::dynamic_pointer_cast<CLVPageNofNStamp>(fixture.front());
    ASSERT_TRUE(pages);
    EXPECT_NEAR(pages->hiddenBounds().minX(), canvas.width / 2, 1e-6);
    EXPECT_NEAR(pages->hiddenBounds().minY(), canvas.height / 2, 1e-6);
    const QString count = QString::number(fixture.document->numberOfPagesWithGraphics());
    EXPECT_TRUE(pages->clvContents().endsWith(QStringLiteral(" of ") + count)) << pages->clvContents().toStdString();
}

TEST(CanvasStamps, timeStampNowReDatesTheSelectedUserStampOrInsertsOne)
{
    StampFixture fixture;
    timeStampNow(canvasContextOf(*fixture.view));
    auto first = std::dynamic_pointer_cast<CLVUserTimeStamp>(fixture.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->timeStampDate(), fixture.now);
    EXPECT_FALSE(first->clvContents().isEmpty());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Insert User Time Stamp"));
    fixture.endStep();
    const Index index = indexInLayer(*fixture.document->layers()[0], first);

    // Selected alone: a copy dated now takes its place.
    fixture.now = fixture.now.addDays(400);
    fixture.view->selection().selectGraphic(first);
    timeStampNow(canvasContextOf(*fixture.view));
    auto redated = std::dynamic_pointer_cast<CLVUserTimeStamp>(fixture.front());
    ASSERT_TRUE(redated);
    EXPECT_NE(redated, first);
    EXPECT_EQ(indexInLayer(*fixture.document->layers()[0], redated), index);
    EXPECT_EQ(redated->timeStampDate(), fixture.now);
    EXPECT_NE(redated->clvContents(), first->clvContents());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("User Time Stamp"));
    fixture.endStep();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.front(), first);

    // With another graphic selected too, a new stamp comes.
    const std::size_t count = fixture.document->layers()[0]->graphics().size();
    fixture.view->selection().selectGraphic(first);
    fixture.view->selection().selectGraphic(fixture.top);
    timeStampNow(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.document->layers()[0]->graphics().size(), count + 1);
}

TEST(CanvasStamps, aUserTimeStampKeepsItsDateThroughTheArchive)
{
    StampFixture fixture;
    CLVUserTimeStamp stamp;
    stamp.setTimeStampDate(fixture.now);
    const PlistDictionary stored = stamp.propertyListRepresentation();
    CLVUserTimeStamp read;
    read.loadPropertyListRepresentation(stored);
    fixture.now = fixture.now.addDays(1);
    EXPECT_EQ(read.timeStampDate(), stamp.timeStampDate());
}

TEST(CanvasStamps, stampsReloadTheirTextWhenTheDrawingMovesOrItsDatesChange)
{
    StampFixture fixture;
    ASSERT_TRUE(insertStamp(canvasContextOf(*fixture.view), CanvasStampKind::FilePath));
    auto path = std::dynamic_pointer_cast<CLVPathStamp>(fixture.front());
    ASSERT_TRUE(insertStamp(canvasContextOf(*fixture.view), CanvasStampKind::SaveTime));
    auto saved = std::dynamic_pointer_cast<CLVSaveTimeStamp>(fixture.front());
    ASSERT_TRUE(insertStamp(canvasContextOf(*fixture.view), CanvasStampKind::ChangeTime));
    auto changed = std::dynamic_pointer_cast<CLVChangeTimeStamp>(fixture.front());
    ASSERT_TRUE(path && saved && changed);
    const QString changedText = changed->clvContents();
    const QString savedText = saved->clvContents();
    const Size pathSize = path->hiddenBounds().size;

    fixture.document->setFileURL(QStringLiteral("/drawings/a much longer folder name/moved.vlojson"));
    EXPECT_EQ(path->clvContents(), QStringLiteral("Path: /drawings/a much longer folder name/moved.vlojson"));
    // Sized to the longer text: wider, or wrapped taller.
    const Size grown = path->hiddenBounds().size;
    EXPECT_GT(grown.width * grown.height, pathSize.width * pathSize.height);

    const QDateTime saving(QDate(2031, 7, 8), QTime(9, 10, 11), Qt::UTC);
    fixture.document->setSaveTimeStamp(saving);
    EXPECT_EQ(saved->clvContents(), saved->theLoadedText());
    EXPECT_NE(saved->clvContents(), savedText);
    // Only the stamps of the date that changed.
    EXPECT_EQ(changed->clvContents(), changedText);

    // The time format sheet reaches time stamps, not the others.
    EXPECT_NE(dynamic_cast<TimeStampRole *>(saved.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TimeStampRole *>(path.get()), nullptr);
}

} // namespace
} // namespace velloran::test
