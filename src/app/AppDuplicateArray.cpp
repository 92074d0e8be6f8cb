/*
 * Remembers the values of the last advanced duplicate and replays them on the sheet of whichever
 * drawing window is main at that moment. Values come in through setLastDuplicate; the repeat
 * action and its enabling query read them back, looking up the window and its sheet afresh on each
 * call. install has to run before an offer has any effect, since it supplies both the repeat
 * command and the target. The settings folder is kept in the delegate's fields, not here.
 */
#include "AppDuplicateArray.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "model/properties/CLVDupArrayValues.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowContext.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"
#include "ui/window/CLVDupArray.h"
#include "ui/window/MainWindowTracker.h"

namespace velloran {

namespace {

WindowContext *mainDrawingWindowContext()
{
    return WindowContext::of(MainWindowTracker::shared().mainController());
}

DupArraySheetRole *mainWindowDupArraySheet()
{
    WindowContext *window = mainDrawingWindowContext();
    return window ? triadMemberAs<DupArraySheetRole>(window->triadMember(TriadRole::DuplicateArray)) : nullptr;
}

} // namespace

AppDuplicateArray::AppDuplicateArray(CLVAppDelegate &delegate) : delegate_(delegate) {}

AppDuplicateArray::~AppDuplicateArray() = default;

void AppDuplicateArray::install(ActionTable &appResponder, RepeatCommand *repeat)
{
    repeat_ = repeat;
    // The empty deleter makes this a handle without ownership: dropping the last copy leaves the
    // responder alone, while weak references made from target_ stay valid as long as target_ does.
    target_ = std::shared_ptr<ActionResponder>(&appResponder, [](ActionResponder *) {});
    appResponder.addAction(QString::fromLatin1(kRepeatAdvanceDuplicateAction), [this](QObject *) { repeatAdvanceDuplicate(); });
    // An action returns nothing, so the answer to the query goes back through the sender.
    appResponder.addAction(QString::fromLatin1(kRepeatAdvanceDuplicateEnabledAction),
                           [this](QObject *sender) { (void)appendRepeatEnabled(sender, repeatAdvanceDuplicateEnabled()); });
}

void AppDuplicateArray::offerAdvancedDuplicateRepeat(const QString &menuName)
{
    if (repeat_ && target_)
        repeat_->logRepeatWithTarget(target_, QString::fromLatin1(kRepeatAdvanceDuplicateAction),
                                     QString::fromLatin1(kRepeatAdvanceDuplicateEnabledAction), menuName);
}

std::optional<QString> AppDuplicateArray::dupArrayFileDir() const
{
    return delegate_.fields().dupArrayFileDir;
}

void AppDuplicateArray::setDupArrayFileDir(const QString &folder)
{
    delegate_.fields().dupArrayFileDir = folder;
    (void)delegate_.recordPersistentOpenDirectories();
}

void AppDuplicateArray::setLastDuplicate(const CLVDupArrayValues *values)
{
    // Keeps its own copy, so the caller's values may go away afterwards; null forgets the
    // duplicate, which also disables Repeat.
    last_ = values ? std::make_unique<CLVDupArrayValues>(*values) : nullptr;
}

void AppDuplicateArray::repeatAdvanceDuplicate() const
{
    DupArraySheetRole *sheet = mainWindowDupArraySheet();
    if (last_ && sheet)
        sheet->performWithDupArrayValues(*last_);
}

bool AppDuplicateArray::repeatAdvanceDuplicateEnabled() const
{
    if (!last_ || !mainWindowDupArraySheet())
        return false;
    // The context needs no null test here: a sheet was just found, and that lookup goes through
    // the same main window's context.
    const CanvasContext *canvas = mainDrawingWindowContext()->canvas();
    return canvas && !canvas->selectedGraphics().empty();
}

} // namespace velloran
