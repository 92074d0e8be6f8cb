// Putting a file wrapper on disk without a moment in which the drawing's file is half written.

#include "model/document/FileTypeWriting.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velloran {

namespace {

// Packages nest a few folders at most; the cap only guards against a wrapper that is a cycle of
// copies or absurdly deep.
constexpr int kMaxPackageDepth = 64;

// A lock on the staging folder for the life of the save; it goes with the process if killed.
class StagingLock {
public:
    explicit StagingLock(const QString &folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StagingLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StagingLock(const StagingLock &) = delete;
    StagingLock &operator=(const StagingLock &) = delete;
    [[nodiscard]] bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool isPlainChildName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool saveRegularFile(const QByteArray &contents, const QString &path, QString *reason)
{
    AtomicFile file(path);
    const bool saved = file.open() && file.write(contents.constData(), std::size_t(contents.size())) && file.commit();
    if (!saved)
        *reason = file.errorString();
    return saved;
}

bool writeTree(const FileWrapper &wrapper, const QString &path, int depth)
{
    if (depth > kMaxPackageDepth)
        return false;
    if (wrapper.kind == FileWrapper::Kind::RegularFile) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        return file.write(wrapper.contents) == wrapper.contents.size() && file.flush();
    }
    if (!QDir().mkpath(path))
        return false;
    for (const auto &[name, child] : wrapper.children) {
        if (!isPlainChildName(name) || !writeTree(child, path + u'/' + name, depth + 1))
            return false;
    }
    return true;
}

// Builds the package in a temporary folder beside path, then moves the old one aside, the new one
// in, and drops the old one; any failure before the new one is in puts the old one back.
bool savePackage(const FileWrapper &wrapper, const QString &path)
{
    const QFileInfo target(path);
    removeStaleSavingFiles(path);
    QTemporaryDir staging(QFile::decodeName(savingFilePattern(path)));
    if (!staging.isValid())
        return false;
    // Locked while the save runs, so that another save's clean-up of killed saves leaves it alone.
    const StagingLock lock(staging.path());
    if (!lock.held())
        return false;
    const QString built = staging.path() + QStringLiteral("/contents");
    if (!writeTree(wrapper, built, 0))
        return false;
    const QString aside = staging.path() + QStringLiteral("/previous");
    const bool hadOld = target.exists() || target.isSymLink();
    if (hadOld && !QDir().rename(path, aside))
        return false;
    if (!QDir().rename(built, path)) {
        if (hadOld)
            QDir().rename(aside, path);
        return false;
    }
    // The staging folder, with the old package in it, goes when `staging` does.
    return true;
}

} // namespace

bool writeFileWrapperAtomically(const FileWrapper &wrapper, const QString &path, CLVError *error)
{
    bool saved = false;
    QString reason;
    if (!path.isEmpty()) {
        if (wrapper.kind == FileWrapper::Kind::RegularFile) {
            // A package being replaced by a plain file is left alone: the save is refused.
            saved = !QFileInfo(path).isDir() && saveRegularFile(wrapper.contents, path, &reason);
        } else {
            saved = savePackage(wrapper, path);
        }
    }
    if (!saved)
        setFirstError(error, fileSaveErrorWithReason(reason));
    return saved;
}

} // namespace velloran
