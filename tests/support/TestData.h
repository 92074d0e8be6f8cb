// Where a test finds its fixture files and the program's resources. Both folders are looked up
// at run time rather than compiled in, so that the compile commands hold no absolute paths and a
// clone in another folder reuses everything the compiler cache holds.
#pragma once

#include <QString>

namespace velloran::test {

// The running test executable's fixture folder (tests/<folder>/data in the source tree), or a
// file under it. CTest names the folder in VELLORAN_TEST_DATA; TestMain fills that in from the
// link beside the executable when a test binary is started by hand.
inline QString testDataPath(const QString &relative = QString())
{
    const QString folder = qEnvironmentVariable("VELLORAN_TEST_DATA");
    return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
}

// The source tree's resources folder, found the same way through VELLORAN_RESOURCES.
inline QString sourceResourcesPath(const QString &relative = QString())
{
    const QString folder = qEnvironmentVariable("VELLORAN_RESOURCES");
    return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
}

} // namespace velloran::test
