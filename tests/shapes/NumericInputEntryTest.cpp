// The numeric entry of the click-by-click creation, in a drawing of one layer at 1 : 1 in points: the
// answers to key sequences, what is kept of what is typed, the display's lines and the point held
// to the committed values.
#include "foundation/CLVUnits.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/NumericInputEntry.h"

#include "support/PathFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The entry keeps what was typed and committed between calls, so each test or case builds its own
// drawing. The point it opens at, (100, 100), is also the reference that typed lengths and angles
// are measured from.
struct NumericInputDrawing {
    NumericInputDrawing()
    {
        layer->setLayerLoaded(true);
        layer->clvScale().setUnits(CLVUnits::points());
        document.setLayers({layer});
        input = std::make_shared<NumericInputEntry>(&document, Point{100, 100});
    }
    // The answer to each string in turn.
    std::vector<NumericInputState> type(const QStringList &keys, Point current = {150, 100})
    {
        std::vector<NumericInputState> answers;
        // One string stands for one key, so 25 is typed as "2", "5". The pointer stays at current
        // throughout; by default it lies 50 to the right of the reference.
        for (const QString &key : keys)
            answers.push_back(input->processInputString(key, reference, current, nullptr));
        return answers;
    }
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::shared_ptr<NumericInputEntry> input;
    Point reference{100, 100};
};

// Keys arrive as control characters. The backspace of the cases below is character 127, not 8.
const QString kNumericTab(QChar(9));
const QString kNumericReturn(QChar(13));
const QString kNumericDelete(QChar(127));

TEST(NumericInputEntry, opensAtTheLoosePointWithNothingTypedAndStaysOutOfTheDrawing)
{
    NumericInputDrawing drawing;
    EXPECT_TRUE(drawing.layer->graphics().empty());
    EXPECT_FALSE(drawing.document.undoManager().canUndo());
    EXPECT_EQ(drawing.input->inputType(), NumericInputType::None);
    EXPECT_EQ(drawing.input->location(), (Point{100, 100}));
    EXPECT_FALSE(drawing.input->anyValidInput());
    (void)drawing.type({"L", "2", kNumericTab});
    // Even a committed length leaves the layer and the undo stack as they were.
    EXPECT_TRUE(drawing.layer->graphics().empty());
    EXPECT_FALSE(drawing.document.undoManager().canUndo());
}

TEST(NumericInputEntry, keySequencesAnswerAsTheyCommit)
{
    struct Case {
        const char *name;
        QStringList keys;
        std::vector<NumericInputState> answers;
        NumericInputType typeAfter;
    };
    using S = NumericInputState;
    // A letter that picks a type and a tab that goes on to the partner answer ValueTaken, digits
    // answer Typing. PointComplete comes once both values of a pair are in, whether a tab or the
    // letter of another pair commits the second: in the second row it is the L after 7.
    const std::vector<Case> cases{
        {"length, tab, angle, return", {"L", "2", "5", kNumericTab, "3", "0", kNumericReturn},
         {S::ValueTaken, S::Typing, S::Typing, S::ValueTaken, S::Typing, S::Typing, S::Return},
         NumericInputType::Length},
        {"x then y completes the pair", {"x", "4", "y", "7", "L"},
         {S::ValueTaken, S::Typing, S::ValueTaken, S::Typing, S::PointComplete}, NumericInputType::Length},
        {"over, tab, down, tab", {"o", "1", "0", kNumericTab, "5", kNumericTab},
         {S::ValueTaken, S::Typing, S::Typing, S::ValueTaken, S::Typing, S::PointComplete}, NumericInputType::Offset},
        {"tab with nothing typed clears the type", {"A", kNumericTab}, {S::ValueTaken, S::ValueTaken},
         NumericInputType::None},
        {"backspace with nothing typed", {kNumericDelete}, {S::Typing}, NumericInputType::None},
        {"other letters are not typed", {"L", "q", "z"}, {S::ValueTaken, S::Typing, S::Typing}, NumericInputType::Length},
    };
    for (const Case &c : cases) {
        NumericInputDrawing drawing;
        // The whole lists are compared, so one answer too many or too few fails as well.
        EXPECT_EQ(drawing.type(c.keys), c.answers) << c.name;
        EXPECT_EQ(drawing.input->inputType(), c.typeAfter) << c.name;
    }
}

