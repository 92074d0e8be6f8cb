// A named sound that the program plays as feedback (the snap sound): loaded once by name, played
// on demand. The system player (CanberraSoundPlayer) plays through the desktop's event-sound
// library; tests use a recording double. A player that cannot sound (no sound server, no such
// file) stays silent and never fails the caller.
//
// Implemented by: CanberraSoundPlayer (below this folder), tests' recording doubles. Used by the
// drawing's grid pair (canvas/snapping/CLVGridPair) and, later, the snapping engine.
#pragma once

#include <QString>

namespace velloran {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Looks the sound of that name up (a file of the sound folders named so, without its
    // extension); an empty name unloads. False when there is no such sound: nothing is loaded.
    virtual bool loadSound(const QString &name) = 0;
    // The loaded sound's name; empty when none is loaded.
    [[nodiscard]] virtual QString loadedSound() const = 0;
    // Plays the loaded sound unless it is still playing; nothing without one.
    virtual void playSound() = 0;
    // Whether the sound of the last play still sounds.
    [[nodiscard]] virtual bool isPlaying() const = 0;
};

} // namespace velloran
