// The interactive and effect commands in a drawing window's command table: each item validates
// by its own rule (the Interactive submenu's and the Free Transform submenu's share actions but
// not rules), Dashes to Spaces reaches the dash palette's swap as one step, and Ungroup PDF turns
// a placed PDF page into one group through the PDF import as one step that Undo takes back.
#include "DocumentWindowFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/pdf/PdfPageImporter.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/HandWrittenPdf.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QAction>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives a drawing window's command table by action string and menu tag, then checks the answer or
// the change in the document. The helpers add a shape without an undo entry, ask the table about a
// menu item that lives for one call, and run an action as one closed undo group. Every test sets
// the selection first, because both validation and the actions work from it. Tests that check undo
// empty the undo stack just before the action, so the step they find there is its own.
struct EffectWindowFixture : DocumentWindowFixture {
    // The dashes panel controller is shared by the whole process and outlives a fixture. This body
    // runs before the base class destroys the document, so the panel lets go of it while it still
    // exists.
    ~EffectWindowFixture() { CLVDashesPanel::sharedPanelController().setInspectingDocument(nullptr); }
    std::shared_ptr<CLVRectangle> addRectangle(Rect bounds)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(bounds);
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        // The rectangle gets a new const style object built from the local one, so it does not
        // depend on the mutable style that ends with this function.
        rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        // Undo registration is off only while the graphic is added, so the setup is no step of its
        // own. The calls must stay paired, or the actions under test would register nothing.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(rectangle);
        document->undoManager().enableUndoRegistration();
        return rectangle;
    }
    bool validates(const char *action, int tag)
    {
        QAction item;
        // The tag goes on the item as well as into the call, because one action string can have
        // two rules: with a transform set, interactiveFreeTransformAction: is refused for 618003
        // and allowed for 515006.
        setMenuItemTag(&item, tag);
        return window->canvasCommands()->validateItem(QString::fromLatin1(action), tag, &item);
    }
    void perform(const char *action)
    {
        window->canvasCommands()->performAction(QString::fromLatin1(action), nullptr);
        // Closes the group by hand after the action, so that a following undo() takes back this
        // action and nothing else.
        document->undoManager().closeEventGroup();
    }
};

TEST(EffectCommandsWindow, itemsValidateByTheirOwnRules)
{
    EffectWindowFixture fixture;
    auto rectangle = fixture.addRectangle({{100, 100}, {80, 40}});
    fixture.view->selection().clearSelection();
    EXPECT_FALSE(fixture.validates("interactiveScaleGraphicAction:", 515003)) << "nothing selected";
    fixture.view->selection().selectGraphic(rectangle);
    // The selected rectangle is plain: it has no transform, effect or dash pattern and is neither
    // a placed page nor an annotation. So just the items that start an interactive mode are
    // enabled.
    const struct {
        const char *action;
        int tag;
        bool enabled;
    } rows[] = {
        {"interactiveScaleGraphicAction:", 515003, true},
        {"interactiveFreeTransformAction:", 515006, true},
        {"interactiveFreeTransformAction:", 618003, true},
        {"applyFreeTransformAction:", 618005, false},
        {"clearFreeTransformAction:", 515008, false},
        {"interactiveFreeTransformOnOffAction:", 618007, false},
        {"separateEffects:", 612007, false},
        {"dashesToStrokes:", 612037, false},
        {"convertToVectorGraphic:", 612002, false},
        {"convertAnnotationToText:", 612030, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(fixture.validates(row.action, row.tag), row.enabled) << row.action << " " << row.tag;

    // In free transform, with a transform: Make Free Transform no longer, Apply and Reset yes.
    fixture.perform("interactiveFreeTransformAction:");
    // Read again after the action instead of reusing the rectangle, since the selected graphic
    // need not be the same object. The size check protects front() below.
    const auto selection = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(selection.size(), 1u);
    // Half a radian, about 29 degrees, is clearly not the identity, so there is a transform to
    // apply or reset.
    selection.front()->setGraphicTransform(CLVAffineTrans(AffineTransform::rotationRadians(0.5)));
    EXPECT_FALSE(fixture.validates("interactiveFreeTransformAction:", 618003));
    EXPECT_TRUE(fixture.validates("interactiveFreeTransformAction:", 515006));
    EXPECT_TRUE(fixture.validates("applyFreeTransformAction:", 618005));
    EXPECT_TRUE(fixture.validates("clearFreeTransformAction:", 515008));
    EXPECT_TRUE(fixture.validates("interactiveFreeTransformOnOffAction:", 618007));
}

TEST(EffectCommandsWindow, dashesToSpacesSwapsTheLeadGraphicsPatternAsOneStep)
{
    EffectWindowFixture fixture;
    auto rectangle = fixture.addRectangle({{100, 100}, {80, 40}});
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setPatternDash({16, 4});
    // The count matches the array: two entries, a dash of 16 and a gap of 4.
    pattern.setCountDash(2);
    rectangle->setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    fixture.view->selection().selectGraphic(rectangle);
    fixture.document->undoManager().removeAllActions();
    ASSERT_TRUE(fixture.validates("dashesToSpaces:", 612038));

    fixture.perform("dashesToSpaces:");
    ASSERT_TRUE(rectangle->dashPattern());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{4, 16}));
    // The phase equals 4 / (4 + 16), the new first entry as a share of the whole pattern length of
    // 20.
    EXPECT_NEAR(rectangle->dashPattern()->phaseDash(), 0.2, 1e-9);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Dashes to Spaces"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{16, 4}));
}

