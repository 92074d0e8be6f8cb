/*
 * Keeps one repeatable command and mirrors it in the Edit menu's Repeat item. Both log functions
 * build a Registration and pass it to registerCommand, which stores it, retitles the item and
 * starts the clearing timer. repeatEnabled and repeatAction then resolve that registration afresh
 * at each call, either to its functions or to a responder. repeatClear, called directly or by the
 * timer, drops it and restores the title saved at the first registration.
 */
#include "ui/menus/repeat/RepeatCommand.h"

#include "application/OneShotScheduler.h"
#include "ui/ControlTouches.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuIconImages.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace velloran {

// One registered command: an action sent to a responder, or a pair of functions.
struct RepeatCommand::Registration {
    // An expired weak pointer looks the same as one that was never set. This flag separates a lost
    // target, which ends the registration, from no target, which means the front canvas.
    bool hasTarget = false;
    std::weak_ptr<ActionResponder> target;
    QString action;
    QString enable;

    // Set only by logRepeat, which leaves the action names empty; a set function is what sends a
    // call down this path instead of to a responder.
    std::function<void()> performFunction;
    std::function<bool()> enabledFunction;

    // A target that was given and no longer exists leaves nothing registered.
    [[nodiscard]] bool gone() const { return hasTarget && target.expired(); }
};

// self_ is the only lasting owner of the pointer to this object, so the weak copies held by timers
// expire when it is destroyed.
RepeatCommand::RepeatCommand(MainMenu &menu, OneShotScheduler &scheduler, MenuKeySets *keys)
    : menu_(menu), scheduler_(scheduler), keys_(keys), beeper_([] { QApplication::beep(); }),
      self_(std::make_shared<RepeatCommand *>(this))
{
}

RepeatCommand::~RepeatCommand() = default;

void RepeatCommand::setBeeper(std::function<void()> beeper)
{
    // An empty function restores the default beep, so beeper_ can be called without a check.
    beeper_ = beeper ? std::move(beeper) : std::function<void()>([] { QApplication::beep(); });
}

void RepeatCommand::logRepeatWithTarget(const std::shared_ptr<ActionResponder> &target, const QString &action,
                                        const QString &enable, const QString &menuName)
{
    if (action.isEmpty() || enable.isEmpty() || menuName.isEmpty())
        return;
    auto registration = std::make_shared<Registration>();
    registration->hasTarget = target != nullptr;
    registration->target = target;
    registration->action = action;
    registration->enable = enable;
    registerCommand(std::move(registration), menuName);
}

void RepeatCommand::logRepeat(std::function<void()> action, std::function<bool()> enable, const QString &menuName)
{
    if (!action || !enable || menuName.isEmpty())
        return;
    auto registration = std::make_shared<Registration>();
    registration->performFunction = std::move(action);
    registration->enabledFunction = std::move(enable);
    registerCommand(std::move(registration), menuName);
}

void RepeatCommand::registerCommand(std::shared_ptr<Registration> registration, const QString &menuName)
{
    // The same command again: it stays as first registered, only its time is extended. A name
    // whose command has gone is no registration, so a new one takes its place.
    if (hasRepeat() && repeatMenuName_ == menuName) {
        // The new registration is dropped here, even if its target or functions differ from the
        // stored ones, because only the name is compared.
        restartClearTimer();
        return;
    }
    QAction *item = repeatItem();
    // The title must be read before the first retitle and only once; a later read would save a
    // command's name as the title to return to.
    if (!holdRepeatNameTaken_) {
        holdRepeatName_ = menuItemTitle(item);
        holdRepeatNameTaken_ = true;
    }
    registration_ = std::move(registration);
    repeatMenuName_ = menuName;
    if (item) {
        QMenu *edit = menu_.topLevelMenuWithTag(kRepeatEditMenuTag);
        retitle(item, menuName, edit ? edit->menuAction() : nullptr);
        setMenuItemImage(item, menuIconForSymbol(QString::fromLatin1(kRepeatMenuIconName)));
        setMenuItemImageName(item, QString::fromLatin1(kRepeatMenuIconName));
    }
    restartClearTimer();
}

