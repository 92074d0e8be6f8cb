#include "text/fonts/FavoriteFontFamilies.h"

namespace velloran {

namespace {

QStringList &favoriteFontFamilies()
{
    static QStringList families;
    return families;
}

} // namespace

void noteFavoriteFontFamily(const QString &family)
{
    if (family.isEmpty())
        return;
    QStringList &families = favoriteFontFamilies();
    families.removeAll(family);
    families.prepend(family);
    while (families.size() > kMaxFavoriteFontFamilies)
        families.removeLast();
}

QStringList favoriteFontFamiliesWith(const QString &family)
{
    if (family.isEmpty())
        return {};
    QStringList list{family};
    for (const QString &noted : favoriteFontFamilies()) {
        if (list.size() >= kMaxFavoriteFontFamilies)
            break;
        if (noted != family)
            list.append(noted);
    }
    return list;
}

void clearFavoriteFontFamilies()
{
    favoriteFontFamilies().clear();
}

} // namespace velloran
