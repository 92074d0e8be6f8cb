// The shadow palette's pop-up of named shadows: "Select", the names (tagged with their index in
// the list), "Save" and "Remove". Synchronising with a shadow selects the first named shadow it
// matches and enables "Remove", or selects "Select" and enables "Save". Items are enabled here,
// not by the combo box.
#pragma once

#include "platform/Types.h"

#include <functional>

class QComboBox;

namespace velloran {

class CLVShadow;
class NamedShadowList;

// The tag of the items that are not named shadows.
inline constexpr int kNamedShadowCommandTag = -2;

class NamedShadowsPopup {
public:
    // A refused removal beeps (empty: the desktop's beep).
    NamedShadowsPopup(QComboBox *popup, NamedShadowList *list, std::function<void()> beep = {});

    // Rebuilds the menu; reads the list first when it is empty; an empty list leaves it empty.
    void buildNamedShadowsPopUp();
    void syncNamedShadowsPopupWithShadow(const CLVShadow &shadow);

    // The item's tag (a list index for named items).
    [[nodiscard]] int tagAt(int item) const;
    [[nodiscard]] int selectItem() const { return selectItem_; }
    [[nodiscard]] int saveItem() const { return saveItem_; }
    [[nodiscard]] int removeItem() const { return removeItem_; }
    [[nodiscard]] int lastUsedItem() const { return lastUsedItem_; }
    // Removes the shown named shadow, saves, reads again and rebuilds. Without one the system
    // beeps and nothing changes; answers whether an entry was removed.
    bool removeNamedShadowAction();

private:
    void enableItem(int item, bool enabled);

    QComboBox *popup_;
    NamedShadowList *list_;
    std::function<void()> beep_;
    int selectItem_ = -1;
    int saveItem_ = -1;
    int removeItem_ = -1;
    int lastUsedItem_ = -1;
};

} // namespace velloran
