/*
 * Holds one shared pointer without owning it: null until installed, replaced by each later
 * install, cleared by null.
 */
#include "canvas/commands/BlendGroupBuilder.h"

namespace velloran {

namespace {

BlendGroupBuilder *installedBlendGroupBuilder = nullptr;

} // namespace

BlendGroupBuilder *blendGroupBuilder()
{
    return installedBlendGroupBuilder;
}

void installBlendGroupBuilder(BlendGroupBuilder *builder)
{
    installedBlendGroupBuilder = builder;
}

} // namespace velloran
