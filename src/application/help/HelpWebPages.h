// The maker's two web pages that the application's menu commands open in the user's browser:
// the online resources (what is new, how to get support) and the mobile edition. The addresses
// are kept here and nowhere else.
#pragma once

#include "foundation/PlatformUtilities.h"

namespace velloran {

inline constexpr char kOnlineResourcesAddress[] = "https://velloran.example.org/resources/";
inline constexpr char kMobileEditionAddress[] = "https://velloran.example.org/mobile/";

// Each opens its page through the opener (the desktop's services when empty; tests hand their
// own); false when it refused.
bool onlineResourcesAction(const UrlOpener &opener = {});
bool velloranForMobileAction(const UrlOpener &opener = {});

} // namespace velloran
