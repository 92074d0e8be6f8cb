// Fresh data and settings folders for the brushes palette's tests, so that the palette reads no
// file of the user's.
#pragma once

#include <QTemporaryDir>

namespace velloran::test {

struct FreshFolders {
    FreshFolders()
    {
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    QTemporaryDir data;
    QTemporaryDir config;
};

} // namespace velloran::test
