// Deferred panel sync. Palettes, drawers, the attribute bar and the menus show the state of the
// selection; rather than redraw their controls at every change of a command, they ask for a sync
// later. Requests are queued, duplicates (same target object, same operation) dropped, and each
// distinct request performed once, in the order of its first request: when the command that
// caused them calls syncManagerFlush() as its last step, or at the latest from a 0.01-second
// one-shot timer. Main thread only.
#pragma once

#include "platform/Types.h"

#include <QtGlobal>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace velloran {

// A component that can be brought up to date with the selection. Each override redraws the
// component's controls and may itself request further syncs. A target that goes away is
// forgotten by the sync manager.
class SyncTarget {
public:
    SyncTarget() = default;
    SyncTarget(const SyncTarget &) = delete;
    SyncTarget &operator=(const SyncTarget &) = delete;
    virtual ~SyncTarget();

    virtual void syncPanel() {}
    virtual void syncPalette() {}
    virtual void syncAttributesView() {}
    virtual void syncAttributesBar() {}
    virtual void syncLayersDrawer() {}
    virtual void syncGDetailsDrawer() {}
    virtual void prepareMenus() {}
};

// One of SyncTarget's operations: &SyncTarget::syncPanel and so on.
using SyncOperation = void (SyncTarget::*)();

// The page-setup palette, whose page preview follows every flush while it is visible.
class PageSetupPreview {
public:
    virtual ~PageSetupPreview() = default;
    [[nodiscard]] virtual bool isPreviewVisible() const = 0;
    // Redraws the preview when the page layout changed.
    virtual void checkDrawPageView() = 0;
};

// There is one, the process-wide manager of syncManager(): targets that go away tell it so.
class SyncManager {
public:
    // The 0.01-second backstop.
    static constexpr int kBackstopMilliseconds = 10;

    ~SyncManager();
    SyncManager(const SyncManager &) = delete;
    SyncManager &operator=(const SyncManager &) = delete;

    // Queues operation for target (nothing for a null target); during a flush performs it at once.
    void request(SyncTarget *target, SyncOperation operation);
    // Performs the queued requests once each, in order; nothing when called from within a flush.
    // Afterwards, in every case, refreshes a visible page-setup preview.
    void flush();
    // Drops every request of target, also one still queued in a running flush.
    void forget(const SyncTarget *target);

    // Not owned; nullptr for none. The page-setup palette registers itself, and unregisters before
    // it goes away.
    void setPageSetupPreview(PageSetupPreview *preview) { pageSetupPreview_ = preview; }

    [[nodiscard]] Index pendingCount() const { return Index(pending_.size()); }
    [[nodiscard]] bool isFlushing() const { return flushing_; }
    [[nodiscard]] bool isBackstopScheduled() const;

private:
    friend void syncManagerInit();
    SyncManager();

    struct Request {
        SyncTarget *target;
        SyncOperation operation;
    };
    void scheduleBackstop();
    void cancelBackstop();

    std::vector<Request> pending_;
    std::vector<Request> done_;
    std::unique_ptr<QTimer> backstop_;
    PageSetupPreview *pageSetupPreview_ = nullptr;
    bool flushing_ = false;
};

// The process-wide manager, made by syncManagerInit() at start-up (or on first use).
void syncManagerInit();
[[nodiscard]] SyncManager &syncManager();
void syncManagerRequest(SyncTarget *target, SyncOperation operation);
void syncManagerFlush();

} // namespace velloran
