#pragma once
// Shared pieces of the fuzz targets. Each target is one file NAME_fuzz.cpp
// defining LLVMFuzzerTestOneInput; fuzz/CMakeLists.txt builds it as
// fuzz_NAME, and make_fuzz_seeds writes its seed corpus from the fixture
// writers (see README.md in this folder).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// Pictures larger than this are not decoded by the harnesses: the game
// refuses them anyway, and fuzzing them only costs time.
inline constexpr int kMaxFuzzPictureSide = 512;

}  // namespace fuzzing
