// The settings a document keeps in stored form, the stored names the dictionary uses, and the
// process-wide answers (open drawings, command-line mode) the dictionary code asks for.

#include "model/document/CLVDocument.h"

#include "model/document/CLVSharedData.h"
#include "model/document/CLVTablet.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/grids/CLVGridPair.h"

#include <array>

namespace velloran {

namespace {

constexpr std::array<const char *, 3> kFontScopeStoredNames{"App", "Drawing", "Layer"};

} // namespace

const std::vector<const char *> &documentStoredSettingsKeys()
{
    static const std::vector<const char *> keys{kGridsKey, kTabletKey, kDocTextStyleKey};
    return keys;
}

QString fontScopeStoredName(std::int32_t scope)
{
    if (scope < 0 || scope >= std::int32_t(kFontScopeStoredNames.size()))
        return {};
    return QString::fromLatin1(kFontScopeStoredNames[std::size_t(scope)]);
}

std::int32_t fontScopeFromStoredName(const QString &name)
{
    for (std::size_t scope = 0; scope < kFontScopeStoredNames.size(); ++scope) {
        if (name == QLatin1String(kFontScopeStoredNames[scope]))
            return std::int32_t(scope);
    }
    return 0;
}

PlistDictionary sharedDataPropertyList(const CLVSharedData &sharedData)
{
    return sharedData.propertyListRepresentation();
}

std::shared_ptr<CLVSharedData> sharedDataFromPropertyList(const PlistDictionary &propertyList)
{
    auto sharedData = std::make_shared<CLVSharedData>();
    sharedData->loadPropertyListRepresentation(propertyList);
    return sharedData;
}


void CLVDocument::setStoredDocumentValue(const QString &key, const PlistValue &value)
{
    if (value.isNone())
        storedSettings_.remove(key);
    else
        storedSettings_.insert(key, value);
    // A stored pair read from a file (or put back) is the drawing's pair from now on.
    if (key == QLatin1String(kGridsKey))
        ownGridPair_->readStoredPropertyList(value);
    // So is a stored tablet: the shared default's settings with the stored ones over them.
    if (key == QLatin1String(kTabletKey) && value.isDictionary()) {
        auto tablet = std::make_unique<CLVTablet>();
        tablet->loadPropertyListRepresentation(value.toDictionary());
        tablet_ = std::move(tablet);
    }
}

void CLVDocument::setCLVTablet(std::unique_ptr<CLVTablet> tablet)
{
    if (!tablet)
        return;
    tablet_ = std::move(tablet);
    storedSettings_.insert(QString::fromLatin1(kTabletKey), tablet_->propertyListRepresentation());
}

void CLVDocument::storeGridPairList(const PlistValue &list)
{
    if (list.isNone())
        storedSettings_.remove(QString::fromLatin1(kGridsKey));
    else
        storedSettings_.insert(QString::fromLatin1(kGridsKey), list);
}

void CLVDocument::setGridPair(DocumentGridPair *gridPair)
{
    gridPair_ = gridPair ? gridPair : ownGridPair_.get();
}

} // namespace velloran
