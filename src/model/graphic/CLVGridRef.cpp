#include "model/graphic/CLVGridRef.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "platform/UserDefaults.h"

#include <cmath>
#include <mutex>

namespace velloran {

namespace {

// Fractions closer than this to zero or to each other count as equal and are not written.
constexpr double kGridRefFractionTolerance = 1e-6;

struct UserDefaultGridRefState {
    std::mutex mutex;
    std::shared_ptr<const CLVGridRef> gridRef;
};

UserDefaultGridRefState &userDefaultGridRefState()
{
    static UserDefaultGridRefState state;
    return state;
}

} // namespace

CLVGridRef::CLVGridRef() = default;

CLVGridRef::CLVGridRef(GridRefPosition position, Point gridRefPoint) : position_(position), point_(gridRefPoint) {}

CLVGridRef::CLVGridRef(const PlistDictionary &propertyList)
{
    keptPropertyList_ = propertyList;
    if (propertyList.contains(QString::fromLatin1(kGridRefXKey)))
        point_.x = plistDoubleValue(propertyList.value(QString::fromLatin1(kGridRefXKey)));
    if (propertyList.contains(QString::fromLatin1(kGridRefYKey)))
        point_.y = plistDoubleValue(propertyList.value(QString::fromLatin1(kGridRefYKey)));
    if (propertyList.contains(QString::fromLatin1(kGridRefPositionKey)))
        position_ = gridRefPositionFromName(propertyList.value(QString::fromLatin1(kGridRefPositionKey)).toString(), false);
}

CLVGridRef::CLVGridRef(const CLVGridRef &other) : ArchivableAttribute(other), position_(other.position_), point_(other.point_)
{
}

CLVGridRef::~CLVGridRef() = default;

const std::shared_ptr<const CLVGridRef> &CLVGridRef::sharedDefaultDefault()
{
    // Read back from its own dictionary, as every stored default is.
    static const std::shared_ptr<const CLVGridRef> shared =
        std::make_shared<const CLVGridRef>(CLVGridRef().propertyListRepresentation());
    return shared;
}

int CLVGridRef::hashIndex() const
{
    const int code = int(position_);
    if (code >= 0 && code <= 2)
        return 1;
    if (code >= 3 && code <= 5)
        return 2;
    if (code >= 6 && code <= 8)
        return 4;
    if (code >= 9 && code <= 12)
        return 8;
    return position_ == GridRefPosition::None ? 1 : 0;
}

bool CLVGridRef::targetMatches(const ArchivableAttribute &other) const
{
    if (&other == this)
        return true;
    const auto *otherRef = dynamic_cast<const CLVGridRef *>(&other);
    if (!otherRef || otherRef->position_ != position_)
        return false;
    if (position_ != GridRefPosition::UserDefined)
        return true;
    return std::fabs(point_.x - otherRef->point_.x) < kGridRefFractionTolerance
        && std::fabs(point_.y - otherRef->point_.y) < kGridRefFractionTolerance;
}

PlistDictionary CLVGridRef::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    propertyList.insert(QString::fromLatin1(kGridRefPositionKey), PlistValue::string(nameFromGridRefPosition(position_, false)));
    if (position_ == GridRefPosition::UserDefined) {
        const int digits = currentArchivePrecision();
        if (std::fabs(point_.x) > kGridRefFractionTolerance)
            propertyList.insert(QString::fromLatin1(kGridRefXKey), PlistValue::string(compactNumberString(digits, point_.x)));
        if (std::fabs(point_.y) > kGridRefFractionTolerance)
            propertyList.insert(QString::fromLatin1(kGridRefYKey), PlistValue::string(compactNumberString(digits, point_.y)));
    }
    return propertyList;
}

std::shared_ptr<const CLVGridRef> userDefaultGridRef()
{
    UserDefaultGridRefState &state = userDefaultGridRefState();
    std::lock_guard lock(state.mutex);
    if (!state.gridRef) {
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kGridRefDefaultsKey));
        state.gridRef = stored.isDictionary() ? std::make_shared<const CLVGridRef>(stored.toDictionary())
                                              : CLVGridRef::sharedDefaultDefault();
    }
    return state.gridRef;
}

void setUserDefaultGridRef(std::shared_ptr<const CLVGridRef> gridRef)
{
    UserDefaultGridRefState &state = userDefaultGridRefState();
    std::lock_guard lock(state.mutex);
    state.gridRef = std::move(gridRef);
}

} // namespace velloran
