#include "ui/context/MenuIconImages.h"

#include "platform/Bundle.h"

#include <QHash>

namespace velloran {

namespace {

// Only names of the freedesktop icon naming standard, and only where the standard icon
// shows the same thing: alignment, distribution and the drawing palettes have no standard icon
// and use ours.
const QHash<QString, QString> &menuIconThemeNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("bold"), QStringLiteral("format-text-bold")},
        {QStringLiteral("italic"), QStringLiteral("format-text-italic")},
        {QStringLiteral("underline"), QStringLiteral("format-text-underline")},
        {QStringLiteral("character.text.justify"), QStringLiteral("format-justify-fill")},
        {QStringLiteral("textformat"), QStringLiteral("preferences-desktop-font")},
        {QStringLiteral("character.cursor.ibeam"), QStringLiteral("insert-text")},
        {QStringLiteral("arrow.forward.to.line"), QStringLiteral("format-indent-more")},
        {QStringLiteral("plus.magnifyingglass"), QStringLiteral("zoom-in")},
        {QStringLiteral("minus.magnifyingglass"), QStringLiteral("zoom-out")},
        {QStringLiteral("90.arrow.trianglehead.clockwise"), QStringLiteral("object-rotate-right")},
        {QStringLiteral("90.arrow.trianglehead.counterclockwise"), QStringLiteral("object-rotate-left")},
        {QStringLiteral("arrow.trianglehead.left.and.right.righttriangle.left.righttriangle.right"),
         QStringLiteral("object-flip-horizontal")},
        {QStringLiteral("arrow.trianglehead.up.and.down.righttriangle.up.righttriangle.down"),
         QStringLiteral("object-flip-vertical")},
    };
    return names;
}

QIcon menuIconFromResources(const QString &symbol)
{
    // Symbols are dotted names: refuse anything that could leave the icons folder.
    if (symbol.isEmpty() || symbol.contains(QLatin1Char('/')) || symbol.startsWith(QLatin1Char('.')))
        return {};
    const QString path = Bundle::main().pathForResource(QStringLiteral("icons/") + symbol, QStringLiteral("png"));
    if (path.isEmpty())
        return {};
    QIcon icon(path);
    // A file that is no image gives an icon without sizes.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

} // namespace

QString freedesktopIconNameForSymbol(const QString &symbol)
{
    return menuIconThemeNames().value(symbol);
}

QIcon menuIconForSymbol(const QString &symbol)
{
    const QString themeName = freedesktopIconNameForSymbol(symbol);
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return menuIconFromResources(symbol);
}

} // namespace velloran
