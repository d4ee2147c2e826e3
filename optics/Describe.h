#pragma once

#include <sstream>
#include <string>

namespace optics::detail {

// A value as an error message names it: every digit that tells it apart from its neighbours.
inline std::string Describe(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

}  // namespace optics::detail
