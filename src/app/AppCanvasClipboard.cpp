/*
 * Forwards the canvas's clipboard requests and the settings for new text to the application
 * delegate, which holds the values; the classes here keep no copies. Changing the table separator
 * also brings the menu's check marks into line. The palettes for pasted forms are found through
 * functions that ask the delegate which form is in use.
 */
#include "AppCanvasClipboard.h"

#include "AppMenuTags.h"
#include "application/AppSettingNames.h"
#include "application/CLVAppDelegate.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/tabs/CLVTabPanelMini.h"

#include <QAction>

namespace velloran {

AppCanvasClipboard::AppCanvasClipboard(CLVAppDelegate &delegate, const MainMenu *menu)
    : delegate_(delegate)
    , menu_(menu)
    , tabs_([&delegate]() -> CLVTabPanel & {
        // The form is read when the function runs, not when the clipboard is built, so a later
        // change of form is followed.
        if (delegate.fields().tabPanelForm == kPanelFormMini)
            return CLVTabPanelMini::sharedPanelController();
        return CLVTabPanel::sharedPanelController();
    })
    , paragraphs_([&delegate]() -> CLVParagraphPanel & {
        if (delegate.fields().paragraphPanelForm == kPanelFormMini)
            return CLVParagraphMini::sharedPanelController();
        return CLVParagraphPanel::sharedPanelController();
    })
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
    // The delegate already has the new separator by now; without a menu only the marks are
    // skipped.
    if (!menu_)
        return;
    const std::pair<int, std::int32_t> marks[] = {{kTextTableSeparatorCommaTag, kTextTableSeparatorComma},
                                                  {kTextTableSeparatorTabTag, kTextTableSeparatorTab},
                                                  {kTextTableSeparatorSpaceTag, kTextTableSeparatorSpace}};
    // The separator is a set of bits and each item is tested alone: with the comma and tab bits
    // set, those two items are checked and the space item is cleared. A tag the menu lacks is
    // passed over.
    for (const auto &[tag, bit] : marks) {
        if (QAction *item = menu_->itemWithTag(tag)) {
            item->setCheckable(true);
            item->setChecked((separator & bit) != 0);
        }
    }
}

bool AppTextFormSettings::flowAround() const
{
    return delegate_.fields().flowAround;
}

void AppTextFormSettings::setFlowAround(bool flag)
{
    // Sets the running value only. Recording it is a separate call to recordAppStateString, unlike
    // AppCanvasServices::setFlowAround, which does both.
    delegate_.fields().flowAround = flag;
}

bool AppTextFormSettings::tabsOnScreen() const
{
    return delegate_.fields().tabsOnScreen;
}

void AppTextFormSettings::setTabsOnScreen(bool flag)
{
    delegate_.fields().tabsOnScreen = flag;
}

std::optional<QString> AppTextFormSettings::appStateString(const QString &key) const
{
    const PlistValue value = delegate_.appStateObjectForKey(key);
    // A missing state and one of another type both answer nullopt; a number, for instance, is not
    // turned into text.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void AppTextFormSettings::recordAppStateString(const std::optional<QString> &value, const QString &key)
{
    (void)delegate_.recordAppState(value ? PlistValue::string(*value) : PlistValue(), key);
}

} // namespace velloran
