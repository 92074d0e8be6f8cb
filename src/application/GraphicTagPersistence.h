// Keeps the graphic-tag counter across sessions: whenever a tag is drawn or a graphic counted,
// one save is scheduled 1.3 s later (unless one is pending), which writes the launch count, the
// count of graphics created and the counter into the palette states of the user defaults. A
// burst of a thousand tags thus costs one write.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class AppWindowsHost;
class OneShotScheduler;
class UserDefaults;

class GraphicTagPersistence {
public:
    static constexpr double kSaveDelaySeconds = 1.3;

    // Becomes the tag counter's observer until it goes away. launchCount answers the launches
    // to save with the counter.
    GraphicTagPersistence(UserDefaults &defaults, OneShotScheduler &scheduler,
                          std::function<std::uint64_t()> launchCount);
    ~GraphicTagPersistence();
    GraphicTagPersistence(const GraphicTagPersistence &) = delete;
    GraphicTagPersistence &operator=(const GraphicTagPersistence &) = delete;

    // The about window reloads its counts after each save; none to skip that.
    void setWindowsHost(AppWindowsHost *host) { windowsHost_ = host; }

    [[nodiscard]] bool savePending() const { return savePending_; }
    // Schedules the save unless one is pending; the launch asks for a sooner one.
    void scheduleSave(double delaySeconds = kSaveDelaySeconds);
    // The save itself: "NLaunches", "NGraphicsCreated" and "NextGraphicID" as decimal text into
    // "PanelStates.Calvorn" (a new palette state's dictionary when there is none), written at
    // once. Clears the pending save. A failed write answers false with the message in *error
    // and in the log.
    bool updatePersistentTag(QString *error = nullptr);

private:
    UserDefaults &defaults_;
    OneShotScheduler &scheduler_;
    std::function<std::uint64_t()> launchCount_;
    AppWindowsHost *windowsHost_ = nullptr;
    bool savePending_ = false;
    // Scheduled saves hold it weakly, so a save that fires after this object is gone does
    // nothing.
    std::shared_ptr<GraphicTagPersistence *> self_;
};

} // namespace velloran
