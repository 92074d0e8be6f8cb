/*
 * Takes a snapshot of the grid flags, the stored grids value and the page background on
 * construction, and writes it back on destruction. The methods in between change the document
 * itself, so everyone reading it sees the temporary settings. The document must outlive the guard,
 * and nested guards must end in reverse order, or an inner guard's temporary values would be put
 * back last.
 */
#include "model/document/OutputSettingsGuard.h"

#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/DocumentGridPair.h"

namespace velloran {

OutputSettingsGuard::OutputSettingsGuard(CLVDocument &document) : document_(document)
{
    if (const DocumentGridPair *grid = document.gridPair()) {
        showsMajor_ = grid->showsMajorGrid();
        showsMinor_ = grid->showsMinorGrid();
        printsMajor_ = grid->printsMajorGrid();
        printsMinor_ = grid->printsMinorGrid();
    }
    storedGrids_ = document.storedDocumentValue(QString::fromLatin1(kGridsKey));
    printBackground_ = document.pagesSpec().printBackground();
    background_ = document.pagesSpec().backgroundNSColor();
}

OutputSettingsGuard::~OutputSettingsGuard()
{
    if (DocumentGridPair *grid = document_.gridPair()) {
        grid->setShowsMajorGrid(showsMajor_);
        grid->setShowsMinorGrid(showsMinor_);
        grid->setPrintsMajorGrid(printsMajor_);
        grid->setPrintsMinorGrid(printsMinor_);
    }
    // Comes after the grid setters, so any change they made to the stored value is undone too. An
    // equal value is not written again.
    if (!(document_.storedDocumentValue(QString::fromLatin1(kGridsKey)) == storedGrids_))
        document_.setStoredDocumentValue(QString::fromLatin1(kGridsKey), storedGrids_);
    // The specification is read afresh and only two of its settings are put back, so other page
    // changes made during the guard's life are kept.
    CLVPagesSpec pages = document_.pagesSpec();
    pages.setPrintBackground(printBackground_);
    pages.setBackgroundColor(background_);
    document_.setPagesSpec(pages);
}

void OutputSettingsGuard::hideGrids()
{
    if (DocumentGridPair *grid = document_.gridPair()) {
        grid->setShowsMajorGrid(false);
        grid->setShowsMinorGrid(false);
        grid->setPrintsMajorGrid(false);
        grid->setPrintsMinorGrid(false);
    }
}

void OutputSettingsGuard::setPrintBackground(bool flag)
{
    CLVPagesSpec pages = document_.pagesSpec();
    pages.setPrintBackground(flag);
    document_.setPagesSpec(pages);
}

void OutputSettingsGuard::setBackgroundColor(std::optional<Color> color)
{
    CLVPagesSpec pages = document_.pagesSpec();
    pages.setBackgroundColor(color);
    document_.setPagesSpec(pages);
}

} // namespace velloran
