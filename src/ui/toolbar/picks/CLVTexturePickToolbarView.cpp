/*
 * Turns texture specifiers into a tile, a pattern fill and a pick palette for the texture toolbar
 * button. A menu choice is verified against the toolbar texture list before it replaces the
 * selection, and the menu item verifies a remembered choice the same way before it creates the
 * view. The image lookup does not depend on that check: it yields a null image for a specifier of
 * the wrong shape or with an unknown key.
 */
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"

#include "attributes/CLVPattern.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVTexturePickView.h"
#include "ui/toolbar/picks/PatternPickSpecifierKeys.h"

#include <QAction>

namespace velloran {

QStringList CLVTexturePickToolbarView::verifyTextureSpecifier(const QStringList &specifier)
{
    if (specifier.isEmpty() || nuTextureToolbarColorList()->indexOfKey(specifier[0]) == kNotFound)
        return {};
    // With "Oak" as a listed key, ["Oak"] and ["Oak", "x", "__nothing__"] pass unchanged, while
    // ["Oak", "x"] comes back empty. Elements between the first and the last are not checked.
    if (specifier.size() > 1 && specifier.constLast() != QLatin1String(kNothingColorMarker))
        return {};
    return specifier;
}

QStringList CLVTexturePickToolbarView::defaultTextureSpecifier()
{
    const std::shared_ptr<const CLVColorList> list = nuTextureToolbarColorList();
    return list->count() > 0 ? QStringList{list->allKeys().constFirst()} : QStringList();
}

QImage CLVTexturePickToolbarView::textureImageFromSpecifierArray(const QStringList &specifier)
{
    // With the marker the button still shows the texture that unticking "none" brings back.
    if (specifier.isEmpty() || (specifier.size() > 1 && specifier.constLast() != QLatin1String(kNothingColorMarker)))
        return {};
    return nuTextureToolbarColorList()->patternImageWithKey(specifier[0]).value_or(QImage());
}

std::shared_ptr<const CLVPattern> CLVTexturePickToolbarView::patternFillFromSpecifierArray(const QStringList &specifier)
{
    return patternFillWithTile(textureImageFromSpecifierArray(specifier), specifier, QString::fromLatin1(kToolbarTextureListName));
}

// The default specifier comes from a static function, so it can be computed before the base class
// is constructed. It is passed beside the given specifier, which may be empty after verification.
CLVTexturePickToolbarView::CLVTexturePickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                                                     const QStringList &specifier)
    : CLVPatternPickToolbarView(size, item, host, specifier, defaultTextureSpecifier())
{
}

void CLVTexturePickToolbarView::trapPatternMenuFormAction(const QAction &entry)
{
    // The entry's key; its title for an entry made without one.
    const QString key = entry.data().toString();
    // The new specifier holds the key alone, so further elements of the old one, such as the
    // nothing marker, are not carried over. A key the list does not hold verifies as empty, and
    // the selection stays.
    const QStringList texture = verifyTextureSpecifier({key.isEmpty() ? entry.text() : key});
    if (!texture.isEmpty())
        replaceSelectedPatternSpecifier(selectedPatternSpecifier(), texture);
}

std::shared_ptr<const CLVPattern> CLVTexturePickToolbarView::patternFillFromSpecifier(const QStringList &specifier) const
{
    return patternFillFromSpecifierArray(specifier);
}

std::unique_ptr<CLVPatternPickView> CLVTexturePickToolbarView::makePatternPickView(QPointF topLeft, const QStringList &specifier) const
{
    return std::make_unique<CLVTexturePickView>(topLeft, window(), colorListNameForPatternPick(pickChoiceHost()), specifier,
                                                toolbarTargetNamed(QLatin1String(kAppDelegateTargetName), windowServicesOf(pickChoiceHost())));
}

} // namespace velloran
