# Precompiled headers of the heavy, stable headers that nearly every translation unit reads: Qt
# Core and Gui, the standard containers and algorithms, and GoogleTest for the tests. One header
# is built for the libraries and one for the test executables, and every other target of the
# kind reuses it: a precompiled header costs about as much as a dozen ordinary compiles, and GCC
# accepts it only where the flags match, so libraries (-fPIC) and executables (-fPIE) keep one
# each. A project header never goes in here: a change to it would rebuild everything.
# CMake adds -Winvalid-pch, so a target whose flags drift from the owner's says so instead of
# silently reading the headers again.

set(VELLORAN_LIBRARY_PCH_HEADERS
    <algorithm> <array> <atomic> <charconv> <cmath> <cstdint> <cstring> <functional> <limits>
    <map> <memory> <mutex> <numbers> <optional> <span> <string> <string_view> <unordered_map>
    <utility> <variant> <vector>
    <QByteArray> <QColor> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QFont>
    <QHash> <QImage> <QList> <QMap> <QPainterPath> <QString> <QStringList> <QStringView>
    <QTransform>)

set(VELLORAN_TEST_PCH_HEADERS ${VELLORAN_LIBRARY_PCH_HEADERS} <random> <thread>
    <QTemporaryDir> <gtest/gtest.h>)

# The first target of each kind builds the header; the others reuse it.
function(velloran_precompiled_headers target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY VELLORAN_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${VELLORAN_${kind}_PCH_HEADERS})
    set_property(GLOBAL PROPERTY VELLORAN_PCH_OWNER_${kind} ${target})
  endif()
endfunction()
