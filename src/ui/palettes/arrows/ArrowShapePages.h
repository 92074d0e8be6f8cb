// What the arrows palette has of the custom-shape editor so far: the four custom-shape pages
// (start, along, end, working), which are plain empty views, and the custom-shape history, to
// which a replaced outline is handed and which keeps nothing yet. The shape editor views and the
// history file replace exactly these two places.
#pragma once

#include <QStringList>

class QComboBox;
class QTabWidget;
class QWidget;

namespace velloran {

class BezierPath;
class CLVArrow;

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
