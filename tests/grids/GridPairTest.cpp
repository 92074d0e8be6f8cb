// The grid pair as data: rounding, soft snap, the snap grid, line widths, the stored keys of
// older and damaged files, the drawing's own pair and the snap sound.

#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/grids/CLVGridPair.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "platform/SoundPlayer.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {

class CountingSoundPlayer : public SoundPlayer {
public:
    // An empty name unloads the sound and counts as success. "Tink" loads, and another name leaves
    // nothing loaded and returns false. The request is recorded even when refused, so a test can
    // see what the pair really asked for.
    bool loadSound(const QString &name) override
    {
        loaded = name == QLatin1String("Tink") ? name : QString();
        lastLoadRequest = name;
        return name.isEmpty() || !loaded.isEmpty();
    }
    [[nodiscard]] QString loadedSound() const override { return loaded; }
    void playSound() override { ++plays; }
    [[nodiscard]] bool isPlaying() const override { return playing; }

    QString loaded;
    QString lastLoadRequest;
    int plays = 0;
    // Set by the test alone: playSound leaves it false, so one counted play does not block the
    // next unless a test wants a busy player.
    bool playing = false;
};

CLVGrid snappingGrid(Size spacing)
{
    CLVGrid grid;
    grid.setGridSpacing(spacing);
    grid.setSnapsToGrid(true);
    return grid;
}

PlistDictionary gridList(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), value);
    return dictionary;
}

// Goes through the const document, so the pair comes back read-only and a check on a stored
// drawing cannot change it by accident.
const CLVGridPair &storedPairOf(const CLVDocument &document) { return document.ownGridPair(); }

} // namespace

