// The text bubble settings: the preview loaded from the held set, what OK, Cancel and Restore
// Factory store, the last visible part that cannot be switched off, the dash pop-up, the text
// edits, graphics dropped on the preview, Help, the line-weight pop-up and its units, and the
// sheet's preview drawn with the edits, its label and its gap below the top edge.
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorText.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/JsonWriter.h"
#include "foundation/PlatformUtilities.h"
#include "model/graphic/CLVGraphicClass.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "ui/preferences/TxtBubblesPrefSheet.h"
#include "ui/preferences/TxtBubblesPrefText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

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

CLVFineScale prefSheetPointsScale()
{
    CLVFineScale scale;
    scale.setUnitsFineScale(CLVUnits::points());
    return scale;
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
    TxtBubblesPrefSheet sheet(store, {});
    sheet.runTxtBubblesSheet(nullptr);
    QApplication::processEvents();
    const auto centreColour = [&sheet] {
        const QImage image = sheet.previewView->grab().toImage();
        const Rect box = TxtBubblesPrefEditor::kPreviewRect;
        // Inside the oval, between the text and the outline.
        return image.pixelColor(int(box.minX() + 8), int(box.minY() + box.height() / 2));
    };
    sheet.editor().setLineWeightScale(prefSheetPointsScale());
    const QColor yellow = centreColour();
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 200);
    EXPECT_LT(yellow.blue(), 80);

    sheet.editor().setFillColor(Color::srgb(0, 0, 1));
    sheet.syncTxtBubblesSheet();
    const QColor blue = centreColour();
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_EQ(sheet.fillColorButton->toolTip(), colorDescription(Color::srgb(0, 0, 1))) << "the well describes its colour";

    sheet.strokeCheckBox->setChecked(false);
    EXPECT_FALSE(sheet.editor().preview()->graphicStyle()->drawsLine());
    EXPECT_FALSE(sheet.fillCheckBox->isEnabled());
    sheet.lineWeightPopup->activated(sheet.lineWeightPopup->findText(QStringLiteral("4.0")));
    EXPECT_EQ(sheet.editor().preview()->graphicStyle()->lineWidth(), 4);
    sheet.cancelTxtBubblesAction();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(store.stored);
}

TEST(TxtBubblesPrefEditor, theDashChoicesSetTheLineAndThePattern)
{
    PrefSheetStore store;
    TxtBubblesPrefEditor editor(store);
    editor.begin();
    CLVOvalTextBubble &bubble = *editor.preview();
    EXPECT_EQ(editor.dashItem({}), TxtBubblesPrefEditor::kDashItemSolid);

    // Dash on an empty pattern: two lengths of 10, the line drawn.
    editor.setDrawsLine(false);
    bubble.setDashPattern(std::make_shared<CLVDashPattern>());
    editor.dashStroke();
    ASSERT_NE(bubble.dashPattern(), nullptr);
    EXPECT_TRUE(bubble.dashPattern()->dash());
    EXPECT_EQ(bubble.dashPattern()->countDash(), 2);
    EXPECT_EQ(bubble.dashPattern()->patternDash(), (std::vector<double>{10, 10}));
    EXPECT_TRUE(bubble.graphicStyle()->drawsLine());
    EXPECT_EQ(editor.dashItem({}), TxtBubblesPrefEditor::kDashItemDash);

    // A named dash by its title; the pop-up then shows it, phase aside.
    auto dots = std::make_shared<CLVMutableDashPattern>();
    dots->setDash(true);
    dots->setCountDash(2);
    dots->setPatternDash({1, 4});
    auto longDashes = std::make_shared<CLVMutableDashPattern>(*dots);
    longDashes->setPatternDash({12, 3});
    const std::vector<std::shared_ptr<const CLVDashPattern>> named{dots, longDashes};
    const QStringList names{QStringLiteral("Dots"), QStringLiteral("Long")};
    editor.namedDashStroke(QStringLiteral("Long"), names, named);
    EXPECT_EQ(bubble.dashPattern()->patternDash(), (std::vector<double>{12, 3}));
    EXPECT_EQ(editor.dashItem(named), 1);
    editor.namedDashStroke(QStringLiteral("Missing"), names, named);
    EXPECT_EQ(bubble.dashPattern()->patternDash(), (std::vector<double>{12, 3}));
    EXPECT_TRUE(bubble.dashPattern()->dash());

    // Solid on a bubble drawing only its line: the fill comes on, the dash goes, the line stays.
    editor.setDrawsFill(false);
    editor.solidStroke();
    EXPECT_TRUE(bubble.graphicStyle()->drawsFill());
    EXPECT_TRUE(bubble.graphicStyle()->drawsLine());
    EXPECT_FALSE(bubble.dashPattern()->dash());
    EXPECT_EQ(editor.dashItem(named), TxtBubblesPrefEditor::kDashItemSolid);
    EXPECT_TRUE(editor.changed());
}

