// The text that names the running system in the About panel.
#pragma once

#include <QString>
#include <QStringView>

namespace velloran {

// The running system's release as it names itself ("Debian GNU/Linux 12 (bookworm)"), then
// " - " and the processor kind ("Intel-64", "ARM-64") when that is one we know.
[[nodiscard]] QString osVersionDescription();
// The same from given facts: an empty release name gives the bare "New OS"; cpuArchitecture is
// QSysInfo's name ("x86_64", "arm64"); any other adds no processor kind.
[[nodiscard]] QString osVersionDescription(const QString &releaseName, QStringView cpuArchitecture);

} // namespace velloran
