/*
 * Checks which observers a post reaches, in what order and on which thread. Observers append to a
 * local list or bump a counter, and the tests compare the result right after posting: a post from
 * the main thread has run its observers by the time it returns, one from a worker waits for the
 * event loop. Senders and owners are addresses of local ints, whose values play no part.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <thread>

using namespace velloran;

namespace {

const QString kDidChange = QStringLiteral("GraphicDidChange");
const QString kSelection = QStringLiteral("GraphicViewSelectionDidChange");

} // namespace

TEST(NotificationCenter, FiltersByNameAndSenderInRegistrationOrder)
{
    NotificationCenter center;
    const int document = 0;
    const int view = 0;
    QStringList calls;
    const auto record = [&calls](const char *who) {
        return [&calls, who](const Notification &n) { calls.append(QString::fromLatin1(who) + ':' + n.name); };
    };
    center.addObserver(record("changeFromDocument"), kDidChange, &document);
    center.addObserver(record("all"));
    center.addObserver(record("change"), kDidChange);
    center.addObserver(record("anythingFromView"), {}, &view);

    center.postNotificationName(kDidChange, &document);
    // anythingFromView is left out because the sender is document. The other three run in the
    // order they were added, not by how closely they match.
    EXPECT_EQ(calls, QStringList({"changeFromDocument:" + kDidChange, "all:" + kDidChange, "change:" + kDidChange}));
    calls.clear();
    center.postNotificationName(kSelection, &view);
    EXPECT_EQ(calls, QStringList({"all:" + kSelection, "anythingFromView:" + kSelection}));
    calls.clear();
    center.postNotificationName(kDidChange); // no sender: only the observers of any sender
    EXPECT_EQ(calls, QStringList({"all:" + kDidChange, "change:" + kDidChange}));
}

TEST(NotificationCenter, RemovalByTokenAndByOwner)
{
    NotificationCenter center;
    const int panel = 0;
    int panelCalls = 0;
    int otherCalls = 0;
    center.addObserver([&](const Notification &) { ++panelCalls; }, kDidChange, nullptr, &panel);
    center.addObserver([&](const Notification &) { ++panelCalls; }, kSelection, nullptr, &panel);
    const ObserverToken other = center.addObserver([&](const Notification &) { ++otherCalls; });

    center.removeObserver(ObserverToken::None);
    // The third observer was registered without an owner, so a null owner must match nobody;
    // otherwise otherCalls would stay at 0 below.
    center.removeObserver(static_cast<const void *>(nullptr));
    center.postNotificationName(kDidChange);
    center.postNotificationName(kSelection);
    EXPECT_EQ(panelCalls, 2);
    EXPECT_EQ(otherCalls, 2);

    center.removeObserver(&panel);
    center.postNotificationName(kDidChange);
    EXPECT_EQ(panelCalls, 2);
    EXPECT_EQ(otherCalls, 3);
    center.removeObserver(other);
    center.removeObserver(other); // twice is harmless
    center.postNotificationName(kDidChange);
    EXPECT_EQ(otherCalls, 3);
}

TEST(NotificationCenter, ChangesMadeDuringAPost)
{
    NotificationCenter center;
    const int owner = 0;
    QStringList calls;
    // Declared ahead of the first observer, which captures them by reference: second gets its
    // value only after that registration, but before the post that reads it.
    ObserverToken second{};
    ObserverToken self{};
    self = center.addObserver([&](const Notification &n) {
        calls.append("first:" + n.name);
        if (n.name != kDidChange)
            return;
        center.removeObserver(second);
        center.removeObserver(&owner);
        // The callback goes on using its captures after this line, so the center must keep the
        // closure alive until it returns.
        center.removeObserver(self); // removing itself while it runs
        center.addObserver([&](const Notification &m) { calls.append("added:" + m.name); });
        center.postNotificationName(kSelection); // nested: sees the new observer, not the removed ones
    });
    second = center.addObserver([&](const Notification &n) { calls.append("second:" + n.name); });
    center.addObserver([&](const Notification &n) { calls.append("owned:" + n.name); }, {}, nullptr, &owner);
    center.addObserver([&](const Notification &n) { calls.append("last:" + n.name); });

    center.postNotificationName(kDidChange);
    // The nested post finishes before the outer one goes on, so both kSelection entries precede
    // last's kDidChange. The second and owned observers had not had their turn yet and are
    // skipped. The added one misses the outer post, already under way when it joined, and gets the
    // next.
    EXPECT_EQ(calls, QStringList({"first:" + kDidChange, "last:" + kSelection, "added:" + kSelection, "last:" + kDidChange}));
    calls.clear();
    center.postNotificationName(kDidChange);
    EXPECT_EQ(calls, QStringList({"last:" + kDidChange, "added:" + kDidChange}));
}

TEST(NotificationCenter, PostsFromOtherThreadsRunOnTheMainThread)
{
    NotificationCenter center;
    const int sender = 0;
    QStringList names;
    bool onMainThread = true;
    center.addObserver([&](const Notification &n) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        EXPECT_EQ(n.object, &sender);
        names.append(n.name + '=' + n.userInfo.value(u"layer").toString());
    });
    std::thread worker([&] {
        PlistDictionary info;
        info.insert("layer", PlistValue::string("Guides"));
        center.postNotificationName(kDidChange, &sender, info);
        info.insert("layer", PlistValue::string("Main")); // the queued copy keeps what was posted
        center.postNotificationName(kSelection, &sender, info);
    });
    // Joining first means both posts have been made when names is read, so an empty list shows
    // they were queued. The worker's info is gone by the time they are delivered.
    worker.join();
    EXPECT_TRUE(names.isEmpty()); // queued, not run on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(names, QStringList({kDidChange + "=Guides", kSelection + "=Main"}));
    EXPECT_TRUE(onMainThread);
}

TEST(NotificationCenter, DefaultCenterIsShared)
{
    int calls = 0;
    const int owner = 0;
    NotificationCenter::defaultCenter().addObserver([&](const Notification &) { ++calls; }, kDidChange, nullptr, &owner);
    NotificationCenter::defaultCenter().postNotificationName(kDidChange);
    // The default center outlives this test while the observer holds calls by reference, so it has
    // to be removed before returning.
    NotificationCenter::defaultCenter().removeObserver(&owner);
    NotificationCenter::defaultCenter().postNotificationName(kDidChange);
    EXPECT_EQ(calls, 1);
}
