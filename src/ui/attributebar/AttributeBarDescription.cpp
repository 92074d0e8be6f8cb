/*
 * Builds the real attribute views on a container that is not shown and records their geometry as
 * property-list data. For each row of the table the view is fetched, made the bar's current view
 * and resized, and only then are its groups and frames read. The result holds one dictionary per
 * row, in table order.
 */
#include "ui/attributebar/AttributeBarDescription.h"

#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVAttributeViewController.h"

#include <QWidget>


namespace velloran {

namespace {

// Pairs a view kind with the English wording written out under "shownFor"; the wording does not
// affect which view is built.
struct ViewSelection {
    AttributeViewKind kind;
    const char *shownFor;
};

constexpr ViewSelection kViewSelections[] = {
    {AttributeViewKind::Text, "a text graphic"},
    {AttributeViewKind::Bezier, "a Bezier path"},
    {AttributeViewKind::Line, "a line, a plain path of one segment, a free wall"},
    {AttributeViewKind::RectShape, "a rectangle-framed chart shape"},
    {AttributeViewKind::Rect, "a rectangle"},
    {AttributeViewKind::Image, "an image, a group"},
    {AttributeViewKind::Align, "two or more graphics"},
    {AttributeViewKind::Drawing, "no selection"},
    {AttributeViewKind::Dimension, "a dimension graphic"},
};

// Writes x, y, width and height separated by spaces: a 120 by 18 rectangle at (4, 3) becomes "4 3
// 120 18".
QString rectangleText(const QRect &rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

PlistArray attributeBarViewsDescription(int barWidth)
{
    // The real views, on a container of the bar's width, outside any window.
    QWidget container;
    container.resize(barWidth, int(CLVAttributeViewController::heightAttributesBar()));
    // Declared after the container, so it is destroyed first, while the container it was given
    // still exists.
    CLVAttributeViewController bar(nullptr, nullptr, nullptr, &container);
    PlistArray views;
    for (const ViewSelection &selection : kViewSelections) {
        CLVAttributeView *view = bar.attributeViewOfKind(selection.kind);
        bar.setAttributeView(view);
        // Has to come before the geometry is read below, so that the recorded frames are those for
        // the bar's width.
        bar.resizeAttributeView();
        PlistArray groups;
        // A view without built groups still gets its entry, with an empty groups array.
        if (const std::optional<AttributeGroups> &built = view->attributeGroupViews()) {
            for (const AttributeGroup &group : *built) {
                PlistArray items;
                for (const QPointer<QWidget> &item : group) {
                    // Items are guarded pointers: a widget that has been deleted reads as null and
                    // is left out, so a group may list fewer items than it holds.
                    if (!item)
                        continue;
                    PlistDictionary entry;
                    entry.insert(QStringLiteral("frame"), PlistValue::string(rectangleText(item->geometry())));
                    // isHidden() tells whether the item itself was hidden. isVisible() would also
                    // depend on its ancestors, and the container is not shown here.
                    entry.insert(QStringLiteral("hidden"), PlistValue::boolean(item->isHidden()));
                    items.append(PlistValue(std::move(entry)));
                }
                groups.append(PlistValue(std::move(items)));
            }
        }
        PlistDictionary entry;
        entry.insert(QStringLiteral("className"), PlistValue::string(view->attributeViewClassName()));
        entry.insert(QStringLiteral("shownFor"), PlistValue::string(QString::fromLatin1(selection.shownFor)));
        entry.insert(QStringLiteral("frame"), PlistValue::string(rectangleText(view->geometry())));
        entry.insert(QStringLiteral("groups"), PlistValue(std::move(groups)));
        views.append(PlistValue(std::move(entry)));
    }
    return views;
}

} // namespace velloran
