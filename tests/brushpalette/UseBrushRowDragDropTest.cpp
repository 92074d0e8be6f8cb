// The use-brush rows' presses, drags and drops: a click against a drag out, the "X" that
// unselects one row, the two forms a drag carries, what a row takes and refuses, and where what
// it takes goes: a reorder for a row of the list, an insertion at the row for anything else,
// nothing for foreign data.
#include "ui/palettes/brushes/CLVUseBrushTableView.h"

#include "support/BrushTestBrushes.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"
#include "platform/EventTracking.h"
#include "ui/context/BrushDragSource.h"
#include "ui/library/LibraryPasteboard.h"
#include "ui/palettes/brushes/CLVUseBrushView.h"
#include "support/FakeLibraryPasteHost.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace velloran::test {
namespace {

std::shared_ptr<const CLVBrush> rowBrush(BrushType type, double width, const QString &name, int paths = 1)
{
    std::vector<BezierPath> outlines;
    for (int i = 0; i < paths; ++i)
        outlines.push_back(BezierPath::withRect(Rect(0, -width / 2 + 30 * i, 100, width)));
    // The set carries the brush's name, as a dragged row's paths do.
    const auto set = std::make_shared<const CLVBrushPaths>(*brushPathSet(outlines, brushPathStyle(Color::srgb(0, 0, 1))), name);
    CLVMutableBrush brush(*brushLaying(type, set));
    brush.setNameBrush(name);
    return brush.brush();
}

QByteArray brushData(const BrushList &brushes)
{
    PlistArray array;
    for (const auto &brush : brushes)
        array.append(PlistValue(brush->propertyListRepresentation()));
    return plistToData(PlistValue(array), PlistFormat::Binary);
}

// A copy of one path carrying the brush (none: an unbrushed path).
QByteArray copyOfPathWith(std::shared_ptr<const CLVBrush> brush)
{
    CLVBezier path;
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.curveTo({30, 40}, {70, 40}, {100, 0});
    path.setBezPath(outline);
    if (brush)
        path.setBrush(std::move(brush));
    PlistArray graphics;
    graphics.append(PlistValue(path.propertyListRepresentation()));
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    return plistToData(PlistValue(copy), PlistFormat::Binary);
}

QString mimeOf(const char *type)
{
    return mimeTypeForPasteboardType(QString::fromLatin1(type));
}

QStringList brushNames(const BrushList &brushes)
{
    QStringList names;
    for (const auto &brush : brushes)
        names.append(brush->nameBrush());
    return names;
}

struct RecordingListHost : UseBrushListHost {
    void syncPanel() override {}
    void useUseBrush(const std::shared_ptr<const CLVBrush> &brush) override { used.push_back(brush); }
    void applyBrush(const std::shared_ptr<const CLVBrush> &) override {}
    void replaceUseBrushTable(const BrushList &order) override { replaced = order; }
    void insertUseBrushes(const BrushList &brushes, std::int64_t index) override { inserted.emplace_back(brushes, index); }
    void runUseBrushDrag(QDrag &drag) override
    {
        ++drags;
        // A library the drag lands on asks its source whether it carries brushes to keep.
        const BrushDragSource *role = brushDragSourceOf(drag.source());
        sourceCarriedBrushes = role && role->dragCarriesBrushes();
        keptAsBrushes = pasteBrushesFromBrushSource(library, *drag.mimeData(), drag.source(), kNotFound);
        dragged = drag.mimeData()->formats();
        draggedBrushes = brushesFromPropertyListData(drag.mimeData()->data(mimeOf(kBrushPasteboardType)));
    }
    std::optional<BrushList> replaced;
    std::vector<std::pair<BrushList, std::int64_t>> inserted;
    BrushList used;
    int drags = 0;
    bool sourceCarriedBrushes = false;
    bool keptAsBrushes = false;
    test::FakeLibraryPasteHost library;
    QStringList dragged;
    BrushList draggedBrushes;
};

// Four rows, A at the top: the rows are bottom first (D, C, B, A), 50 points high at y 10, 60,
// 110 and 160 of the list.
class UseBrushRows : public ::testing::Test {
protected:
    UseBrushRows()
    {
        list.resize(200, 10);
        list.setViewportHeight(100);
        list.setHostPanelRef(&host);
        list.setUseBrushTable({rowBrush(BrushType::Artistic, 2, "A"), rowBrush(BrushType::Artistic, 3, "B", 2),
                               rowBrush(BrushType::Artistic, 4, "C"), rowBrush(BrushType::Artistic, 5, "D")});
        list.syncUseBrushTableView();
        for (CLVUseBrushView *row : list.rows())
            (void)row->grab();
    }
    CLVUseBrushView *row(const char *name) const
    {
        for (CLVUseBrushView *each : list.rows()) {
            if (each->brushForBrushView()->nameBrush() == QLatin1String(name))
                return each;
        }
        return nullptr;
    }
    // A press at the point (y up, in the row) released where the moves end.
    void press(CLVUseBrushView *on, Point at, std::vector<Point> moves = {}, std::uint64_t flags = 0)
    {
        on->mouseDownAt(at, flags);
        if (!on->pressSessions().running())
            return;
        ++sessionsBegun;
        // A click may rebuild the rows: the row is asked for its session only while it lives.
        QPointer<CLVUseBrushView> row(on);
        for (const Point &p : moves) {
            if (row && row->pressSessions().running())
                row->pressSessions().deliver({TrackedMouseEventType::LeftMouseDragged, p, flags, 0});
        }
        if (row && row->pressSessions().running())
            row->pressSessions().deliver({TrackedMouseEventType::LeftMouseUp, moves.empty() ? at : moves.back(), flags, 0});
    }
    QStringList selected() const
    {
        BrushList brushes;
        list.loadSelectedBrushes(brushes);
        return brushNames(brushes);
    }
    static Point middle(const Rect &r) { return Point(r.midX(), r.midY()); }
    Point inList(CLVUseBrushView *on, double share) const
    {
        const Rect frame = list.rowFrame(on);
        return Point(frame.midX(), frame.minY() + share * frame.height());
    }

