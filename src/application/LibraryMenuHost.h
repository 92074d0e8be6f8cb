// What the application-state restore hands the library menus at launch (CLVAppDelegate::
// setLibraryMenuHost). The window program's library menus implement it (ui/menus/libraries/);
// a program without menus installs none, and the restore then loads no menu library.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class LibraryMenuHost {
public:
    // The stored application-state dictionary ("ApplicationStates.Calvorn"; empty when none is
    // stored): the menu configuration, the tool libraries' install and update, the restore of
    // the menu libraries and their entries.
    virtual void loadMyMenuConfig(const PlistDictionary &states) = 0;

protected:
    ~LibraryMenuHost() = default;
};

} // namespace velloran
