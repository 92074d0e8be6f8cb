// "Restore All To Factory" of the settings window, without its alert: every setting the user
// made goes, the next launch opens no drawing it is given ("ForceResetTextStyle" "YES", which the
// end of the launch check removes), and the application's folder of user files goes with all its
// contents. The caller then quits through the program's own terminate path, which records the
// palette states again.
#pragma once

#include <QString>

namespace velloran {

class UserDefaults;

inline constexpr char kFactoryResetLaunchKey[] = "ForceResetTextStyle";

// Removes the folder and everything in it. Links inside it, the folder itself when it is a
// link, are removed as links: what they point to is never touched. A path that is empty or not
// absolute does nothing. Answers whether nothing is left of it.
bool removeApplicationFolder(const QString &absolutePath);

// Clears the domain's values, sets "ForceResetTextStyle" to "YES" and writes the domain at once;
// then removes the application folder (applicationFolder empty: there is no Application Support
// folder, and nothing is removed). A failure to remove is logged and otherwise ignored.
void restoreAllToFactory(UserDefaults &defaults, const QString &applicationFolder);

} // namespace velloran
