/*
 * Decodes Ogg Vorbis into 16-bit PCM through vorbisfile's callback interface. OggRegion serves the
 * callbacks as a window over a shared file: it reads at absolute offsets and keeps its own
 * position. VorbisReader opens a stream over such a region, using a region of its own for a loose
 * file. It reports channels and rate and fills buffers while tracking a decoded byte position that
 * drives looping, either between loop points or over the whole stream. COggDecoderMemory owns both
 * a region and a reader, so the region of a pack entry lives exactly as long as the stream that
 * reads it.
 */
#include "engine/sound/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace audio {

// --- OggRegion ---------------------------------------------------------------

size_t OggRegion::Read(void* destination, size_t itemSize, size_t itemCount) {
  // A null destination, no file or zero-sized items read nothing.
  if (!destination || !file || itemSize == 0) return 0;
  // The item count is capped to the bytes left, so a read never crosses the region's end: size 10,
  // position 7 and itemSize 2 leave 3 bytes, so at most 1 item.
  const uint64_t left = static_cast<uint64_t>(std::max<int64_t>(0, size - position));
  const size_t items = static_cast<size_t>(std::min<uint64_t>(itemCount, left / itemSize));
  const size_t got = file->ReadAt(offset + position, destination, items * itemSize);
  // A short file read drops a trailing partial item and moves the position by whole items only.
  const size_t whole = got / itemSize;
  position += static_cast<int64_t>(whole * itemSize);
  return whole;
}

int OggRegion::Seek(int64_t to, int whence) {
  int64_t next = 0;
  // A target past either end clamps the position and answers -1: size 100 with SEEK_END and +5
  // gives 105, so the position becomes 100. An unknown whence leaves the position alone.
  switch (whence) {
    case SEEK_SET: next = to; break;
    case SEEK_CUR: next = position + to; break;
    case SEEK_END: next = size + to; break;
    default: return -1;
  }
  if (next > size) {
    position = size;
    return -1;
  }
  if (next < 0) {
    position = 0;
    return -1;
  }
  position = next;
  return 0;
}

size_t OggRegionRead(void* destination, size_t itemSize, size_t itemCount, void* source) {
  return static_cast<OggRegion*>(source)->Read(destination, itemSize, itemCount);
}

int OggRegionSeek(void* source, int64_t offset, int whence) {
  return static_cast<OggRegion*>(source)->Seek(offset, whence);
}

int OggRegionClose(void*) { return 0; }

long OggRegionTell(void* source) { return static_cast<OggRegion*>(source)->Tell(); }

// --- VorbisReader ------------------------------------------------------------

VorbisReader::VorbisReader() : stream_(std::make_unique<OggVorbis_File>()) {}

VorbisReader::~VorbisReader() { Close(); }

bool VorbisReader::OpenRegion(OggRegion* region) {
  // Close first, so a stream already open is cleared before the reader is used again.
  Close();
  return OpenStream(region);
}

bool VorbisReader::OpenStream(OggRegion* region) {
  // Zero-initialised, then all four callbacks point at the OggRegion adapters.
  ov_callbacks callbacks{};
  callbacks.read_func = &OggRegionRead;
  callbacks.seek_func = &OggRegionSeek;
  callbacks.close_func = &OggRegionClose;
  callbacks.tell_func = &OggRegionTell;
  // A failing open clears the stream itself.
  if (ov_open_callbacks(region, stream_.get(), nullptr, 0, callbacks) != 0) return false;
  // -1 asks for the info of the current logical bitstream.
  const vorbis_info* vi = ov_info(stream_.get(), -1);
  if (!vi) {
    ov_clear(stream_.get());
    return false;
  }
  // Position and bitstream restart at 0; the loop settings were already cleared by the Close in
  // each caller.
  info_ = VorbisStreamInfo{vi->channels, vi->rate};
  open_ = true;
  position_ = 0;
  bitstream_ = 0;
  return true;
}

bool VorbisReader::OpenFile(const utility::String& path) {
  Close();
  std::shared_ptr<const platform::File> file = platform::File::Open(path.View());
  if (!file) return false;
  // The region spans the whole file, so positions in it are file offsets.
  ownFile_ = OggRegion{file, 0, file->Size(), 0};
  if (!OpenStream(&ownFile_)) {
    // Emptying the region drops this reader's share of the file.
    ownFile_ = {};
    return false;
  }
  return true;
}

bool VorbisReader::SeekFrame(uint64_t frame) {
  // The frame index must fit ogg_int64_t.
  if (!open_ || frame > static_cast<uint64_t>(INT64_MAX)) return false;
  return ov_pcm_seek(stream_.get(), static_cast<ogg_int64_t>(frame)) == 0;
}

