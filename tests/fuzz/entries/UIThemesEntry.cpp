// The stored themes file on arbitrary bytes, read as the theme settings read it: none for a file
// that holds no themes, else themes that write, read back to the same themes and write the same
// bytes again.
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "ui/preferences/UIThemesFile.h"

#include <QFile>

namespace velloran::fuzz {

int fuzzUIThemes(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzFilesFolder();
    const QString path = uiThemesFileName();
    if (path.isEmpty())
        fuzzFailure("the themes file has no place", bytes);
    writeFuzzFile(path, bytes);
    const std::optional<std::vector<CLVUserInterfaceTheme>> themes = userInterfaceThemes();
    if (!themes)
        return 0;
    if (themes->empty())
        fuzzFailure("a themes file read as an empty list of themes", bytes);
    QString error;
    if (!writeUIThemes(themes, &error))
        fuzzFailure("themes that read could not be written", bytes);
    const QByteArray written = fuzzFileBytes(path);
    const std::optional<std::vector<CLVUserInterfaceTheme>> reread = userInterfaceThemes();
    if (!reread || reread->size() != themes->size())
        fuzzFailure("written themes did not read back as many", written);
    for (std::size_t index = 0; index < themes->size(); ++index) {
        if ((*reread)[index].propertyListRepresentation() != (*themes)[index].propertyListRepresentation())
            fuzzFailure("a theme read back differs", written);
    }
    if (!writeUIThemes(reread, &error) || fuzzFileBytes(path) != written)
        fuzzFailure("themes read back did not write the same bytes", written);
    return 0;
}

} // namespace velloran::fuzz
