/*
 * Keeps the installed adjuster in a plain pointer without locking; it starts null, and replacing
 * it deletes nothing.
 */
#include "model/hosts/GradientAdjusterHost.h"

namespace velloran {

namespace {

GradientAdjusterHost *installedGradientAdjuster = nullptr;

} // namespace

GradientAdjusterHost *appGradientAdjuster()
{
    return installedGradientAdjuster;
}

void setAppGradientAdjuster(GradientAdjusterHost *adjuster)
{
    installedGradientAdjuster = adjuster;
}

} // namespace velloran
