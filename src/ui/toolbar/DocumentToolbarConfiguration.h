// The drawing windows' toolbar configuration, kept in the user default "DocumentToolbar" (the
// toolbar's identifier) as a dictionary {"ItemIdentifiers", "DisplayMode", "SizeMode",
// "Visible"}. It is written at every change, and every drawing window follows the change, as
// toolbars of one identifier stay in step.
#pragma once

#include "ui/panels/toolbar/CLVToolbar.h"

#include <QStringList>

namespace velloran {

class UserDefaults;

inline constexpr char kDocumentToolbarDefaultsKey[] = "DocumentToolbar";
// Posted (object none) after the configuration was written.
inline constexpr char kDocumentToolbarConfigurationDidChangeNotification[] = "DocumentToolbarConfigurationDidChange";

struct DocumentToolbarConfiguration {
    QStringList itemIdentifiers;
    ToolbarDisplayMode displayMode = ToolbarDisplayMode::IconAndLabel;
    ToolbarSizeMode sizeMode = ToolbarSizeMode::Regular;
    bool visible = true;

    friend bool operator==(const DocumentToolbarConfiguration &, const DocumentToolbarConfiguration &) = default;
};

// The stored configuration; the default toolbar for whatever is missing or of the wrong kind.
// Identifiers the toolbar does not know are left out.
[[nodiscard]] DocumentToolbarConfiguration readDocumentToolbarConfiguration(const UserDefaults &defaults);
// Writes the configuration and announces it when it changed.
void writeDocumentToolbarConfiguration(UserDefaults &defaults, const DocumentToolbarConfiguration &configuration);

} // namespace velloran
