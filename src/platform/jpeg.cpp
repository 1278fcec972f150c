#include "platform/jpeg.h"

#include <turbojpeg.h>

#include <memory>

namespace plat {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

}  // namespace

bool ReadJpegSize(std::span<const uint8_t> data, int& width, int& height) {
  if (data.empty() || data.size() > 0xFFFFFFFFu) return false;
  Handle handle(tjInitDecompress());
  if (!handle) return false;
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle.get(), data.data(), static_cast<unsigned long>(data.size()), &width, &height,
                          &subsampling, &colourspace) != 0) {
    return false;
  }
  return width > 0 && height > 0;
}

bool DecodeJpeg(std::span<const uint8_t> data, JpegPicture& out, uint64_t maxPixels) {
  out = JpegPicture{};
  int width = 0, height = 0;
  if (!ReadJpegSize(data, width, height)) return false;
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > maxPixels) return false;
  Handle handle(tjInitDecompress());
  if (!handle) return false;
  std::vector<uint8_t> bgr(3 * static_cast<size_t>(width) * static_cast<size_t>(height));
  if (tjDecompress2(handle.get(), data.data(), static_cast<unsigned long>(data.size()), bgr.data(), width, 0, height,
                    TJPF_BGR, TJFLAG_NOREALLOC) != 0) {
    return false;
  }
  out.width = width;
  out.height = height;
  out.bgr = std::move(bgr);
  return true;
}

bool EncodeJpeg(const uint8_t* bgr, int width, int height, int quality, std::vector<uint8_t>& out) {
  out.clear();
  if (!bgr || width <= 0 || height <= 0) return false;
  Handle handle(tjInitCompress());
  if (!handle) return false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int result = tjCompress2(handle.get(), bgr, width, 0, height, TJPF_BGR, &buffer, &size, TJSAMP_420,
                                 quality < 1 ? 1 : (quality > 100 ? 100 : quality), TJFLAG_ACCURATEDCT);
  if (result == 0 && buffer) out.assign(buffer, buffer + size);
  tjFree(buffer);
  return result == 0;
}

}  // namespace plat
