// Pop-up items that stand for colour lists: an item carries its list as its represented object,
// so that what a palette loads from an item is the list the pop-up was filled with, never a list
// found again by a name that may have gone. The pattern palette, its browser and its list sheets
// fill their pop-ups so.
#pragma once

#include <QMetaType>

#include <memory>

class QComboBox;

namespace velloran {
class CLVColorList;
}

Q_DECLARE_METATYPE(std::shared_ptr<const velloran::CLVColorList>)

namespace velloran {

// The list the item stands for; none for an item that carries none (a header, a separator, a
// command) or an index outside the pop-up.
[[nodiscard]] std::shared_ptr<const CLVColorList> colorListOfMenuItem(const QComboBox &popup, int index);
void setColorListOfMenuItem(QComboBox &popup, int index, std::shared_ptr<const CLVColorList> list);
// The first item whose represented object is a colour list; -1 when there is none or the pop-up
// is empty.
[[nodiscard]] int firstColorListMenuItem(const QComboBox &popup);

} // namespace velloran
