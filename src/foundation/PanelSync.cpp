/*
 * Collects sync requests and performs them later in one pass. A request is queued and arms a
 * one-shot timer; a flush, called directly or by that timer, walks the queue in order and skips
 * repeats. While it runs, new requests bypass the queue, and a destroyed target has its entries
 * nulled through the shared manager.
 */
#include "foundation/PanelSync.h"

#include <QTimer>

#include <algorithm>

namespace velloran {

namespace {

SyncManager *sharedSyncManager = nullptr;

} // namespace

SyncTarget::~SyncTarget()
{
    // Tests the pointer rather than calling syncManager(), which would create a manager just to
    // forget a target.
    if (sharedSyncManager)
        sharedSyncManager->forget(this);
}

SyncManager::SyncManager() = default;

SyncManager::~SyncManager()
{
    cancelBackstop();
}

void SyncManager::request(SyncTarget *target, SyncOperation operation)
{
    if (!target || !operation)
        return;
    // Not recorded in done_: if A and B are queued and A requests B, B runs here and again at its
    // own turn.
    if (flushing_) {
        (target->*operation)();
        return;
    }
    pending_.push_back({target, operation});
    scheduleBackstop();
}

void SyncManager::flush()
{
    if (flushing_)
        return;
    cancelBackstop();
    if (!pending_.empty()) {
        flushing_ = true;
        done_.clear();
        // Requests made by the operations below run at once, so the list cannot grow; a target
        // destroyed meanwhile has its entries nulled by forget().
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const Request request = pending_[i];
            if (!request.target)
                continue;
            const bool performed = std::any_of(done_.begin(), done_.end(), [&request](const Request &done) {
                return done.target == request.target && done.operation == request.operation;
            });
            if (performed)
                continue;
            done_.push_back(request);
            (request.target->*request.operation)();
        }
        pending_.clear();
        done_.clear();
        flushing_ = false;
    }
    // Runs even when the queue was empty. flushing_ is already false, so requests made by the
    // preview are queued for the next flush.
    if (pageSetupPreview_ && pageSetupPreview_->isPreviewVisible())
        pageSetupPreview_->checkDrawPageView();
}

void SyncManager::forget(const SyncTarget *target)
{
    auto drop = [target](std::vector<Request> &requests) {
        for (Request &request : requests) {
            if (request.target == target)
                request.target = nullptr;
        }
    };
    drop(pending_);
    drop(done_);
    // During a flush the nulled entries stay, because erasing would shift the indexes flush() is
    // walking.
    if (!flushing_)
        std::erase_if(pending_, [](const Request &request) { return !request.target; });
}

bool SyncManager::isBackstopScheduled() const
{
    return backstop_ && backstop_->isActive();
}

void SyncManager::scheduleBackstop()
{
    if (!backstop_) {
        backstop_ = std::make_unique<QTimer>();
        backstop_->setSingleShot(true);
        backstop_->setInterval(kBackstopMilliseconds);
        QObject::connect(backstop_.get(), &QTimer::timeout, [this] { flush(); });
    }
    // A running timer is not restarted, so a steady stream of requests cannot postpone the flush.
    if (!backstop_->isActive())
        backstop_->start();
}

void SyncManager::cancelBackstop()
{
    if (backstop_)
        backstop_->stop();
}

void syncManagerInit()
{
    if (!sharedSyncManager)
        sharedSyncManager = new SyncManager; // lives as long as the process
}

SyncManager &syncManager()
{
    syncManagerInit();
    return *sharedSyncManager;
}

void syncManagerRequest(SyncTarget *target, SyncOperation operation)
{
    syncManager().request(target, operation);
}

void syncManagerFlush()
{
    syncManager().flush();
}

} // namespace velloran
