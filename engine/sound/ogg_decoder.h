#pragma once
// Ogg Vorbis decoding through vorbisfile, over a byte range of an open pack
// file or over a loose file. The decoded PCM is 16-bit signed little-endian,
// interleaved; byte positions count decoded bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/files.h"
#include "engine/util/string.h"

struct OggVorbis_File;

namespace audio {

// A byte range of an open file: the data source of the decoder's callbacks.
// Reads are positional, so streams that share a pack file share no position.
struct OggRegion {
  std::shared_ptr<const platform::File> file;
  int64_t offset = 0;    // from the start of the file
  int64_t size = 0;      // bytes
  int64_t position = 0;  // from the start of the region

  // Whole items only; a short read from the file answers the items it got.
  size_t Read(void* destination, size_t itemSize, size_t itemCount);
  // SEEK_SET, SEEK_CUR or SEEK_END; outside the region: clamped and -1.
  int Seek(int64_t offset, int whence);
  long Tell() const { return static_cast<long>(position); }
};

// The vorbisfile callbacks; `source` is an OggRegion.
size_t OggRegionRead(void* destination, size_t itemSize, size_t itemCount, void* source);
int OggRegionSeek(void* source, int64_t offset, int whence);
int OggRegionClose(void* source);  // the pack file stays open for the pack
long OggRegionTell(void* source);

struct VorbisStreamInfo {
  int channels = 0;
  long rate = 0;
};

class VorbisReader {
public:
  static constexpr int kLoopWhole = 1;   // loop the whole stream
  static constexpr int kLoopPoints = 2;  // loop between the loop points

  VorbisReader();
  ~VorbisReader();
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;

  // Opens a stream over `region` (not owned; it must outlive the stream).
  bool OpenRegion(OggRegion* region);
  // Opens a loose file; the reader owns it until Close.
  bool OpenFile(const utility::String& path);
  // Decodes `bytes` bytes into `destination`, looping as the flags say.
  // Answers true when the stream ended first, with the bytes left unfilled in
  // `unfilled`; false (unfilled 0) when the destination was filled.
  bool Read(uint8_t* destination, size_t bytes, size_t& unfilled);
  bool SeekBytes(uint64_t bytes);
  bool SeekSample(int64_t sample);
  bool GetInfo(VorbisStreamInfo& info) const;
  // Byte positions, cut down to whole frames; an end of 0 means the end of the stream.
  void SetLoopPoints(uint64_t start, uint64_t end);
  // The flags become `flags` with the old whole-stream flag kept.
  void SetLoopFlags(int flags);
  int GetLoopFlags() const { return loopFlags_; }
  uint64_t GetPosition() const { return position_; }
  bool IsOpen() const { return open_; }
  void Close();

private:
  int FrameBytes() const { return info_.channels == 1 ? 2 : 4; }
  bool SeekFrame(uint64_t frame);
  bool OpenStream(OggRegion* region);

  std::unique_ptr<OggVorbis_File> stream_;
  VorbisStreamInfo info_;
  OggRegion ownFile_;  // the region of a loose file
  int bitstream_ = 0;
  bool open_ = false;
  int loopFlags_ = 0;
  uint64_t loopStart_ = 0;
  uint64_t loopEnd_ = 0;
  uint64_t position_ = 0;
};

class COggDecoder {
public:
  virtual ~COggDecoder() = default;
};

// Decodes a byte range of an open pack file (mode 2), or a loose file.
class COggDecoderMemory : public COggDecoder {
public:
  ~COggDecoderMemory() override { Close(); }
  bool OpenRegion(std::shared_ptr<const platform::File> packFile, int64_t offset, int64_t size);
  bool OpenFile(const utility::String& path);
  virtual void Close();
  VorbisReader& Reader() { return reader_; }

private:
  VorbisReader reader_;
  OggRegion region_;
  int mode_ = 0;
};

}  // namespace audio
