/*
 * Puts a text's own family ahead of the stored favourites and uses that list to order the
 * installed families.
 */
#include "text/fonts/FavoriteFontFamilies.h"

#include "text/attributes/NewTextStyle.h"
#include "text/fonts/FontMenuTitles.h"

#include <QFontDatabase>

namespace velloran {

QStringList favoritesWithFamily(const ApplicationTextStyle *applicationStyle, const QString &family)
{
    QStringList list;
    if (!family.isEmpty())
        list.append(family);
    const CLVTextStylePtr style = applicationTextStyleOf(applicationStyle);
    if (style && style->fontFavorites()) {
        for (const QString &favorite : *style->fontFavorites()) {
            // The family itself counts towards the limit of 12, so at most 11 favourites follow
            // it.
            if (list.size() >= kMaxFavoriteFonts)
                break;
            // Keeps the leading family from being listed twice; repeats among the favourites
            // themselves stay.
            if (favorite != family)
                list.append(favorite);
        }
    }
    return list;
}

QStringList favoritesWithFont(const ApplicationTextStyle *style, const std::optional<QFont> &font)
{
    return favoritesWithFamily(style, font ? font->family() : QString());
}

QStringList alphabeticalFontFamiliesWithFont(const ApplicationTextStyle *style, const std::optional<QFont> &font)
{
    return familiesFavoritesFirst(QFontDatabase::families(), favoritesWithFont(style, font));
}

} // namespace velloran
