// A value held out of line in a block that holders alike share, copied on the first change by a
// holder that shares it. For a graphic's attribute objects, which nearly every graphic of a
// drawing has the same of (the defaults new graphics are given, the defaults a read fills in):
// a drawing of many plain graphics pays one pointer in each, not the value's whole size.
//
// A holder that has the block alone changes it in place, so a reference it handed out into the
// value goes on naming the same slot, as a member's would. Blocks are shared by copying a holder,
// by handing it a block another holder has (share), and by latestSharedBlockOf below, which keeps
// the block it handed out last. Every sharer holds a count, so "alone" is exact: nobody else can
// reach the block to read it while it is changed; the block latestSharedBlockOf keeps only makes
// a holder copy on its first change.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace velloran {

template <typename T>
class SharedOnWrite {
public:
    explicit SharedOnWrite(std::shared_ptr<T> block) : block_(std::move(block)) {}

    [[nodiscard]] const T &operator*() const { return *block_; }
    [[nodiscard]] const T *operator->() const { return block_.get(); }

    // The value to change: the holder's own block, copied from the shared one first.
    [[nodiscard]] T &toChange()
    {
        if (block_.use_count() != 1)
            block_ = std::make_shared<T>(*block_);
        return *block_;
    }
    // Takes the value: keeps the block when it holds that already, shares `alike` when that
    // holds it, else changes its own.
    void assign(T value, const std::shared_ptr<T> &alike)
    {
        if (*block_ == value)
            return;
        if (alike && *alike == value)
            block_ = alike;
        else
            toChange() = std::move(value);
    }
    // Shares the other holder's block when it holds the same value, so that holders built alike
    // one after another end up with one block.
    void shareWhenSame(const SharedOnWrite &other)
    {
        if (block_ != other.block_ && *block_ == *other.block_)
            block_ = other.block_;
    }

private:
    std::shared_ptr<T> block_;
};

// The block to give a new holder of `value`: the one handed out last while it holds the same,
// else a new one. Holders made one after another while the defaults stand thus share one block.
// Holders are made on loading threads too.
template <typename T>
[[nodiscard]] std::shared_ptr<T> latestSharedBlockOf(T value)
{
    static std::mutex mutex;
    static std::shared_ptr<T> latest;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!latest || !(*latest == value))
        latest = std::make_shared<T>(std::move(value));
    return latest;
}

} // namespace velloran
