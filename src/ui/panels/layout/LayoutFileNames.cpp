/*
 * Splits and joins the names as text through QFileInfo, without asking the disk whether a file
 * exists.
 */
#include "ui/panels/layout/LayoutFileNames.h"

#include <QFileInfo>

namespace velloran {

namespace {

constexpr char kLayoutJsonExtension[] = "json";

} // namespace

QString layoutPathForChosenPath(const QString &chosen)
{
    const QFileInfo file(chosen);
    const QString suffix = file.suffix();
    QString base = chosen;
    // Only the last extension goes: "a.tar.gz" becomes "a.tar.json". A name that is all extension,
    // such as ".hidden", has an empty base and is kept whole, giving ".hidden.json".
    if (!suffix.isEmpty() && !file.completeBaseName().isEmpty())
        base.chop(suffix.size() + 1);
    return base + QLatin1Char('.') + QLatin1String(kLayoutJsonExtension);
}

QString offeredLayoutFileName(const QString &remembered)
{
    const QFileInfo file(remembered);
    const QString suffix = file.suffix();
    if (suffix.isEmpty() || suffix.compare(QLatin1String(kLayoutJsonExtension), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return remembered;
    return file.completeBaseName();
}

} // namespace velloran
