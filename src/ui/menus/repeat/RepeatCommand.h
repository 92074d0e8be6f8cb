// The Edit menu's Repeat item: the last repeatable command, run again on the current selection.
//
// A command registers itself after it has run, with the responder that performs it (none means
// the canvas of the drawing in front at the moment of repeating), its action, its enabling query
// (RepeatEnablingAnswers.h) and the name the item then shows. A second registration under the
// name already shown keeps the first command and only restarts the clearing timer; a new name
// replaces the command. Two minutes after the last registration the item falls back to the
// title it had in the menu resource, without an image.
//
// The target is held weakly: a palette, window or document that goes away while registered
// leaves nothing to call, and Repeat then behaves as if nothing were registered (disabled,
// choosing it beeps).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QObject;

namespace velloran {

class ActionResponder;
class MainMenu;
class MenuKeySets;
class OneShotScheduler;

// The Repeat item: tag 321000 in the submenu of the Edit menu (300000).
inline constexpr int kRepeatEditMenuTag = 300000;
inline constexpr int kRepeatMenuItemTag = 321000;
// The registration is forgotten this long after the last one.
inline constexpr double kRepeatClearSeconds = 120.0;
// The item's image while a command is registered.
inline constexpr char kRepeatMenuIconName[] = "CLVRepeatMenuIcon";

class RepeatCommand {
public:
    // The responder of the canvas of the drawing in front; none without a drawing.
    using FrontCanvasProvider = std::function<ActionResponder *()>;

    // Neither the menu nor the scheduler is owned; both must outlive this object.
    // The item's retitles go through the menu's key sets, so that the user's key stays on it;
    // without them the item is retitled alone.
    RepeatCommand(MainMenu &menu, OneShotScheduler &scheduler, MenuKeySets *keys = nullptr);
    ~RepeatCommand();
    RepeatCommand(const RepeatCommand &) = delete;
    RepeatCommand &operator=(const RepeatCommand &) = delete;

    void setFrontCanvasProvider(FrontCanvasProvider provider) { frontCanvas_ = std::move(provider); }
    // The sound of a refusal; QApplication::beep by default.
    void setBeeper(std::function<void()> beeper);

    // Registers a command sent as an action: to the target when given (held weakly), else to
    // the front drawing's canvas. Nothing happens without an action, an enabling query or a name.
    void logRepeatWithTarget(const std::shared_ptr<ActionResponder> &target, const QString &action,
                             const QString &enable, const QString &menuName);
    // Registers a command given as functions (they hold their own objects weakly); the same
    // rules.
    void logRepeat(std::function<void()> action, std::function<bool()> enable, const QString &menuName);

    // The item's action: runs the registered command with the sender; beeps when nothing is
    // registered, the target is gone or no drawing is in front for a command without target.
    void repeatAction(QObject *sender);
    // Whether Repeat can run now: the command's enabling query answered exactly one YES.
    [[nodiscard]] bool repeatEnabled() const;
    // Forgets the registration and gives the item back its resource title, without image.
    void repeatClear();

    // A command is registered and its target, if it had one, still exists.
    [[nodiscard]] bool hasRepeat() const;
    // The item's current title as Repeat keeps it (the resource title when nothing is registered,
    // empty before the first registration).
    [[nodiscard]] const QString &repeatMenuName() const { return repeatMenuName_; }

private:
    struct Registration;

    void registerCommand(std::shared_ptr<Registration> registration, const QString &menuName);
    void restartClearTimer();
    [[nodiscard]] QAction *repeatItem() const;
    // The responder of a command sent as an action, kept alive while it is used; none when the
    // target has gone or, without target, no drawing is in front.
    [[nodiscard]] std::shared_ptr<ActionResponder> responderFor(const Registration &registration) const;

    // The item's title, through the key sets when there are some.
    void retitle(QAction *item, const QString &title, const QAction *parentItem);

    MainMenu &menu_;
    OneShotScheduler &scheduler_;
    MenuKeySets *keys_ = nullptr;
    FrontCanvasProvider frontCanvas_;
    std::function<void()> beeper_;

    std::shared_ptr<Registration> registration_;
    QString repeatMenuName_;
    QString holdRepeatName_;
    bool holdRepeatNameTaken_ = false;
    // Each timer carries the generation it was started in; a restart or a clear moves on, so an
    // older timer that fires finds itself stale and does nothing.
    std::uint64_t timerGeneration_ = 0;
    bool timerPending_ = false;
    // Lets a timer that outlives this object find it gone.
    std::shared_ptr<RepeatCommand *> self_;
};

} // namespace velloran
