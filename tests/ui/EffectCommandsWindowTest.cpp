// The interactive and effect commands in a drawing window's command table: each item validates
// by its own rule (the Interactive submenu's and the Free Transform submenu's share actions but
// not rules), and Dashes to Spaces reaches the dash palette's swap as one step.
#include "DocumentWindowFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/menus/MenuItemTags.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QAction>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct EffectWindowFixture : DocumentWindowFixture {
    ~EffectWindowFixture() { CLVDashesPanel::sharedPanelController().setInspectingDocument(nullptr); }
    std::shared_ptr<CLVRectangle> addRectangle(Rect bounds)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(bounds);
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        document->undoManager().disableUndoRegistration();
        document->addGraphic(rectangle);
        document->undoManager().enableUndoRegistration();
        return rectangle;
    }
    bool validates(const char *action, int tag)
    {
        QAction item;
        setMenuItemTag(&item, tag);
        return window->canvasCommands()->validateItem(QString::fromLatin1(action), tag, &item);
    }
    void perform(const char *action)
    {
        window->canvasCommands()->performAction(QString::fromLatin1(action), nullptr);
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
    const auto selection = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(selection.size(), 1u);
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
    pattern.setCountDash(2);
    rectangle->setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    fixture.view->selection().selectGraphic(rectangle);
    fixture.document->undoManager().removeAllActions();
    ASSERT_TRUE(fixture.validates("dashesToSpaces:", 612038));

    fixture.perform("dashesToSpaces:");
    ASSERT_TRUE(rectangle->dashPattern());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{4, 16}));
    EXPECT_NEAR(rectangle->dashPattern()->phaseDash(), 0.2, 1e-9);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Dashes to Spaces"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(rectangle->dashPattern()->patternDash(), (std::vector<double>{16, 4}));
}

} // namespace
} // namespace velloran::test
