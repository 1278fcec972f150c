#include "resource/bitmap_res.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/jpeg.h"
#include "platform/log.h"
#include "resource/res_file.h"

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

}  // namespace

CBitmapRes::CBitmapRes() = default;
CBitmapRes::~CBitmapRes() = default;

std::unique_ptr<CRes> CBitmapRes::Clone() const { return std::make_unique<CBitmapRes>(); }

bool CBitmapRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  const std::span<const uint8_t> bytes = file.Bytes();
  return LoadFromMemory(fullName, bytes.data(), bytes.size(), false);
}

void CBitmapRes::Reset() {
  m_data.clear();
  m_data.shrink_to_fit();
  DeleteTinted();
  m_width = 0;
  m_height = 0;
}

bool CBitmapRes::LoadFromMemory(const std::string& name, const uint8_t* data, size_t size, bool flag) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view ext = std::string_view(name).substr(dot);
  if (SameNoCase(ext, ".bmp")) return LoadBMP(data, size, flag);
  if (SameNoCase(ext, ".tga")) return LoadTGA(data, size);
  if (SameNoCase(ext, ".jpg")) return LoadJPG(data, size);
  ResErrorBox("Unsupport fileformat!");
  return false;
}

bool CBitmapRes::Allocate(int64_t width, int64_t height) {
  if (width < 0 || height < 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels) {
    return false;
  }
  m_width = static_cast<int32_t>(width);
  m_height = static_cast<int32_t>(height);
  m_data.assign(static_cast<size_t>(width * height), 0);
  return true;
}

bool CBitmapRes::LoadBMP(const uint8_t* data, size_t size, bool flag) {
  Reset();
  m_isAlpha = 0;
  plat::ByteReader in(data, size);
  const uint8_t b0 = in.U8(), b1 = in.U8();
  in.Skip(8);
  const uint32_t pixelOffset = in.U32();
  in.Skip(4);
  const int32_t width = in.I32();
  const int32_t height = in.I32();
  in.Skip(2);
  const uint16_t bitCount = in.U16();
  in.Skip(16);
  const uint32_t coloursUsed = in.U32();
  in.Skip(4);
  if (!in.Ok() || b0 != 'B' || b1 != 'M') return false;
  if (bitCount != 8 && bitCount != 24) {
    // For whoever prepares the data: the picture fails without a box.
    TOLV_LOG(kDebug, "resource", "Only 16M or 8bit color format supported");
    return false;
  }
  if (flag && (width != 24 || height != 24)) return false;
  // Only bottom-up pictures with a real size are read.
  if (width <= 0 || height <= 0) return false;

  uint32_t palette[256] = {};
  uint64_t paletteEnd = 54;
  if (bitCount == 8) {
    const uint32_t count = coloursUsed ? coloursUsed : 256;
    if (count > 256) return false;
    std::span<const uint8_t> entries = in.Bytes(4ull * count);
    if (!in.Ok()) return false;
    for (uint32_t i = 0; i < count; ++i) palette[i] = Opaque(entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]);
    // Indexes past the colours used read as opaque black.
    for (uint32_t i = count; i < 256; ++i) palette[i] = Opaque(0, 0, 0);
    paletteEnd += 4ull * count;
  }
  if (pixelOffset > paletteEnd) return false;

  const uint64_t rowBytes = static_cast<uint64_t>(width) * (bitCount / 8);
  const uint64_t stride = (rowBytes + 3) & ~3ull;
  // The last row's padding may be missing.
  if (static_cast<uint64_t>(height - 1) * stride + rowBytes > in.Remaining()) return false;
  if (!Allocate(width, height)) return false;
  const uint8_t* rows = data + in.Position();
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* src = rows + static_cast<uint64_t>(row) * stride;
    uint32_t* dst = m_data.data() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width);
    if (bitCount == 8) {
      for (int32_t x = 0; x < width; ++x) dst[x] = palette[src[x]];
    } else {
      for (int32_t x = 0; x < width; ++x, src += 3) dst[x] = Opaque(src[2], src[1], src[0]);
    }
  }
  return true;
}

