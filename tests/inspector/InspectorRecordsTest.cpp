// The record tree on its own: lazy children, the cache that never keeps a missing value, the
// nested clearing along one path, the null record's identity; the drag text's reader; the
// preview's grid arithmetic.
#include "model/document/CLVDocument.h"
#include "model/document/inspector/InspectorTagTreeText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/layers/inspector/InspectorPreviewGrid.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

const QString kDraw = QString::fromLatin1(kGInspectorDrawGraphicKey);

// One layer holding, from back to front, two loose graphics and a group of two. Rows run the other
// way: in the layer the group is row 0 and the first loose graphic row 2; in the group "other" is
// row 0 and "member" row 1.
struct Drawing {
    Drawing()
    {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Plan"));
        document->setLayers({layer});
        // The active layer is set before anything is added, because addGraphic() puts the graphic
        // there.
        document->setActiveLayer(layer.get());
        document->undoManager().disableUndoRegistration();
        for (int i = 0; i < 2; ++i) {
            auto graphic = std::make_shared<CLVGraphic>();
            document->addGraphic(graphic);
            loose.push_back(graphic);
        }
        group = std::make_shared<CLVGroup>();
        member = std::make_shared<CLVGraphic>();
        other = std::make_shared<CLVGraphic>();
        group->groupAddGraphics({member, other});
        document->addGraphic(group);
    }
    [[nodiscard]] CLVLayer &layer() const { return *document->layers().front(); }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::vector<std::shared_ptr<CLVGraphic>> loose;
    std::shared_ptr<CLVGroup> group;
    std::shared_ptr<CLVGraphic> member;
    std::shared_ptr<CLVGraphic> other;
};

TEST(InspectorRecords, childrenAreMadeOnlyWhenAskedAndThenKept)
{
    Drawing drawing;
    CLVGRecord root(CLVGPropertyTarget::drawing(*drawing.document));
    // The count is answered from the drawing without making a record, which the next line
    // confirms; a large layer therefore costs nothing until its rows are asked for.
    ASSERT_EQ(root.childRecordCount(), 1);
    EXPECT_EQ(root.madeChildCount(), 0);
    CLVGRecord *layer = root.gPropertyChildAtIndex(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->childRecordCount(), 3);
    EXPECT_EQ(layer->madeChildCount(), 0);
    // Front-most first: the group, added last, is row 0.
    CLVGRecord *front = layer->gPropertyChildAtIndex(0);
    EXPECT_EQ(front->gRecordTarget().object(), drawing.group.get());
    // Asking twice gives the same pointer, so callers may compare records by address as long as
    // their parent is not rebuilt.
    EXPECT_EQ(layer->gPropertyChildAtIndex(0), front);
    EXPECT_EQ(layer->madeChildCount(), 1);
    // The valid indexes are 0 to 2 here; one past the end and a negative one both answer null
    // instead of failing.
    EXPECT_EQ(layer->gPropertyChildAtIndex(3), nullptr);
    EXPECT_EQ(layer->gPropertyChildAtIndex(-1), nullptr);
    // A leaf has no child list.
    CLVGRecord *leaf = layer->gPropertyChildAtIndex(2);
    EXPECT_EQ(leaf->childRecordCount(), 0);
    EXPECT_EQ(leaf->gPropertyChildAtIndex(0), nullptr);
    // The identity is the tag string, which the drops match, not the UUID column.
    EXPECT_EQ(leaf->identity(), drawing.loose.front()->graphicTagString());
    EXPECT_EQ(root.identity(), drawing.document->getDocumentTagString());
}

TEST(InspectorRecords, missingValuesAreAskedAgainAndPresentOnesCached)
{
    Drawing drawing;
    CLVGRecord root(CLVGPropertyTarget::drawing(*drawing.document));
    CLVGRecord *leaf = root.gPropertyChildAtIndex(0)->gPropertyChildAtIndex(2);
    EXPECT_FALSE(leaf->gPropertyForKey(QString::fromLatin1(kGInspectorProperty3Key)));
    // The missing value left no entry. Were it cached, a property given to the graphic later would
    // stay invisible until something cleared the record.
    EXPECT_EQ(leaf->cachedValueCount(), 0u);
    drawing.loose.front()->setNameGraphic(QStringLiteral("Door"));
    EXPECT_EQ(leaf->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)), QStringLiteral("Door"));
    EXPECT_EQ(leaf->cachedValueCount(), 1u);
    // The name is changed on the graphic directly and nothing tells the record, so the next read
    // still gives the cached "Door". Whoever changes the model has to report it.
    drawing.loose.front()->setNameGraphic(QStringLiteral("Window"));
    EXPECT_EQ(leaf->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)), QStringLiteral("Door"));
    // The rename clears the cached name.
    QString error;
    // This change goes through the record, which sets the graphic's name and drops its own cached
    // copy, so the next read is "Stair".
    EXPECT_TRUE(leaf->changeName(QStringLiteral("Stair"), &error));
    EXPECT_EQ(leaf->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)), QStringLiteral("Stair"));
}

