// Records, while it lives, each form a palette came into use in (kPaletteFormChangedNotification):
// its entry in the palette states and the form, as the window program keeps them.
#pragma once

#include "platform/NotificationCenter.h"
#include "ui/panels/CLVPanel.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace velloran::test {

class RecordedPaletteForms {
public:
    RecordedPaletteForms()
    {
        NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &notification) {
                const PlistDictionary &info = notification.userInfo;
                forms.emplace_back(info.value(QString::fromLatin1(kPaletteFormLayoutNameKey)).toString(),
                                   std::int32_t(info.value(QString::fromLatin1(kPaletteFormKey)).toInteger()));
            },
            QString::fromLatin1(kPaletteFormChangedNotification), nullptr, this);
    }
    ~RecordedPaletteForms() { NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this)); }
    RecordedPaletteForms(const RecordedPaletteForms &) = delete;
    RecordedPaletteForms &operator=(const RecordedPaletteForms &) = delete;

    std::vector<std::pair<QString, std::int32_t>> forms;
};

} // namespace velloran::test
