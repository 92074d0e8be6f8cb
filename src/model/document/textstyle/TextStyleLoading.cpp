/*
 * Keeps one set of text style loaders for the whole process, default-constructed at first and
 * replaced as a whole when set.
 */
#include "model/document/textstyle/TextStyleLoading.h"

namespace velloran {

namespace {

TextStyleLoaders &installedTextStyleLoaders()
{
    static TextStyleLoaders loaders;
    return loaders;
}

} // namespace

const TextStyleLoaders &textStyleLoaders() { return installedTextStyleLoaders(); }

void setTextStyleLoaders(TextStyleLoaders loaders) { installedTextStyleLoaders() = std::move(loaders); }

} // namespace velloran
