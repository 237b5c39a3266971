/*
 * Decodes PNG and JPEG pictures held in memory, either into a caller's buffer of exactly the right
 * size or, for PNG transition masks, into a fixed 640 x 480 grey mask. Each PNG decode fills a
 * PngJob and runs RunPng. RunPng reads the header, applies the transformations of the job's mode,
 * and only then asks the job's PngSink where the rows go. The sink sees the transformed width, row
 * size and channel count, so it alone decides whether the picture fits. JPEG goes through
 * TurboJPEG with the output format chosen from pixelSize and the file's colour space.
 */
#include "engine/platform/image_decode.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Largest side accepted from a PNG header; larger pictures are not the game's.
constexpr uint32_t kMaxPngSide = 0x7FFF;
// A transition mask is 640 x 480; anything far beyond that is refused before allocating.
constexpr uint32_t kMaxMaskSide = 8192;

// Bgra makes 32-bit BGRA (pixelSize 4), Own keeps the picture's own channels at 8 bits in BGR
// order (other pixel sizes), and Grey makes one 8-bit channel for masks.
enum class PngMode { Bgra, Own, Grey };

// Receives the decoded size and hands out the rows to decode into.
class PngSink {
public:
  // Begin is called once per decode, after the transformations are set, so rowBytes and channels
  // describe the decoded rows and not the file's.
  virtual ~PngSink() = default;
  // Rows of at least `rowBytes` bytes; null to refuse the picture.
  virtual uint8_t* Begin(uint32_t width, uint32_t height, size_t rowBytes, int channels, size_t& stride) = 0;
};

// Shared between RunPng and ReadFromMemory, which reaches it through libpng's io pointer. pos only
// grows and never passes size.
struct PngJob {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  PngMode mode = PngMode::Bgra;
  uint32_t maxSide = kMaxPngSide;
  PngSink* sink = nullptr;
  // Kept in the job rather than as a local of RunPng, so a jump back to its setjmp skips no
  // destructor and the array is freed with the job.
  std::unique_ptr<png_bytep[]> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  // Written as a subtraction because pos never exceeds size, so it cannot overflow where pos +
  // count could. A short read raises a libpng error, which jumps back to RunPng's setjmp.
  if (job->size - job->pos < count) png_error(png, "truncated");
  std::memcpy(out, job->data + job->pos, count);
  job->pos += count;
}

// Returns to the setjmp in RunPng through libpng's jump buffer. Warnings are dropped, so only
// errors end a decode.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Sets the transformations of `mode`. Gamma is never touched: stored values are shown as stored.
void SetTransforms(png_structp png, png_infop info, PngMode mode) {
  int colourType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  // Bgra example: an 8-bit palette picture without tRNS is expanded to RGB, gets a 0xFF filler
  // after each pixel and is swapped to B, G, R, 255. A grey + alpha picture is widened to RGB with
  // its alpha kept, so it needs no filler.
  if (bitDepth == 16) png_set_strip_16(png);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  switch (mode) {
    case PngMode::Bgra:
      png_set_expand(png);  // palette -> RGB, tRNS -> alpha, low grey depths -> 8 bits
      if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
      if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      }
      png_set_bgr(png);
      break;
    case PngMode::Own:
      if (bitDepth < 8) {
        if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
        else png_set_packing(png);  // palette indices, one byte each
      }
      png_set_bgr(png);
      break;
    case PngMode::Grey:
      if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
      if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
      if (colourType & PNG_COLOR_MASK_ALPHA || png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
      if (colourType == PNG_COLOR_TYPE_PALETTE || colourType & PNG_COLOR_MASK_COLOR) {
        // Error action 1 converts colour to grey without complaint; the negative weights leave
        // libpng's default weights in place.
        png_set_rgb_to_gray_fixed(png, 1, -1, -1);
      }
      break;
  }
  // Required so that the row bytes and channel count read afterwards report the transformed
  // layout.
  png_read_update_info(png, info);
}

