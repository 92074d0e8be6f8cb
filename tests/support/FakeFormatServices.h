// Format services that count the beeps and the DXF exports' font requests and keep the options
// recorded, for tests that hand them to an export controller or to a program's windows. Holds
// what its services point to: keep it alive as long as they are used.
#pragma once

#include "formats/FormatServices.h"
#include "platform/PropertyList.h"

#include <vector>

namespace velloran::test {

struct FakeFormatServices {
    FakeFormatServices()
    {
        services.beep = [this] { ++beeps; };
        services.recordExportOptions = [this](const PlistDictionary &options) { recorded.push_back(options); };
        services.dxfFonts = [this] {
            ++dxfFontRequests;
            return DXFFontServices{};
        };
    }
    FakeFormatServices(const FakeFormatServices &) = delete;
    FakeFormatServices &operator=(const FakeFormatServices &) = delete;

    int beeps = 0;
    std::vector<PlistDictionary> recorded;
    int dxfFontRequests = 0;
    FormatServices services;
};

} // namespace velloran::test
