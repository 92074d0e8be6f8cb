#include "text/fonts/FavoriteFontFamilies.h"

#include "text/attributes/NewTextStyle.h"
#include "text/fonts/FontMenuTitles.h"

#include <QFontDatabase>

namespace velloran {

QStringList favoritesWithFamily(const QString &family)
{
    QStringList list;
    if (!family.isEmpty())
        list.append(family);
    const CLVTextStylePtr style = applicationTextStyle();
    if (style && style->fontFavorites()) {
        for (const QString &favorite : *style->fontFavorites()) {
            if (list.size() >= kMaxFavoriteFonts)
                break;
            if (favorite != family)
                list.append(favorite);
        }
    }
    return list;
}

QStringList favoritesWithFont(const std::optional<QFont> &font)
{
    return favoritesWithFamily(font ? font->family() : QString());
}

QStringList alphabeticalFontFamiliesWithFont(const std::optional<QFont> &font)
{
    return familiesFavoritesFirst(QFontDatabase::families(), favoritesWithFont(font));
}

} // namespace velloran