AttributedText prefSheetTwoRunText()
{
    auto plain = std::make_shared<TextRunAttributes>();
    plain->font = textFallbackFont();
    auto red = std::make_shared<TextRunAttributes>(*plain);
    red->foreColor = Color::srgb(1, 0, 0);
    red->underline = 1;
    return {QStringLiteral("Hello there"), {{0, 5, plain}, {5, 6, red}}};
}

TEST(TxtBubblesPrefText, flattenedEditsTakeTheFirstCharacterAndKerningSteps)
{
    const auto kernAfter = [](std::initializer_list<double> deltas) {
        AttributedText text = prefSheetTwoRunText();
        for (const double delta : deltas)
            EXPECT_TRUE(deltaKernTxtBubblesText(text, delta));
        EXPECT_EQ(text.runs.size(), 1u);
        const TextRunAttributes first = txtBubblesFirstAttributes(text);
        return first.hasKern || first.kern != 0 ? std::optional(first.kern) : std::nullopt;
    };
    EXPECT_EQ(kernAfter({0.125, 0.125, -0.125}), 0.125);
    EXPECT_EQ(kernAfter({-0.125}), -0.125);
    EXPECT_EQ(kernAfter({0.125, -0.125}), std::nullopt);

    AttributedText text = prefSheetTwoRunText();
    EXPECT_TRUE(kernOffTxtBubblesText(text));
    EXPECT_TRUE(txtBubblesFirstAttributes(text).hasKern);
    EXPECT_TRUE(kernDefaultTxtBubblesText(text));
    EXPECT_FALSE(txtBubblesFirstAttributes(text).hasKern);

    // Underline flattens: the first character has none, so the whole text gets one.
    text = prefSheetTwoRunText();
    EXPECT_TRUE(toggleTxtBubblesTextUnderline(text));
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_EQ(text.runs[0].length, text.text.size());
    EXPECT_EQ(text.runs[0].attributes->underline, 1);
    EXPECT_FALSE(text.runs[0].attributes->foreColor);
    EXPECT_TRUE(toggleTxtBubblesTextUnderline(text));
    EXPECT_EQ(text.runs[0].attributes->underline, 0);

    // Size works run by run and keeps each run's colour.
    text = prefSheetTwoRunText();
    EXPECT_TRUE(setTxtBubblesTextSize(text, 30));
    ASSERT_EQ(text.runs.size(), 2u);
    for (const TextRun &run : text.runs)
        EXPECT_EQ(run.attributes->font->pointSizeF(), 30);
    EXPECT_TRUE(text.runs[1].attributes->foreColor);

    AttributedText empty;
    EXPECT_FALSE(toggleTxtBubblesTextUnderline(empty));
    EXPECT_FALSE(setTxtBubblesTextColor(empty, Color::srgb(1, 0, 0)));
}

// The program's copy data holding one graphic, in its binary or JSON form.
std::unique_ptr<QMimeData> prefSheetCopyData(const PlistDictionary &graphic, bool json = false)
{
    PlistArray graphics;
    graphics.append(graphic);
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("GraphicsList"), graphics);
    auto data = std::make_unique<QMimeData>();
    QByteArray bytes;
    if (json && jsonDataWithDictionary(dictionary, bytes))
        data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType)), bytes);
    else
        data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                      plistToData(PlistValue(dictionary), PlistFormat::Binary));
    return data;
}

