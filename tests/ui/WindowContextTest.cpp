/*
 * Builds whole document windows and checks the context that each one offers to the rest of the
 * program. The first test looks a context up from its controller and compares what it hands on
 * with the window's own parts, then runs a menu action through it. The second keeps two windows
 * open and follows the notices as the front window changes, the selection changes and one window
 * closes. It goes through the shared tracker and notification center, so it sets a known front
 * window before any listener is added.
 */
#include "DocumentWindowFixture.h"

#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainWindows.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/MainWindowTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {
namespace {

TEST(WindowContext, isTheWindowsOwnFoundUnderItsControllerAndRelaysItsParts)
{
    DocumentWindowFixture fixture;
    WindowContext *context = WindowContext::of(fixture.controller.get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, &fixture.window->windowContext());
    EXPECT_EQ(WindowContext::of(nullptr), nullptr);
    EXPECT_EQ(&context->controller(), fixture.controller.get());
    EXPECT_EQ(&context->document(), fixture.document.get());
    EXPECT_EQ(context->canvas(), fixture.controller->canvasContext());
    EXPECT_EQ(&context->services(), &fixture.window->services());
    ASSERT_NE(fixture.window->canvasCommands(), nullptr);
    // One command object is seen through two base types. The casts give each comparison the
    // address of the matching base part, which may differ within the same object.
    EXPECT_EQ(context->commands(), static_cast<WindowCommands *>(fixture.window->canvasCommands()));
    EXPECT_EQ(&context->commands()->responder(), static_cast<ActionResponder *>(fixture.window->canvasCommands()));
    EXPECT_EQ(context->triadMember(TriadRole::Find), fixture.find);

    // The window's own commands, validated and run as the window does.
    EXPECT_FALSE(context->validateMenuAction(QStringLiteral("findNext:")));
    // The same query now gives true, so validation follows the find member's present state.
    fixture.find->nextPossible = true;
    EXPECT_TRUE(context->validateMenuAction(QStringLiteral("findNext:")));
    // Cleared so that the log shows just what performing adds: one entry for findNext: and nothing
    // for the refused paste:.
    fixture.closingLog.clear();
    EXPECT_TRUE(context->performWindowAction(QStringLiteral("findNext:")));
    EXPECT_FALSE(context->performWindowAction(QStringLiteral("paste:")));
    EXPECT_EQ(fixture.closingLog, QStringList{QStringLiteral("findNext")});
}

TEST(WindowContext, tellsItsListenersOfTheSelectionTheFrontAndTheClose)
{
    DocumentWindowFixture first;
    DocumentWindowFixture second;
    WindowContext &one = first.window->windowContext();
    WindowContext &two = second.window->windowContext();
    MainWindows &windows = MainWindowTracker::shared();
    MainWindowTracker::shared().drawingWindowActivated(*first.controller);
    EXPECT_TRUE(one.isMainWindow());
    EXPECT_FALSE(two.isMainWindow());
    EXPECT_EQ(windows.mainWindow(), &one);

    std::vector<WindowNotice> heardByOne;
    std::vector<WindowNotice> heardByTwo;
    const int idOne = one.addNoticeListener([&](WindowNotice notice) { heardByOne.push_back(notice); });
    EXPECT_NE(idOne, 0);
    // A listener that leaves as it hears its first notice hears no other.
    int leaving = 0;
    int heardByLeaving = 0;
    // The id is known only once registration returns, so the lambda captures it by reference.
    // Removing itself in mid-delivery must not cost the listener added after it its BecameMain.
    leaving = two.addNoticeListener([&](WindowNotice) {
        ++heardByLeaving;
        two.removeNoticeListener(leaving);
    });
    (void)two.addNoticeListener([&](WindowNotice notice) { heardByTwo.push_back(notice); });

    // One activation yields two notices, ResignedMain for the old front window and BecameMain for
    // the new.
    MainWindowTracker::shared().drawingWindowActivated(*second.controller);
    EXPECT_FALSE(one.isMainWindow());
    EXPECT_TRUE(two.isMainWindow());
    EXPECT_EQ(windows.mainWindow(), &two);
    EXPECT_EQ(heardByOne, std::vector{WindowNotice::ResignedMain});
    EXPECT_EQ(heardByTwo, std::vector{WindowNotice::BecameMain});
    EXPECT_EQ(heardByLeaving, 1);

    heardByOne.clear();
    heardByTwo.clear();
    NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kGraphicViewSelectionDidChangeNotification), second.controller->graphicView());
    EXPECT_EQ(heardByTwo, std::vector{WindowNotice::SelectionChanged});

    // Closing: the window's canvas and commands are gone from its context, which tells nothing more.
    heardByTwo.clear();
    second.controller->shutDown();
    second.controller->cleanControllerTriad();
    EXPECT_EQ(heardByTwo, std::vector{WindowNotice::Closing});
    EXPECT_EQ(two.canvas(), nullptr);
    EXPECT_EQ(two.commands(), nullptr);
    // The front is given up without a ResignedMain: Closing is the last notice heard.
    EXPECT_FALSE(two.isMainWindow());
    NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(kGraphicViewSelectionDidChangeNotification), first.controller->graphicView());
    EXPECT_EQ(heardByTwo, std::vector{WindowNotice::Closing});
    // heardByOne is destroyed before the first fixture, so a notice sent during that teardown
    // would write into a dead vector.
    one.removeNoticeListener(idOne);
}

} // namespace
} // namespace velloran::test
