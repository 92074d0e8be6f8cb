#include "platform/CanberraSoundPlayer.h"

#include <QDir>
#include <QFileInfo>

#include "platform/SharedLibrary.h"

#include <canberra.h>

namespace velloran {

namespace {

#define VELLORAN_CANBERRA_FUNCTIONS(F)                                                                               \
    F(ca_context_create)                                                                                           \
    F(ca_context_destroy)                                                                                          \
    F(ca_context_playing)                                                                                          \
    F(ca_context_play)
VELLORAN_LIBRARY_FUNCTIONS(CanberraFunctions, VELLORAN_CANBERRA_FUNCTIONS);

// Opened at the first play: a drawing that never snaps to a sounding grid never loads it.
const CanberraFunctions *canberraFunctions()
{
    static LazyLibrary<CanberraFunctions> library(VELLORAN_LIBCANBERRA_SONAME, &CanberraFunctions::resolve);
    return library.functions();
}

} // namespace

CanberraSoundPlayer::CanberraSoundPlayer(QStringList folders) : folders_(std::move(folders)) {}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    // A context exists only where the library was opened.
    if (context_)
        canberraFunctions()->ca_context_destroy(context_);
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

bool CanberraSoundPlayer::isPlaying() const
{
    // Before the first play there is no context, and nothing plays.
    const CanberraFunctions *canberra = context_ ? canberraFunctions() : nullptr;
    int playing = 0;
    return canberra && canberra->ca_context_playing(context_, playId_, &playing) == CA_SUCCESS && playing;
}

void CanberraSoundPlayer::playSound()
{
    if (file_.isEmpty() || contextFailed_)
        return;
    // Without the library there is no sound, as without a sound server.
    const CanberraFunctions *canberra = canberraFunctions();
    if (!canberra) {
        contextFailed_ = true;
        return;
    }
    if (!context_ && canberra->ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        contextFailed_ = true;
        return;
    }
    if (isPlaying())
        return;
    ++playId_;
    const QByteArray path = QFile::encodeName(file_);
    // A failure (no server, a file it cannot decode) leaves the program silent, as designed.
    (void)canberra->ca_context_play(context_, playId_, CA_PROP_MEDIA_FILENAME, path.constData(), CA_PROP_EVENT_DESCRIPTION,
                          "snap", nullptr);
}

} // namespace velloran
