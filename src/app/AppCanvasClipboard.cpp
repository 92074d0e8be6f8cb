#include "AppCanvasClipboard.h"

#include "AppMenuTags.h"
#include "application/AppSettingNames.h"
#include "application/CLVAppDelegate.h"
#include "ui/menus/MainMenu.h"

#include <QAction>

namespace velloran {

AppCanvasClipboard::AppCanvasClipboard(CLVAppDelegate &delegate, const MainMenu *menu)
    : delegate_(delegate), menu_(menu)
{
}

std::optional<QByteArray> AppCanvasClipboard::drawingPasteboardDataForKey(QStringView key) const
{
    return delegate_.drawingPasteboardDataForKey(key);
}

void AppCanvasClipboard::drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key)
{
    delegate_.drawingPasteboardSetData(std::move(data), key);
}

std::int32_t AppCanvasClipboard::textTableSeparator() const
{
    return delegate_.fields().textTableSeparator;
}

void AppCanvasClipboard::setAndUpdateTextTableSeparator(std::int32_t separator)
{
    (void)delegate_.setAndUpdateTextTableSeparator(separator);
    if (!menu_)
        return;
    const std::pair<int, std::int32_t> marks[] = {{kTextTableSeparatorCommaTag, kTextTableSeparatorComma},
                                                  {kTextTableSeparatorTabTag, kTextTableSeparatorTab},
                                                  {kTextTableSeparatorSpaceTag, kTextTableSeparatorSpace}};
    for (const auto &[tag, bit] : marks) {
        if (QAction *item = menu_->itemWithTag(tag)) {
            item->setCheckable(true);
            item->setChecked((separator & bit) != 0);
        }
    }
}

} // namespace velloran
