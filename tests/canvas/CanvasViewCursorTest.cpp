// The view cursor over a context of the test's own: which cursor the page area shows, and when
// the viewport's own cursor shows instead.
#include "canvas/cursors/CanvasViewCursor.h"

#include "RecordingCanvasContext.h"

#include "model/document/CLVDocument.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace velloran {
namespace {

class ViewportContext final : public test::RecordingCanvasContext {
public:
    QWidget *eventWidget() const override { return viewport; }
    QWidget *viewport = nullptr;
};

struct CursorFixture {
    CursorFixture()
    {
        context.viewport = &viewport;
        context.host.document = &document;
        viewport.resize(400, 300);
    }
    // A child, as the scroll area's viewport is: a window keeps a cursor of its own.
    QWidget window;
    QWidget viewport{&window};
    CLVDocument document;
    ViewportContext context;
    CanvasViewCursor cursor{context};
};

TEST(CanvasViewCursor, theKindsComeFromTheWindowsMakerAndAMissingImageLeavesTheCursor)
{
    CursorFixture fixture;
    // Without a maker the kinds change nothing.
    fixture.cursor.setDocumentCursor(CursorKind::Bounds);
    EXPECT_FALSE(fixture.cursor.graphicViewCursor());

    std::vector<CursorKind> asked;
    fixture.cursor.setCursorKindMaker([&asked](CursorKind kind) -> std::optional<QCursor> {
        asked.push_back(kind);
        if (kind == CursorKind::Bounds)
            return QCursor(Qt::CrossCursor);
        return std::nullopt;
    });
    fixture.cursor.setDocumentCursor(CursorKind::Bounds);
    ASSERT_TRUE(fixture.cursor.graphicViewCursor());
    EXPECT_EQ(fixture.cursor.graphicViewCursor()->shape(), Qt::CrossCursor);
    fixture.cursor.setDocumentCursor(CursorKind::Tab);
    ASSERT_TRUE(fixture.cursor.graphicViewCursor());
    EXPECT_EQ(fixture.cursor.graphicViewCursor()->shape(), Qt::CrossCursor);
    EXPECT_EQ(asked, (std::vector<CursorKind>{CursorKind::Bounds, CursorKind::Tab}));

    fixture.cursor.forget();
    EXPECT_FALSE(fixture.cursor.graphicViewCursor());
    EXPECT_FALSE(fixture.cursor.cursorRect());
}

TEST(CanvasViewCursor, thePageAreaShowsTheViewCursorAndTheRestTheViewportsOwn)
{
    CursorFixture fixture;
    fixture.viewport.setCursor(Qt::IBeamCursor);
    // No view cursor: the viewport's own everywhere.
    fixture.cursor.pointerMovedTo({10, 10});
    EXPECT_FALSE(fixture.viewport.testAttribute(Qt::WA_SetCursor));

    fixture.cursor.setGraphicViewCursor(QCursor(Qt::CrossCursor));
    const std::optional<Rect> area = fixture.cursor.cursorRect();
    ASSERT_TRUE(area);
    fixture.cursor.pointerMovedTo({10, 10});
    EXPECT_TRUE(fixture.viewport.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(fixture.viewport.cursor().shape(), Qt::CrossCursor);
    // Past the pages and their margin, the viewport's own cursor again.
    fixture.cursor.pointerMovedTo({area->maxX() + 5, 10});
    EXPECT_FALSE(fixture.viewport.testAttribute(Qt::WA_SetCursor));

    // Clearing the view cursor gives the viewport its own at once.
    fixture.cursor.pointerMovedTo({10, 10});
    fixture.cursor.setGraphicViewCursor(std::nullopt);
    EXPECT_FALSE(fixture.viewport.testAttribute(Qt::WA_SetCursor));
}

TEST(CanvasViewCursor, noDocumentNoViewportNoPageArea)
{
    CursorFixture fixture;
    fixture.cursor.setGraphicViewCursor(QCursor(Qt::CrossCursor));
    fixture.context.host.document = nullptr;
    EXPECT_FALSE(fixture.cursor.cursorRect());
    fixture.context.viewport = nullptr;
    // Nothing to show it on: nothing happens.
    fixture.cursor.pointerMovedTo({10, 10});
    fixture.cursor.setDocumentCursor(CursorKind::Bounds);
    EXPECT_TRUE(fixture.cursor.graphicViewCursor());
}

} // namespace
} // namespace velloran
