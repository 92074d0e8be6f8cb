// The snap sound: loaded by name through the player the drawing window hands the pair, played
// once when a snap is found and again only when it was lost or five seconds have passed.

#include "model/grids/CLVGridPair.h"

#include "foundation/LocalizedStrings.h"
#include "platform/SoundPlayer.h"

#include <optional>

namespace velloran {

namespace {

constexpr std::chrono::milliseconds kSnapSoundRepeat{5000};

// One time for the whole process: every drawing's snaps share the speaker. Main thread only.
std::optional<std::chrono::steady_clock::time_point> &lastSnapSoundPlay()
{
    static std::optional<std::chrono::steady_clock::time_point> played;
    return played;
}

// A name from a file is only ever a sound's name: a path could make the player open any file.
bool isSoundName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.startsWith(QLatin1Char('.'));
}

} // namespace

void CLVGridPair::setSoundPlayer(SoundPlayer *player)
{
    soundPlayer_ = player;
}

void CLVGridPair::setSnapSound(const QString &name)
{
    snapSound_ = name;
    changed();
}

void CLVGridPair::loadSnapSound()
{
    if (!soundPlayer_)
        return;
    const bool none = !isSoundName(snapSound_) || snapSound_ == clvLocalizedString(QStringLiteral("None"));
    (void)soundPlayer_->loadSound(none ? QString() : snapSound_);
}

void CLVGridPair::playSnapSound()
{
    if (soundPlayer_ && !soundPlayer_->loadedSound().isEmpty())
        soundPlayer_->playSound();
}

void CLVGridPair::doSnapSound(bool snapped)
{
    doSnapSound(snapped, std::chrono::steady_clock::now());
}

void CLVGridPair::doSnapSound(bool snapped, std::chrono::steady_clock::time_point now)
{
    if (!soundPlayer_ || soundPlayer_->loadedSound().isEmpty())
        return;
    std::optional<std::chrono::steady_clock::time_point> &played = lastSnapSoundPlay();
    if (snapPlayed_ && (!played || now - *played > kSnapSoundRepeat)) {
        played.reset();
        snapPlayed_ = false;
    }
    if (!snapped) {
        snapPlayed_ = false;
        return;
    }
    // A sound still playing from another snap is not started over; the next decision tries again.
    if (!snapPlayed_ && !soundPlayer_->isPlaying()) {
        soundPlayer_->playSound();
        snapPlayed_ = true;
        played = now;
    }
}

} // namespace velloran
