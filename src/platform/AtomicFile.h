// A file replaced in one step. Its new contents go, chunk by chunk as a writer makes them, into a
// temporary file in the same folder; commit() flushes that to disk and renames it over the old
// file. Until then, and whenever anything fails (the folder cannot be written, the disk fills
// up, the writer gives up), the old file stays exactly as it was and the temporary file is
// removed. It never falls back to writing the old file in place.
#pragma once

#include "platform/ByteSink.h"

#include <QString>

#include <memory>

class QSaveFile;

namespace velloran {

class AtomicFile final : public ByteSink {
public:
    explicit AtomicFile(const QString &path);
    // Without a commit, the temporary file goes and the old file stays.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file; false (and failed) when it cannot.
    bool open();
    // Puts the file in place; false when anything before failed or the file cannot be put there.
    bool commit();
    // Why the last step failed, for a log line.
    [[nodiscard]] QString errorString() const;

protected:
    bool take(const char *data, std::size_t size) override;
    bool startOver() override;

private:
    std::unique_ptr<QSaveFile> file_;
    bool open_ = false;
};

} // namespace velloran
