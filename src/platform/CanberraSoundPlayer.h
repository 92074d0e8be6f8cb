// The system's sound player: a file of the sound folders played through libcanberra, the
// freedesktop event-sound library, which hands it to the desktop's sound server. The
// library is opened and its context made at the first play; without the library or a sound
// server (or with a file the server cannot decode) the play fails quietly and nothing sounds.
//
// Main thread only.
#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

#include <cstdint>

struct ca_context;

namespace velloran {

class CanberraSoundPlayer final : public SoundPlayer {
public:
    // The folders are searched in order, each only at its top level, as the sounds pop-up lists
    // them.
    explicit CanberraSoundPlayer(QStringList folders);
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer &) = delete;
    CanberraSoundPlayer &operator=(const CanberraSoundPlayer &) = delete;

    bool loadSound(const QString &name) override;
    [[nodiscard]] QString loadedSound() const override { return name_; }
    void playSound() override;
    [[nodiscard]] bool isPlaying() const override;

    // The file the loaded sound plays; empty when none is loaded.
    [[nodiscard]] const QString &loadedFile() const { return file_; }
    // The file of the folders named so (without its extension); empty when there is none.
    [[nodiscard]] QString fileOfSound(const QString &name) const;

private:
    QStringList folders_;
    QString name_;
    QString file_;
    ca_context *context_ = nullptr;
    bool contextFailed_ = false;
    std::uint32_t playId_ = 1;
};

} // namespace velloran
