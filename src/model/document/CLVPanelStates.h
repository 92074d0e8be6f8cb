// The settings kept with the palette states that the model reads: the application-wide group
// edit mode, from which every new document takes its own. Stored under "GroupEdit" by the mode's
// unlocalised name; Fixed until the user chooses another.
#pragma once

#include "platform/PropertyList.h"

#include <cstdint>

namespace velloran {

class CLVPanelStates {
public:
    static constexpr char kGroupEditKey[] = "GroupEdit";
    static constexpr std::int32_t kFactoryGroupEdit = 821;

    [[nodiscard]] std::int32_t groupEdit() const { return groupEdit_; }
    void setGroupEdit(std::int32_t mode) { groupEdit_ = mode; }

    // Writes the mode's name; a mode without a name is not written.
    void writeToPropertyList(PlistDictionary &propertyList) const;
    // A stored name that names no mode (a damaged or foreign settings file) keeps the factory
    // value rather than leaving every group undetermined.
    void readFromPropertyList(const PlistDictionary &propertyList);

    // The application's palette states. Main thread only.
    [[nodiscard]] static CLVPanelStates &shared();

private:
    std::int32_t groupEdit_ = kFactoryGroupEdit;
};

} // namespace velloran