TEST(InspectorRecords, clearingAGraphicsDrawingWalksOnlyItsPath)
{
    Drawing drawing;
    CLVGRecord root(CLVGPropertyTarget::drawing(*drawing.document));
    CLVGRecord *layer = root.gPropertyChildAtIndex(0);
    CLVGRecord *group = layer->gPropertyChildAtIndex(0);
    // Members are listed front-most first too: "other" was added last.
    CLVGRecord *member = group->gPropertyChildAtIndex(1);
    CLVGRecord *sibling = group->gPropertyChildAtIndex(0);
    CLVGRecord *loose = layer->gPropertyChildAtIndex(1);
    ASSERT_EQ(member->gRecordTarget().object(), drawing.member.get());
    // One read per record fills each cache with one value, except the layer's, so that a count of
    // 0 or 1 below tells exactly who was cleared.
    for (CLVGRecord *record : {&root, layer, group, member, sibling, loose})
        (void)record->gPropertyForKey(kDraw);
    ASSERT_EQ(layer->cachedValueCount(), 0u) << "a layer has no drawing key of its own";

    // A group's picture contains its members, so the drawing key is cleared at each level from the
    // group down to the member. The sibling and the loose graphic look as before and keep theirs.
    CLVGRecord *cleared = root.clearChildWithTag(drawing.layer().getLayerTagString(), drawing.member.get(), kDraw);
    EXPECT_EQ(cleared, member);
    EXPECT_EQ(member->cachedValueCount(), 0u);
    EXPECT_EQ(group->cachedValueCount(), 0u);
    EXPECT_EQ(sibling->cachedValueCount(), 1u);
    EXPECT_EQ(loose->cachedValueCount(), 1u);
    // Any other key clears the found record only.
    (void)member->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey));
    (void)group->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey));
    // Member and group now each hold one value, the name. Had the clearing spread upwards as it
    // does for the drawing, the group's count would drop from 1 to 0.
    EXPECT_EQ(root.clearChildWithTag(drawing.layer().getLayerTagString(), drawing.member.get(),
                                     QString::fromLatin1(kGInspectorNameKey)),
              member);
    EXPECT_EQ(group->cachedValueCount(), 1u) << "the group keeps its name";
    // A layer tag that is not there, or a target below no made record, clears nothing.
    EXPECT_EQ(root.clearChildWithTag(QStringLiteral("no such layer"), nullptr, QString()), nullptr);
    const auto stray = std::make_shared<CLVGraphic>();
    // The layer is found but the graphic belongs to no record below it, so the answer is null and
    // not the layer.
    EXPECT_EQ(root.clearChildWithTag(drawing.layer().getLayerTagString(), stray.get(), kDraw), nullptr);
}

TEST(InspectorRecords, rebuildingCollapsesTheRowsBelow)
{
    Drawing drawing;
    CLVGRecord root(CLVGPropertyTarget::drawing(*drawing.document));
    CLVGRecord *layer = root.gPropertyChildAtIndex(0);
    layer->setIsExpanded(true);
    // Both levels are opened, so the checks can tell them apart: the layer's own record survives
    // with its flag, while its children are thrown away.
    layer->gPropertyChildAtIndex(0)->setIsExpanded(true);
    // Without a target the layer's record is rebuilt, and answered.
    EXPECT_EQ(root.clearChildWithTag(drawing.layer().getLayerTagString(), nullptr, QString()), layer);
    EXPECT_TRUE(layer->isExpanded());
    EXPECT_EQ(layer->madeChildCount(), 0);
    // This call makes a fresh child, which starts collapsed. Child pointers from before the
    // rebuild must not be used any more.
    EXPECT_FALSE(layer->gPropertyChildAtIndex(0)->isExpanded());
}

TEST(InspectorRecords, aNullRecordsIdentityIsKeptUntilItsCacheIsCleared)
{
    CLVGRecord null;
    EXPECT_EQ(null.gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)), QStringLiteral("Nothing"));
    EXPECT_EQ(null.childRecordCount(), 0);
    // A null record has no object to take a tag from, yet its identity is not empty and stays the
    // same between calls, so it can be matched like that of other records.
    const QString identity = null.identity();
    EXPECT_FALSE(identity.isEmpty());
    EXPECT_EQ(null.identity(), identity);
    null.clearGRecord();
    EXPECT_NE(null.identity(), identity);
}

