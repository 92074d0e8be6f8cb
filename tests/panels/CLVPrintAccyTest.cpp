/*
 * Clicks the print accessory's two mirror buttons and checks, through the document's print info,
 * that each click flips its own setting and the button's checked state.
 */
#include "ui/printing/CLVPrintAccy.h"

#include "model/document/CLVDocument.h"
#include "support/widgets/PanelLayoutChecks.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

TEST(PrintAccy, EachMirrorButtonPressedTwiceComesBack)
{
    auto document = std::make_shared<CLVDocument>();
    CLVPrintAccy accessory(document);
    accessory.show();
    for (QPushButton *button : {accessory.xPrintMirrorButton(), accessory.yPrintMirrorButton()}) {
        const bool horizontal = button == accessory.xPrintMirrorButton();
        const auto mirrored = [&] {
            return horizontal ? document->clvPrintInfo().xPrintMirror() : document->clvPrintInfo().yPrintMirror();
        };
        EXPECT_FALSE(mirrored());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(mirrored());
        EXPECT_TRUE(button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(mirrored());
        EXPECT_FALSE(button->isChecked());
    }
    // Mirroring is kept as a print setting and adds nothing to the undo list.
    EXPECT_FALSE(document->undoManager().canUndo());

    // The drawing goes: the buttons do nothing.
    document.reset();
    // The accessory must not keep the document alive. Clicking after the last owner has let go
    // checks that it copes with a missing document.
    QTest::mouseClick(accessory.xPrintMirrorButton(), Qt::LeftButton);
    test::expectPanelLayoutSound(accessory);
    (void)test::grabPanelWindow(accessory, QStringLiteral("PrintAccessory"));
}
