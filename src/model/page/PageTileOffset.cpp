/*
 * Splits a page number into a column and a row in the document's page order and multiplies them by
 * the page size.
 */
#include "model/page/PageTileOffset.h"

#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"

#include <algorithm>

namespace velloran {

Point pageTileOffset(CLVDocument &document, Index page)
{
    if (page <= 0)
        return {};
    const Size size = document.pageSize();
    const CLVPagesSpec &pages = document.pagesSpec();
    Index column = 0;
    Index row = 0;
    if (pages.numberAcrossFirst()) {
        // With 3 across, page 5 gives column 2, row 1. The minimum of 1 prevents a division by
        // zero.
        const Index across = std::max<Index>(pages.pagesAcross(), 1);
        column = page % across;
        row = page / across;
    } else {
        // With 3 down, page 5 gives column 1, row 2.
        const Index down = std::max<Index>(pages.pagesDown(), 1);
        column = page / down;
        row = page % down;
    }
    return {size.width * double(column), size.height * double(row)};
}

} // namespace velloran
