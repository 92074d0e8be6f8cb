#include "foundation/FontFamilyName.h"

namespace velloran {

QString fontFamilyWithoutFoundry(const QString &family)
{
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    // A tag holds at least one character and no bracket of its own; a name that is all tag stays.
    if (open <= 0 || open + 3 >= family.size())
        return family;
    const QStringView tag = QStringView(family).sliced(open + 2, family.size() - open - 3);
    if (tag.contains(u'[') || tag.contains(u']'))
        return family;
    return family.left(open);
}

} // namespace velloran
