/*
 * Sets and reads the enabled state of one pop-up item through the combo box's standard item model.
 */
#include "ui/palettes/hatch/HatchPopupItems.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velloran {

void enableHatchPopupItem(QComboBox *popup, int item, bool enabled)
{
    // The cast gives null for any other kind of model, and then nothing is changed.
    auto *model = popup ? qobject_cast<QStandardItemModel *>(popup->model()) : nullptr;
    if (item >= 0 && model && model->item(item))
        model->item(item)->setEnabled(enabled);
}

bool hatchPopupItemEnabled(const QComboBox *popup, int item)
{
    const auto *model = popup ? qobject_cast<const QStandardItemModel *>(popup->model()) : nullptr;
    return item >= 0 && model && model->item(item) && model->item(item)->isEnabled();
}

} // namespace velloran
