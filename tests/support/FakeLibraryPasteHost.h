// A presentation for the library pastes (library/LibraryPaste.h) that records what it was told:
// graphic dictionaries become graphic elements at the index, named after the graphic or its kind
// and made unique, as a presentation's paste does; selections, changes and syncs are counted.
#pragma once

#include "library/CLVLib.h"
#include "library/LibraryPaste.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"

#include <QStringList>

#include <vector>

namespace velloran::test {

struct FakeLibraryPasteHost : LibraryPasteHost {
    CLVLib library;
    std::vector<Index> selected;
    int changes = 0;
    int syncs = 0;
    int selectionNotes = 0;

    CLVLib *pasteLibrary() override { return &library; }
    void numberOfLibElementsChanged() override {}
    void selectLibElement(Index index) override { selected.push_back(index); }
    void libraryChanged() override { ++changes; }
    void requestSyncPalette() override { ++syncs; }
    void libraryViewSelectionDidChange() override { ++selectionNotes; }
    void pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *, Index index,
                                               CLVArchiveStore *archiveStore) override
    {
        CLVLibCollectionElement &collection = library.libCollectionElement();
        if (index == kNotFound)
            index = collection.count();
        for (const PlistValue &dictionary : graphics) {
            std::shared_ptr<CLVGraphic> graphic = CLVGraphic::graphicWithPropertyListRepresentation(dictionary, archiveStore, nullptr);
            if (!graphic)
                continue;
            const QString name = graphic->nameGraphic().value_or(graphic->graphicClass().typeNameForMenu());
            collection.insertLibElement(std::make_shared<CLVLibGraphicElement>(graphic, acceptableElementName(name)), index);
            selected.push_back(index);
        }
        ++changes;
    }

    [[nodiscard]] CLVLibCollectionElement &elements() { return library.libCollectionElement(); }
    [[nodiscard]] QStringList names() const
    {
        QStringList list;
        for (const auto &member : library.libCollectionElement().members())
            list.append(member->nameElement().value_or(QStringLiteral("-")));
        return list;
    }
};

} // namespace velloran::test
