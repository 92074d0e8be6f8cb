// The arrows palette's use of the named set on the shape pages: a named shape or whole arrow
// chosen by its name, and the names the outline history gives the outlines it records.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/NamedArrows.h"

#include <QApplication>

namespace velloran {

namespace {

// A named shape put on the along page repeats every so many points when it carries no interval.
constexpr double kNamedAlongShapeInterval = 45;

} // namespace

QString CLVArrowPanel::namedShapeNameMatching(const BezierPath &outline) const
{
    NamedArrows &set = localNamedCustomArrows();
    set.ensureRead();
    const NamedArrowEntry *entry = set.entryAt(set.matchIndexOfShapePath(outline));
    return entry ? entry->name : QString();
}

void CLVArrowPanel::setNamedCustomShape(const QString &name)
{
    NamedArrows &set = localNamedCustomArrows();
    set.ensureRead();
    const int page = selectedShapeViewTab();
    for (const NamedArrowEntry &entry : set.entries()) {
        if (entry.name != name)
            continue;
        if (entry.isShape()) {
            const CLVArrowShape &named = *entry.shape;
            if (named.arrowShapeName().isEmpty() || clvLocalizedString(named.arrowShapeName()) != name)
                continue;
            if (page == kArrowShapePageWorking) {
                // The working page only loads the outline; no arrow changes.
                setCustomPath(named.arrowShapePath(), true);
                requestSync();
                return;
            }
            CLVMutableArrow edited(*panelTarget());
            if (page == kArrowShapePageAlong) {
                CLVAlongArrowShape along(named);
                along.setOnArrowShape(true);
                if (along.repeatAlongArrowShape() <= 0)
                    along.setRepeatAlongArrowShape(kNamedAlongShapeInterval);
                edited.setAlongArrowShape(std::move(along));
            } else {
                CLVArrowShape shape = named;
                shape.setOnArrowShape(true);
                if (page == kArrowShapePageStart) {
                    edited.setStartArrowShape(std::move(shape));
                    edited.setArrowAtFrontEnd(true);
                } else {
                    edited.setEndArrowShape(std::move(shape));
                    edited.setArrowAtBackEnd(true);
                }
            }
            applyArrow(edited.arrow(), true);
        } else if (entry.arrow) {
            applyArrow(entry.arrow, false);
        } else {
            continue;
        }
        nameUndoStepText(QStringLiteral("%1 : %2").arg(clvLocalizedString(QStringLiteral("Set Named Custom Arrow")), name));
        return;
    }
    QApplication::beep();
    requestSync();
}

} // namespace velloran