TEST(NumericInputEntry, keepsTheAbsoluteLengthAndTheTypedAngle)
{
    NumericInputDrawing drawing;
    (void)drawing.type({"L", "-", "2", "5", kNumericDelete, "6", kNumericTab, "3", "0", kNumericTab});
    EXPECT_TRUE(drawing.input->numericInputValidForInputType(NumericInputType::Length));
    // Backspace takes the 5 off "-25" and the 6 makes it "-26"; the sign is dropped on commit,
    // which leaves 26.
    EXPECT_DOUBLE_EQ(drawing.input->numericInput(NumericInputType::Length), 26);
    EXPECT_DOUBLE_EQ(drawing.input->numericInput(NumericInputType::Angle), 30);
    // None holds no value of its own, even with a length and an angle committed.
    EXPECT_FALSE(drawing.input->numericInputValidForInputType(NumericInputType::None));
    EXPECT_TRUE(drawing.input->buildingString().isEmpty());

    NumericInputDrawing letters;
    (void)letters.type({"L", "q", "1"});
    // The q was answered with Typing, yet only the digit reached the string.
    EXPECT_EQ(letters.input->buildingString(), QStringLiteral("1"));
}

TEST(NumericInputEntry, theDisplayShowsThePairTheCursorAndTheReadOut)
{
    NumericInputDrawing drawing;
    (void)drawing.type({"L", "2", "5"});
    const QStringList lines = drawing.input->numericInputString().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    // The value being typed has its label in capitals and the cursor after it; its partner follows
    // in small letters, still empty.
    EXPECT_EQ(lines[0], QStringLiteral("  LENGTH: 25_"));
    EXPECT_EQ(lines[1], QStringLiteral("  Angle: "));
    // 50 is the distance from the reference to the default pointer at (150, 100).
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("@ L: (50"))) << lines[2].toStdString();

    drawing.input->flashCursor();
    // The cursor turns into a space rather than vanishing, so the line keeps its length.
    EXPECT_TRUE(drawing.input->numericInputString().startsWith(QStringLiteral("  LENGTH: 25 \n")));
    EXPECT_EQ(drawing.input->location(), (Point{100, 100}));

    NumericInputDrawing cleared;
    (void)cleared.type({"A", kNumericTab});
    // With the type cleared, the pair's two lines go and only the read-out is left, now in x.
    EXPECT_TRUE(cleared.input->numericInputString().startsWith(QStringLiteral("@ x: (")));
    EXPECT_FALSE(cleared.input->numericInputString().contains(QLatin1Char('\n')));
}

TEST(NumericInputEntry, thePointIsHeldToTheCommittedValues)
{
    const Point r{100, 100};
    {
        // The length committed, the angle being typed: the pointer's direction at that distance.
        NumericInputDrawing drawing;
        (void)drawing.type({"L", "2", "0", kNumericTab});
        // The pointer is 100 away, straight along y; held to the length 20 it comes to 100 + 20 =
        // 120.
        Point p{100, 200};
        drawing.input->constrainWithPoint(&p, r);
        EXPECT_NEAR(p.x, 100, 1e-9);
        EXPECT_NEAR(p.y, 120, 1e-9);
        // The entry follows the point.
        EXPECT_EQ(drawing.input->location(), p);
    }
    {
        // The angle committed, the length being typed: the pointer's distance in that direction,
        // whose read-out is the angle typed.
        NumericInputDrawing drawing;
        (void)drawing.type({"A", "9", "0", kNumericTab});
        // The pointer lies (30, 40) from r, which is a distance of 50. Turned to 90 degrees, that
        // distance runs wholly along y, so x falls back to 100.
        Point p{130, 140};
        drawing.input->constrainWithPoint(&p, r);
        EXPECT_NEAR(std::hypot(p.x - r.x, p.y - r.y), 50, 1e-9);
        EXPECT_NEAR(p.x, 100, 1e-9);
        EXPECT_TRUE(drawing.input->cursorLocationString().contains(QStringLiteral("A: (90")))
            << drawing.input->cursorLocationString().toStdString();
    }
    {
        NumericInputDrawing drawing;
        (void)drawing.type({"o", "1", "0", kNumericTab, "5", kNumericTab, "D"});
        Point p{300, 300};
        drawing.input->constrainWithPoint(&p, r);
        // The pointer is at 300, but the committed 10 holds x at 100 + 10, also after D has been
        // typed.
        EXPECT_NEAR(p.x, 110, 1e-9);
    }
    {
        // The path's loose point goes there too.
        NumericInputDrawing drawing;
        auto path = test::pathGraphicWith<CLVBezier>(test::polylinePath({{100, 100}, {180, 100}}, false));
        (void)drawing.type({"L", "3", "0", kNumericTab});
        Point p{180, 100};
        // Index 1 is the open line's second point. Both p and that point must come to 100 + 30 =
        // 130, or the drawn path would part from the point reported.
        drawing.input->constrainWithPoint(&p, r, *path, 1);
        EXPECT_NEAR(p.x, 130, 1e-9);
        EXPECT_NEAR(path->path().elementPoints(1)[0].x, 130, 1e-9);
    }
}

} // namespace
} // namespace velloran