TEST(EffectCommandsWindow, ungroupPdfConvertsAPlacedPageAsOneStep)
{
    EffectWindowFixture fixture;
    PdfPageImporter importer([] { return PdfCaptureSettings(); });
    // The services take a plain address and do not own the importer, so it has to exist while the
    // ungroup action runs.
    fixture.documentServices.vectorContentImporter = &importer;
    auto rectangle = fixture.addRectangle({{400, 400}, {20, 20}});
    // The page paints twice: a red filled rectangle of 100 by 60 at (20, 20), and a blue line from
    // (5, 5) to (50, 5). These are the two members counted in the group later.
    std::shared_ptr<CLVPDFImage> page
        = CLVPDFImage::pdfImageWithData(handWrittenPdf({"1 0 0 rg 20 20 100 60 re f 0 0 1 RG 5 5 m 50 5 l S"}), {100, 100});
    ASSERT_TRUE(page);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(page);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.document->undoManager().removeAllActions();

    fixture.view->selection().selectGraphic(rectangle);
    EXPECT_FALSE(fixture.validates("ungroupPDFAction:", 523005)) << "a rectangle is no placed page";
    fixture.view->selection().clearSelection();
    fixture.view->selection().selectGraphic(page);
    EXPECT_TRUE(fixture.validates("ungroupPDFAction:", 523005));
    EXPECT_TRUE(fixture.validates("convertToVectorGraphic:", 612002));

    CLVLayer &layer = *page->graphicLayer();
    // Count and index are taken before the action, because afterwards the page is no longer in the
    // layer to be asked. The group must take over the same index.
    const std::size_t count = layer.graphics().size();
    const Index place = page->graphicLayerIndex();
    fixture.perform("ungroupPDFAction:");
    ASSERT_EQ(layer.graphics().size(), count) << "the page replaced by one group";
    const std::shared_ptr<CLVGraphic> converted = layer.graphics()[std::size_t(place)];
    const auto *group = dynamic_cast<const CLVGroup *>(converted.get());
    ASSERT_TRUE(group) << converted->graphicType().toStdString();
    EXPECT_EQ(group->groupArray().size(), 2u);
    // The line starts at x = 5 on a page placed at x = 100, which gives 105. The tolerance of 1
    // leaves room for the stroke.
    EXPECT_NEAR(converted->hiddenBounds().minX(), 105, 1);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Ungroup PDF"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    ASSERT_EQ(layer.graphics().size(), count);
    // Compares pointers: undo must bring back the very page object that was placed, not an equal
    // copy.
    EXPECT_EQ(layer.graphics()[std::size_t(place)], page);
}

} // namespace
} // namespace velloran::test
