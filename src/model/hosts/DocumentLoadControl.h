// A document's background load as closing the document sees it: the timer that polls the
// readers and the reader operations themselves. The loader implements this; the document holds
// it without owning it.
#pragma once

namespace velloran {

class DocumentLoadControl {
public:
    virtual ~DocumentLoadControl() = default;

    // The polling timer runs: a load is in progress.
    [[nodiscard]] virtual bool loadTimerRunning() const = 0;
    virtual void invalidateLoadTimer() = 0;
    // Cancels the reader operations that have not finished.
    virtual void cancelDataOperations() = 0;
    // Drops the data packet that read the document dictionary.
    virtual void releaseLoadObjects() = 0;
};

} // namespace velloran
