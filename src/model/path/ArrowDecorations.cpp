#include "model/path/ArrowDecorations.h"

#include "model/path/ArrowHeads.h"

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
    ArrowDecorations *installed = installedArrowDecorations();
    return installed ? *installed : lineEndArrowDecorations();
}

void setArrowDecorations(ArrowDecorations *decorations)
{
    installedArrowDecorations() = decorations;
}

} // namespace velloran
