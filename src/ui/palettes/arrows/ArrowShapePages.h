// The four custom-shape pages of the arrows palette (start, along, end, working) in their tab
// view, each with its editor view under the controls of the page: the custom check boxes of the
// start, along and end pages, the end switches of the start and end pages, the along page's repeat field and slider, and the working page's
// history stepper. The palette (CLVArrowPanel) connects the controls to its shape operations and
// syncs them.
#pragma once

#include "ui/palettes/arrows/CLVArrowShapeView.h"

#include <QStringList>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace velloran {

class CLVArrow;
class CLVArrowPanel;
class CLVDoubleSlider;

// The shape pages, in tab order (kArrowShapePageStart ... kArrowShapePageWorking).
inline constexpr int kArrowShapePageCount = 4;

class ArrowShapePages {
public:
    // The four pages, made inside the tab view, in page order.
    explicit ArrowShapePages(QTabWidget &pages);
    [[nodiscard]] QTabWidget &tabView() const { return pages_; }
    [[nodiscard]] QWidget *page(int index) const;
    [[nodiscard]] int selectedPage() const;
    // The column of a page under its controls, which holds its editor view.
    [[nodiscard]] QVBoxLayout *viewArea(int index) const;
    // Makes each page's editor view for the palette; the working view takes the stepper.
    void installEditorViews(CLVArrowPanel &palette);
    // The editor view of a page; null before installEditorViews.
    [[nodiscard]] CLVArrowShapeView *editorView(int index) const;
    // The grid of a page's controls, above its view area.
    [[nodiscard]] QGridLayout *controls(int index) const;

    // The custom check box of the start, along or end page; null for the working page.
    [[nodiscard]] QCheckBox *customCheckbox(int index) const;
    // The start and end pages' switch of their end (the arrow tab's Start and End boxes); null
    // for the along and working pages.
    [[nodiscard]] QCheckBox *endSwitchCheckbox(int index) const;
    [[nodiscard]] QLineEdit *repeatAlongTextField() const { return repeatField_; }
    [[nodiscard]] CLVDoubleSlider *repeatAlongSlider() const { return repeatSlider_; }
    // Its value is compared with the history index: one above steps on, else back.
    [[nodiscard]] QSpinBox *historyStepper() const { return historyStepper_; }

private:
    QTabWidget &pages_;
    QVBoxLayout *areas_[kArrowShapePageCount] = {};
    QGridLayout *controls_[kArrowShapePageCount] = {};
    QCheckBox *custom_[kArrowShapePageCount] = {};
    QCheckBox *endSwitch_[kArrowShapePageCount] = {};
    CLVArrowShapeView *views_[kArrowShapePageCount] = {};
    QLineEdit *repeatField_ = nullptr;
    CLVDoubleSlider *repeatSlider_ = nullptr;
    QSpinBox *historyStepper_ = nullptr;
};

} // namespace velloran