void RepeatCommand::retitle(QAction *item, const QString &title, const QAction *parentItem)
{
    if (keys_)
        keys_->setRecordedMenuItemTitle(item, title, parentItem);
    else
        setMenuItemTitleIfDifferent(item, title);
}

void RepeatCommand::restartClearTimer()
{
    // Registering at 0 s and again at 100 s starts generations 1 and 2. The timer firing at 120 s
    // carries 1, finds 2 and does nothing; the one at 220 s matches and clears.
    const std::uint64_t generation = ++timerGeneration_;
    timerPending_ = true;
    scheduler_.callAfter(kRepeatClearSeconds, [weakSelf = std::weak_ptr<RepeatCommand *>(self_), generation] {
        const std::shared_ptr<RepeatCommand *> self = weakSelf.lock();
        if (!self)
            return;
        RepeatCommand &repeat = **self;
        if (repeat.timerPending_ && repeat.timerGeneration_ == generation)
            repeat.repeatClear();
    });
}

void RepeatCommand::repeatClear()
{
    // Moving the generation on makes a timer still waiting in the scheduler stale, so it cannot
    // clear a command registered after this point.
    ++timerGeneration_;
    timerPending_ = false;
    registration_.reset();
    // Before the first registration there is no resource title to go back to: the item is
    // already showing it.
    if (!holdRepeatNameTaken_)
        return;
    repeatMenuName_ = holdRepeatName_;
    if (QAction *item = repeatItem()) {
        QMenu *edit = menu_.topLevelMenuWithTag(kRepeatEditMenuTag);
        retitle(item, holdRepeatName_, edit ? edit->menuAction() : nullptr);
        setMenuItemImage(item, QIcon());
        setMenuItemImageName(item, QString());
    }
}

bool RepeatCommand::hasRepeat() const
{
    return registration_ && !registration_->gone();
}

std::shared_ptr<ActionResponder> RepeatCommand::responderFor(const Registration &registration) const
{
    if (registration.hasTarget)
        return registration.target.lock();
    // The front canvas belongs to its window: it is only borrowed for this one call.
    ActionResponder *canvas = frontCanvas_ ? frontCanvas_() : nullptr;
    // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so
    // releasing it never deletes the canvas. Both kinds of target can then be returned as one
    // type.
    return canvas ? std::shared_ptr<ActionResponder>(std::shared_ptr<void>(), canvas) : nullptr;
}

void RepeatCommand::repeatAction(QObject *sender)
{
    if (!hasRepeat()) {
        beeper_();
        return;
    }
    // Held for the call: the command may register anew or clear while it runs.
    const std::shared_ptr<Registration> registration = registration_;
    if (registration->performFunction) {
        registration->performFunction();
        return;
    }
    const std::shared_ptr<ActionResponder> responder = responderFor(*registration);
    // The responder may have changed since registration, as the front canvas does, so its support
    // for the action is tested at each call.
    if (!responder || !responder->respondsToAction(registration->action)) {
        beeper_();
        return;
    }
    responder->performAction(registration->action, sender);
}

bool RepeatCommand::repeatEnabled() const
{
    if (!hasRepeat())
        return false;
    const std::shared_ptr<Registration> registration = registration_;
    if (registration->enabledFunction)
        return registration->enabledFunction();
    const std::shared_ptr<ActionResponder> responder = responderFor(*registration);
    if (!responder || !responder->respondsToAction(registration->enable))
        return false;
    // The collector travels as the sender and lives only for this call, so a query must append its
    // answer before performAction returns.
    RepeatEnablingAnswers answers;
    responder->performAction(registration->enable, &answers);
    return repeatEnablingAnswer(answers);
}

QAction *RepeatCommand::repeatItem() const
{
    // Looked up by tag at each use instead of being stored, so no item pointer can go stale;
    // callers handle null.
    return menuItemWithTag(menu_.topLevelMenuWithTag(kRepeatEditMenuTag), kRepeatMenuItemTag);
}

} // namespace velloran
