// The T, N and P keys of a knob drag. The drag's tracking loop holds other keys back until the
// button goes up, so these are caught first by a filter on the object that receives the keys
// for as long as the drag runs. Auto-repeated releases are ignored: holding a key makes X11 send
// release and press pairs, which would switch the search off and on again.
#pragma once

#include "canvas/tools/GridPairTangentRole.h"

#include <QObject>
#include <QPointer>

class QEvent;

namespace velloran {

// The search that a key's text starts: T for tangents, N or P for normals, None for any other.
[[nodiscard]] TangentSearch tangentSearchForKeyText(const QString &text);

class CanvasKnobTangentKeys : public QObject {
public:
    // Neither is owned; no grid pair makes the keys do nothing.
    CanvasKnobTangentKeys(QObject *keyboard, GridPairTangentRole *grid);
    // Ends the search.
    ~CanvasKnobTangentKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> keyboard_;
    GridPairTangentRole *grid_;
};

} // namespace velloran
