#include "model/document/FileTypeExtras.h"

#include <QSysInfo>

namespace velloran {

QString osVersionDescription()
{
    return osVersionDescription(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

QString osVersionDescription(const QString &releaseName, QStringView cpuArchitecture)
{
    if (releaseName.isEmpty())
        return QStringLiteral("New OS");
    if (cpuArchitecture == u"x86_64")
        return releaseName + QStringLiteral(" - Intel-64");
    if (cpuArchitecture == u"arm64")
        return releaseName + QStringLiteral(" - ARM-64");
    // Naming some other processor "Intel-64" would be wrong; say nothing instead.
    return releaseName;
}

} // namespace velloran
