// Stand-in until the picture decoder arrives: every decode fails.
#include "engine/platform/image_decode.h"

namespace platform {

bool DecodeImageFromMemory(const uint8_t*, size_t, uint8_t*, size_t, int) { return false; }

}  // namespace platform
