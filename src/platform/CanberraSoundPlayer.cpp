#include "platform/CanberraSoundPlayer.h"

#include <QDir>
#include <QFileInfo>

#include <canberra.h>

namespace velloran {

CanberraSoundPlayer::CanberraSoundPlayer(QStringList folders) : folders_(std::move(folders)) {}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (context_)
        ca_context_destroy(context_);
}

QString CanberraSoundPlayer::fileOfSound(const QString &name) const
{
    if (name.isEmpty())
        return {};
    for (const QString &folder : folders_) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!entry.fileName().startsWith(QLatin1Char('.')) && entry.completeBaseName() == name)
                return entry.absoluteFilePath();
        }
    }
    return {};
}

bool CanberraSoundPlayer::loadSound(const QString &name)
{
    const QString file = fileOfSound(name);
    if (file.isEmpty()) {
        name_.clear();
        file_.clear();
        return name.isEmpty();
    }
    name_ = name;
    file_ = file;
    return true;
}

void CanberraSoundPlayer::playSound()
{
    if (file_.isEmpty() || contextFailed_)
        return;
    if (!context_ && ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        contextFailed_ = true;
        return;
    }
    int playing = 0;
    if (ca_context_playing(context_, playId_, &playing) == CA_SUCCESS && playing)
        return;
    ++playId_;
    const QByteArray path = QFile::encodeName(file_);
    // A failure (no server, a file it cannot decode) leaves the program silent, as designed.
    (void)ca_context_play(context_, playId_, CA_PROP_MEDIA_FILENAME, path.constData(), CA_PROP_EVENT_DESCRIPTION,
                          "snap", nullptr);
}

} // namespace velloran
