#include "text/area/TextTypingWatch.h"

#include "model/hosts/DocumentServices.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <map>
#include <vector>

namespace velloran {

namespace {

class SharedTypingWatch;

// One single-shot timer for every typing watch of a thread, armed for the earliest due watch. A
// bulk change of 10,000 texts restarts 10,000 watches: as timers of their own, each start and
// stop went through the event dispatcher's list of timers, which slows as it grows; here each is
// an entry of an ordered map, and the timer is armed again only when the earliest entry moves
// nearer. Each watch still fires once, its own delay after its last restart.
class TypingWatchSchedule {
public:
    using Entries = std::multimap<qint64, SharedTypingWatch *>;

    TypingWatchSchedule()
    {
        clock_.start();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fireDue(); });
    }
    TypingWatchSchedule(const TypingWatchSchedule &) = delete;
    TypingWatchSchedule &operator=(const TypingWatchSchedule &) = delete;

    // The schedule of this thread, made while a watch holds it.
    static std::shared_ptr<TypingWatchSchedule> ofThisThread()
    {
        thread_local std::weak_ptr<TypingWatchSchedule> current;
        std::shared_ptr<TypingWatchSchedule> schedule = current.lock();
        if (!schedule) {
            schedule = std::make_shared<TypingWatchSchedule>();
            current = schedule;
        }
        return schedule;
    }

    Entries::iterator add(double seconds, SharedTypingWatch *watch)
    {
        const qint64 due = clock_.elapsed() + std::lround(std::max(0.0, seconds) * 1000);
        const auto entry = entries_.emplace(due, watch);
        if (!timer_.isActive() || due < armedFor_)
            arm(due);
        return entry;
    }
    // A pending entry leaves; the timer stays armed and finds nothing due, or the next entry.
    void remove(Entries::iterator entry)
    {
        entries_.erase(entry);
        if (entries_.empty())
            timer_.stop();
    }
    // A watch taken out for this firing and restarted, stopped or ended before its turn.
    void cancelFiring(std::size_t slot) { firing_[slot] = nullptr; }

private:
    void arm(qint64 due)
    {
        armedFor_ = due;
        timer_.start(int(std::max<qint64>(0, due - clock_.elapsed())));
    }
    void fireDue();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 armedFor_ = 0;
    Entries entries_;
    // The watches due at this firing, in due order; an entry is null once its watch is
    // restarted, stopped or gone. Watches restarted by an action wait for a later firing.
    std::vector<SharedTypingWatch *> firing_;
    bool firingNow_ = false;
    static constexpr qint64 kNestedDelayMilliseconds = 50;
};

class SharedTypingWatch final : public TextTypingWatch {
public:
    SharedTypingWatch() : schedule_(TypingWatchSchedule::ofThisThread()) {}
    ~SharedTypingWatch() override { leave(); }
    SharedTypingWatch(const SharedTypingWatch &) = delete;
    SharedTypingWatch &operator=(const SharedTypingWatch &) = delete;

    void restart(double seconds, std::function<void()> action) override
    {
        leave();
        action_ = std::move(action);
        entry_ = schedule_->add(seconds, this);
        pending_ = true;
    }
    void stop() override
    {
        leave();
        action_ = nullptr;
    }
    [[nodiscard]] bool isActive() const override { return pending_ || firingSlot_ != kNotFiring; }

    // Called by the schedule as the watch falls due: out of the entries, into the firing list.
    void takeForFiring(std::size_t slot)
    {
        pending_ = false;
        firingSlot_ = slot;
    }
    void fire()
    {
        firingSlot_ = kNotFiring;
        // The action may restart the watch or end the area: take it out first.
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        if (action)
            action();
    }

private:
    static constexpr std::size_t kNotFiring = std::size_t(-1);
    void leave()
    {
        if (pending_)
            schedule_->remove(entry_);
        if (firingSlot_ != kNotFiring)
            schedule_->cancelFiring(firingSlot_);
        pending_ = false;
        firingSlot_ = kNotFiring;
    }

    std::shared_ptr<TypingWatchSchedule> schedule_;
    TypingWatchSchedule::Entries::iterator entry_;
    bool pending_ = false;
    std::size_t firingSlot_ = kNotFiring;
    std::function<void()> action_;
};

void TypingWatchSchedule::fireDue()
{
    if (firingNow_) {
        // An action ran an event loop of its own (a modal alert): the due watches wait for it.
        if (!entries_.empty())
            arm(std::max(entries_.begin()->first, clock_.elapsed() + kNestedDelayMilliseconds));
        return;
    }
    // An action may end the last watch and with it this schedule: hold it until the end.
    const std::shared_ptr<TypingWatchSchedule> keep = ofThisThread();
    const qint64 now = clock_.elapsed();
    firing_.clear();
    while (!entries_.empty() && entries_.begin()->first <= now) {
        SharedTypingWatch *watch = entries_.begin()->second;
        entries_.erase(entries_.begin());
        watch->takeForFiring(firing_.size());
        firing_.push_back(watch);
    }
    firingNow_ = true;
    for (std::size_t slot = 0; slot < firing_.size(); ++slot)
        if (SharedTypingWatch *watch = firing_[slot])
            watch->fire();
    firingNow_ = false;
    firing_.clear();
    if (!entries_.empty())
        arm(entries_.begin()->first);
}

} // namespace

std::unique_ptr<TextTypingWatch> makeTextTypingWatch(const DocumentServices &services)
{
    if (services.typingWatches)
        return services.typingWatches();
    return std::make_unique<SharedTypingWatch>();
}

} // namespace velloran