TEST(TxtBubblesPrefView, aDroppedGraphicLendsItsPropertiesAndThePreviewStaysInPlace)
{
    registerTextGraphicClasses();
    PrefSheetStore store;
    TxtBubblesPrefSheet sheet(store, {});
    sheet.runTxtBubblesSheet(nullptr);
    TxtBubblesPrefEditor &editor = sheet.editor();

    // A red rectangle, a kind of path: the preview takes its style; its bounds are not taken.
    const CLVGraphicClass *rectangle = graphicClassNamed(u"CLVRectangle");
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(rectangle->isKindOfClassNamed(kCLVBezierClassName));
    const std::shared_ptr<CLVGraphic> path = rectangle->defaultGraphicWithZone({{300, 300}, {20, 10}});
    auto style = std::make_shared<CLVMutableGraphicStyle>(*path->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(1, 0, 0));
    path->setGraphicStyle(style);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "binary");
        editor.begin();
        EXPECT_TRUE(sheet.previewView->concludeDragOperation(*prefSheetCopyData(path->propertyListRepresentation(), json)));
        EXPECT_EQ(editor.preview()->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
        EXPECT_EQ(editor.preview()->hiddenBounds(), TxtBubblesPrefEditor::kPreviewRect);
        EXPECT_TRUE(editor.changed());
    }

    // A plain text area gives its text; the preview keeps its own fill.
    CLVTextArea area;
    area.setCLVContentsWithString(QStringLiteral("Dropped words"));
    area.setGraphicStyle(style);
    editor.begin();
    const auto keptStyle = editor.preview()->graphicStyle();
    EXPECT_TRUE(sheet.previewView->concludeDragOperation(*prefSheetCopyData(area.propertyListRepresentation())));
    EXPECT_EQ(editor.preview()->clvAttributedContents().text, QStringLiteral("Dropped words"));
    EXPECT_EQ(editor.preview()->graphicStyle()->fillColor(), keptStyle->fillColor());

    // An unknown class loads nothing but still marks a change; unreadable data changes nothing.
    editor.begin();
    PlistDictionary unknown;
    unknown.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVNoSuchThing")));
    unknown.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {5, 5}}")));
    EXPECT_TRUE(sheet.previewView->concludeDragOperation(*prefSheetCopyData(unknown)));
    EXPECT_EQ(editor.preview()->hiddenBounds(), TxtBubblesPrefEditor::kPreviewRect);
    EXPECT_TRUE(editor.changed());
    editor.begin();
    QMimeData junk;
    junk.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), QByteArray("not a list"));
    EXPECT_FALSE(sheet.previewView->concludeDragOperation(junk));
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_FALSE(TxtBubblesPrefView::offersTxtBubblesDrop(text));
    EXPECT_FALSE(editor.changed());
    sheet.cancelTxtBubblesAction();
}

