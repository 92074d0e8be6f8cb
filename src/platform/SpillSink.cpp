/*
 * Holds output in memory until a piece would take it past memoryBytes_, then moves it to a
 * temporary file. The file has the earlier bytes and memory_ the later ones, and take, spillMemory
 * and copyInto all rely on that order. When no file can be made, spillMemory still answers true
 * and take lets memory_ grow; false means that a write to the file failed.
 */
#include "platform/SpillSink.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <unistd.h>
#include <new>

namespace velloran {

namespace {

// How much of the file is read back at a time.
constexpr qint64 kSpillCopyBytes = qint64{1} << 20;

} // namespace

SpillSink::SpillSink(std::size_t memoryBytes) : memoryBytes_(memoryBytes) {}

SpillSink::~SpillSink() = default;

bool SpillSink::spillMemory()
{
    if (!spill_) {
        // One refusal holds until startOver, so a file is not tried for again at each later piece.
        if (spillRefused_)
            return true;
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/velloran-spill-XXXXXX"));
        // The name goes at once (the open file stays): a run that ends early leaves nothing behind.
        if (!file->open() || ::unlink(QFile::encodeName(file->fileName()).constData()) != 0) {
            spillRefused_ = true;
            return true;
        }
        spill_ = std::move(file);
    }
    if (memory_.isEmpty())
        return true;
    if (spill_->write(memory_.constData(), memory_.size()) != memory_.size())
        return false;
    spilledLength_ += std::uint64_t(memory_.size());
    memory_.clear();
    return true;
}

bool SpillSink::take(const char *data, std::size_t size)
{
    try {
        // With a limit of 100, 80 bytes held and 30 arriving, the 80 go to the file and the 30
        // stay in memory.
        if (std::size_t(memory_.size()) + size > memoryBytes_ && !spillMemory())
            return false;
        // Such a piece has met the test above too, so memory_ is already empty and writing
        // straight to the file keeps the order.
        if (spill_ && size > memoryBytes_) {
            if (spill_->write(data, qint64(size)) != qint64(size))
                return false;
            spilledLength_ += size;
            return true;
        }
        memory_.append(data, qsizetype(size));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool SpillSink::startOver()
{
    memory_.clear();
    spill_.reset();
    spilledLength_ = 0;
    spillRefused_ = false;
    return true;
}

bool SpillSink::copyInto(ByteSink &sink)
{
    if (failed())
        return false;
    if (spill_ && spilledLength_ != 0) {
        if (!spill_->flush() || !spill_->seek(0))
            return false;
        QByteArray piece(kSpillCopyBytes, Qt::Uninitialized);
        std::uint64_t copied = 0;
        while (copied < spilledLength_) {
            const qint64 wanted = qint64(std::min<std::uint64_t>(std::uint64_t(kSpillCopyBytes), spilledLength_ - copied));
            const qint64 read = spill_->read(piece.data(), wanted);
            if (read <= 0 || !sink.write(piece.constData(), std::size_t(read)))
                return false;
            copied += std::uint64_t(read);
        }
        // Whatever comes after is taken at the file's end.
        if (!spill_->seek(qint64(spilledLength_)))
            return false;
    }
    return sink.write(memory_.constData(), std::size_t(memory_.size()));
}

} // namespace velloran
