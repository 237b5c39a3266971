// Ogg Vorbis streams as the streaming channels read them: a region of a
// file, decoded in blocks with seeks and the loop modes.
#include "engine/sound/ogg_decoder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::shared_ptr<const platform::File> file = platform::File::Open(fuzzing::WriteScratchFile(fuzzing::Text(data, size)));
  if (!file) return 0;
  audio::OggRegion region{file, 0, file->Size(), 0};
  audio::VorbisReader reader;
  if (!reader.OpenRegion(&region)) return 0;
  // Bounded: a valid stream may be long, and decoding all of it finds nothing new.
  uint8_t block[8192];
  size_t unfilled = 0;
  for (int i = 0; i < 16 && !reader.Read(block, sizeof block, unfilled); ++i) {
  }
  reader.SeekBytes(0);
  reader.SetLoopFlags(audio::VorbisReader::kLoopWhole);
  for (int i = 0; i < 4; ++i) reader.Read(block, sizeof block, unfilled);
  return 0;
}
