// Fills painted around a centre and pattern fills in the drawing window: a stored drawing with
// Spot, Conical, RectBurst and pattern fills opens and the canvas grab shows each; the toolbar's
// pattern pick puts the first tile of its list on a selected square, which a save and a read
// keep with the tile and the phase.
#include "StoredDrawingWindowRig.h"

#include "attributes/CLVPattern.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarMenuItem.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct RadialFillsRig : test::StoredDrawingWindowRig {
    RadialFillsRig() : StoredDrawingWindowRig(QStringLiteral("AppRadialFills")) {}
    int greyAt(const QImage &image, Point documentPoint) const { return colourAt(image, documentPoint).green(); }
};

std::vector<std::shared_ptr<CLVGraphic>> radialFillsGraphics(const CLVDocument &drawing)
{
    return drawing.layers().empty() ? std::vector<std::shared_ptr<CLVGraphic>>{} : drawing.layers().front()->graphics();
}

bool radialFillsIsRed(QColor c) { return c.red() > 200 && c.green() < 50 && c.blue() < 50; }
bool radialFillsIsBlue(QColor c) { return c.blue() > 200 && c.green() < 50 && c.red() < 50; }

} // namespace

TEST(AppRadialFills, spotConicalBurstAndPatternFillsShowInTheWindow)
{
    RadialFillsRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.open(test::testDataPath(QStringLiteral("radial-gradients.vlodoc")));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(radialFillsGraphics(*drawing).size(), 4u);
    const QImage image = rig.grab(QStringLiteral("radial-fills"));

    // Spot, levels 4, about (100, 100): white in the middle ring, 2/3 and 1/3 further out, the
    // black base fill in the corners.
    EXPECT_GT(rig.greyAt(image, {100, 100}), 245);
    EXPECT_NEAR(rig.greyAt(image, {100, 120}), 170, 12);
    EXPECT_NEAR(rig.greyAt(image, {142, 100}), 85, 12);
    EXPECT_LT(rig.greyAt(image, {45, 45}), 10);
    // Conical, levels 3, about (260, 100): black at ±30°, mid grey at ±90°, white at ±150°.
    EXPECT_LT(rig.greyAt(image, {294.6, 120}), 10);
    EXPECT_LT(rig.greyAt(image, {294.6, 80}), 10);
    EXPECT_NEAR(rig.greyAt(image, {260, 140}), 128, 12);
    EXPECT_NEAR(rig.greyAt(image, {260, 60}), 128, 12);
    EXPECT_GT(rig.greyAt(image, {225.4, 120}), 245);
    // RectBurst: white about the burst in the middle, black at the rim.
    EXPECT_GT(rig.greyAt(image, {100, 260}), 240);
    EXPECT_LT(rig.greyAt(image, {43, 260}), 30);
    // The pattern with phase 2: tile columns 2 and 3 (red) first, then 4 to 7 (blue), then red.
    EXPECT_TRUE(radialFillsIsRed(rig.colourAt(image, {201, 260})));
    EXPECT_TRUE(radialFillsIsBlue(rig.colourAt(image, {204, 260})));
    EXPECT_TRUE(radialFillsIsRed(rig.colourAt(image, {207, 260})));
    // Nothing of the fills outside the squares.
    EXPECT_GT(rig.greyAt(image, {180, 180}), 245);
    rig.windows.closeDocumentWindow(*drawing);
}

TEST(AppRadialFills, theToolbarPatternPickPutsItsFirstTileOnASquareThatASaveKeeps)
{
    RadialFillsRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.open(test::testDataPath(QStringLiteral("radial-gradients.vlodoc")));
    ASSERT_TRUE(drawing);
    const std::shared_ptr<CLVGraphic> square = radialFillsGraphics(*drawing)[2];
    rig.view()->selection().selectGraphic(square);

    auto *toolbar = rig.windows.frontController()->window()->findChild<CLVToolbar *>();
    ASSERT_TRUE(toolbar);
    DocumentToolbarController *toolbarController = DocumentToolbarController::of(*toolbar);
    ASSERT_TRUE(toolbarController);
    CLVPatternPickToolbarMenuItem *pick = nullptr;
    for (CLVToolbarItem *item : toolbarController->items()) {
        // The texture pick is a pattern pick too; this is the two-colour one.
        auto *patternPick = dynamic_cast<CLVPatternPickToolbarMenuItem *>(item);
        if (patternPick && !dynamic_cast<CLVTexturePickToolbarMenuItem *>(item))
            pick = patternPick;
    }
    ASSERT_TRUE(pick) << "the drawing window's toolbar has its pattern pick";
    // The menu form as it opens: black, white, then the groups of the list's tiles.
    QMenu *menu = pick->menuFormMenu();
    ASSERT_TRUE(menu);
    Q_EMIT menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    ASSERT_GT(entries.size(), 2);
    ASSERT_TRUE(entries[2]->menu());
    QAction *firstTile = entries[2]->menu()->actions().value(0);
    ASSERT_TRUE(firstTile);
    firstTile->trigger();

    const std::shared_ptr<const CLVPattern> picked = square->graphicPattern();
    ASSERT_TRUE(picked && picked->patternIsOn());
    // The list's first tile, drawn in the pick's black and white colours.
    const std::shared_ptr<const CLVColorList> list = nuPatternToolbarColorList();
    EXPECT_EQ(list->name(), QStringLiteral("Toolbar.vlodoc"));
    EXPECT_EQ(pick->patternPickToolbarView()->selectedPatternSpecifier().value(0), list->allKeys().constFirst());
    EXPECT_EQ(picked->imagePattern().image.size(), list->patternImageWithKey(list->allKeys().constFirst())->size());

    const QString copy = rig.folder.filePath(QStringLiteral("patterns.vlodoc"));
    rig.saving.setSavePathChooser([&copy](QWidget *, const QString &) { return copy; });
    ASSERT_TRUE(rig.saving.saveDocumentAs(*drawing, rig.windows.frontController()->window()));
    EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(u'\n').toStdString();
    const std::shared_ptr<CLVDocument> again = rig.open(copy);
    ASSERT_TRUE(again);
    const auto read = radialFillsGraphics(*again);
    ASSERT_EQ(read.size(), 4u);
    ASSERT_TRUE(read[2]->graphicPattern());
    EXPECT_TRUE(CLVPattern(*picked).targetMatches(*read[2]->graphicPattern()));
    EXPECT_EQ(read[2]->graphicPattern()->xPhaseStart(), picked->xPhaseStart());
    // The stored pattern square keeps its tile and its phase.
    ASSERT_TRUE(read[3]->graphicPattern());
    EXPECT_EQ(read[3]->graphicPattern()->xPhaseStart(), 2u);
    EXPECT_TRUE(CLVPattern(*radialFillsGraphics(*drawing)[3]->graphicPattern()).targetMatches(*read[3]->graphicPattern()));
    rig.windows.closeDocumentWindow(*again);
    rig.windows.closeDocumentWindow(*drawing);
}

} // namespace velloran
