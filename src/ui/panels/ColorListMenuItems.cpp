/*
 * Keeps a colour list inside a combo box item's data under one private role and reads it back by
 * index. Setter and readers share that role, so data under other roles never counts as a list.
 */
#include "ui/panels/ColorListMenuItems.h"

#include "model/colorlists/CLVColorList.h"

#include <QComboBox>
#include <QVariant>

namespace velloran {

namespace {

// The role an item's represented object is kept under.
constexpr int kRepresentedColorListRole = Qt::UserRole + 42;

} // namespace

std::shared_ptr<const CLVColorList> colorListOfMenuItem(const QComboBox &popup, int index)
{
    if (index < 0 || index >= popup.count())
        return nullptr;
    const QVariant value = popup.itemData(index, kRepresentedColorListRole);
    // An item that was given no list yields an invalid variant, which cannot convert, so the
    // answer is null.
    return value.canConvert<std::shared_ptr<const CLVColorList>>() ? value.value<std::shared_ptr<const CLVColorList>>() : nullptr;
}

void setColorListOfMenuItem(QComboBox &popup, int index, std::shared_ptr<const CLVColorList> list)
{
    // A null list clears the entry, so firstColorListMenuItem passes over that item.
    popup.setItemData(index, list ? QVariant::fromValue(std::move(list)) : QVariant(), kRepresentedColorListRole);
}

int firstColorListMenuItem(const QComboBox &popup)
{
    for (int index = 0; index < popup.count(); ++index) {
        if (colorListOfMenuItem(popup, index))
            return index;
    }
    return -1;
}

} // namespace velloran
