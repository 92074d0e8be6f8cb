// The pattern palette's pattern lists: the browser's choice and the two list sheets.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/palettes/pattern/CLVOpenPatternList.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVSavePatternList.h"

namespace velloran {

void CLVPatternPanel::applyPatternNamed(const std::shared_ptr<const CLVPattern> &pattern, const char *actionName)
{
    applyPattern(pattern);
    if (actionName)
        nameAction(actionName);
}

void CLVPatternPanel::applyBrowsePatternForKey(const CLVColorList &list, const QString &key)
{
    const std::optional<QImage> tile = list.patternImageWithKey(key);
    if (!tile || tile->isNull())
        return;
    const QString &listName = list.name();
    applyChangedPattern([&tile, &listName, &key](CLVMutablePattern &pattern) {
        pattern.setImagePattern(*tile);
        pattern.setPatternColorList(listName);
        pattern.setPatternColorName(key);
        // A swatch is chosen to be seen: a pattern that neither fills nor overlays starts to
        // fill, and the Fill box shows it. A chosen overlay stays one.
        if (!pattern.patternIsOn())
            pattern.setPatternFill(true);
    }, "Change Pattern");
}

CLVOpenPatternList *CLVPatternPanel::openPatternListSheet() const
{
    return openPatternList_;
}

CLVSavePatternList *CLVPatternPanel::savePatternListSheet() const
{
    return savePatternList_;
}

void CLVPatternPanel::runOpenPatternList()
{
    if (!openPatternList_)
        openPatternList_ = new CLVOpenPatternList(*this, window());
    if (!openPatternList_->isVisible())
        openPatternList_->runOpenPatternList();
}

void CLVPatternPanel::runSavePatternList()
{
    if (!savePatternList_)
        savePatternList_ = new CLVSavePatternList(*this, window());
    if (!savePatternList_->isVisible())
        savePatternList_->runSavePatternList();
}

void CLVPatternPanel::patternListSheetEnded()
{
    if (browser_)
        browser_->reloadPatternBrowseLists();
    requestSync();
}

} // namespace velloran
