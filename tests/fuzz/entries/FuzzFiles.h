// The files of the readers that take a path: every entry of this process writes them into one
// folder of its own, made on first use, which the settings and the application's folder are then
// looked for in (XDG_CONFIG_HOME and XDG_DATA_HOME point into it), so that no input ever reads or
// writes the user's own files.
#pragma once

#include <QByteArray>
#include <QString>

namespace velloran::fuzz {

// The folder; the same for the life of the process. Called for its effect alone, it points the
// settings and the application's folder into it before a reader looks for them.
QString fuzzFilesFolder();
// Writes the bytes to the path (the folders made when missing), replacing what was there; aborts
// when it cannot, since the entry would then test nothing.
void writeFuzzFile(const QString &path, const QByteArray &bytes);
// The bytes at the path; empty when there is no file.
[[nodiscard]] QByteArray fuzzFileBytes(const QString &path);

} // namespace velloran::fuzz
