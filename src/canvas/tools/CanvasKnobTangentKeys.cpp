#include "canvas/tools/CanvasKnobTangentKeys.h"

#include "platform/EventTracking.h"

#include <QKeyEvent>

namespace velloran {

TangentSearch tangentSearchForKeyText(const QString &text)
{
    if (text.size() != 1)
        return TangentSearch::None;
    switch (text.front().toLower().unicode()) {
    case u't':
        return TangentSearch::Tangent;
    case u'n':
    case u'p':
        return TangentSearch::Normal;
    default:
        return TangentSearch::None;
    }
}

CanvasKnobTangentKeys::CanvasKnobTangentKeys(QObject *keyboard, GridPairTangentRole *grid)
    : keyboard_(keyboard), grid_(grid)
{
    if (keyboard_ && grid_)
        keyboard_->installEventFilter(this);
}

CanvasKnobTangentKeys::~CanvasKnobTangentKeys()
{
    if (keyboard_)
        keyboard_->removeEventFilter(this);
    if (grid_)
        grid_->setLookForTangent(TangentSearch::None);
}

bool CanvasKnobTangentKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != keyboard_ || !grid_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const TangentSearch search = tangentSearchForKeyText(static_cast<QKeyEvent *>(event)->text());
        if (search == TangentSearch::None)
            return false;
        grid_->setLookForTangent(search);
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Modifier keys are the loop's flags-changed events, not key-ups.
        if (modifierFlagOfQtKey(key->key()) != 0)
            return false;
        if (key->isAutoRepeat())
            return tangentSearchForKeyText(key->text()) != TangentSearch::None;
        grid_->setLookForTangent(TangentSearch::None);
        return tangentSearchForKeyText(key->text()) != TangentSearch::None;
    }
    return false;
}

} // namespace velloran
