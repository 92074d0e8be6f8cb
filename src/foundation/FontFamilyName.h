// A font family's name as drawings store it. Where two installed families share a name, the
// font database tells them apart by a foundry tag after it ("C059 [UKWN]"); the tag names the
// family only on this machine, so the menus may show it but nothing stores it.
#pragma once

#include <QString>

namespace velloran {

// The name without a trailing " [foundry]" tag; any other name as it is.
[[nodiscard]] QString fontFamilyWithoutFoundry(const QString &family);

} // namespace velloran
