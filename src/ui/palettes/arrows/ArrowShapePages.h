// What the arrows palette has of the named custom arrows and the custom-shape editor so far: the
// items of the form pop-up ("None", the 35 standard forms and "Custom"), the four custom-shape
// pages (start, along, end, working), which are plain empty views, and the custom-shape history,
// to which a replaced outline is handed and which keeps nothing yet. The named arrows, the shape
// editor views and the history file replace exactly these three places.
#pragma once

#include <QStringList>

class QComboBox;
class QTabWidget;
class QWidget;

namespace velloran {

class BezierPath;
class CLVArrow;

// The form pop-up's titles: "None", every form by its localised name, "Custom".
[[nodiscard]] QStringList arrowFormMenuTitles();
// Selects "None" for an arrow that shows nothing, "Custom" while a custom shape is in use at an
// end that is on, else the form's name.
void syncArrowFormMenu(QComboBox &popup, const CLVArrow &arrow);

class ArrowShapePages {
public:
    // The four pages, made inside the tab view, in page order.
    explicit ArrowShapePages(QTabWidget &pages);
    [[nodiscard]] QWidget *page(int index) const;
    [[nodiscard]] int selectedPage() const;
    // A custom outline that an edit replaces goes to the history.
    void recordCustomShape(const BezierPath &outline);

private:
    QTabWidget &pages_;
};

} // namespace velloran