TEST(TxtBubblesPrefSheet, theDashAndTextControlsEditThePreviewAndHelpOpensItsPage)
{
    PrefSheetStore store;
    QStringList opened;
    TxtBubblesPrefSheet sheet(store, {}, nullptr, [&opened](const QString &page) {
        opened.append(page);
        return true;
    });
    sheet.runTxtBubblesSheet(nullptr);
    QApplication::processEvents();
    CLVOvalTextBubble &bubble = *sheet.editor().preview();
    EXPECT_EQ(sheet.dashPopup->currentText(), QStringLiteral("Solid"));
    EXPECT_GE(sheet.dashPopup->count(), 3);

    // "Dash" through the pop-up: the outline shows gaps where the solid line had none. The
    // blue-grey line is the only colour with more blue than red (the fill is yellow, the text black).
    const auto linePixels = [&sheet] {
        const QImage image = sheet.previewView->grab().toImage();
        int line = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                line += pixel.blue() > pixel.red() + 10 ? 1 : 0;
            }
        }
        return line;
    };
    const int solid = linePixels();
    sheet.dashPopup->activated(1);
    EXPECT_EQ(sheet.dashPopup->currentText(), QStringLiteral("Dash"));
    EXPECT_TRUE(bubble.dashPattern()->dash());
    EXPECT_LT(linePixels(), solid);

    // The text pop-up's items and the size pop-up edit the text.
    const QString before = bubble.clvAttributedContents().text;
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NE(sheet.textItem(QStringLiteral("underline")), nullptr);
    sheet.textItem(QStringLiteral("underline"))->trigger();
    EXPECT_EQ(txtBubblesFirstAttributes(bubble.clvAttributedContents()).underline, 1);
    sheet.textItem(QStringLiteral("kernLoosen"))->trigger();
    EXPECT_EQ(txtBubblesFirstAttributes(bubble.clvAttributedContents()).kern, 0.125);
    const int item = sheet.sizePopup->findText(QStringLiteral("36"));
    ASSERT_GE(item, 0);
    sheet.sizePopup->activated(item);
    EXPECT_EQ(txtBubblesFirstAttributes(bubble.clvAttributedContents()).font->pointSizeF(), 36);
    sheet.textItem(QStringLiteral("bigger"))->trigger();
    EXPECT_EQ(sheet.sizePopup->currentText(), QStringLiteral("37"));
    EXPECT_EQ(bubble.clvAttributedContents().text, before);

    // Copy Font changes nothing; Paste Font puts the copied font back after a change.
    setCopiedTextFont(std::nullopt);
    sheet.textItem(QStringLiteral("copyFont"))->trigger();
    ASSERT_TRUE(copiedTextFont());
    sheet.textItem(QStringLiteral("smaller"))->trigger();
    sheet.textItem(QStringLiteral("pasteFont"))->trigger();
    EXPECT_EQ(txtBubblesFirstAttributes(bubble.clvAttributedContents()).font->pointSizeF(), 37);

    sheet.helpButton->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("technicalTextBubbles.htm")});

    sheet.okTxtBubblesAction();
    ASSERT_TRUE(store.stored);
    CLVOvalTextBubble stored;
    stored.loadPropertyListRepresentation(*store.stored);
    EXPECT_TRUE(stored.dashPattern()->dash());
    EXPECT_EQ(txtBubblesFirstAttributes(stored.clvAttributedContents()).underline, 1);
}

