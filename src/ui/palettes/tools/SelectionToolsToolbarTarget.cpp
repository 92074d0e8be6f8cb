/*
 * Turns toolbar actions, sent as selector strings, into calls on the shared selection tools
 * palette. An action is looked up in a table of member functions and the match is run on the
 * palette, which is fetched again at each use, so this target keeps no pointer to it.
 */
#include "ui/palettes/tools/SelectionToolsToolbarTarget.h"

#include "ui/palettes/tools/CLVSelectionTools.h"

#include <QHash>

#include <functional>

namespace velloran {

SelectionToolsToolbarTarget &SelectionToolsToolbarTarget::shared()
{
    // Never released: toolbar items of every window may point to it until the end.
    static auto *target = [] {
        auto *made = new SelectionToolsToolbarTarget;
        made->setObjectName(QString::fromLatin1(kSelectionToolsPaletteName));
        return made;
    }();
    return *target;
}

CLVToolController *SelectionToolsToolbarTarget::toolController() const
{
    return &CLVSelectionTools::sharedSelectionToolPanelController();
}

void SelectionToolsToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    Q_UNUSED(sender);
    using SelectionMember = void (CLVSelectionTools::*)(QObject *);
    // Built on the first action and kept. The keys are matched exactly, trailing colon included:
    // "topPickAction:" finds its member, "topPickAction" does not.
    static const QHash<QString, SelectionMember> members{
        {QStringLiteral("rectTouchLassoAction:"), &CLVSelectionTools::rectTouchLassoAction},
        {QStringLiteral("rectIncludeLassoAction:"), &CLVSelectionTools::rectIncludeLassoAction},
        {QStringLiteral("freeTouchLassoAction:"), &CLVSelectionTools::freeTouchLassoAction},
        {QStringLiteral("freeIncludeLassoAction:"), &CLVSelectionTools::freeIncludeLassoAction},
        {QStringLiteral("topPickAction:"), &CLVSelectionTools::topPickAction},
        {QStringLiteral("bottomPickAction:"), &CLVSelectionTools::bottomPickAction},
        {QStringLiteral("selectSelectAction:"), &CLVSelectionTools::selectSelectAction},
        {QStringLiteral("deselectSelectAction:"), &CLVSelectionTools::deselectSelectAction},
        {QStringLiteral("addSelectAction:"), &CLVSelectionTools::addSelectAction},
    };
    // An action outside the table yields a null member and is ignored without the palette being
    // fetched. The matched member gets a null sender, since the toolbar item is not passed on.
    if (SelectionMember member = members.value(action, nullptr))
        std::invoke(member, CLVSelectionTools::sharedSelectionToolPanelController(), nullptr);
}

} // namespace velloran
