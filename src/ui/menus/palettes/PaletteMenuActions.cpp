/*
 * Fills the gaps in the caller's context, then shares it with the palette, drawer, mode and help
 * registrations. Window utilities and manual copies are made here only when the context brings
 * none, and this happens before registration so that handlers find both pointers set.
 */
#include "ui/menus/palettes/PaletteMenuActions.h"

#include "ui/menus/palettes/ManualCopies.h"
#include "ui/menus/palettes/PaletteMenuActionsParts.h"
#include "ui/windows/AppWindowUtilities.h"

namespace velloran {

namespace {

// The context with what was not given made here; the window utilities it makes live as long as
// the handlers.
struct OwnedPaletteMenuContext : PaletteMenuContext {
    std::unique_ptr<AppWindowUtilities> ownedUtilities;
};

} // namespace

void registerPaletteMenuActions(ActionTable &appResponder, PaletteMenuContext context)
{
    // The delegate is dereferenced to build the window utilities, so without one no command is
    // registered.
    if (!context.delegate)
        return;
    auto shared = std::make_shared<OwnedPaletteMenuContext>();
    static_cast<PaletteMenuContext &>(*shared) = std::move(context);
    if (!shared->windowUtilities) {
        shared->ownedUtilities = std::make_unique<AppWindowUtilities>(*shared->delegate);
        shared->windowUtilities = shared->ownedUtilities.get();
    }
    if (!shared->manuals)
        shared->manuals = std::make_shared<ManualCopies>();
    // This pointer shares ownership of the derived object, so ownedUtilities is destroyed only
    // when the last holder of the context lets go.
    const SharedPaletteMenuContext handlersContext = shared;
    registerPaletteShowActions(appResponder, handlersContext);
    registerDrawerMenuActions(appResponder, handlersContext);
    registerModeMenuActions(appResponder, handlersContext);
    registerHelpMenuActions(appResponder, handlersContext);
}

} // namespace velloran
