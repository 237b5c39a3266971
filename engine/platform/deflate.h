#pragma once
// zlib compression for tools and tests that build compressed packs (the game
// itself only inflates).
#include <string>
#include <string_view>

namespace platform {

// One zlib stream (RFC 1950 header and trailer) holding `bytes`.
std::string DeflateBytes(std::string_view bytes);

}  // namespace platform
