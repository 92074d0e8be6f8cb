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

#include <atomic>
#include <mutex>
#include <utility>

namespace velloran {

// A counted block holding one value, shared by the handles that copy it: a std::shared_ptr of
// one pointer's room, the count in the block beside the value, for the holders of which a
// drawing has millions.
template <typename T>
class SharedBlock {
public:
    SharedBlock() = default;
    template <typename... Args>
    [[nodiscard]] static SharedBlock make(Args &&...args)
    {
        SharedBlock made;
        made.block_ = new Block(std::forward<Args>(args)...);
        return made;
    }
    SharedBlock(const SharedBlock &other) noexcept : block_(other.block_)
    {
        if (block_)
            block_->count.fetch_add(1, std::memory_order_relaxed);
    }
    SharedBlock(SharedBlock &&other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedBlock &operator=(SharedBlock other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedBlock()
    {
        if (block_ && block_->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete block_;
    }

    [[nodiscard]] explicit operator bool() const { return block_ != nullptr; }
    [[nodiscard]] T &operator*() const { return block_->value; }
    [[nodiscard]] T *operator->() const { return &block_->value; }
    // Whether this handle is the block's only one.
    [[nodiscard]] bool alone() const { return block_ && block_->count.load(std::memory_order_acquire) == 1; }
    // The same block, not merely an equal value.
    [[nodiscard]] friend bool operator==(const SharedBlock &a, const SharedBlock &b) { return a.block_ == b.block_; }

private:
    struct Block {
        template <typename... Args>
        explicit Block(Args &&...args) : value(std::forward<Args>(args)...)
        {
        }
        std::atomic<long> count{1};
        T value;
    };
    Block *block_ = nullptr;
};

template <typename T>
class SharedOnWrite {
public:
    explicit SharedOnWrite(SharedBlock<T> block) : block_(std::move(block)) {}

    [[nodiscard]] const T &operator*() const { return *block_; }
    [[nodiscard]] const T *operator->() const { return block_.operator->(); }

    // The value to change: the holder's own block, copied from the shared one first.
    [[nodiscard]] T &toChange()
    {
        if (!block_.alone())
            block_ = SharedBlock<T>::make(*block_);
        return *block_;
    }
    // Takes the value: keeps the block when it holds that already, shares `alike` when that
    // holds it, else changes its own.
    void assign(T value, const SharedBlock<T> &alike)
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
        if (!(block_ == other.block_) && *block_ == *other.block_)
            block_ = other.block_;
    }

private:
    SharedBlock<T> block_;
};

// The block to give a new holder of `value`: the one handed out last while it holds the same,
// else a new one. Holders made one after another while the defaults stand thus share one block.
// Holders are made on loading threads too.
template <typename T>
[[nodiscard]] SharedBlock<T> latestSharedBlockOf(T value)
{
    static std::mutex mutex;
    static SharedBlock<T> latest;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!latest || !(*latest == value))
        latest = SharedBlock<T>::make(std::move(value));
    return latest;
}

} // namespace velloran
