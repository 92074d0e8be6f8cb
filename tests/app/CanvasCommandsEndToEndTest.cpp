// The canvas's commands reached as the user reaches them in the program put together as main()
// does: a drawing of two rectangles joined by a connector is opened, both rectangles are clicked
// on the canvas, Group is chosen from the menu bar and Send to Back by its key, the drawing is
// saved and read back, and undo brings the first form back.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/arrange/CanvasOrder.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/connectors/CLVConnector.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kGroupTag = 509001;

// The connector's two ends as the connector holds them: the tag text of each end's graphic.
std::pair<QString, QString> connectorEnds(const CLVConnector &connector)
{
    const CLVConnectionTarget &target = connector.connectionTarget();
    return {target.isAttachedAtSpot(0) ? target.targetGraphicTagStringForSpot(0) : QString(),
            target.isAttachedAtSpot(1) ? target.targetGraphicTagStringForSpot(1) : QString()};
}

bool listHoldsMember(const CLVGroup &group, const CLVGraphic &graphic)
{
    const auto &members = group.groupArray();
    return std::any_of(members.begin(), members.end(), [&graphic](const auto &m) { return m.get() == &graphic; });
}

// Lets the event loop run, which also closes the undo step of the event before.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

TEST(CanvasCommandsEndToEnd, groupFromTheMenuSendToBackByKeySaveAndUndo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("connected.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("connected-rectangles.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("CanvasCommandsEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    ASSERT_NE(canvas, nullptr);

    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 3u);
    auto connector = std::dynamic_pointer_cast<CLVConnector>(paper.graphics()[0]);
    const std::shared_ptr<CLVGraphic> left = paper.graphics()[1];
    const std::shared_ptr<CLVGraphic> right = paper.graphics()[2];
    ASSERT_TRUE(connector);
    const auto firstEnds = connectorEnds(*connector);
    EXPECT_EQ(firstEnds.first, left->graphicTagString());
    EXPECT_EQ(firstEnds.second, right->graphicTagString());

    // Nothing selected: Group is disabled.
    QAction *group = rig.menuItem(kGroupTag);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->isEnabled());

    test::clickCanvasAt(*canvas, {150, 100}, Qt::NoModifier);
    test::clickCanvasAt(*canvas, {350, 160}, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 2u);
    group = rig.menuItem(kGroupTag);
    ASSERT_TRUE(group->isEnabled());
    group->trigger();
    settle();
    ASSERT_EQ(paper.graphics().size(), 2u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Group"));
    // The group takes the front rectangle's place: in front of the connector.
    EXPECT_EQ(paper.graphics()[0], connector);

    // Send to Back: Ctrl+Alt+Shift+B, sent to the window as the user types it.
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The modifiers are let go, as the user lets go of the keys: the program reads them later.
    QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
    settle();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Send To Back"));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonArray graphics =
        QJsonDocument::fromJson(saved.readAll()).object()[QStringLiteral("CLVLayersList")].toArray()[0].toObject()[QStringLiteral("GraphicsList")].toArray();
    ASSERT_EQ(graphics.size(), 2);
    const QJsonObject savedGroup = graphics[0].toObject();
    EXPECT_EQ(savedGroup[QStringLiteral("Class")].toString(), QStringLiteral("CLVGroup"));
    const QJsonArray members = savedGroup[QStringLiteral("GroupGraphics")].toArray();
    EXPECT_EQ(members.size(), 2);
    const QJsonObject savedConnector = graphics[1].toObject();
    EXPECT_EQ(savedConnector[QStringLiteral("Class")].toString(), QStringLiteral("CLVConnector"));
    // The connector's ends name graphics of the group.
    QStringList groupIDs{savedGroup[QStringLiteral("GraphicID")].toString()};
    for (const QJsonValue &member : members)
        groupIDs.append(member.toObject()[QStringLiteral("GraphicID")].toString());
    const QJsonObject targets = savedConnector[QStringLiteral("TargetInfo")].toObject();
    EXPECT_TRUE(groupIDs.contains(targets[QStringLiteral("GraphicIdStart")].toString())) << groupIDs.join(u' ').toStdString();
    EXPECT_TRUE(groupIDs.contains(targets[QStringLiteral("GraphicIdEnd")].toString()));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    settle();
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    settle();
    ASSERT_EQ(paper.graphics().size(), 3u);
    EXPECT_EQ(paper.graphics()[0], connector);
    EXPECT_EQ(paper.graphics()[1], left);
    EXPECT_EQ(paper.graphics()[2], right);
    EXPECT_EQ(connectorEnds(*connector), firstEnds);

    // Read back as a drawing of its own, the connector finds both its ends.
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &readGraphics = readBack->activeLayer()->graphics();
    ASSERT_EQ(readGraphics.size(), 2u);
    auto readGroup = std::dynamic_pointer_cast<CLVGroup>(readGraphics[0]);
    ASSERT_TRUE(readGroup);
    EXPECT_EQ(readGroup->groupArray().size(), 2u);
    auto readConnector = std::dynamic_pointer_cast<CLVConnector>(readGraphics[1]);
    ASSERT_TRUE(readConnector);
    for (const Index spot : {0, 1}) {
        const std::shared_ptr<CLVGraphic> end = readConnector->connectionTarget().targetGraphicOForSpot(spot);
        ASSERT_TRUE(end) << "spot " << spot;
        EXPECT_TRUE(end == readGroup || listHoldsMember(*readGroup, *end)) << "spot " << spot;
    }
    readBack->markDocumentSaved();
}

// The fixture opened in the program, its connector and rectangles by name.
struct ConnectedDrawing {
    explicit ConnectedDrawing(const QString &domain) : rig(domain)
    {
        path = folder.filePath(QStringLiteral("connected.vlojson"));
        if (!QFile::copy(test::testDataPath(QStringLiteral("connected-rectangles.vlojson")), path))
            return;
        drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
        if (!drawing || drawing->activeLayer()->graphics().size() != 3)
            return;
        canvas = rig.windows->frontController()->canvasContext();
        const auto &graphics = drawing->activeLayer()->graphics();
        connector = std::dynamic_pointer_cast<CLVConnector>(graphics[0]);
        left = graphics[1];
        right = graphics[2];
    }
    [[nodiscard]] const CLVLayer::GraphicList &paper() const { return drawing->activeLayer()->graphics(); }
    // Both ends attached to these graphics, each at the point it lies on: the file's indexes 1
    // and 3 name points the ends are not on, and opening the drawing puts them on 3 and 7.
    void expectEnds(const CLVGraphic &start, const CLVGraphic &end) const
    {
        const CLVConnectionTarget &target = connector->connectionTarget();
        EXPECT_EQ(target.targetGraphicOForSpot(0).get(), &start);
        EXPECT_EQ(target.targetGraphicOForSpot(1).get(), &end);
        EXPECT_EQ(target.targetIndexForSpot(0), 3);
        EXPECT_EQ(target.targetIndexForSpot(1), 7);
    }
    void undo() { ASSERT_TRUE(drawing->undoManager().undo()); }
    void redo() { ASSERT_TRUE(drawing->undoManager().redo()); }
    void endStep() { drawing->undoManager().closeEventGroup(); }

    QTemporaryDir folder;
    QString path;
    test::ProgramWindowRig rig;
    std::shared_ptr<CLVDocument> drawing;
    CanvasContext *canvas = nullptr;
    std::shared_ptr<CLVConnector> connector;
    std::shared_ptr<CLVGraphic> left, right;
};

TEST(CanvasGrouping, twoConnectedShapesWithTheirConnectorKeepItThroughUndoAndRedo)
{
    ConnectedDrawing d(QStringLiteral("CanvasGroupingWhole"));
    ASSERT_TRUE(d.connector);
    d.expectEnds(*d.left, *d.right);
    d.canvas->selection().selectGraphics({d.connector, d.left, d.right});
    groupGraphicsAction(*d.canvas);
    d.endStep();
    ASSERT_EQ(d.paper().size(), 1u);
    auto group = std::dynamic_pointer_cast<CLVGroup>(d.paper()[0]);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->groupArray().size(), 3u);
    d.expectEnds(*d.left, *d.right);

    d.undo();
    ASSERT_EQ(d.paper().size(), 3u);
    d.expectEnds(*d.left, *d.right);
    d.redo();
    ASSERT_EQ(d.paper().size(), 1u);
    d.expectEnds(*d.left, *d.right);

    // Taken apart again: the connector joins the two rectangles, and undo and redo keep it so.
    d.canvas->selection().clearSelection();
    d.canvas->selection().selectGraphic(d.paper()[0]);
    unGroupGraphicsAction(*d.canvas);
    d.endStep();
    ASSERT_EQ(d.paper().size(), 3u);
    EXPECT_EQ(d.drawing->undoManager().undoActionName(), QStringLiteral("Ungroup"));
    d.expectEnds(*d.left, *d.right);
    EXPECT_EQ(d.canvas->selection().selectedGraphics().size(), 3u);
    d.undo();
    ASSERT_EQ(d.paper().size(), 1u);
    d.expectEnds(*d.left, *d.right);
    d.redo();
    ASSERT_EQ(d.paper().size(), 3u);
    d.expectEnds(*d.left, *d.right);
}

