/*
 * Keeps a theme in a dynamic property of a widget and finds it again by climbing the parent chain.
 */
#include "ui/WidgetTheme.h"

#include <QVariant>
#include <QWidget>

Q_DECLARE_METATYPE(velloran::UserInterfaceTheme)

namespace velloran {

namespace {

constexpr char kWidgetThemeProperty[] = "velloranUserInterfaceTheme";

} // namespace

void setWidgetTheme(QWidget &widget, const UserInterfaceTheme &theme)
{
    widget.setProperty(kWidgetThemeProperty, QVariant::fromValue(theme));
}

UserInterfaceTheme widgetTheme(const QWidget *widget)
{
    for (const QWidget *each = widget; each; each = each->parentWidget()) {
        const QVariant given = each->property(kWidgetThemeProperty);
        // An unset property reads as an invalid QVariant, which sends the search on to the parent.
        if (given.isValid())
            return given.value<UserInterfaceTheme>();
    }
    return {};
}

} // namespace velloran