bool VorbisReader::Read(uint8_t* destination, size_t bytes, size_t& unfilled) {
  unfilled = bytes;
  // A closed reader fills nothing and answers true with every byte unfilled.
  if (!open_) return true;
  // FrameBytes is 2 for mono and 4 otherwise, because the samples are 16-bit.
  const uint64_t frame = static_cast<uint64_t>(FrameBytes());
  int idle = 0;  // passes in a row that delivered nothing: two of them end the stream
  while (bytes > 0) {
    // Each request is capped at 1 MiB so the count fits an int.
    const int ask = static_cast<int>(std::min<size_t>(bytes, 1 << 20));
    // The arguments ask for little-endian (0), 2-byte, signed samples; bitstream_ receives the
    // index of the logical stream.
    const long got = ov_read(stream_.get(), reinterpret_cast<char*>(destination), ask, 0, 2, 1, &bitstream_);
    bool rewind = false;
    size_t keep = 0;
    if (got > 0) {
      keep = static_cast<size_t>(got);
      // A loop end inside this read cuts it there.
      if ((loopFlags_ & kLoopPoints) && loopEnd_ != 0 && position_ + keep >= loopEnd_) {
        // E.g. loopEnd_ 4000, position_ 3000 and got 2048: 1000 bytes are kept and the stream
        // rewinds. A position already at or past the end keeps nothing.
        keep = position_ < loopEnd_ ? static_cast<size_t>(loopEnd_ - position_) : 0;
        rewind = true;
      }
      position_ += keep;
      destination += keep;
      bytes -= keep;
    } else if (loopFlags_ & (kLoopPoints | kLoopWhole)) {
      rewind = true;
    } else {
      break;  // the end (or a decoding error)
    }
    idle = keep > 0 ? 0 : idle + 1;
    if (idle >= 2) break;  // a loop start at or past the end delivers nothing
    if (rewind) {
      const uint64_t to = (loopFlags_ & kLoopPoints) ? loopStart_ : 0;
      // The byte target becomes a frame index; a failed seek ends the fill with bytes left
      // unfilled.
      if (!SeekFrame(to / frame)) break;
      // With 4-byte frames, a loopStart_ of 1000 seeks frame 250 and sets the position to 1000.
      position_ = to / frame * frame;
    }
  }
  unfilled = bytes;
  return bytes > 0;
}

bool VorbisReader::SeekBytes(uint64_t bytes) {
  if (!open_) return false;
  const uint64_t frame = static_cast<uint64_t>(FrameBytes());
  // The byte count is cut down to a whole frame: 1002 with 4-byte frames seeks frame 250 and sets
  // the position to 1000.
  if (!SeekFrame(bytes / frame)) return false;
  position_ = bytes / frame * frame;
  return true;
}

bool VorbisReader::SeekSample(int64_t sample) {
  if (!open_ || sample < 0) return false;
  // The sample number is passed as the frame index.
  return SeekFrame(static_cast<uint64_t>(sample));
}

bool VorbisReader::GetInfo(VorbisStreamInfo& info) const {
  if (!open_) return false;
  info = info_;
  return true;
}

void VorbisReader::SetLoopPoints(uint64_t start, uint64_t end) {
  // Rounding uses the current channel count, so points set before a stream opens (channels 0) are
  // rounded to 4-byte frames.
  const uint64_t frame = static_cast<uint64_t>(FrameBytes());
  loopFlags_ |= kLoopPoints;
  loopStart_ = start / frame * frame;
  loopEnd_ = end / frame * frame;
}

// With kLoopWhole set, SetLoopFlags(0) leaves the flags at 1; kLoopPoints follows `flags`.
void VorbisReader::SetLoopFlags(int flags) { loopFlags_ = flags | (loopFlags_ & kLoopWhole); }

void VorbisReader::Close() {
  // ov_clear runs only on an open stream, because a failed open has already cleared it.
  if (open_) ov_clear(stream_.get());
  ownFile_ = {};
  open_ = false;
  loopFlags_ = 0;
  loopStart_ = loopEnd_ = 0;
  position_ = 0;
  info_ = {};
}

// --- COggDecoderMemory -------------------------------------------------------

bool COggDecoderMemory::OpenRegion(std::shared_ptr<const platform::File> packFile, int64_t offset, int64_t size) {
  Close();
  if (!packFile || offset < 0 || size <= 0) return false;
  region_ = OggRegion{std::move(packFile), offset, size, 0};
  // Mode 2 marks a pack-range source; Close sets it back to 0.
  mode_ = 2;
  // The reader keeps a pointer to region_, so region_ must stay in place while the reader is open;
  // Close tears down the reader before it empties the region.
  if (!reader_.OpenRegion(&region_)) {
    Close();
    return false;
  }
  return true;
}

bool COggDecoderMemory::OpenFile(const utility::String& path) {
  Close();
  // A loose file leaves mode_ at 0, and the reader owns that file.
  return reader_.OpenFile(path);
}

void COggDecoderMemory::Close() {
  reader_.Close();
  region_ = {};
  mode_ = 0;
}

}  // namespace audio
