// Where the automation server's Unix socket goes, and whether it is used: read by the server
// when it starts and by its settings sheet, which shows the path.
#pragma once

#include <QString>

namespace velloran {

// "CLV_API_TRANSPORT" equal to "unix" in any case chooses the Unix socket; anything else TCP.
[[nodiscard]] bool apiUsesUnixSocket();
// The socket's path, its folder made with mode 0700: inside a Flatpak sandbox ($FLATPAK_ID set)
// $XDG_RUNTIME_DIR/app/$FLATPAK_ID/api.sock, the app's folder the host sees at the same path;
// otherwise $XDG_RUNTIME_DIR/velloran/api.sock, else $XDG_DATA_HOME/velloran/api.sock. Empty when
// no folder can be named or made as required (a folder of this user).
[[nodiscard]] QString apiSocketPath();
// The path with the home folder the user database records written "~" (as the sheet shows it).
[[nodiscard]] QString apiAbbreviatedSocketPath(const QString &path);

} // namespace velloran