TEST(InspectorTagTreeText, pathsRoundTrip)
{
    // The second path is empty, so the round trip also shows that an empty path is kept as a path
    // and not dropped from the list.
    const InspectorTagPaths paths{{QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("G")}, {}};
    const QByteArray text = inspectorTagTreeText(paths);
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(text.contains("<key>TagTree</key>"));
    EXPECT_EQ(inspectorTagPathsFromText(text), paths);
}

TEST(InspectorTagTreeText, refusesAllButTheInspectorsForm)
{
    // Wraps a body in a complete property list, so each case below goes wrong in its body and not
    // in its frame.
    const auto xml = [](const QByteArray &body) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">") + body + "</plist>";
    };
    // The two paths sit on either side of the limit: one entry too many is refused, exactly the
    // maximum is read.
    InspectorTagPath deep(kInspectorTagPathMaxEntries + 1, QStringLiteral("G"));
    InspectorTagPath deepest(kInspectorTagPathMaxEntries, QStringLiteral("G"));
    QByteArray huge = inspectorTagTreeText({{QStringLiteral("D")}});
    // The text before the padding is valid, and spaces after the end of an XML document are
    // allowed, so the size is the only ground for refusing it.
    huge.append(QByteArray(kInspectorTagTreeMaxBytes, ' '));
    const struct {
        const char *name;
        QByteArray text;
        bool read;
    } cases[] = {
        {"plain text", "a row", false},
        {"binary form", QByteArray("bplist00") + QByteArray(40, '\0'), false},
        {"no dictionary", xml("<array/>"), false},
        {"no tag tree", xml("<dict><key>Other</key><array/></dict>"), false},
        {"tag tree not a list", xml("<dict><key>TagTree</key><string>x</string></dict>"), false},
        {"a path not a list", xml("<dict><key>TagTree</key><array><string>x</string></array></dict>"), false},
        {"a tag not text", xml("<dict><key>TagTree</key><array><array><integer>1</integer></array></array></dict>"), false},
        {"deeper than a drawing", inspectorTagTreeText({deep}), false},
        {"as deep as a drawing", inspectorTagTreeText({deepest}), true},
        {"above the size limit", huge, false},
        {"empty tag tree", xml("<dict><key>TagTree</key><array/></dict>"), true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QString reason;
        const std::optional<InspectorTagPaths> paths = inspectorTagPathsFromText(row.text, &reason);
        // An empty tag tree counts as read: the result is present and holds no paths, which
        // differs from the absent result of a refusal.
        EXPECT_EQ(paths.has_value(), row.read);
        // A reason is given exactly when the text is refused, so a caller may show it without
        // checking anything else.
        EXPECT_EQ(reason.isEmpty(), row.read);
    }
}

TEST(InspectorPreviewGrid, cellsAreAsLargeAsTheAreaAllows)
{
    const struct {
        const char *name;
        Index n;
        double width;
        double height;
        PreviewGrid grid;
    } cases[] = {
        {"seven in 300 by 200", 7, 300, 200, {4, 2, 75}},
        {"three in a square", 3, 300, 300, {2, 2, 150}},
        {"two in a wide short area", 2, 300, 60, {2, 1, 60}},
        {"two in a tall narrow area", 2, 60, 300, {1, 2, 60}},
        {"one and one of each, equal: the column", 1, 50, 50, {1, 1, 50}},
        {"none", 0, 300, 300, {0, 0, 0}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The side is the smaller of width / columns and height / rows. Seven cells in 300 by 200
        // as 4 by 2 give min(75, 100) = 75, while 3 by 3 would give about 66.7. With no cells
        // everything is 0.
        const PreviewGrid grid = choosePreviewGrid(row.n, row.width, row.height);
        EXPECT_EQ(grid.columns, row.grid.columns);
        EXPECT_EQ(grid.rows, row.grid.rows);
        EXPECT_DOUBLE_EQ(grid.side, row.grid.side);
    }
}

TEST(InspectorPreviewGrid, theSingleCellIsEightTenthsOfTheSquare)
{
    // The smaller side, 40, gives a square of 40 and a cell of 0.8 * 40 = 32. It is centred in the
    // whole area: x = (40 - 32) / 2 = 4 and y = (200 - 32) / 2 = 84. The small square checked next
    // is not centred but stays at the origin.
    const Rect narrow = previewTargetRect(Rect(0, 0, 40, 200));
    EXPECT_EQ(narrow, Rect(4, 84, 32, 32));
    // At 12 points or less the square is left whole, for the error colour.
    EXPECT_EQ(previewTargetRect(Rect(0, 0, 12, 80)), Rect(0, 0, 12, 12));
}

} // namespace
} // namespace velloran
