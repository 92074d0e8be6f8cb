// The registration of the palette menu commands, one function per concern (private to this
// folder). Each handler keeps the shared context.
#pragma once

#include "ui/menus/palettes/PaletteMenuActions.h"

#include <memory>

namespace velloran {

using SharedPaletteMenuContext = std::shared_ptr<const PaletteMenuContext>;

void registerPaletteShowActions(ActionTable &appResponder, const SharedPaletteMenuContext &context);
void registerDrawerMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context);
void registerModeMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context);
void registerHelpMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context);

// Runs the hook when it is set.
inline void runMenuHook(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace velloran
