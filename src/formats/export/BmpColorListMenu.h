// What the export sheet's two BMP pop-ups offer for the BMP layout's depth: the colour lists an
// indexed depth can take (the depth's fixed list, the picture's own best colours, then every other
// known list, enabled only when it suits the depth) and the colours of the chosen list to view.
// Headless: the sheet (ui/export/CLVExportSheet) fills its pop-ups from it.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velloran {

class CLVColorList;
class CLVWinImageSpec;

struct BmpColorListMenuItem {
    QString title;
    bool enabled = true;
};

struct BmpColorListMenu {
    // The list pop-up: enabled only for the indexed depths.
    std::vector<BmpColorListMenuItem> lists;
    bool listsEnabled = true;
    // The item of the layout's list name; -1 when none holds it.
    int selected = -1;
    // The view pop-up: "View Colors" then the chosen list's keys, or one disabled "NA".
    std::shared_ptr<const CLVColorList> viewedList;
    bool viewEnabled = false;
};

// The lists known besides the built-in ones: the HSB toolbar list, the CSS keywords and the
// lists saved in the application's colour-list folder.
[[nodiscard]] std::vector<std::shared_ptr<const CLVColorList>> bmpKnownColorLists();

[[nodiscard]] BmpColorListMenu bmpColorListMenu(const CLVWinImageSpec &spec,
                                                const std::vector<std::shared_ptr<const CLVColorList>> &knownLists);

} // namespace velloran