bool CBitmapRes::LoadTGA(const uint8_t* data, size_t size) {
  Reset();
  plat::ByteReader in(data, size);
  const uint8_t idLength = in.U8();
  const uint8_t mapType = in.U8();
  const uint8_t imageType = in.U8();
  in.Skip(9);
  const uint16_t width = in.U16();
  const uint16_t height = in.U16();
  const uint8_t depth = in.U8();
  in.Skip(1);
  in.Skip(idLength);
  if (!in.Ok() || mapType != 0 || (imageType != 2 && imageType != 10)) return false;
  const int bytesPerPixel = depth == 32 ? 4 : 3;
  // Uncompressed pixels must all be there before anything is allocated; run
  // packets are checked as they are read. A run packet covers at most 128
  // pixels of one row and takes a header byte and a pixel, so a picture
  // whose smallest possible packets the file cannot hold is refused before
  // its pixels are allocated too.
  if (imageType == 2 && static_cast<uint64_t>(width) * height * bytesPerPixel > in.Remaining()) return false;
  const uint64_t minPackets = static_cast<uint64_t>(height) * ((width + 127u) / 128u);
  if (imageType == 10 && minPackets * (1u + static_cast<unsigned>(bytesPerPixel)) > in.Remaining()) return false;
  if (!Allocate(width, height)) return false;

  auto readPixel = [&]() -> uint32_t {
    const uint8_t b = in.U8(), g = in.U8(), r = in.U8();
    const uint8_t a = bytesPerPixel == 4 ? in.U8() : 0xFF;
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  };
  // The file's first row is the picture's bottom row.
  for (int row = height - 1; row >= 0; --row) {
    uint32_t* dst = m_data.data() + static_cast<size_t>(row) * width;
    if (imageType == 2) {
      for (int x = 0; x < width; ++x) dst[x] = readPixel();
      continue;
    }
    int x = 0;
    while (x < width) {
      const uint8_t c = in.U8();
      const int count = c >= 128 ? c - 127 : c + 1;
      // A packet running past the row's end is cut there; its surplus
      // literal pixels are skipped so the next packet starts in place.
      const int kept = std::min(count, width - x);
      if (c >= 128) {
        const uint32_t p = readPixel();
        std::fill(dst + x, dst + x + kept, p);
      } else {
        for (int k = 0; k < kept; ++k) dst[x + k] = readPixel();
        in.Skip(static_cast<uint64_t>(count - kept) * bytesPerPixel);
      }
      x += kept;
      if (!in.Ok()) {
        Reset();
        return false;
      }
    }
  }
  if (!in.Ok()) {
    Reset();
    return false;
  }
  m_isAlpha = 1;
  return true;
}

bool CBitmapRes::LoadJPG(const uint8_t* data, size_t size) {
  Reset();
  m_isAlpha = 0;
  plat::JpegPicture picture;
  if (!data || !plat::DecodeJpeg({data, size}, picture, kMaxPixels)) return false;
  if (!Allocate(picture.width, picture.height)) return false;
  const uint8_t* src = picture.bgr.data();
  for (uint32_t& p : m_data) {
    const uint8_t b = src[0], g = src[1], r = src[2];
    src += 3;
    // Near-magenta is the colour key after lossy compression: transparent.
    p = (r >= 254 && g <= 3 && b >= 254) ? 0x000A0A0Au : Opaque(r, g, b);
  }
  return true;
}

void CBitmapRes::Create(int width, int height) {
  Reset();
  m_isAlpha = 0;
  if (Allocate(std::max(width, 0), std::max(height, 0))) std::fill(m_data.begin(), m_data.end(), 0xFFFFFFFFu);
}

uint32_t CBitmapRes::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0x00FF0000u;
  return m_data[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

bool CBitmapRes::MakeTinted(int kind) {
  if (m_data.empty() || !m_tinted.empty()) return false;
  m_tinted.resize(m_data.size());
  const uint32_t floor = kind == 0 ? 120 : 100;
  for (size_t i = 0; i < m_data.size(); ++i) {
    const uint32_t p = m_data[i];
    if ((p & 0x00FFFFFFu) == 0x00FF00FFu) {
      m_tinted[i] = p;
      continue;
    }
    const uint32_t grey = std::max(floor, (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
    uint32_t r = grey, g = grey, b = grey;
    if (kind == 1) r = 200;
    if (kind == 2) g = 200;
    if (kind == 3) b = 200;
    m_tinted[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
  }
  return true;
}

void CBitmapRes::DeleteTinted() {
  m_tinted.clear();
  m_tinted.shrink_to_fit();
}
