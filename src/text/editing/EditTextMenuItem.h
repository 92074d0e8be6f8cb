// One entry of a text context menu, as the text system builds it without widgets: a title and
// what choosing it does, or a separator. The canvas turns the list into a real menu.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velloran {

// The size of an item's dash picture, in pixels.
inline constexpr int kLeaderDashPictureWidth = 40;
inline constexpr int kLeaderDashPictureHeight = 8;

struct EditTextMenuItem {
    QString title;
    std::function<void()> action;
    bool separator = false;
    bool enabled = true;
    // Shown with a check mark.
    bool checked = false;
    // The items of its submenu; an item with a submenu has no action of its own.
    std::vector<EditTextMenuItem> submenu{};
    // A line picture shown beside the title, dashed by these lengths in picture pixels (repeated
    // across the picture; none for a solid line). The menu draws it in its own text colour.
    std::optional<std::vector<double>> dashPicture{};

    [[nodiscard]] static EditTextMenuItem makeSeparator() { return {{}, {}, true, false}; }
};

} // namespace velloran
