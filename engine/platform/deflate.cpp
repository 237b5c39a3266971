/*
 * Compresses bytes into one zlib stream with a single compress2 call, and throws on failure.
 */
#include "engine/platform/deflate.h"

#include <zlib.h>

#include <stdexcept>

namespace platform {

std::string DeflateBytes(std::string_view bytes) {
  // compressBound gives the worst-case size; compress2 shrinks size to what it wrote, and resize
  // keeps only that.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                     static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw std::runtime_error("DeflateBytes: compress2 failed");
  out.resize(size);
  return out;
}

}  // namespace platform
