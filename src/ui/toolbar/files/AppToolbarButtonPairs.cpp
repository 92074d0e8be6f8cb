/*
 * Keeps the application's toolbar choices in the delegate's fields and mirrors them to the
 * application state. The restore fills the field, each new choice edits it in place and then
 * stores the whole array, and reads take a copy. An unset field reads as an empty array.
 */
#include "ui/toolbar/files/AppToolbarButtonPairs.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/context/WindowContext.h"
#include "ui/context/WindowToolbarChoices.h"
#include "ui/panels/toolbar/ToolbarButtonPairs.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"

namespace velloran {

void AppToolbarButtonPairs::restoreFromAppState()
{
    const PlistValue stored = delegate_.appStateObjectForKey(QString::fromLatin1(kToolbarButtonPairsKey));
    const PlistValue *valid = CLVDocToolbarDelegate::validatedSelectedButtonPairs(stored);
    // A stored value that fails validation clears the field, so no earlier pairs survive a
    // restore.
    delegate_.fields().toolbarSelectedButtonPairs = valid ? std::optional<PlistArray>(valid->toArray()) : std::nullopt;
}

PlistArray AppToolbarButtonPairs::pairs() const
{
    return delegate_.fields().toolbarSelectedButtonPairs.value_or(PlistArray());
}

std::optional<QStringList> AppToolbarButtonPairs::selectedToolBarIdentifiersForToolBarItem(const QString &identifier) const
{
    return selectedToolbarIdentifiersWithPairArray(pairs(), identifier);
}

void AppToolbarButtonPairs::recordSelectedIdentifier(const QStringList &selection, const QString &masterButtonID)
{
    std::optional<PlistArray> &record = delegate_.fields().toolbarSelectedButtonPairs;
    // The field may still be unset here, and it must hold an array before it is dereferenced
    // below.
    if (!record)
        record = PlistArray();
    recordToolbarButtonPair(*record, masterButtonID, selection);
    delegate_.recordAppState(*record, QLatin1String(kToolbarButtonPairsKey));
}

PlistArray AppToolbarButtonPairs::toolbarSelectedButtonPairs(const std::vector<std::shared_ptr<CLVDocument>> &documents) const
{
    for (const std::shared_ptr<CLVDocument> &document : documents) {
        const WindowContext *window = document ? WindowContext::ofHost(documentContextOf(document.get())->graphicController()) : nullptr;
        const WindowToolbarChoices *choices = window ? window->toolbarChoices() : nullptr;
        // Null documents and drawings without a window record are passed over and do not count as
        // the first. If document 1 has no window, and document 2 has a record whose scan finds
        // nothing, the master record is returned and document 3 is not asked.
        if (!choices)
            continue;
        // Only the first drawing is asked; without choices of its own the master record serves.
        if (std::optional<PlistArray> shown = choices->scanToolbarSelectedButtonPairs())
            return *shown;
        break;
    }
    return pairs();
}

} // namespace velloran
