/*
 * Holds one program-wide pointer to the importer, null until one is set, and does not delete what
 * it replaces.
 */
#include "model/hosts/VectorContentImporter.h"

namespace velloran {

namespace {

VectorContentImporter *installedVectorContentImporter = nullptr;

} // namespace

VectorContentImporter *vectorContentImporter()
{
    return installedVectorContentImporter;
}

void setVectorContentImporter(VectorContentImporter *importer)
{
    installedVectorContentImporter = importer;
}

} // namespace velloran
