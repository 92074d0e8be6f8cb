/*
 * Binds the two repeat actions and the document sheets' registrar to one RepeatCommand, through
 * lambdas that hold it by reference.
 */
#include "ui/menus/repeat/RepeatMenuActions.h"

#include "application/AppDocumentSettingsDefaults.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/repeat/RepeatCommand.h"

namespace velloran {

void registerRepeatMenuActions(ActionTable &appResponder, RepeatCommand &repeat)
{
    appResponder.addAction(QString::fromLatin1(kRepeatActionName), [&repeat](QObject *sender) { repeat.repeatAction(sender); });
    appResponder.addAction(QString::fromLatin1(kRepeatClearActionName), [&repeat](QObject *) { repeat.repeatClear(); });
}

void connectRepeatRegistrar(AppDocumentSettingsDefaults &defaults, RepeatCommand &repeat)
{
    // The defaults keep no command of their own here, so the command must outlive their use of
    // this registrar.
    defaults.setRepeatRegistrar(
        [&repeat](std::function<void()> action, std::function<bool()> enable, const QString &menuName) {
            repeat.logRepeat(std::move(action), std::move(enable), menuName);
        });
}

} // namespace velloran
