// Fills painted around a centre and pattern fills in the drawing window: a stored drawing with
// Spot, Conical, RectBurst and pattern fills opens and the canvas grab shows each; the toolbar's
// pattern pick puts the first tile of its list on a selected square, which a save and a read
// keep with the tile and the phase.
#include "AppDocumentWindows.h"
#include "AppResponders.h"
#include "UnsavedChangesPresenter.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "attributes/CLVPattern.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/colorlists/CLVPatternColorList.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"
#include "support/widgets/ViewportGrab.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"
#include "ui/window/CLVToolbar.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct RadialFillsDiscarding final : UnsavedChangesPresenter {
    UnsavedChangesAnswer askToSaveChanges(QWidget *, const QString &) override { return UnsavedChangesAnswer::DontSave; }
};

struct RadialFillsRig {
    RadialFillsRig()
    {
        windows.setUnsavedChangesPresenter(&presenter);
        QFile::remove(UserDefaults(QStringLiteral("AppRadialFills")).filePath());
        documents.setWindowHost(&windows);
        saving.setErrorPresenter([this](QWidget *, const QString &message) { errors.append(message); });
    }

    std::shared_ptr<CLVDocument> open(const QString &path)
    {
        CLVError error;
        std::shared_ptr<CLVDocument> drawing = documents.openDocumentWithContentsOfURL(path, true, &error);
        EXPECT_TRUE(drawing) << error.description().toStdString() << " " << error.failureReason().toStdString();
        if (drawing) {
            windows.frontController()->window()->resize(600, 500);
            QApplication::processEvents();
            view()->setScrollOrigin({0, 0});
        }
        return drawing;
    }
    CLVDocumentView *view() const { return windows.frontController()->documentView(); }
    QImage grab(const QString &name) const
    {
        return test::grabViewportOfWindow(*view()->viewport(), *windows.frontController()->window(), name);
    }
    int greyAt(const QImage &image, Point documentPoint) const { return colourAt(image, documentPoint).green(); }
    QColor colourAt(const QImage &image, Point documentPoint) const
    {
        const Point device = view()->canvasGeometry().documentToDevice(documentPoint);
        return image.pixelColor(qRound(device.x), qRound(device.y));
    }

    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppRadialFills")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    AppDocumentWindows windows{documents, lifecycle};
    RadialFillsDiscarding presenter;
    DrawingDocumentResponder saving;
    QStringList errors;
    QTemporaryDir folder;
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
    EXPECT_TRUE(radialFillsIsRed(rig.colourAt(image, {201.5, 260.5})));
    EXPECT_TRUE(radialFillsIsBlue(rig.colourAt(image, {204.5, 260.5})));
    EXPECT_TRUE(radialFillsIsRed(rig.colourAt(image, {208.5, 260.5})));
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
    rig.view()->selectGraphic(square);

    auto *toolbar = rig.windows.frontController()->window()->findChild<CLVToolbar *>();
    ASSERT_TRUE(toolbar);
    DocumentToolbarController *toolbarController = DocumentToolbarController::of(*toolbar);
    ASSERT_TRUE(toolbarController);
    CLVPatternPickToolbarMenuItem *pick = nullptr;
    for (CLVToolbarItem *item : toolbarController->items()) {
        if (auto *patternPick = dynamic_cast<CLVPatternPickToolbarMenuItem *>(item))
            pick = patternPick;
    }
    ASSERT_TRUE(pick) << "the drawing window's toolbar has its pattern pick";
    pick->buildMenuFormMenu();
    QAction *firstTile = nullptr;
    for (QAction *group : pick->menuFormMenu()->actions()) {
        if (group->menu() && group != pick->blackColorMenuEntry() && group != pick->whiteColorMenuEntry()) {
            firstTile = group->menu()->actions().value(0);
            break;
        }
    }
    ASSERT_TRUE(firstTile);
    pick->patternPickToolbarView()->trapPatternMenuFormAction(*firstTile);

    const std::shared_ptr<const CLVPattern> picked = square->graphicPattern();
    ASSERT_TRUE(picked && picked->patternIsOn());
    EXPECT_EQ(picked->patternColorList(), QStringLiteral("Toolbar.vlodoc"));
    EXPECT_EQ(picked->patternColorName(), nuPatternToolbarColorList()->allKeys().constFirst());
    EXPECT_FALSE(picked->imagePattern().image.isNull());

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
    EXPECT_EQ(read[2]->graphicPattern()->patternColorName(), picked->patternColorName());
    // The stored pattern square keeps its tile and its phase.
    ASSERT_TRUE(read[3]->graphicPattern());
    EXPECT_EQ(read[3]->graphicPattern()->xPhaseStart(), 2u);
    EXPECT_TRUE(CLVPattern(*radialFillsGraphics(*drawing)[3]->graphicPattern()).targetMatches(*read[3]->graphicPattern()));
    rig.windows.closeDocumentWindow(*again);
    rig.windows.closeDocumentWindow(*drawing);
}

} // namespace velloran
