// Putting a file wrapper on disk without a moment in which the drawing's file is half written.

#include "model/document/FileTypeWriting.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace velloran {

namespace {

// Packages nest a few folders at most; the cap only guards against a wrapper that is a cycle of
// copies or absurdly deep.
constexpr int kMaxPackageDepth = 64;

bool isPlainChildName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool saveRegularFile(const QByteArray &contents, const QString &path)
{
    AtomicFile file(path);
    return file.open() && file.write(contents.constData(), std::size_t(contents.size())) && file.commit();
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
    const QString folder = target.absolutePath();
    QTemporaryDir staging(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".saving-XXXXXX"));
    if (!staging.isValid())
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
    if (!path.isEmpty()) {
        if (wrapper.kind == FileWrapper::Kind::RegularFile) {
            // A package being replaced by a plain file is left alone: the save is refused.
            saved = !QFileInfo(path).isDir() && saveRegularFile(wrapper.contents, path);
        } else {
            saved = savePackage(wrapper, path);
        }
    }
    if (!saved)
        setFirstError(error, fileSaveError());
    return saved;
}

} // namespace velloran
