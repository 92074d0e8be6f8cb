#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

struct Observation {
    ObserverToken token;
    QString name;
    const void *sender;
    const void *owner;
    NotificationCenter::Callback callback;
    bool removed = false;

    [[nodiscard]] bool matches(const Notification &notification) const
    {
        return !removed && (name.isEmpty() || name == notification.name) && (!sender || sender == notification.object);
    }
};

} // namespace

struct NotificationCenter::Private {
    // In the order added, so tokens ascend. Entries are shared so that an observer removed while
    // its callback runs stays alive until the callback returns.
    std::vector<std::shared_ptr<Observation>> observations;
    std::uint64_t lastToken = 0;
    // While a post runs, removed entries are only marked, so that the indexes a post walks by
    // stay valid; the outermost post sweeps them.
    int postDepth = 0;
    bool needsSweep = false;
    // Lives on the main thread; posts from other threads are queued to it, and die with it.
    QObject context;

    void markRemoved(Observation &observation)
    {
        observation.removed = true;
        observation.callback = nullptr; // release what the callback holds now
        needsSweep = true;
    }

    void sweepIfIdle()
    {
        if (postDepth > 0 || !needsSweep)
            return;
        std::erase_if(observations, [](const std::shared_ptr<Observation> &o) { return o->removed; });
        needsSweep = false;
    }

    void deliver(const Notification &notification)
    {
        const std::size_t count = observations.size(); // observers added from here on wait for the next post
        ++postDepth;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Observation> observation = observations[i];
            if (observation->matches(notification)) {
                const Callback callback = observation->callback; // survives removal during the call
                callback(notification);
            }
        }
        --postDepth;
        sweepIfIdle();
    }
};

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never destroyed: observers may remove themselves during static destruction.
    static NotificationCenter *const center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() : d_(std::make_unique<Private>())
{
    if (const QCoreApplication *app = QCoreApplication::instance(); app && d_->context.thread() != app->thread())
        d_->context.moveToThread(app->thread());
}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(Callback callback, const QString &name, const void *sender, const void *owner)
{
    if (!callback)
        return ObserverToken::None;
    const auto token = ObserverToken(++d_->lastToken);
    d_->observations.push_back(std::make_shared<Observation>(Observation{token, name, sender, owner, std::move(callback)}));
    return token;
}

void NotificationCenter::removeObserver(ObserverToken token)
{
    const auto found = std::lower_bound(d_->observations.begin(), d_->observations.end(), token,
                                        [](const std::shared_ptr<Observation> &o, ObserverToken t) { return o->token < t; });
    if (found == d_->observations.end() || (*found)->token != token || (*found)->removed)
        return;
    d_->markRemoved(**found);
    d_->sweepIfIdle();
}

void NotificationCenter::removeObserver(const void *owner)
{
    if (!owner)
        return;
    for (const std::shared_ptr<Observation> &observation : d_->observations) {
        if (observation->owner == owner && !observation->removed)
            d_->markRemoved(*observation);
    }
    d_->sweepIfIdle();
}

void NotificationCenter::postNotification(Notification notification)
{
    if (QThread::currentThread() != d_->context.thread()) {
        Private *d = d_.get();
        QMetaObject::invokeMethod(
            &d_->context, [d, notification = std::move(notification)] { d->deliver(notification); }, Qt::QueuedConnection);
        return;
    }
    d_->deliver(notification);
}

void NotificationCenter::postNotificationName(const QString &name, const void *object, const PlistDictionary &userInfo)
{
    postNotification(Notification{name, object, userInfo});
}

} // namespace velloran
