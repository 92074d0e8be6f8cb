// The canvas's commands reached as the user reaches them in the program put together as main()
// does: a drawing of two rectangles joined by a connector is opened, both rectangles are clicked
// on the canvas, Group is chosen from the menu bar and Send to Back by its key, the drawing is
// saved and read back, and undo brings the first form back.
#include "ProgramWindowRig.h"

#include "canvas/CLVDocumentView.h"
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kGroupTag = 509001;

QPoint viewportPointOf(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    return {int(std::lround(device.x)), int(std::lround(device.y))};
}

// The connector's two ends as the connector holds them: the tag text of each end's graphic.
std::pair<QString, QString> connectorEnds(const CLVConnector &connector)
{
    const CLVConnectionTarget &target = connector.connectionTarget();
    return {target.isAttachedAtSpot(0) ? target.targetGraphicTagStringForSpot(0) : QString(),
            target.isAttachedAtSpot(1) ? target.targetGraphicTagStringForSpot(1) : QString()};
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
    CLVDocumentView *view = rig.windows->frontController()->documentView();
    ASSERT_NE(view, nullptr);

    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 3u);
    const std::shared_ptr<CLVGraphic> left = paper.graphics()[0];
    const std::shared_ptr<CLVGraphic> right = paper.graphics()[1];
    auto connector = std::dynamic_pointer_cast<CLVConnector>(paper.graphics()[2]);
    ASSERT_TRUE(connector);
    const auto firstEnds = connectorEnds(*connector);
    EXPECT_EQ(firstEnds.first, left->graphicTagString());
    EXPECT_EQ(firstEnds.second, right->graphicTagString());

    // Nothing selected: Group is disabled.
    QAction *group = rig.menuItem(kGroupTag);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->isEnabled());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, viewportPointOf(*view, {150, 100}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, viewportPointOf(*view, {350, 160}));
    settle();
    ASSERT_EQ(view->selectedGraphics().size(), 2u);
    group = rig.menuItem(kGroupTag);
    ASSERT_TRUE(group->isEnabled());
    group->trigger();
    settle();
    ASSERT_EQ(paper.graphics().size(), 2u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Group"));

    // Send to Back: Ctrl+Shift+B, sent to the window as the user types it.
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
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
    const QJsonObject targets = savedConnector[QStringLiteral("TargetInfo")].toObject();
    const QString groupID = savedGroup[QStringLiteral("GraphicID")].toString();
    EXPECT_FALSE(groupID.isEmpty());
    EXPECT_EQ(targets[QStringLiteral("GraphicIdStart")].toString(), groupID);
    EXPECT_EQ(targets[QStringLiteral("GraphicIdEnd")].toString(), groupID);

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    settle();
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    settle();
    ASSERT_EQ(paper.graphics().size(), 3u);
    EXPECT_EQ(paper.graphics()[0], left);
    EXPECT_EQ(paper.graphics()[1], right);
    EXPECT_EQ(paper.graphics()[2], connector);
    EXPECT_EQ(connectorEnds(*connector), firstEnds);
}

} // namespace
} // namespace velloran
