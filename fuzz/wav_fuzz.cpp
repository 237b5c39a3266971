// WAV: a pack entry's fixed layout, and a loose file's chunk search and reads.
#include "engine/sound/wave_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  audio::ParsePackedWave(fuzzing::Bytes(data, size), &error);
  audio::WaveFileReader reader;
  if (!reader.OpenBytes(std::vector<uint8_t>(data, data + size))) return 0;
  uint8_t buffer[4096];
  while (reader.Read(buffer, sizeof buffer) > 0) {
  }
  return 0;
}