TEST(TxtBubblesPrefSheet, theLineWeightPopupShowsChoosesAndSwitchesUnits)
{
    PrefSheetStore store;
    TxtBubblesPrefSheet sheet(store, {});
    sheet.editor().setLineWeightScale(prefSheetPointsScale());
    sheet.runTxtBubblesSheet(nullptr);
    QComboBox &popup = *sheet.lineWeightPopup;
    const auto checked = [&popup](const QString &title) {
        return popup.itemData(popup.findText(title), Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    const int other = popup.findData(1);
    // The factory 2-point line: "2.0" marked and selected, "Other" keeps its title.
    EXPECT_EQ(popup.currentText(), QStringLiteral("2.0"));
    EXPECT_TRUE(checked(QStringLiteral("2.0")));
    EXPECT_TRUE(checked(QStringLiteral("Points")));
    EXPECT_EQ(popup.itemText(other), QStringLiteral("Other"));

    // A unit item switches the list but leaves the bubble and the changes flag alone; the
    // 2-point width is no inch weight, so "Other" shows it in inches.
    popup.activated(popup.findText(QStringLiteral("Inches")));
    EXPECT_FALSE(sheet.editor().changed());
    EXPECT_EQ(popup.itemText(0), QStringLiteral(".005"));
    EXPECT_TRUE(checked(QStringLiteral("Inches")));
    EXPECT_FALSE(checked(QStringLiteral("Points")));
    EXPECT_EQ(popup.currentIndex(), popup.findData(1));
    EXPECT_EQ(popup.currentText(), QStringLiteral("0.028"));

    // A weight is taken in the list's units; millimetres show "Other" with two decimals.
    popup.activated(popup.findText(QStringLiteral(".010")));
    EXPECT_TRUE(sheet.editor().changed());
    EXPECT_NEAR(sheet.editor().preview()->graphicStyle()->lineWidth(), 0.72, 1e-9);
    EXPECT_EQ(popup.currentText(), QStringLiteral(".010"));
    popup.activated(popup.findText(QStringLiteral("mm")));
    EXPECT_TRUE(checked(QStringLiteral("mm")));
    EXPECT_EQ(popup.currentIndex(), popup.findData(1));
    EXPECT_EQ(popup.currentText(), QStringLiteral("0.25"));

    // Back in points: 0.8 points is no listed weight; "Other" is titled with it and chosen.
    popup.activated(popup.findText(QStringLiteral("Points")));
    sheet.editor().setLineWidth(0.8);
    sheet.syncTxtBubblesSheet();
    EXPECT_EQ(popup.currentText(), QStringLiteral("0.80"));
    EXPECT_TRUE(popup.itemData(popup.currentIndex(), Qt::CheckStateRole).toInt() == Qt::Checked);
    EXPECT_FALSE(checked(QStringLiteral("2.0")));
    popup.activated(popup.currentIndex());
    EXPECT_EQ(sheet.editor().preview()->graphicStyle()->lineWidth(), 0.8);
    // A title that holds no number gives no line width; negative ones their magnitude.
    sheet.editor().lineWeightAction(QStringLiteral("-3.0"));
    EXPECT_EQ(sheet.editor().preview()->graphicStyle()->lineWidth(), 3);
    sheet.editor().lineWeightAction(QStringLiteral("thick"));
    EXPECT_EQ(sheet.editor().preview()->graphicStyle()->lineWidth(), 0);
    sheet.cancelTxtBubblesAction();
}

TEST(TxtBubblesPrefView, thePreviewIsLabelledAndKeptBelowTheTopEdge)
{
    // The label falls back to "Text" when "Text Bubble" is wider than the bubble.
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(40);
    EXPECT_EQ(TxtBubblesPrefView::txtBubblesPreviewLabel(small, 105), QStringLiteral("Text Bubble"));
    EXPECT_EQ(TxtBubblesPrefView::txtBubblesPreviewLabel(large, 105), QStringLiteral("Text"));

    PrefSheetStore store;
    TxtBubblesPrefSheet sheet(store, {});
    sheet.runTxtBubblesSheet(nullptr);
    TxtBubblesPrefView &view = *sheet.previewView;
    CLVOvalTextBubble &bubble = *sheet.editor().preview();
    const Rect box = TxtBubblesPrefEditor::kPreviewRect;
    // The fill yellow; the label's dark glyphs across the bubble's middle row band; the view's
    // face colour in the corner and its selection-coloured border.
    const auto darkInMiddle = [&view, &box] {
        const QImage image = view.grab().toImage();
        int dark = 0;
        for (int y = int(box.midY()) - 6; y <= int(box.midY()) + 6; ++y) {
            // Clear of the outline, which crosses this band at the oval's sides.
            for (int x = int(box.minX()) + 12; x < int(box.maxX()) - 12; ++x)
                dark += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        }
        return std::pair(dark, image);
    };
    const auto [dark, image] = darkInMiddle();
    EXPECT_GT(dark, 20);
    EXPECT_EQ(image.pixelColor(4, 4), view.palette().color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(1, view.height() / 2), view.palette().color(QPalette::Highlight));
    EXPECT_EQ(bubble.hiddenBounds().minY(), box.minY());

    // A thick line would reach above the view: the drawn bubble is moved down to 3 points below
    // the top, and stays there.
    sheet.editor().setLineWidth(70);
    (void)view.grab();
    EXPECT_NEAR(bubble.drawingBounds().minY(), 3, 1e-6);
    EXPECT_GT(bubble.hiddenBounds().minY(), box.minY());
    const double moved = bubble.hiddenBounds().minY();
    (void)view.grab();
    EXPECT_EQ(bubble.hiddenBounds().minY(), moved);

    // An empty text draws neither the bubble nor its label.
    sheet.editor().preview()->setCLVContents(AttributedText{});
    EXPECT_EQ(darkInMiddle().first, 0);
    sheet.cancelTxtBubblesAction();
}

} // namespace
} // namespace velloran