    CLVUseBrushTableView list;
    RecordingListHost host;
    int sessionsBegun = 0;
};

TEST_F(UseBrushRows, AClickSelectsTheRowAndItsXUnselectsOnlyIt)
{
    const Point body(100, 25);
    press(row("B"), body);
    EXPECT_EQ(selected(), QStringList{"B"});
    press(row("A"), body, {}, kUseBrushShiftFlag);
    press(row("D"), body, {}, kUseBrushShiftFlag | kUseBrushCommandFlag);
    ASSERT_EQ(selected(), (QStringList{"D", "B", "A"}));
    (void)row("B")->grab();
    ASSERT_GT(row("B")->deselectRect().size.width, 0);
    press(row("B"), middle(row("B")->deselectRect()));
    EXPECT_EQ(selected(), (QStringList{"D", "A"}));
    // A move of 5 points is still a click.
    press(row("C"), body, {Point(body.x + 3, body.y + 4)});
    EXPECT_EQ(selected(), QStringList{"C"});
    EXPECT_EQ(host.drags, 0);
}

// The window's own mouse, in the row's y-down coordinates: a click on the Use button at the
// row's bottom uses the brush.
TEST_F(UseBrushRows, TheWindowsMouseIsReadYUp)
{
    CLVUseBrushView *b = row("B");
    const Rect use = b->useRect();
    ASSERT_GT(use.size.width, 0);
    const QPointF at(use.midX(), b->height() - use.midY());
    QMouseEvent down(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &up);
    ASSERT_EQ(host.used.size(), 1u);
    EXPECT_EQ(host.used[0], b->brushForBrushView());
}

TEST_F(UseBrushRows, APressThatMovesDragsTheBrushAndItsPathsOut)
{
    press(row("B"), Point(100, 25), {Point(106, 25)});
    ASSERT_EQ(host.drags, 1);
    EXPECT_TRUE(host.dragged.contains(mimeOf(kBrushPasteboardType)));
    EXPECT_TRUE(host.dragged.contains(mimeOf(kCopyPasteboardType)));
    EXPECT_EQ(brushNames(host.draggedBrushes), QStringList{"B"});
    EXPECT_TRUE(selected().isEmpty());

    // The copy form: one path per brush path, named as the set.
    const std::unique_ptr<QMimeData> mime = row("B")->dragMimeData();
    const PlistValue copy = plistFromData(mime->data(mimeOf(kCopyPasteboardType)));
    const PlistArray graphics = copy.toDictionary().value(QStringLiteral("GraphicsList")).toArray();
    ASSERT_EQ(graphics.count(), 2);
    const std::shared_ptr<CLVGraphic> first = CLVGraphic::graphicWithPropertyListRepresentation(graphics.at(0), nullptr, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameGraphic(), std::optional<QString>(QStringLiteral("B")));

    // Two rows selected: their brushes, bottom first, then the dragged row's.
    list.selectView(row("A"), 0);
    list.selectView(row("D"), kUseBrushShiftFlag | kUseBrushCommandFlag);
    press(row("C"), Point(100, 25), {Point(100, 40)});
    EXPECT_EQ(brushNames(host.draggedBrushes), (QStringList{"D", "A", "C"}));
}

// A library keeps a row's brushes as brushes, not the copy of their paths beside them: the row
// answers the brush source role while its drag runs, and only then.
TEST_F(UseBrushRows, ALibraryKeepsTheDraggedRowsBrushesAsBrushes)
{
    press(row("B"), Point(100, 25), {Point(106, 25)});
    ASSERT_EQ(host.drags, 1);
    EXPECT_TRUE(host.sourceCarriedBrushes);
    ASSERT_TRUE(host.keptAsBrushes);
    ASSERT_EQ(host.library.elements().count(), 1);
    EXPECT_TRUE(host.library.elements().libElementAtIndex(0)->propertiesOnlyTransfer());
    // Once the drag is over, or from any other source, the same data is pasted as usual.
    EXPECT_FALSE(row("B")->dragCarriesBrushes());
    const std::unique_ptr<QMimeData> data = row("B")->dragMimeData();
    test::FakeLibraryPasteHost other;
    EXPECT_FALSE(pasteBrushesFromBrushSource(other, *data, row("B"), kNotFound));
    EXPECT_FALSE(pasteBrushesFromBrushSource(other, *data, &list, kNotFound));
    EXPECT_EQ(other.elements().count(), 0);
}

TEST_F(UseBrushRows, ARowWithoutBrushPathsIgnoresPresses)
{
    list.setUseBrushTable({std::make_shared<const CLVBrush>(), rowBrush(BrushType::Artistic, 2, "A")});
    list.syncUseBrushTableView();
    CLVUseBrushView *empty = list.rows().back();
    ASSERT_FALSE(empty->brushForBrushView()->brushPaths());
    press(empty, Point(100, 25), {Point(130, 25)});
    EXPECT_EQ(sessionsBegun, 0);
    EXPECT_EQ(host.drags, 0);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(UseBrushRows, ARowTakesOtherBrushesAndBrushedPathsOnly)
{
    CLVUseBrushView *b = row("B");
    const auto with = [](const char *type, const QByteArray &data) {
        auto mime = std::make_shared<QMimeData>();
        mime->setData(mimeOf(type), data);
        return mime;
    };
    struct Case {
        const char *what;
        std::shared_ptr<QMimeData> data;
        const QObject *source;
        Qt::DropActions offered;
        Qt::DropAction expected;
    };
    const Case cases[] = {
        {"another brush", with(kBrushPasteboardType, brushData({rowBrush(BrushType::Stretch, 7, "E")})), nullptr, Qt::CopyAction,
         Qt::CopyAction},
        {"its own brush", with(kBrushPasteboardType, brushData({b->brushForBrushView()})), nullptr, Qt::CopyAction, Qt::IgnoreAction},
        {"from itself", with(kBrushPasteboardType, brushData({rowBrush(BrushType::Stretch, 7, "E")})), b, Qt::CopyAction,
         Qt::IgnoreAction},
        {"a brush that is off", with(kBrushPasteboardType, brushData({std::make_shared<const CLVBrush>()})), nullptr,
         Qt::CopyAction, Qt::IgnoreAction},
        {"damaged brush data", with(kBrushPasteboardType, QByteArray("bplist00\x01\x02", 10)), nullptr, Qt::CopyAction,
         Qt::IgnoreAction},
        {"a move only", with(kBrushPasteboardType, brushData({rowBrush(BrushType::Stretch, 7, "E")})), nullptr, Qt::MoveAction,
         Qt::IgnoreAction},
        {"a brushed path", with(kCopyPasteboardType, copyOfPathWith(rowBrush(BrushType::Stretch, 7, "E"))), nullptr, Qt::CopyAction,
         Qt::CopyAction},
        {"a plain path", with(kCopyPasteboardType, copyOfPathWith(nullptr)), nullptr, Qt::CopyAction, Qt::IgnoreAction},
        {"damaged graphics", with(kCopyPasteboardType, QByteArray("<plist><dict><key>GraphicsList</key>")), nullptr,
         Qt::CopyAction, Qt::IgnoreAction},
        {"foreign text", with("text/plain", QByteArray("Ribbon")), nullptr, Qt::CopyAction, Qt::IgnoreAction},
    };
    for (const Case &c : cases)
        EXPECT_EQ(b->dragOperationFor(*c.data, c.source, c.offered), c.expected) << c.what;
}

TEST_F(UseBrushRows, ARowDroppedOnARowReordersAndAddsNothing)
{
    // B onto the lower half of C: B moves below C.
    QMimeData mime;
    mime.setData(mimeOf(kBrushPasteboardType), brushData({row("B")->brushForBrushView()}));
    row("C")->concludeDrop(mime, row("B"), inList(row("C"), 0.25));
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.replaced.has_value(); }));
    EXPECT_EQ(brushNames(*host.replaced), (QStringList{"A", "C", "B", "D"}));
    EXPECT_TRUE(host.inserted.empty());
}

