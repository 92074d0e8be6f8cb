// A drawing window made as the application makes it, with the program's main menu shared, the
// attribute bar on, the window's canvas commands first in the responder chain, recording
// application services and a recording snap-sound player on the window's grid pair.
#pragma once

#include "ui/DocumentWindowFixture.h"

#include "support/widgets/RecordingCanvasServices.h"

#include "model/grids/CLVGridPair.h"
#include "model/hosts/DocumentGridPair.h"
#include "platform/SoundPlayer.h"
#include "platform/UndoManager.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/attributebar/CLVAttributeViews.h"
#include "ui/attributebar/CLVSegmentedCell.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {

// Plays nothing; remembers what it was asked.
class RecordingSoundPlayer : public SoundPlayer {
public:
    bool loadSound(const QString &name) override
    {
        loads << name;
        loaded = available.contains(name) ? name : QString();
        return name.isEmpty() || !loaded.isEmpty();
    }
    [[nodiscard]] QString loadedSound() const override { return loaded; }
    void playSound() override { plays << loaded; }
    [[nodiscard]] bool isPlaying() const override { return false; }

    QStringList available;
    QStringList loads;
    QStringList plays;
    QString loaded;
};

// The program's main menu, made once for the whole run: the views copy it when they connect.
inline MainMenu &sharedTestMainMenu()
{
    static std::unique_ptr<MainMenu> menu = [] {
        QString error;
        std::unique_ptr<MainMenu> made = MainMenu::fromBundle(&error);
        EXPECT_TRUE(made) << error.toStdString();
        return made;
    }();
    return *menu;
}

struct MainMenuFirst {
    MainMenuFirst() { (void)sharedTestMainMenu(); }
};

struct AttributeViewsFixture : MainMenuFirst, DocumentWindowFixture {
    AttributeViewsFixture()
        : DocumentWindowFixture({}, 2, {}, windowServicesWithMainMenu([]() -> MainMenuItems * { return &sharedTestMainMenu(); }))
    {
        window->setCanvasApplicationServices(&services);
        ResponderChain::shared().setProvider([this] { return std::vector<ActionResponder *>{window->canvasCommands()}; });
        sharedTestMainMenu().setResponderChain(&ResponderChain::shared());
        if (CLVGridPair *pair = gridPair())
            pair->setSoundPlayer(&sounds);
        setPages([](CLVPagesSpec &spec) { spec.setDisplayAttributesBar(true); });
        window->setAttributesBarOn();
    }
    ~AttributeViewsFixture()
    {
        ResponderChain::shared().setProvider({});
        window->setCanvasApplicationServices(nullptr);
    }

    [[nodiscard]] MainMenu &sharedMenu() const { return sharedTestMainMenu(); }
    [[nodiscard]] CLVAttributeViewController &bar() const { return *window->attributeBar(); }
    [[nodiscard]] CLVAttributeView *shown() const { return bar().attributeViewInstalled() ? bar().attributeView() : nullptr; }
    template <class View>
    [[nodiscard]] View &shownAs() const
    {
        auto *view = dynamic_cast<View *>(shown());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    [[nodiscard]] CLVGridPair *gridPair() const
    {
        return document->gridPair() ? document->gridPair()->windowGridPair() : nullptr;
    }
    [[nodiscard]] QString lastStep() const
    {
        document->undoManager().closeEventGroup();
        return document->undoManager().undoActionName();
    }
    // A click in the middle of the segment, as the user gives it.
    static void click(CLVSegmentedControl &control, int segment)
    {
        const QRectF frame = control.segmentedCells().at(std::size_t(segment))->frame();
        QTest::mouseClick(&control, Qt::LeftButton, {}, frame.center().toPoint());
    }
    // A rectangle added as a stored drawing holds it.
    std::shared_ptr<CLVRectangle> addRectangle(Rect bounds) { return addStyledRectangle(bounds, nullptr); }

    RecordingCanvasServices services;
    RecordingSoundPlayer sounds;
};

// The groups of the view: whether each shows.
inline std::vector<bool> groupsShown(const CLVAttributeView &view)
{
    std::vector<bool> shown;
    for (const AttributeGroup &group : *view.attributeGroupViews())
        shown.push_back(!group.empty() && group.back() && !group.back()->isHidden());
    return shown;
}

// Narrowing the bar hides the groups from the right, one by one, each as soon as its last item
// no longer fits, and widening brings them back.
inline void expectNarrowingHidesFromTheRight(CLVAttributeView &view)
{
    ASSERT_TRUE(view.attributeGroupViews());
    const AttributeGroups &groups = *view.attributeGroupViews();
    view.resize(3000, view.height());
    view.adjustContentClip();
    EXPECT_EQ(groupsShown(view), std::vector<bool>(groups.size(), true));
    for (std::size_t g = groups.size(); g-- > 0;) {
        const QRect last = groups[g].back()->geometry();
        const int width = last.x() + last.width() + int(CLVAttributeView::kRightEdgeMargin) - 1;
        view.resize(width, view.height());
        view.adjustContentClip();
        std::vector<bool> expected(groups.size(), false);
        for (std::size_t i = 0; i < g; ++i)
            expected[i] = true;
        SCOPED_TRACE(testing::Message() << "group " << g << " at width " << width);
        EXPECT_EQ(groupsShown(view), expected);
    }
    view.resize(3000, view.height());
    view.adjustContentClip();
    EXPECT_EQ(groupsShown(view), std::vector<bool>(groups.size(), true));
}

} // namespace velloran::test
