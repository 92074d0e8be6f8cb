/*
 * Creates the editor view of each arrow shape page once and finds it again by searching the page's
 * children, so no list of views is kept here. Installing and redrawing both go through that
 * search.
 */
#include "ui/palettes/arrows/ArrowShapeEditorViews.h"

#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVAlongArrowShapeView.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"
#include "ui/palettes/arrows/CLVTempArrowShapeView.h"

#include <QVBoxLayout>

namespace velloran {

void installArrowShapeViews(ArrowShapePages &pages, CLVArrowPanel &panel)
{
    for (int page = 0; page < kArrowShapePageCount; ++page) {
        // A page that already has a view is passed over, so a second call adds no duplicate.
        QVBoxLayout *area = pages.viewArea(page);
        if (!area || arrowShapeViewOfPage(pages, page))
            continue;
        CLVArrowShapeView *view = nullptr;
        if (page == kArrowShapePageAlong)
            view = new CLVAlongArrowShapeView(pages.page(page));
        else if (page == kArrowShapePageWorking)
            view = new CLVTempArrowShapeView(pages.page(page));
        else
            view = new CLVArrowShapeView(pages.page(page));
        view->setShapeViewTabViewIndex(page);
        view->setArrowPanel(&panel);
        area->addWidget(view, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
}

void updateArrowShapeViews(const ArrowShapePages &pages)
{
    for (int page = 0; page < kArrowShapePageCount; ++page) {
        if (CLVArrowShapeView *view = arrowShapeViewOfPage(pages, page))
            view->update();
    }
}

CLVArrowShapeView *arrowShapeViewOfPage(const ArrowShapePages &pages, int page)
{
    // The range is tested before page() is called, so -1 or kArrowShapePageCount gives null.
    QWidget *holder = page >= 0 && page < kArrowShapePageCount ? pages.page(page) : nullptr;
    if (!holder)
        return nullptr;
    for (QObject *child : holder->children()) {
        // The cast also matches the along and working views, which derive from CLVArrowShapeView.
        if (auto *view = dynamic_cast<CLVArrowShapeView *>(child))
            return view;
    }
    return nullptr;
}

} // namespace velloran
