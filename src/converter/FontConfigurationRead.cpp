/*
 * Loads fontconfig's configuration step by step and makes it current, falling back to FcInit
 * whenever the loading is declined or fails.
 */
#include "converter/FontConfigurationRead.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace velloran {

namespace {

bool namesFontCacheFolder(FcConfig *config)
{
    FcStrList *folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

} // namespace

FcConfig *readFontConfiguration()
{
    if (!qEnvironmentVariableIsEmpty("FC_DEBUG"))
        return nullptr;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    // The order matters: parsing the configuration is what names the cache folders, and building
    // the fonts uses them, so the folder test stands between the two. A failure at any step drops
    // the half-made configuration.
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !namesFontCacheFolder(config) || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void installFontConfiguration()
{
    FcConfig *config = readFontConfiguration();
    if (!config || !FcConfigSetCurrent(config)) {
        if (config)
            FcConfigDestroy(config);
        FcInit();
        return;
    }
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
}

} // namespace velloran
