// The details drawer in a drawing window with paths, curves and turned shapes added as a drawing
// holds them, lengths typed in points, each typed entry a step of its own.
#pragma once

#include "detailspaths/DetailsPathsFixture.h"

#include "foundation/CLVUnits.h"

#include <QCheckBox>
#include <QComboBox>

namespace velloran::test {

struct DetailsPointActionsFixture : DetailsPathsFixture {
    DetailsPointActionsFixture() { layer().clvScale().setUnits(CLVUnits::points()); }

    // Types into the field and ends the event's undo group, as the event loop does.
    void type(const char *name, const QString &text)
    {
        DetailsPathsFixture::type(name, text);
        undoManager().closeEventGroup();
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    [[nodiscard]] bool stepMade() const
    {
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    [[nodiscard]] QString stepName() const
    {
        undoManager().closeEventGroup();
        return undoManager().undoActionName();
    }
    void redo()
    {
        undoManager().closeEventGroup();
        undoManager().redo();
    }
    // The selection is not a step the tests undo.
    void showQuietly(const std::shared_ptr<CLVBezier> &path, Index vertex)
    {
        show(path, vertex);
        undoManager().removeAllActions();
    }
    static Point pointOf(const CLVBezier &path, Index element, int slot = -1)
    {
        const auto points = path.path().elementPoints(element);
        return slot < 0 ? points.back() : points[std::size_t(slot)];
    }
};

// The fixture as a test fixture, so that each test reaches its members directly.
struct PointActions : testing::Test, DetailsPointActionsFixture {};

inline void expectNear(Point actual, Point expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace velloran::test
