// Whether a drawing has changes that closing it would lose: the undo manager's save point and
// the mark of changes made without an undo step.
#include "model/document/CLVDocument.h"

#include "model/document/DocumentLoadPhases.h"
#include "platform/NotificationCenter.h"

namespace velloran {

bool CLVDocument::isDocumentEdited() const
{
    return changeCountDone() || !undoManager_.isAtSavePoint();
}

void CLVDocument::markDocumentSaved()
{
    if (changeCountDone())
        loadState().changeDone = false;
    // Posts the change through the undo manager's observer.
    undoManager_.markSavePoint();
}

void CLVDocument::postEditedChange()
{
    const bool edited = isDocumentEdited();
    if (edited == editedPosted_)
        return;
    editedPosted_ = edited;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDocumentEditedDidChangeNotification),
                                                             this);
}

} // namespace velloran
