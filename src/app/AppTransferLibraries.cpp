/*
 * Presents each open library palette to the transfer palette as a small adapter that keeps no
 * state of its own and asks its palette afresh on every call. The adapters are cached by palette
 * address and brought into line with the open palettes whenever the list is requested. A returned
 * pointer therefore holds only until a later request finds its palette closed.
 */
#include "AppTransferLibraries.h"

#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/CLVLibPresentationView.h"
#include "ui/library/LibraryPalettes.h"

#include <QWidget>

#include <algorithm>

namespace velloran {

// Keeps a plain reference to its palette, so it must not be used once that palette is destroyed.
class AppTransferLibraries::Target final : public TransferLibraryTarget {
public:
    explicit Target(CLVLibPalette &palette) : palette_(palette) {}

    [[nodiscard]] QWidget *libraryWindow() const override
    {
        // Null until the palette's window has loaded; the title then comes from the library
        // instead.
        return palette_.windowHasLoaded() ? palette_.window() : nullptr;
    }
    [[nodiscard]] QString libraryTitle() const override
    {
        QWidget *window = libraryWindow();
        return window ? window->windowTitle() : palette_.titleOrDisplayNameLib();
    }
    [[nodiscard]] bool libraryAcceptsPropertyDrag() const override { return palette_.acceptsPropertyDrag(); }
    [[nodiscard]] TransferLibrarySelection librarySelection() const override
    {
        TransferLibrarySelection selection;
        CLVLibPresentationView *view = palette_.currentPresentationLibView();
        CLVLib *library = palette_.clvLib();
        const std::optional<LibIndexSet> indexes = view ? view->selectedCollectionIndices() : std::nullopt;
        // No view, no library and no selected index all end in the same untouched, empty
        // selection.
        if (!library || !indexes || indexes->empty())
            return selection;
        const CLVLibCollectionElement &collection = library->libCollectionElement();
        const CLVLibCollectionElement::Members members = collection.libraryElementsWithElementSet(*indexes);
        if (members.empty())
            return selection;
        // Set for a selection of any kind, even one without graphics. With creation tool "A" first
        // and graphic "B" second, firstName is "A", firstGraphic stays unset and graphics holds
        // only B's.
        selection.any = true;
        const std::shared_ptr<CLVLibElement> &first = members.front();
        if (first->nameElement() && !first->nameElement()->isEmpty())
            selection.firstName = first->nameElement();
        // Only a graphic element keeps its graphic: a creation tool makes a new one each time.
        for (const std::shared_ptr<CLVLibElement> &element : members) {
            if (element->elementClass() != LibElementClass::Graphic || !element->graphicElement())
                continue;
            // Filled only when the first member is itself a graphic; a later graphic does not
            // stand in for it.
            if (element == first)
                selection.firstGraphic = element->graphicElement();
            selection.graphics.push_back(element->graphicElement());
        }
        return selection;
    }
    void libraryElementsChanged() override
    {
        palette_.updateChangeCount();
        palette_.requestSyncPalette();
    }

private:
    CLVLibPalette &palette_;
};

AppTransferLibraries::AppTransferLibraries(const LibraryPalettes &palettes) : palettes_(palettes) {}

// Defined here because destroying the map's unique_ptr entries needs the complete Target type,
// which the header only declares.
AppTransferLibraries::~AppTransferLibraries() = default;

std::vector<TransferLibraryTarget *> AppTransferLibraries::openLibraryTargets() const
{
    const std::vector<CLVLibPalette *> &open = palettes_.openLibraryPalettes();
    for (auto entry = targets_.begin(); entry != targets_.end();) {
        // Compares addresses only, so a palette that has already gone is never dereferenced.
        // erase() hands back the next entry, which keeps the loop valid while it removes.
        if (std::find(open.begin(), open.end(), entry->first) == open.end())
            entry = targets_.erase(entry);
        else
            ++entry;
    }
    std::vector<TransferLibraryTarget *> targets;
    for (CLVLibPalette *palette : open) {
        // Indexing adds an empty slot for a palette not seen before, filled just below. A palette
        // that stays open keeps the same target from call to call.
        std::unique_ptr<Target> &target = targets_[palette];
        if (!target)
            target = std::make_unique<Target>(*palette);
        // Follows the order of the open palettes, not the map's order by address.
        targets.push_back(target.get());
    }
    return targets;
}

QString AppTransferLibraries::selectionChangedNotificationName() const
{
    return QString::fromLatin1(kLibraryViewSelectionDidChangeNotification);
}

} // namespace velloran
