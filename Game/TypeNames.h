#pragma once
// The short class name of a type for messages ("EconomyManager" for Game::EconomyManager).
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"

namespace Game {

inline std::string ShortTypeName(const std::type_info& type) {
    std::string dotted = platform::DottedTypeName(type);
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

}  // namespace Game
