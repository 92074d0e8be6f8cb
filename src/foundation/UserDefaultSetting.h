// The user's stored defaults for new graphics and drawings (the arrow, the style, the scale, the
// print settings ...): one per user, like the defaults file they are kept in, set by the palette
// or sheet that edits each for the rest of the run and read by every new graphic, layer, page
// and print setting. One install for every kind of default: setUserDefault<Kind>, specialised
// beside each kind that keeps one, whose header declares the specialisation and says what an
// empty value does.
#pragma once

#include <memory>

namespace velloran {

// How a default of Kind is handed over: a shared value of it, unless Kind's header says otherwise.
template <class Kind>
struct UserDefaultHandover {
    using Type = std::shared_ptr<const Kind>;
};

template <class Kind>
void setUserDefault(typename UserDefaultHandover<Kind>::Type value);

} // namespace velloran
