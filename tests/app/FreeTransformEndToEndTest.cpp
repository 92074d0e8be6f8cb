// The free transform palette reached as the user reaches it in the program put together as main()
// does: a drawing of one 200 by 80 rectangle is opened and selected, Tools > Free Transform > Free
// Transform... shows the palette, its Add button wraps the rectangle, 45 is typed into the rotation
// field and Apply bakes the turn; the saved drawing read back holds the rectangle's outline turned
// by 45 degrees about its centre, as one path.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "model/layer/CLVLayer.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/PathRole.h"
#include "platform/BezierPath.h"
#include "support/TestData.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/transform/CLVFreeTransformPanel.h"
#include "ui/palettes/transform/CLVMiniFreeTransform.h"
#include "ui/responder/ResponderChain.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr int kFreeTransformSubmenuTag = 618000;
constexpr int kFreeTransformPaletteItemTag = 618001;

QAction *freeTransformPaletteItem(const test::ProgramWindowRig &rig)
{
    QAction *submenu = rig.menuItem(kFreeTransformSubmenuTag);
    if (!submenu || !submenu->menu())
        return nullptr;
    for (QAction *item : submenu->menu()->actions()) {
        if (menuItemTag(item) == kFreeTransformPaletteItemTag) {
            rig.mainMenu->menu().validateItem(item);
            return item;
        }
    }
    return nullptr;
}

TEST(FreeTransformEndToEnd, addTypeFortyFiveInTheRotationFieldApplyAndSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("free-transform.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("one-rectangle.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    test::ProgramWindowRig rig(QStringLiteral("FreeTransformEndToEnd"));
    ASSERT_TRUE(rig.mainMenu);
    rig.finishLaunching();
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("selectAll:"), nullptr));
    test::settleEvents();

    QAction *show = freeTransformPaletteItem(rig);
    ASSERT_NE(show, nullptr) << "Tools > Free Transform has no Free Transform...";
    ASSERT_TRUE(show->isEnabled());
    EXPECT_EQ(show->text(), QStringLiteral("Free Transform..."));
    show->trigger();
    test::settleEvents();
    CLVFreeTransformPanel *palette = &CLVFreeTransformPanel::sharedPanelController();
    if (!palette->isPanelVisible())
        palette = &CLVMiniFreeTransform::sharedPanelController();
    ASSERT_TRUE(palette->isPanelVisible());
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->addButton()->isEnabled(); }, 10000));

    QTest::mouseClick(palette->addButton(), Qt::LeftButton);
    test::settleEvents();
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 1u);
    EXPECT_TRUE(paper.graphics().front()->role<FreeTransformGroupRole>());
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Add Free Transform"));

    QLineEdit *rotation = palette->rotatePair().field;
    ASSERT_TRUE(rotation->isEnabled());
    rotation->setFocus();
    rotation->selectAll();
    QTest::keyClicks(rotation, QStringLiteral("45"));
    QTest::keyClick(rotation, Qt::Key_Return);
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Change Rotation"));
    // The palette shows the turned group at its next deferred sync.
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->applyButton()->isEnabled(); }, 10000));
    QTest::mouseClick(palette->applyButton(), Qt::LeftButton);
    test::settleEvents();
    ASSERT_EQ(paper.graphics().size(), 1u);
    EXPECT_FALSE(paper.graphics().front()->role<FreeTransformGroupRole>());

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QString copy = folder.filePath(QStringLiteral("read-back.vlojson"));
    ASSERT_TRUE(QFile::copy(path, copy));
    const std::shared_ptr<CLVDocument> readBack = rig.documents.openDocumentWithContentsOfURL(copy, true, nullptr);
    ASSERT_TRUE(readBack);
    const CLVLayer::GraphicList &read = readBack->activeLayer()->graphics();
    ASSERT_EQ(read.size(), 1u);
    const PathRole *outline = read.front()->role<PathRole>();
    ASSERT_NE(outline, nullptr) << read.front()->graphicType().toStdString();
    // The corners of the rectangle (100, 120)-(300, 200) turned by 45 degrees about (200, 160):
    // every corner lies 107.7 from the centre, and the long sides run at 45 degrees.
    const Rect bounds = read.front()->hiddenBounds();
    EXPECT_NEAR(bounds.midX(), 200, 0.01);
    EXPECT_NEAR(bounds.midY(), 160, 0.01);
    EXPECT_NEAR(bounds.width(), 280 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(bounds.height(), 280 / std::sqrt(2.0), 0.01);
    const BezierPath &corners = outline->path();
    ASSERT_GE(corners.elementCount(), 4);
    const Point a = corners.elementPoints(0).back();
    const Point b = corners.elementPoints(1).back();
    EXPECT_NEAR(std::hypot(a.x - 200, a.y - 160), std::hypot(100.0, 40.0), 0.01);
    const double side = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
    EXPECT_NEAR(std::fmod(std::abs(side), 90.0), 45, 0.01) << side;
    readBack->markDocumentSaved();
    drawing->markDocumentSaved();
}

} // namespace
} // namespace velloran
