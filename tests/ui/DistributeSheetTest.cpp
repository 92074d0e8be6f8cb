// The distribute sheet on a drawing window: its keys by name, the options' rules, and what
// Distribute does with the order and the spaces as typed.
#include "DocumentWindowFixture.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/CLVUnits.h"
#include "platform/UndoManager.h"
#include "ui/window/CLVDistribute.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct DistributeFixture : DocumentWindowFixture {
    DistributeFixture()
    {
        for (const auto &layer : document->layers())
            layer->clvScale().units() = CLVUnits::points();
        sheet = std::make_unique<CLVDistribute>(controller.get(), document.get(), controller->canvasContext());
    }
    ~DistributeFixture() { sheet->cleanControllerTriad(); }
    void chooseKey(std::int32_t key)
    {
        QComboBox *menu = sheet->keyDistributePopup();
        menu->setCurrentIndex(menu->findText(*CLVDistribute::nameFromKeyDistribute(key, true)));
        sheet->keyDistributePopupAction();
    }

    std::unique_ptr<CLVDistribute> sheet;
};

TEST(DistributeSheet, keysGoByNameAndAnUnknownNameIsLeftEdges)
{
    EXPECT_EQ(CLVDistribute::namesKeyDistribute().size(), 8);
    EXPECT_EQ(CLVDistribute::nameFromKeyDistribute(91130, false), QStringLiteral("Tops"));
    EXPECT_EQ(CLVDistribute::nameFromKeyDistribute(91133, false), QStringLiteral("Selection Order"));
    EXPECT_FALSE(CLVDistribute::nameFromKeyDistribute(91134, false));
    EXPECT_EQ(CLVDistribute::keyDistributeFromName(QStringLiteral("Centers Down"), false), 91129);
    EXPECT_EQ(CLVDistribute::keyDistributeFromName(QStringLiteral("Sideways"), false), 91126);
}

