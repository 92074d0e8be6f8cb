/*
 * Cross-casts a QObject to the role at run time; null stays null.
 */
#include "ui/context/BrushDragSource.h"

#include <QObject>

namespace velloran {

const BrushDragSource *brushDragSourceOf(const QObject *source)
{
    return dynamic_cast<const BrushDragSource *>(source);
}

} // namespace velloran