TEST(CanvasGrouping, theShapesWithoutTheirConnectorHandItToTheGroupAndBack)
{
    ConnectedDrawing d(QStringLiteral("CanvasGroupingShapes"));
    ASSERT_TRUE(d.connector);
    d.canvas->selection().selectGraphics({d.left, d.right});
    groupGraphicsAction(*d.canvas);
    d.endStep();
    ASSERT_EQ(d.paper().size(), 2u);
    auto group = std::dynamic_pointer_cast<CLVGroup>(d.paper()[1]);
    ASSERT_TRUE(group);
    // The connector stays outside, attached to the group's members through the group.
    EXPECT_EQ(d.paper()[0], d.connector);
    EXPECT_TRUE(d.connector->connectionTarget().isAttachedAtSpot(0));
    EXPECT_TRUE(d.connector->connectionTarget().isAttachedAtSpot(1));

    d.undo();
    ASSERT_EQ(d.paper().size(), 3u);
    d.expectEnds(*d.left, *d.right);
    d.redo();
    ASSERT_EQ(d.paper().size(), 2u);
    d.canvas->selection().clearSelection();
    d.canvas->selection().selectGraphic(d.paper()[1]);
    unGroupGraphicsAction(*d.canvas);
    d.endStep();
    ASSERT_EQ(d.paper().size(), 3u);
    d.expectEnds(*d.left, *d.right);
    d.undo();
    ASSERT_EQ(d.paper().size(), 2u);
    d.redo();
    d.expectEnds(*d.left, *d.right);
}

TEST(CanvasGrouping, ungroupWithoutACompoundNamesTheStepAndKeepsTheSelection)
{
    ConnectedDrawing d(QStringLiteral("CanvasGroupingNone"));
    ASSERT_TRUE(d.connector);
    // Some history first, so that the selection's changes are undoable.
    d.canvas->selection().selectGraphic(d.right);
    sendToBack(*d.canvas);
    d.endStep();
    unGroupGraphicsAction(*d.canvas);
    d.endStep();
    EXPECT_EQ(d.canvas->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(d.paper().size(), 3u);
    EXPECT_EQ(d.drawing->undoManager().undoActionName(), QStringLiteral("Ungroup"));
}

} // namespace
} // namespace velloran
