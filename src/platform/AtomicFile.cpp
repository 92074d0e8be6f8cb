#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace velloran {

AtomicFile::AtomicFile(const QString &path)
    : file_(std::make_unique<QSaveFile>(path))
{
    file_->setDirectWriteFallback(false);
}

// QSaveFile removes its temporary file when it goes without a commit.
AtomicFile::~AtomicFile() = default;

bool AtomicFile::open()
{
    // Unbuffered: the writers hand over whole chunks, and a write that fails says so at once
    // rather than at the commit.
    open_ = file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!open_)
        markFailed();
    return open_;
}

bool AtomicFile::take(const char *data, std::size_t size)
{
    if (!open_)
        return false;
    qint64 done = 0;
    while (done < qint64(size)) {
        const qint64 written = file_->write(data + done, qint64(size) - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool AtomicFile::startOver()
{
    return open_ && file_->seek(0) && file_->resize(0);
}

bool AtomicFile::commit()
{
    if (!open_)
        return false;
    if (failed()) {
        file_->cancelWriting();
        file_->commit();
        open_ = false;
        return false;
    }
    open_ = false;
    // Flushes to disk, then renames over the old file; on failure the temporary file goes.
    return file_->commit();
}

QString AtomicFile::errorString() const
{
    return file_->errorString();
}

} // namespace velloran
