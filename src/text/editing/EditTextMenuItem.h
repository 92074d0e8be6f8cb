// One entry of a text context menu, as the text system builds it without widgets: a title and
// what choosing it does, or a separator. The canvas turns the list into a real menu.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace velloran {

struct EditTextMenuItem {
    QString title;
    std::function<void()> action;
    bool separator = false;
    bool enabled = true;
    // Shown with a check mark.
    bool checked = false;
    // The items of its submenu; an item with a submenu has no action of its own.
    std::vector<EditTextMenuItem> submenu{};

    [[nodiscard]] static EditTextMenuItem makeSeparator() { return {{}, {}, true, false}; }
};

} // namespace velloran
