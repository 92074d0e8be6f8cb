/*
 * Builds the tab pages for the custom shapes and keeps their widgets in arrays indexed by page,
 * with null where a page lacks such a control. The work comes in two steps: the constructor makes
 * the pages, controls and empty view areas, and installEditorViews then puts an editor into each
 * area, once there is a palette to attach it to. Tabs and arrays share one index, so pages must be
 * added in the order of the page constants. The widgets belong to their Qt parents; the class
 * keeps plain pointers to them.
 */
#include "ui/palettes/arrows/ArrowShapePages.h"

#include "foundation/LocalizedStrings.h"
#include "ui/palettes/arrows/ArrowShapeHistory.h"
#include "ui/palettes/arrows/CLVAlongArrowShapeView.h"
#include "ui/palettes/arrows/CLVTempArrowShapeView.h"
#include "ui/panels/CLVDoubleSlider.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>


namespace velloran {

namespace {

QString arrowMenuWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

} // namespace

ArrowShapePages::ArrowShapePages(QTabWidget &pages) : pages_(pages)
{
    const char *titles[kArrowShapePageCount] = {"Start", "Along", "End", "Working"};
    for (int index = 0; index < kArrowShapePageCount; ++index) {
        auto *page = new QWidget(&pages_);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(4, 4, 4, 4);
        controls_[index] = new QGridLayout;
        column->addLayout(controls_[index]);
        areas_[index] = new QVBoxLayout;
        // Stretch 1 gives the spare height to the view area, so the controls stay at the top of
        // the page.
        column->addLayout(areas_[index], 1);
        // The custom box spans columns 0 and 1 of the first row, which leaves column 2 for the end
        // switch.
        if (index != kArrowShapePageWorking) {
            custom_[index] = new QCheckBox(arrowMenuWord("Custom"), page);
            controls_[index]->addWidget(custom_[index], 0, 0, 1, 2);
        }
        if (index == kArrowShapePageStart || index == kArrowShapePageEnd) {
            endSwitch_[index] = new QCheckBox(arrowMenuWord("On"), page);
            controls_[index]->addWidget(endSwitch_[index], 0, 2);
        }
        pages_.addTab(page, arrowMenuWord(titles[index]));
    }
    // page() asks the tab view, so it finds this page only after the loop has added the tabs.
    QWidget *along = page(kArrowShapePageAlong);
    repeatField_ = new QLineEdit(along);
    repeatSlider_ = new CLVDoubleSlider(along);
    controls_[kArrowShapePageAlong]->addWidget(new QLabel(arrowMenuWord("Every"), along), 1, 0);
    controls_[kArrowShapePageAlong]->addWidget(repeatSlider_, 1, 1);
    controls_[kArrowShapePageAlong]->addWidget(repeatField_, 1, 2);
    // The stepper runs one past both ends of the history, so that a step there wraps. The
    // working view places it.
    historyStepper_ = new QSpinBox(page(kArrowShapePageWorking));
    historyStepper_->setRange(-1, kArrowShapeHistoryDepth);
    // Qt's own wrapping stays off, so a step past an end shows as -1 or kArrowShapeHistoryDepth
    // instead of jumping to the other end of the range.
    historyStepper_->setWrapping(false);
    historyStepper_->setEnabled(false);
    historyStepper_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

// To be called once: a second call would add another view to each area, and views_ would keep only
// the newer one.
void ArrowShapePages::installEditorViews(CLVArrowPanel &palette)
{
    for (int index = 0; index < kArrowShapePageCount; ++index) {
        QWidget *host = page(index);
        CLVArrowShapeView *view = nullptr;
        if (index == kArrowShapePageAlong) {
            view = new CLVAlongArrowShapeView(host);
        } else if (index == kArrowShapePageWorking) {
            auto *working = new CLVTempArrowShapeView(host);
            // The working view takes the stepper through its own two-argument form; the
            // one-argument call after the branches still runs for it as for the other views.
            working->setArrowPanel(&palette, historyStepper_);
            view = working;
        } else {
            view = new CLVArrowShapeView(host);
        }
        view->setShapeViewTabViewIndex(index);
        view->setArrowPanel(&palette);
        areas_[index]->addWidget(view, 0, Qt::AlignHCenter | Qt::AlignTop);
        views_[index] = view;
    }
}

CLVArrowShapeView *ArrowShapePages::editorView(int index) const
{
    return index >= 0 && index < kArrowShapePageCount ? views_[index] : nullptr;
}

QWidget *ArrowShapePages::page(int index) const
{
    // QTabWidget::widget answers null for an index out of range, so there is no check here as in
    // the array accessors.
    return pages_.widget(index);
}

int ArrowShapePages::selectedPage() const
{
    return pages_.currentIndex();
}

QVBoxLayout *ArrowShapePages::viewArea(int index) const
{
    return index >= 0 && index < kArrowShapePageCount ? areas_[index] : nullptr;
}

QGridLayout *ArrowShapePages::controls(int index) const
{
    return index >= 0 && index < kArrowShapePageCount ? controls_[index] : nullptr;
}

QCheckBox *ArrowShapePages::endSwitchCheckbox(int index) const
{
    return index >= 0 && index < kArrowShapePageCount ? endSwitch_[index] : nullptr;
}

QCheckBox *ArrowShapePages::customCheckbox(int index) const
{
    return index >= 0 && index < kArrowShapePageCount ? custom_[index] : nullptr;
}

} // namespace velloran
