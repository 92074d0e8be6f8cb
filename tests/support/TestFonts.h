// DejaVu Sans registered from its file and asked for by name, so that text widths in tests do
// not depend on which fonts fontconfig would choose on the machine.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace velloran::test {

inline constexpr char kDejaVuSansFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The family name of the registered font; empty when the file is missing.
inline QString dejaVuSansFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kDejaVuSansFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

inline QFont dejaVuSans(double pointSize)
{
    QFont font(dejaVuSansFamily());
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace velloran::test
