#include "model/path/ArrowDecorations.h"

namespace velloran {

namespace {

ArrowDecorations *&installedArrowDecorations()
{
    static ArrowDecorations *installed = nullptr;
    return installed;
}

} // namespace

ArrowDecorations &arrowDecorations()
{
    static ArrowDecorations none;
    ArrowDecorations *installed = installedArrowDecorations();
    return installed ? *installed : none;
}

void setArrowDecorations(ArrowDecorations *decorations)
{
    installedArrowDecorations() = decorations;
}

} // namespace velloran
