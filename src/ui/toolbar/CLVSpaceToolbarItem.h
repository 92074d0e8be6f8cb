// The space item: a blank, disabled item that any number of times may stand in one toolbar to
// separate its groups.
#pragma once

#include "ui/panels/toolbar/CLVToolbarItem.h"

namespace velloran {

class CLVSpaceToolbarItem : public CLVToolbarItem {
public:
    explicit CLVSpaceToolbarItem(const QString &identifier, QObject *parent = nullptr)
        : CLVToolbarItem(identifier, parent)
    {
        setEnabled(false);
    }

    [[nodiscard]] bool allowsDuplicatesInToolbar() const override { return true; }
    // Never enabled, whatever its target says.
    void validate() override { setEnabled(false); }
};

} // namespace velloran
