/*
 * Runs a document's delayed load steps on one-shot timers and holds the queue, packet and layers
 * that the load works with. A scheduled step carries a weak reference to the state, so a timer
 * that fires after the state has gone does nothing. Kept timers fill the single load-timer slot
 * and the others gather in a set, which lets the destructor cancel both kinds before it drops the
 * packet and then the queue.
 */
#include "model/document/DocumentLoadPhases.h"

#include "model/document/CLVDocDataPacket.h"
#include "model/document/DocOperationQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>
#include <map>

namespace velloran {

namespace {

class QtLoadTimerSource final : public LoadTimerSource {
public:
    TimerId scheduleOnce(double seconds, std::function<void()> action) override
    {
        const TimerId id = ++lastId_;
        // The application owns the timer as its parent; the map lists just those still pending.
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, action = std::move(action)] {
            // Forgotten before the action runs, so cancelling this id from inside the action finds
            // nothing. The timer is deleted later because this lambda belongs to its connection
            // and is still running.
            timers_.erase(id);
            timer->deleteLater();
            action();
        });
        timers_[id] = timer;
        // Seconds become whole milliseconds: 0.125 gives 125, and a negative delay gives 0.
        timer->start(int(std::lround(std::max(0.0, seconds) * 1000.0)));
        return id;
    }

    void cancel(TimerId id) override
    {
        const auto found = timers_.find(id);
        if (found == timers_.end())
            return;
        found->second->stop();
        found->second->deleteLater();
        timers_.erase(found);
    }

private:
    TimerId lastId_ = 0;
    std::map<TimerId, QTimer *> timers_;
};

} // namespace

LoadTimerSource &qtLoadTimerSource()
{
    static QtLoadTimerSource source;
    return source;
}

DocumentLoadState::DocumentLoadState(CLVDocument &document)
    : document_(document)
    , timers_(&qtLoadTimerSource())
    , alive_(std::make_shared<DocumentLoadState *>(this))
{
}

DocumentLoadState::~DocumentLoadState()
{
    invalidateLoadTimer();
    for (const LoadTimerSource::TimerId id : otherTimers_)
        timers_->cancel(id);
    // The packet waits for its running operations, which refer to the document; the queue then
    // has nothing left to run.
    primaryDataPacket.reset();
    queue_.reset();
}

DocOperationQueue &DocumentLoadState::queue()
{
    if (!queue_)
        queue_ = std::make_unique<DocOperationQueue>();
    return *queue_;
}

// Null brings back the Qt timers. Ids already held came from the previous source, so the source is
// to be set before anything is scheduled.
void DocumentLoadState::setTimers(LoadTimerSource *timers)
{
    timers_ = timers ? timers : &qtLoadTimerSource();
}

void DocumentLoadState::schedule(double seconds, void (CLVDocument::*step)(), bool keep)
{
    const std::weak_ptr<DocumentLoadState *> alive = alive_;
    // The action is built before its id is known, so both share this cell, filled once
    // scheduleOnce returns.
    auto id = std::make_shared<LoadTimerSource::TimerId>(0);
    *id = timers_->scheduleOnce(seconds, [alive, id, keep, step] {
        const std::shared_ptr<DocumentLoadState *> state = alive.lock();
        if (!state)
            return;
        // The bookkeeping is settled before the step runs, as the step may schedule the next
        // timer. The slot is emptied only if it still holds this id, so a newer load timer stays
        // cancellable.
        if (!keep)
            (*state)->otherTimers_.erase(*id);
        else if ((*state)->loadTimer_ == *id)
            (*state)->loadTimer_.reset();
        ((*state)->document_.*step)();
    });
    if (keep)
        loadTimer_ = *id;
    else
        otherTimers_.insert(*id);
}

void DocumentLoadState::invalidateLoadTimer()
{
    if (loadTimer_)
        timers_->cancel(*loadTimer_);
    loadTimer_.reset();
}

void DocumentLoadState::cancelDataOperations()
{
    if (primaryDataPacket)
        primaryDataPacket->cancelDataOperations();
}

void DocumentLoadState::releaseLoadObjects()
{
    primaryDataPacket.reset();
    skeletonLayers.reset();
}

} // namespace velloran
