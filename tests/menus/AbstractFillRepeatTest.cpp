// The abstract fill offered for Repeat: started from the menu on a real canvas, repeated on the
// canvas in front, enabled while the view shows a graphic.
#include "abstractfill/AbstractFillWindowFixture.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/repeat/AbstractFillRepeat.h"
#include "ui/menus/repeat/RepeatCommand.h"

#include <QAction>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Starts the abstract fill on a canvas fixture and checks what the Repeat item then shows and
// does. The rig puts a small menu, a RepeatCommand, a recording host and a table of canvas actions
// around one fixture. The fill reaches the Repeat command through the host's offerRepeat, and
// repeatAction finds its way back to the fill through the front canvas provider. The tests differ
// in whether the view holds rectangles and in which command starts the fill.
constexpr char kAbstractFillMenuJson[] = R"({"menus": [
  {"title": "Edit", "tag": 300000, "items": [{"title": "Repeat", "tag": 321000, "action": "repeatAction:"}]},
  {"title": "Tools", "tag": 600000, "items": [
    {"title": "Construct", "tag": 621000, "items": [
      {"title": "Abstract Fill", "tag": 621009, "action": "abstractFill:"}
    ]}
  ]}
]})";

class AbstractFillRepeatHost : public AbstractFillRecordingHost {
public:
    AbstractFillRepeatHost(RepeatCommand &repeat, const MainMenu &menu) : repeat_(repeat), menu_(menu) {}
    void offerRepeat() override { offerAbstractFillRepeat(repeat_, menu_); }

private:
    RepeatCommand &repeat_;
    const MainMenu &menu_;
};

struct AbstractFillRepeatRig {
    // Members are built in the order they are declared, not in the order of this list. The
    // scheduler is not listed, yet it exists before repeat takes it because it is declared first.
    // Moving repeat above menu or scheduler would hand it something not yet built.
    AbstractFillRepeatRig(bool withRectangles)
        : fixture(withRectangles), menu(MainMenu::fromJson(QByteArray(kAbstractFillMenuJson), nullptr)),
          repeat(*menu, scheduler), host(repeat, *menu)
    {
        fixture.fill().setHost(&host);
        addAbstractFillRepeatActions(canvasActions, fixture.fill());
        // The provider keeps a pointer to this rig, so a rig has to stay where it was constructed.
        repeat.setFrontCanvasProvider([this] { return &canvasActions; });
        repeat.setBeeper([] {});
    }
    [[nodiscard]] QAction *repeatItem() const { return menu->itemWithTag(kRepeatMenuItemTag); }

    AbstractFillWindowFixture fixture;
    std::unique_ptr<MainMenu> menu;
    FakeOneShotScheduler scheduler;
    RepeatCommand repeat;
    AbstractFillRepeatHost host;
    ActionTable canvasActions;
};

TEST(AbstractFillRepeat, theMenuCommandIsOfferedUnderItsItemTitleAndRepeatsOnTheCanvasInFront)
{
    AbstractFillRepeatRig rig(true);
    rig.fixture.fill().abstractFill();
    EXPECT_EQ(rig.repeatItem()->text(), QStringLiteral("Abstract Fill"));
    EXPECT_TRUE(rig.repeat.repeatEnabled());

    // Stopping the fill first gives the later check its meaning: the view can only be active again
    // because repeatAction started it.
    rig.fixture.fill().abortAbstractFill();
    EXPECT_FALSE(rig.fixture.view->abstractFillActive());
    rig.repeat.repeatAction(rig.repeatItem());
    EXPECT_TRUE(rig.fixture.view->abstractFillActive());
    rig.fixture.fill().abortAbstractFill();
}

TEST(AbstractFillRepeat, aStartFromAUserToolIsNotOfferedAndAnEmptyViewCannotRepeat)
{
    AbstractFillRepeatRig rig(false);
    rig.fixture.fill().abstractFillFromUserTools();
    EXPECT_FALSE(rig.repeat.hasRepeat());
    EXPECT_EQ(rig.repeatItem()->text(), QStringLiteral("Repeat"));
    rig.fixture.fill().abortAbstractFill();

    rig.fixture.fill().abstractFill();
    // Being offered and being enabled are separate answers: the empty view still records the
    // command.
    EXPECT_TRUE(rig.repeat.hasRepeat());
    // Nothing on screen to fill around.
    EXPECT_FALSE(rig.repeat.repeatEnabled());
    rig.fixture.fill().abortAbstractFill();
}

} // namespace
} // namespace velloran::test
