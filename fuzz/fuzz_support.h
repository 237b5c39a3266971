#pragma once
// Shared pieces of the fuzz targets. Each target is one file NAME_fuzz.cpp
// defining LLVMFuzzerTestOneInput; fuzz/CMakeLists.txt builds it as
// fuzz_NAME, and make_fuzz_seeds writes its seed corpus from the fixture
// writers (see README.md in this folder).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/graphics/picture_limits.h"

namespace fuzzing {

// Installs the quiet message boxes (every box takes its default answer,
// nothing is printed) once per process.
void QuietBoxes();

// The input as bytes and as text.
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, size}; }
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Readers that open files (packs, movies, streams) read the input from this
// process's scratch file: it is rewritten with `bytes` and its path (ASCII,
// usable as a game path) is returned.
const std::string& WriteScratchFile(std::string_view bytes);

// A folder of this process's own (ASCII path), made once with the given
// files (relative paths, each holding one byte) and removed at exit.
const std::string& ScratchFolder(std::string_view name, std::initializer_list<const char*> files = {});

// Works in `folder` as the game works in its data folder, for one input:
// the working folder goes back when it ends, so libFuzzer's own relative
// paths keep working.
class WorkIn {
public:
  explicit WorkIn(const std::string& folder);
  ~WorkIn();
  WorkIn(const WorkIn&) = delete;
  WorkIn& operator=(const WorkIn&) = delete;

private:
  int previous_;
};

// The pictures the harnesses decode: every size the game accepts, either
// side up to its limit, but at most kMaxFuzzPicturePixels in all, so that an
// input's buffers stay small and the fuzzer fast. run_fuzzers.sh caps every
// single allocation (-malloc_limit_mb), so a reader that allocates by a
// size it was told rather than by what it holds is found.
inline constexpr int64_t kMaxFuzzPicturePixels = int64_t{4} << 20;
inline bool DecodablePicture(int width, int height) {
  return width >= 1 && height >= 1 && width <= graphics::kMaxPictureSide && height <= graphics::kMaxPictureSide &&
         int64_t{width} * height <= kMaxFuzzPicturePixels;
}

}  // namespace fuzzing
