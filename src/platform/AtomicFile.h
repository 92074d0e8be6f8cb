// A file replaced in one step. Its new contents go, chunk by chunk as a writer makes them, into a
// temporary file in the same folder; commit() flushes that to disk and renames it over the old
// file. Until then, and whenever anything fails (the folder cannot be written, the disk fills
// up, the writer gives up), the old file stays exactly as it was and the temporary file is
// removed. It never falls back to writing the old file in place.
//
// The rule for every file the program writes: the rename replaces whatever stands at the name
// itself. A symbolic link there is replaced by the new file and its target is never touched, and
// a dangling link never makes a file appear where it points. The temporary file is made new
// (never opened through an existing name), so nothing planted beside the file is written either.
// Every writer goes through this class or writeFileAtomically below.
//
// A save killed before its commit leaves nothing behind: the temporary file is unnamed
// (O_TMPFILE) and only gets a name, for the instant before the rename, at the commit. Where
// the file system has no unnamed files, it is a named ".NAME.saving-XXXXXX" held locked for as
// long as the save runs, and opening a save to NAME removes this user's unlocked leftovers of
// NAME (a killed save's; never another user's, never a running save's).
//
// The commit flushes the new contents to the disk before the rename, so that a crash soon after
// leaves the new file or the old one whole. Output that is made again from an input that stays
// (a conversion's) may skip the flush where nothing stands at the name: a crash then may leave a
// short file where there was none, and nothing the user had is lost, while a file replaced is
// flushed all the same.
#pragma once

#include "platform/ByteSink.h"

#include <QByteArray>
#include <QString>

namespace velloran {

// When commit() flushes the new contents to the disk before it renames them into place.
enum class CommitFlush {
    Always,
    // Only when something stands at the name: for outputs that can be made again.
    WhenReplacing,
};

class AtomicFile final : public ByteSink {
public:
    explicit AtomicFile(const QString &path, CommitFlush flush = CommitFlush::Always);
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
    void discardTemporary();
    bool fail(int code);
    bool openNamedTemporary();
    bool nameUnnamedTemporary();

    QString path_;
    CommitFlush flush_;
    QByteArray temporaryPath_;
    int fd_ = -1;
    // The temporary file has no name until the commit gives it one.
    bool unnamed_ = false;
    QString errorString_;
};

// The bytes as the whole new contents of the file at path, by the rule above. False with the
// reason in *errorString (when given) on any failure, the old file left as it was.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorString = nullptr,
                         CommitFlush flush = CommitFlush::Always);

// The name pattern of a save's temporary file or folder beside path: ".NAME.saving-XXXXXX",
// the X's for mkostemp or mkdtemp to fill.
[[nodiscard]] QByteArray savingFilePattern(const QString &path);

// Removes the temporary files and folders that killed saves to path left beside it: entries of
// that pattern owned by this user and not locked by a save that still runs. Answers how many went.
int removeStaleSavingFiles(const QString &path);

} // namespace velloran