TEST(GridRounding, NearestPointHalfWayUpSoftInsideTheRadiusOnly)
{
    struct Case {
        const char *name;
        Point point;
        bool soft;
        double radius;
        Point expected;
    };
    const CLVGrid grid = snappingGrid({20, 20});
    // Halves go towards positive infinity, not away from zero: 10 / 20 = 0.5 becomes 1 and gives
    // 20, while -10 / 20 = -0.5 becomes 0. The soft limit is strict, so a distance equal to the
    // radius does not snap.
    const Case cases[] = {
        {"half-way goes up", {10, 10}, false, 0, {20, 20}},
        {"negative half-way goes up to 0", {-10, -10}, false, 0, {0, 0}},
        {"nearest", {27, 33}, false, 0, {20, 40}},
        {"soft: 2.9 away snaps", {22.9, 20}, true, 3, {20, 20}},
        {"soft: 3.0 away stays", {23, 20}, true, 3, {23, 20}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(grid.snapPoint(c.point, {0, 0}, c.soft, c.radius), c.expected) << c.name;
    }
    // The origin shifts the lines; a grid that does not snap leaves the point.
    EXPECT_EQ(grid.snapPoint({16, 14}, {5, 5}, false, 0), (Point{25, 5}));
    CLVGrid still = grid;
    still.setSnapsToGrid(false);
    EXPECT_EQ(still.snapPoint({14, 14}, {0, 0}, false, 0), (Point{14, 14}));
    // The vector form lands on the same point.
    Point vector{8, 11};
    // The start (1, 1) plus the vector is (9, 12), which rounds to (0, 20). That point is
    // returned, and the vector is rewritten to lead there from the start: (-1, 19).
    EXPECT_EQ(grid.snapVectorPointer(&vector, {1, 1}, {0, 0}, false, 0), (Point{0, 20}));
    EXPECT_EQ(vector, (Point{-1, 19}));
}

TEST(GridRounding, MinorGridWinsAndGridSnappingExcludesEndsAndGuidelines)
{
    CLVDocument document;
    CLVGridPair &pair = document.ownGridPair();
    pair.setSoftSnap(false);
    pair.setSnapEnds(true);
    pair.setSnapGuidelines(true);
    EXPECT_TRUE(pair.snappingEnds());
    EXPECT_TRUE(pair.snapsToGrid()) << "ends and guidelines count as snapping";
    pair.setSnapsToGrid(GridPairGrid::Major, true);
    pair.setSnapsToGrid(GridPairGrid::Minor, true);
    // 10 / 18 = 0.56 rounds up to one minor line, while the major grid of 72 would pull the same
    // point to (0, 0), so the result tells which grid was used.
    EXPECT_EQ(pair.snappedToGrids({10, 10}), (Point{18, 18})) << "the minor grid is a quarter inch";
    // snappingEnds tells whether ends take effect now; snapEnds is the switch itself. A snapping
    // grid suppresses the first and leaves the second set, as the last check of this test shows.
    EXPECT_FALSE(pair.snappingEnds());
    EXPECT_FALSE(pair.snappingGuidelines());
    // The bracket that places points without snapping: a byte for each switch.
    const std::uint32_t state = pair.returnAndClearSnapState();
    EXPECT_EQ(state, 0x01010101u);
    EXPECT_FALSE(pair.snapsToGrid());
    pair.restoreSnapState(state);
    EXPECT_TRUE(pair.snapsToGrid(GridPairGrid::Minor));
    EXPECT_TRUE(pair.snapEnds());
}

TEST(GridDrawing, LineWidthCapFloorAndZoom)
{
    struct Case {
        const char *name;
        Size spacing;
        double width;
        // The three values are whether the target is the canvas, the zoom in percent, and the
        // least width to draw.
        GridDrawingTarget target;
        double expected;
    };
    // The shape of the cell chooses the cap; it is not the smaller of the two. The 10 x 40 cell
    // gets 0.25 x 0.15 x 10 = 0.375. The 40 x 10 cell gets 0.25 x 10 = 2.5, although the narrow
    // rule would give 1.5. On the canvas the width is divided by the zoom, 1 / 4 = 0.25, before
    // the floor applies.
    const Case cases[] = {
        {"narrow cells cap at 0.25 x 0.15 x width", {10, 40}, 1, {false, 100, 0}, 0.375},
        {"wide cells cap at 0.25 x height", {40, 10}, 3, {false, 100, 0}, 2.5},
        {"400 % on the canvas", {72, 72}, 1, {true, 400, 0}, 0.25},
        {"unless half the thinnest line is more", {72, 72}, 1, {true, 400, 0.4}, 0.4},
        {"zoom means nothing in output", {72, 72}, 1, {false, 400, 0}, 1},
        {"output without a window has a floor of 0.5", {72, 72}, 0.1, {false, 100, 0.5}, 0.5},
    };
    for (const Case &c : cases) {
        CLVGrid grid;
        grid.setGridSpacing(c.spacing);
        grid.setPrintLineWidth(c.width);
        EXPECT_DOUBLE_EQ(grid.strokeWidth(c.target), c.expected) << c.name;
    }
}

TEST(GridDrawing, LinesThroughTheOriginAndNothingForTooManyOrNonFinite)
{
    CLVGrid grid;
    grid.setGridSpacing({10, 20});
    BezierPath path;
    ASSERT_TRUE(grid.buildGridPath(path, Rect{{0, 0}, {25, 45}}, {5, 5}));
    // x: 5, 15, 25 from i = 0..2 (trunc(-0.5) = 0 .. trunc(3)); y: 5, 25, 45 from i = 0..2.
    EXPECT_EQ(path.elementCount(), 2 * (3 + 3));
    // 100000 / 10 asks for about 10000 vertical lines. The path still holds the 12 elements of the
    // call above, so finding it empty afterwards shows that a refusal also clears earlier content.
    EXPECT_FALSE(grid.buildGridPath(path, Rect{{0, 0}, {100000, 10}}, {0, 0})) << "over 9999 lines draws nothing";
    EXPECT_TRUE(path.isEmpty()) << "not even the lines of the other direction";
    EXPECT_FALSE(grid.buildGridPath(path, Rect{{0, 0}, {10, 300000}}, {0, 0}));
    EXPECT_TRUE(path.isEmpty()) << "the vertical lines already collected are dropped";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a plain "too many lines" test would let it through, and
    // turning it into an integer line index is undefined. It has to be refused explicitly.
    EXPECT_FALSE(grid.buildGridPath(path, Rect{{0, 0}, {100, 100}}, {nan, 0}));
    EXPECT_FALSE(grid.buildGridPath(path, Rect{{0, 0}, {std::numeric_limits<double>::infinity(), 100}}, {0, 0}));
    grid.setGridSpacing({0.019, 10});
    EXPECT_FALSE(grid.buildGridPath(path, Rect{{0, 0}, {10, 10}}, {0, 0})) << "spacing must exceed 0.019";
}

TEST(GridStoredForm, OlderKeysDamagedValuesAndMissingKeys)
{
    CLVGrid grid;
    grid.loadPropertyListRepresentation(gridList({{"GridSpacing", storedNumber(12)}, {"GridSpacingY", storedNumber(24)},
                                                  {"GridSpacingX", storedNumber(50)}}));
    EXPECT_EQ(grid.gridSpacing(), (Size{12, 24})) << "GridSpacing wins over GridSpacingX";

    // These components are exact in binary, so the float values in the archive compare equal to
    // the doubles expected below.
    grid.loadPropertyListRepresentation(gridList({{"GridColor", PlistValue::data(test::archivedRGBColor(0.25f, 0.5f, 0.75f, 1))},
                                                  {"GridRGB", PlistValue(PlistDictionary())}}));
    EXPECT_EQ(grid.gridColor(), Color::srgb(0.25, 0.5, 0.75, 1)) << "the archived colour of older files";

    grid.setPrintLineWidth(0.75);
    // The same grid is loaded again, so the spacing to be kept is the 12 x 24 from the first load.
    // Each value is judged on its own, and a rejected one leaves its field as it was.
    grid.loadPropertyListRepresentation(gridList({{"GridSpacingX", storedNumber(0.019)},
                                                  {"GridSpacingY", PlistValue::string(QStringLiteral("nan"))},
                                                  {"PrintLineWidth", PlistValue::string(QStringLiteral("-2"))},
                                                  {"ShowsGrid", PlistValue::string(QStringLiteral("yes"))}}));
    EXPECT_EQ(grid.gridSpacing(), (Size{12, 24})) << "too small or not a number keeps the spacing";
    EXPECT_DOUBLE_EQ(grid.printLineWidth(), 0.75) << "a negative width keeps the width";
    EXPECT_FALSE(grid.showsGrid()) << "only \"YES\" is yes";
    grid.loadPropertyListRepresentation(gridList({{"PrintLineWidth", PlistValue::real(std::numeric_limits<double>::infinity())}}));
    EXPECT_DOUBLE_EQ(grid.printLineWidth(), 0.75);

    // The written form never holds the older keys.
    const PlistDictionary written = grid.propertyListRepresentation();
    EXPECT_FALSE(written.contains(QStringLiteral("GridColor")));
    EXPECT_FALSE(written.contains(QStringLiteral("GridSpacing")));
    CLVGrid again;
    again.loadPropertyListRepresentation(written);
    // The second grid starts from the defaults, so it matches only if the changed spacing, colour
    // and width were all written out.
    EXPECT_TRUE(again.targetMatches(grid));
}

TEST(GridPairStoredForm, DrawingsKeepTheirBytesUntilChangedAndCarryUnknownKeys)
{
    // A drawing without a stored pair stores none until the user changes one.
    CLVDocument plain;
    EXPECT_TRUE(plain.storedDocumentValue(QString::fromLatin1(kGridsKey)).isNone());
    // A switch changed for a moment (a command that snaps, an export that hides the grids)
    // leaves nothing behind.
    plain.ownGridPair().setSnapsToGrid(GridPairGrid::Major, true);
    plain.ownGridPair().setSnapsToGrid(GridPairGrid::Major, false);
    EXPECT_TRUE(plain.storedDocumentValue(QString::fromLatin1(kGridsKey)).isNone());
    // A lasting change stores the whole pair, not just the switch: the minor grid's list is taken
    // from the same value further down.
    plain.ownGridPair().setShowsGrid(GridPairGrid::Major, true);
    const PlistValue written = plain.storedDocumentValue(QString::fromLatin1(kGridsKey));
    ASSERT_TRUE(written.isDictionary());
    EXPECT_EQ(storedFlagValue(written.toDictionary().value(QStringLiteral("MajorGrid")).toDictionary(), u"ShowsGrid"), true);

    // A stored pair is read, kept as it was, and its unknown keys travel with every change.
    PlistDictionary stored = written.toDictionary();
    stored.insert(QStringLiteral("FutureKey"), PlistValue::string(QStringLiteral("kept")));
    stored.insert(QStringLiteral("SnapRadiusGrid"), PlistValue::string(QStringLiteral("-4")));
    PlistDictionary minor = stored.value(QStringLiteral("MinorGrid")).toDictionary();
    minor.insert(QStringLiteral("GridSpacingX"), storedNumber(9));
    minor.insert(QStringLiteral("FutureGridKey"), storedNumber(1));
    stored.insert(QStringLiteral("MinorGrid"), PlistValue(minor));
    CLVDocument read;
    read.setStoredDocumentValue(QString::fromLatin1(kGridsKey), PlistValue(stored));
    const CLVGridPair &pair = storedPairOf(read);
    EXPECT_TRUE(pair.showsMajorGrid());
    // The written minor grid had 18 both ways and only X was replaced by 9, so Y must survive the
    // reading of X.
    EXPECT_EQ(pair.minorGrid().gridSpacing(), (Size{9, 18})) << "GridSpacingY is read after GridSpacingX";
    EXPECT_DOUBLE_EQ(pair.snapRadiusGrid(), 3.0) << "a negative radius keeps the default";
    EXPECT_EQ(read.storedDocumentValue(QString::fromLatin1(kGridsKey)), PlistValue(stored)) << "read, not rewritten";
    read.ownGridPair().setSnapEnds(true);
    read.ownGridPair().setSnapEnds(false);
    // The comparison covers the rejected radius "-4" too: the pair works with 3.0, but the stored
    // text stays until something really differs.
    EXPECT_EQ(read.storedDocumentValue(QString::fromLatin1(kGridsKey)), PlistValue(stored)) << "changed back: as read";
    // This change stays, so the list is written again, with the new switch merged into what was
    // read. Both the outer list and the nested minor grid must carry their unknown keys over.
    read.ownGridPair().setSnapEnds(true);
    const PlistDictionary changed = read.storedDocumentValue(QString::fromLatin1(kGridsKey)).toDictionary();
    EXPECT_EQ(changed.value(QStringLiteral("FutureKey")).toString(), QStringLiteral("kept"));
    EXPECT_TRUE(changed.value(QStringLiteral("MinorGrid")).toDictionary().contains(QStringLiteral("FutureGridKey")));
    EXPECT_EQ(storedFlagValue(changed, u"SnapEnds"), true);

    // A damaged list opens with the defaults, and the drawing keeps what it held.
    CLVDocument damaged;
    damaged.setStoredDocumentValue(QString::fromLatin1(kGridsKey), PlistValue::string(QStringLiteral("garbage")));
    // A pair made without a document holds the defaults and serves as the yardstick here.
    EXPECT_TRUE(storedPairOf(damaged).targetMatches(CLVGridPair(nullptr)));
    EXPECT_EQ(damaged.storedDocumentValue(QString::fromLatin1(kGridsKey)).toString(), QStringLiteral("garbage"));
}

TEST(GridPairStoredForm, MinorIntervalsPerMajor)
{
    struct Case {
        double minor;
        int expected;
    };
    // The count is 72 over the minor spacing, never below 2: 72 / 24 = 3, but 72 / 72 = 1 becomes
    // 2. A spacing of 0, which cannot be divided by, also gives 2.
    for (const Case &c : {Case{72, 2}, Case{36, 2}, Case{24, 3}, Case{18, 4}, Case{0, 2}}) {
        CLVDocument document;
        CLVGridPair &pair = document.ownGridPair();
        pair.setMinorGridSpacing({c.minor, c.minor});
        EXPECT_EQ(pair.numberXMinorPerMajor(), c.expected) << c.minor;
    }
}

TEST(GridPairSound, OnceThenAfterFiveSecondsOrALostSnap)
{
    // Declared before the document because the pair keeps a plain pointer to it; the document and
    // its pair are then destroyed first.
    CountingSoundPlayer player;
    CLVDocument document;
    CLVGridPair &pair = document.ownGridPair();
    pair.setSoundPlayer(&player);
    pair.setSnapSound(QStringLiteral("../../etc/passwd"));
    pair.loadSnapSound();
    EXPECT_TRUE(player.lastLoadRequest.isEmpty()) << "a path is never a sound's name";
    pair.doSnapSound(true);
    EXPECT_EQ(player.plays, 0);

    pair.setSnapSound(QStringLiteral("Tink"));
    pair.loadSnapSound();
    // Times are passed in, so nothing sleeps. An hour past the clock's zero keeps the first snap
    // well clear of a default time point.
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    using std::chrono::milliseconds;
    pair.doSnapSound(true, start);
    pair.doSnapSound(true, start + milliseconds(1000));
    pair.doSnapSound(true, start + milliseconds(4999));
    EXPECT_EQ(player.plays, 1) << "a snap that lasts sounds once";
    // The five seconds run from the last play, not the last call: this is 5001 ms after the play
    // at start but only 2 ms after the previous call.
    pair.doSnapSound(true, start + milliseconds(5001));
    EXPECT_EQ(player.plays, 2) << "and again after five seconds";
    pair.doSnapSound(false, start + milliseconds(5100));
    // Only 199 ms after the play at 5001, so it is the lost snap in between, not the elapsed time,
    // that allows this one.
    pair.doSnapSound(true, start + milliseconds(5200));
    EXPECT_EQ(player.plays, 3) << "a lost snap found again sounds again";

    // The player still sounding its last play: no play, and the snap is not counted as heard.
    pair.doSnapSound(false, start + milliseconds(5300));
    player.playing = true;
    pair.doSnapSound(true, start + milliseconds(5400));
    EXPECT_EQ(player.plays, 3);
    player.playing = false;
    // Had the silent attempt at 5400 counted as heard, this call 100 ms later would be taken for
    // the same lasting snap and stay silent.
    pair.doSnapSound(true, start + milliseconds(5500));
    EXPECT_EQ(player.plays, 4) << "the snap sounds once the last play is over";
}