TEST_F(UseBrushRows, ABrushedPathDroppedOnARowJoinsTheListThere)
{
    QMimeData mime;
    mime.setData(mimeOf(kCopyPasteboardType), copyOfPathWith(rowBrush(BrushType::Stretch, 7, "E")));
    row("C")->concludeDrop(mime, nullptr, inList(row("C"), 0.75));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host.inserted.empty(); }));
    EXPECT_EQ(brushNames(host.inserted[0].first), QStringList{"E"});
    // The upper half of C, the table's entry 2.
    EXPECT_EQ(host.inserted[0].second, 2);
    EXPECT_FALSE(host.replaced);
}

TEST_F(UseBrushRows, ForeignDataIsRefusedAndTheListStaysAsItWas)
{
    const BrushList before = list.useBrushTable();
    QMimeData foreign;
    foreign.setData(mimeOf(kBrushPasteboardType), QByteArray("not a property list"));
    foreign.setData(mimeOf(kCopyPasteboardType), QByteArray("\x00\x01\x02", 3));
    EXPECT_FALSE(row("C")->performDrop(foreign, nullptr, Qt::CopyAction, inList(row("C"), 0.5)));
    // Below the rows the list itself looks at the data: refused as well.
    const Point below(100, 4);
    EXPECT_FALSE(list.performDrop(foreign, nullptr, Qt::CopyAction, below));
    // So is a row of the list dropped there, and anything over a row (the row decides).
    QMimeData brush;
    brush.setData(mimeOf(kBrushPasteboardType), brushData({rowBrush(BrushType::Stretch, 7, "E")}));
    EXPECT_FALSE(list.performDrop(brush, row("A"), Qt::CopyAction, below));
    EXPECT_FALSE(list.performDrop(brush, nullptr, Qt::CopyAction, inList(row("C"), 0.5)));
    EXPECT_EQ(list.useBrushTable(), before);
    EXPECT_TRUE(host.inserted.empty());
    EXPECT_FALSE(host.replaced);

    // Good brush data below the rows goes to the end of the list.
    EXPECT_TRUE(list.performDrop(brush, nullptr, Qt::CopyAction, below));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host.inserted.empty(); }));
    EXPECT_EQ(host.inserted[0].second, -1);
}

} // namespace
} // namespace velloran::test