// Runs one decode; only `job` (owned by the caller) outlives an error jump.
bool RunPng(PngJob& job) {
  if (job.size < 8 || png_sig_cmp(job.data, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Makes png_read_info fail on a wider or taller header before Begin allocates anything.
  png_set_user_limits(png, job.maxSide, job.maxSide);
  png_set_read_fn(png, &job, ReadFromMemory);
  png_read_info(png, info);
  SetTransforms(png, info, job.mode);
  uint32_t width = png_get_image_width(png, info);
  uint32_t height = png_get_image_height(png, info);
  size_t stride = 0;
  uint8_t* base = job.sink->Begin(width, height, png_get_rowbytes(png, info), png_get_channels(png, info), stride);
  // A sink's refusal goes through the same error jump, so the read struct is destroyed in one
  // place.
  if (base == nullptr) png_error(png, "refused");
  job.rows.reset(new png_bytep[height]);
  for (uint32_t y = 0; y < height; ++y) job.rows[y] = base + y * stride;
  png_read_image(png, job.rows.get());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Decodes into the caller's buffer when its size matches exactly.
class BufferSink final : public PngSink {
public:
  BufferSink(uint8_t* output, size_t capacity, int pixelSize)
      : output_(output), capacity_(capacity), pixelSize_(pixelSize) {}
  // rowBytes catches a channel count that differs from pixelSize. For example, an RGB PNG asked
  // for with pixelSize 1 reports 3 x width bytes per row and is refused. A 640 x 480 picture at
  // pixelSize 4 needs a capacity of exactly 2560 x 480 = 1228800 bytes.
  uint8_t* Begin(uint32_t width, uint32_t height, size_t rowBytes, int, size_t& stride) override {
    size_t rowSize = size_t{width} * pixelSize_;
    if (rowBytes != rowSize || rowSize * height != capacity_) return nullptr;
    stride = rowSize;
    return output_;
  }

private:
  uint8_t* output_;
  size_t capacity_;
  size_t pixelSize_;
};

// Decodes a grey picture into its own block, cropped afterwards.
class GreySink final : public PngSink {
public:
  // Under the Grey transforms every picture should arrive as one byte per pixel; anything else is
  // refused rather than copied wrongly.
  uint8_t* Begin(uint32_t w, uint32_t h, size_t rowBytes, int channels, size_t& stride) override {
    if (channels != 1 || rowBytes != w) return nullptr;
    width = w;
    height = h;
    pixels.assign(size_t{w} * h, 0);
    stride = w;
    return pixels.data();
  }
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
};

bool DecodePngTo(const uint8_t* data, size_t size, uint8_t* output, size_t capacity, int pixelSize) {
  BufferSink sink(output, capacity, pixelSize);
  PngJob job;
  job.data = data;
  job.size = size;
  job.mode = pixelSize == 4 ? PngMode::Bgra : PngMode::Own;
  job.sink = &sink;
  return RunPng(job);
}

struct TurboJpegCloser {
  // Lets the unique_ptr release the TurboJPEG handle on every return path.
  void operator()(void* handle) const { tjDestroy(handle); }
};

bool DecodeJpegTo(const uint8_t* data, size_t size, uint8_t* output, size_t capacity, int pixelSize) {
  std::unique_ptr<void, TurboJpegCloser> handle(tjInitDecompress());
  if (!handle) return false;
  auto* bytes = const_cast<uint8_t*>(data);  // TurboJPEG's older API is not const-correct
  auto length = static_cast<unsigned long>(size);
  int width = 0, height = 0, subsampling = 0, colourSpace = 0;
  if (tjDecompressHeader3(handle.get(), bytes, length, &width, &height, &subsampling, &colourSpace) != 0) return false;
  if (width < 1 || height < 1) return false;
  int format = 0;
  // pixelSize 4 takes any JPEG, 1 only a grey JPEG, and 3 only a colour one; 2 is always refused.
  if (pixelSize == 4) format = TJPF_BGRA;
  else if (pixelSize == 1 && colourSpace == TJCS_GRAY) format = TJPF_GRAY;
  else if (pixelSize == 3 && colourSpace != TJCS_GRAY) format = TJPF_BGR;
  else return false;
  size_t stride = size_t(width) * pixelSize;
  // Checked before decoding, so a size mismatch leaves the output unwritten.
  if (stride * size_t(height) != capacity) return false;
  // Warnings (a truncated scan) count as failures: a half-decoded picture is never shown.
  return tjDecompress2(handle.get(), bytes, length, output, width, static_cast<int>(stride), height, format,
                       TJFLAG_STOPONWARNING) == 0;
}

}  // namespace

bool CreateImagingFactory() { return true; }
void ReleaseImagingFactory() {}

bool DecodeImageFromMemory(const uint8_t* data, size_t size, uint8_t* output, size_t capacity, int pixelSize) {
  if (data == nullptr || output == nullptr || pixelSize < 1 || pixelSize > 4) return false;
  // The format is chosen from the leading bytes: the 8-byte PNG signature, or FF D8, the JPEG
  // start-of-image marker.
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) return DecodePngTo(data, size, output, capacity, pixelSize);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpegTo(data, size, output, capacity, pixelSize);
  return false;
}

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& mask) {
  if (data == nullptr) return false;
  GreySink sink;
  PngJob job;
  job.data = data;
  job.size = size;
  job.mode = PngMode::Grey;
  job.maxSide = kMaxMaskSide;
  job.sink = &sink;
  if (!RunPng(job)) return false;
  // The decoded picture is cropped or padded into the mask. An 800 x 600 picture keeps its
  // top-left 640 x 480. A 320 x 240 picture fills the top-left quarter and leaves the rest zero.
  std::vector<uint8_t> result(size_t{kMaskWidth} * kMaskHeight, 0);
  uint32_t rows = std::min<uint32_t>(sink.height, kMaskHeight);
  uint32_t columns = std::min<uint32_t>(sink.width, kMaskWidth);
  for (uint32_t y = 0; y < rows; ++y) {
    std::memcpy(result.data() + size_t{y} * kMaskWidth, sink.pixels.data() + size_t{y} * sink.width, columns);
  }
  // Assigned only after a successful decode, so a failure leaves the caller's mask as it was.
  mask = std::move(result);
  return true;
}

}  // namespace platform
