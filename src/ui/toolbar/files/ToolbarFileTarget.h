// What the toolbar files ask of the front drawing window's toolbar: its configuration
// dictionary as the toolbar keeps it, its items' identifiers, and replacing every item.
//
// Implemented by: the drawing window's toolbar (frontToolbarFileTarget), tests' doubles.
#pragma once

#include "platform/PropertyList.h"
#include "ui/panels/toolbar/CLVToolbar.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocumentController;
class MainWindows;

// The configuration dictionary's keys ("TB Item Identifiers" lists the items in order).
inline constexpr char kToolbarItemIdentifiersConfigKey[] = "TB Item Identifiers";
inline constexpr char kToolbarDisplayModeConfigKey[] = "TB Display Mode";
inline constexpr char kToolbarIconSizeModeConfigKey[] = "TB Icon Size Mode";
inline constexpr char kToolbarIsShownConfigKey[] = "TB Is Shown";

class ToolbarFileTarget {
public:
    virtual ~ToolbarFileTarget() = default;

    // The configuration the toolbar keeps, which may lag behind its items.
    [[nodiscard]] virtual PlistDictionary configurationDictionary() const = 0;
    // The items' identifiers, in toolbar order.
    [[nodiscard]] virtual QStringList itemIdentifiers() const = 0;
    // Removes every item, last first, then inserts an item for each identifier at its index (an
    // identifier the toolbar cannot make an item for gives none), then sets the modes given.
    virtual void replaceItems(const QStringList &identifiers, std::optional<ToolbarDisplayMode> display,
                              std::optional<ToolbarSizeMode> size) = 0;
};

// The toolbar of the controller's window; none without a filled toolbar. Its configuration is
// the "DocumentToolbar" default, and replacing items writes that default, so every drawing
// window follows, as toolbars of one identifier do.
[[nodiscard]] std::unique_ptr<ToolbarFileTarget> toolbarFileTargetOf(CLVDocumentController &controller);
// The toolbar of the windows' main window when that is a drawing window; none otherwise.
[[nodiscard]] std::unique_ptr<ToolbarFileTarget> frontToolbarFileTarget(const MainWindows &windows);

} // namespace velloran