TEST(DistributeSheet, opensOnItsWindowAndSwitchingTheOnlyOptionOffTurnsAcrossBackOn)
{
    DistributeFixture fixture;
    fixture.sheet->spaceEdgesDistribute();
    ASSERT_NE(fixture.sheet->sheet(), nullptr);
    EXPECT_TRUE(fixture.sheet->sheet()->isVisible());
    EXPECT_EQ(fixture.sheet->sheet()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(fixture.sheet->sheet()->parentWidget(), fixture.controller->window());
    EXPECT_EQ(fixture.sheet->sheet()->objectName(), QStringLiteral("CLVDistribute"));
    EXPECT_EQ(fixture.sheet->keyDistributePopup()->currentText(), QStringLiteral("Left Edges"));

    // Across alone, switched off.
    fixture.sheet->rightToLeftCheckbox()->click();
    EXPECT_TRUE(fixture.sheet->rightToLeftDistribute());
    EXPECT_TRUE(fixture.sheet->rightToLeftCheckbox()->isChecked());
    // Down alone, switched off.
    fixture.sheet->bottomToTopCheckbox()->click();
    fixture.sheet->rightToLeftCheckbox()->click();
    ASSERT_FALSE(fixture.sheet->rightToLeftDistribute());
    fixture.chooseKey(91131);
    fixture.sheet->bottomToTopCheckbox()->click();
    EXPECT_TRUE(fixture.sheet->rightToLeftDistribute());
    EXPECT_FALSE(fixture.sheet->bottomToTopDistribute());
    // The key chosen stays: across came back on by the rule, not by a switch.
    EXPECT_EQ(fixture.sheet->keyDistribute(), 91131);
    fixture.sheet->cancelDistributeAction();
    EXPECT_FALSE(fixture.sheet->sheet()->isVisible());
}

TEST(DistributeSheet, anOptionLeftOnAloneOrdersTheGraphicsItsWay)
{
    DistributeFixture fixture;
    fixture.sheet->spaceEdgesDistribute();
    // Both on, then across off: down alone orders by tops.
    fixture.sheet->bottomToTopCheckbox()->click();
    fixture.chooseKey(91128);
    EXPECT_EQ(fixture.sheet->keyDistribute(), 91128) << "both on keep the key chosen";
    fixture.sheet->rightToLeftCheckbox()->click();
    ASSERT_FALSE(fixture.sheet->rightToLeftDistribute());
    ASSERT_TRUE(fixture.sheet->bottomToTopDistribute());
    EXPECT_EQ(fixture.sheet->keyDistribute(), 91130);
    EXPECT_EQ(fixture.sheet->keyDistributePopup()->currentText(), QStringLiteral("Tops"));
    // Both on again, then down off: across alone orders by left edges.
    fixture.sheet->rightToLeftCheckbox()->click();
    fixture.chooseKey(91133);
    fixture.sheet->bottomToTopCheckbox()->click();
    ASSERT_TRUE(fixture.sheet->rightToLeftDistribute());
    ASSERT_FALSE(fixture.sheet->bottomToTopDistribute());
    EXPECT_EQ(fixture.sheet->keyDistribute(), 91126);
    EXPECT_EQ(fixture.sheet->keyDistributePopup()->currentText(), QStringLiteral("Left Edges"));
    fixture.sheet->cancelDistributeAction();
}

TEST(DistributeSheet, distributeSpacesTheGraphicsEdgeToEdgeInTheKeysOrder)
{
    struct Row {
        const char *name;
        std::int32_t key;
        bool down;
        const char *space;
        std::vector<Rect> bounds;
        std::vector<Point> origins;
    };
    const Row rows[] = {
        {"left edges, space 5", 91126, false, "5 pts", {Rect(0, 0, 10, 10), Rect(50, 20, 20, 10), Rect(100, 40, 10, 10)},
         {{0, 0}, {15, 20}, {40, 40}}},
        {"space 0 touches", 91126, false, "0", {Rect(0, 0, 10, 10), Rect(50, 0, 20, 10)}, {{0, 0}, {10, 0}}},
        {"a negative space overlaps", 91126, false, "-4 pts", {Rect(0, 0, 10, 10), Rect(50, 0, 20, 10)}, {{0, 0}, {6, 0}}},
        {"both options", 91126, true, "5 pts", {Rect(0, 0, 10, 10), Rect(50, 50, 20, 10)}, {{0, 0}, {15, 15}}},
        // Taken from top to bottom, packed from left to right.
        {"tops across", 91130, false, "0", {Rect(200, 50, 10, 10), Rect(100, 0, 20, 10), Rect(0, 100, 10, 10)},
         {{120, 50}, {100, 0}, {130, 100}}},
        {"one graphic", 91126, false, "5 pts", {Rect(40, 40, 10, 10)}, {{40, 40}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DistributeFixture fixture;
        std::vector<std::shared_ptr<CLVRectangle>> graphics;
        for (const Rect &rect : row.bounds)
            graphics.push_back(fixture.addStyledRectangle(rect, nullptr));
        std::vector<std::shared_ptr<CLVGraphic>> selection(graphics.begin(), graphics.end());
        fixture.controller->canvasContext()->clearSelection();
        fixture.controller->canvasContext()->selectGraphics(selection);
        fixture.sheet->spaceEdgesDistribute();
        if (row.down)
            fixture.sheet->bottomToTopCheckbox()->click();
        fixture.chooseKey(row.key);
        fixture.sheet->spaceRightToLeftDistributeText()->setText(QString::fromLatin1(row.space));
        fixture.sheet->spaceRightToLeftDistributeText()->setModified(true);
        fixture.sheet->spaceBottomToTopDistributeText()->setText(QString::fromLatin1(row.space));
        fixture.sheet->spaceBottomToTopDistributeText()->setModified(true);
        fixture.sheet->distributeDistributeButton()->click();
        EXPECT_FALSE(fixture.sheet->sheet()->isVisible());
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            EXPECT_DOUBLE_EQ(graphics[i]->hiddenBounds().minX(), row.origins[i].x) << i;
            EXPECT_DOUBLE_EQ(graphics[i]->hiddenBounds().minY(), row.origins[i].y) << i;
        }
        // The moves undo, under no name of their own.
        fixture.document->undoManager().closeEventGroup();
        EXPECT_TRUE(fixture.document->undoManager().undoActionName().isEmpty());
    }
}

} // namespace
} // namespace velloran::test
