// The text bubble settings: the preview loaded from the held set, what OK, Cancel and Restore
// Factory store, the last visible part that cannot be switched off, and the sheet's preview
// drawn with the edited fill.
#include "attributes/CLVGraphicStyle.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The application's keeping of the set: a held set and a stored entry, with every write counted.
class PrefSheetStore : public TxtBubblesDefaultsStore {
public:
    PlistDictionary heldTxtBubblesProperties() override
    {
        if (!held)
            held = stored.value_or(factoryTxtBubblesProperties());
        return *held;
    }
    void holdTxtBubblesProperties(const std::optional<PlistDictionary> &set) override
    {
        held = set.value_or(factoryTxtBubblesProperties());
        stored = set;
        ++writes;
    }
    std::optional<PlistDictionary> storedTxtBubblesProperties() const override { return stored; }

    std::optional<PlistDictionary> held;
    std::optional<PlistDictionary> stored;
    int writes = 0;
};

double prefSheetLineWidth(const PlistDictionary &set)
{
    CLVOvalTextBubble bubble;
    bubble.loadPropertyListRepresentation(set);
    return bubble.graphicStyle()->lineWidth();
}

TEST(TxtBubblesPrefEditor, okStoresOnlyAChangedPreviewAndMarksIt)
{
    PrefSheetStore store;
    TxtBubblesPrefEditor editor(store);
    editor.begin();
    ASSERT_NE(editor.preview(), nullptr);
    const auto style = editor.preview()->graphicStyle();
    EXPECT_TRUE(style->drawsFill());
    EXPECT_TRUE(style->drawsLine());
    EXPECT_EQ(style->lineWidth(), 2);
    EXPECT_EQ(editor.preview()->hiddenBounds(), TxtBubblesPrefEditor::kPreviewRect);
    // OK straight after opening stores nothing.
    editor.ok();
    EXPECT_EQ(store.writes, 0);
    EXPECT_FALSE(store.stored);

    editor.begin();
    editor.setLineWidth(-3.5);
    editor.ok();
    ASSERT_TRUE(store.stored);
    EXPECT_TRUE(TxtBubblesPrefEditor::userModifiedTextBubblesProperties(store.stored));
    EXPECT_EQ(prefSheetLineWidth(*store.stored), 3.5);
    // The next opening starts from the stored set.
    editor.begin();
    EXPECT_EQ(editor.preview()->graphicStyle()->lineWidth(), 3.5);
    editor.cancel();
}

TEST(TxtBubblesPrefEditor, restoreFactoryThenCancelPutsBackTheSetFromBeforeOpening)
{
    PrefSheetStore store;
    TxtBubblesPrefEditor editor(store);
    editor.begin();
    editor.setLineWidth(5);
    editor.ok();
    const PlistDictionary mine = *store.stored;

    editor.begin();
    editor.restoreFactory();
    EXPECT_FALSE(store.stored);
    EXPECT_EQ(editor.preview()->graphicStyle()->lineWidth(), 2);
    EXPECT_FALSE(editor.changed());
    editor.cancel();
    ASSERT_TRUE(store.stored);
    EXPECT_EQ(*store.stored, mine);
    EXPECT_EQ(prefSheetLineWidth(*store.held), 5);

    // Restore Factory then OK keeps the factory set: nothing is stored.
    editor.begin();
    editor.restoreFactory();
    editor.ok();
    EXPECT_FALSE(store.stored);
    EXPECT_EQ(prefSheetLineWidth(*store.held), 2);
}

TEST(TxtBubblesPrefEditor, theLastVisiblePartCannotBeSwitchedOff)
{
    PrefSheetStore store;
    TxtBubblesPrefEditor editor(store);
    editor.begin();
    editor.setDrawsFill(false);
    EXPECT_FALSE(editor.lineSwitchEnabled());
    editor.setDrawsLine(false);
    EXPECT_TRUE(editor.preview()->graphicStyle()->drawsLine());
    editor.setDrawsFill(true);
    editor.setDrawsLine(false);
    EXPECT_FALSE(editor.fillSwitchEnabled());
    editor.setDrawsFill(false);
    EXPECT_TRUE(editor.preview()->graphicStyle()->drawsFill());
    EXPECT_FALSE(editor.preview()->graphicStyle()->drawsLine());
}

TEST(TxtBubblesPrefSheet, thePreviewShowsTheEditedFillAndTheBoxesFollowTheBubble)
{
    PrefSheetStore store;
    TxtBubblesPrefSheet sheet(store);
    sheet.runTxtBubblesSheet(nullptr);
    QApplication::processEvents();
    const auto centreColour = [&sheet] {
        const QImage image = sheet.previewView->grab().toImage();
        const Rect box = TxtBubblesPrefEditor::kPreviewRect;
        // Inside the oval, between the text and the outline.
        return image.pixelColor(int(box.minX() + 8), int(box.minY() + box.height() / 2));
    };
    const QColor yellow = centreColour();
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 200);
    EXPECT_LT(yellow.blue(), 80);

    sheet.editor().setFillColor(Color::srgb(0, 0, 1));
    sheet.syncTxtBubblesSheet();
    const QColor blue = centreColour();
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(blue.blue(), 200);

    sheet.strokeCheckBox->setChecked(false);
    EXPECT_FALSE(sheet.editor().preview()->graphicStyle()->drawsLine());
    EXPECT_FALSE(sheet.fillCheckBox->isEnabled());
    sheet.lineWidthField->setValue(4);
    EXPECT_EQ(sheet.editor().preview()->graphicStyle()->lineWidth(), 4);
    sheet.cancelTxtBubblesAction();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(store.stored);
}

} // namespace
} // namespace velloran
