#include "resource/gnd_res.h"

#include <cstring>

#include "platform/byte_reader.h"
#include "resource/res_file.h"

namespace {

constexpr size_t kIndexRecordSize = 16;
constexpr size_t kBlockSize = 40;
constexpr size_t kSurfaceSize = 40;
constexpr size_t kCubeSize = 28;

// Value i of a packed block: 64 five-bit values, most significant bit first,
// each scaled to the top of a byte.
uint8_t PackedValue(const uint8_t* block, int i) {
  const int bit = i * 5;
  const int byte = bit >> 3;
  const int shift = bit & 7;
  // Two bytes always cover the five bits; the last value ends in byte 39.
  const unsigned pair = static_cast<unsigned>(block[byte]) << 8 | (byte + 1 < 40 ? block[byte + 1] : 0u);
  const unsigned v = (pair >> (11 - shift)) & 0x1Fu;
  return static_cast<uint8_t>(v << 3);
}

}  // namespace

CGndRes::CGndRes() = default;
CGndRes::~CGndRes() = default;

std::unique_ptr<CRes> CGndRes::Clone() const { return std::make_unique<CGndRes>(); }

bool CGndRes::Load(const std::string& fullName) {
  Reset();
  DropImage();
  auto file = std::make_unique<ResFileBytes>();
  if (!file->Open(fullName)) return false;
  m_file = std::move(file);
  m_image = m_file->Bytes();
  if (!Index()) {
    Reset();
    DropImage();
    return false;
  }
  return true;
}

bool CGndRes::LoadFromMemory(std::vector<uint8_t> image) {
  Reset();
  DropImage();
  m_ownedImage = std::move(image);
  m_image = m_ownedImage;
  if (!Index()) {
    Reset();
    DropImage();
    return false;
  }
  return true;
}

void CGndRes::DropImage() {
  m_image = {};
  m_file.reset();
  m_ownedImage.clear();
  m_ownedImage.shrink_to_fit();
}

bool CGndRes::Index() {
  plat::ByteReader in(m_image);
  if (in.U32() != 0x4E475048u) return false;  // "HPGN"
  m_isLoaded = 1;
  m_majorVersion = in.U8();
  m_minorVersion = in.U8();
  if (in.Overflowed() || m_majorVersion != 1 || m_minorVersion < 7) return false;
  m_width = in.I32();
  m_height = in.I32();
  m_zoom = in.F32();
  m_textureCount = in.I32();
  const int32_t nameLength = in.I32();
  if (in.Overflowed() || m_width < 0 || m_height < 0 || m_width > kMaxSide || m_height > kMaxSide) return false;
  if (nameLength <= 0 || !in.Fits(m_textureCount, static_cast<uint64_t>(nameLength))) return false;
  m_textureNames.resize(static_cast<size_t>(m_textureCount));
  for (std::string_view& name : m_textureNames) {
    name = plat::FixedTextView(in.Take(static_cast<size_t>(nameLength)), static_cast<size_t>(nameLength));
  }

  const uint32_t lightmaps = in.U32();
  in.Take(12);  // three values the ground never uses
  if (in.Overflowed() || lightmaps > 0x7FFFFFFFu) return false;
  m_lightmapCount = static_cast<int32_t>(lightmaps);
  if (m_minorVersion == 7) {
    if (!in.Fits(m_lightmapCount, kLightmapSize)) return false;
    m_wholeLightmaps = in.Take(static_cast<size_t>(m_lightmapCount) * kLightmapSize);
  } else {
    if (!in.Fits(m_lightmapCount, kIndexRecordSize)) return false;
    m_lightmapIndex = in.Take(static_cast<size_t>(m_lightmapCount) * kIndexRecordSize);
    m_blockCount = in.U32();
    if (in.Overflowed() || !in.Fits(m_blockCount, kBlockSize)) return false;
    m_blocks = in.Take(static_cast<size_t>(m_blockCount) * kBlockSize);
    // Every block an index record names must exist, so that GetLightmap
    // needs only the lightmap index check.
    for (size_t i = 0; i < static_cast<size_t>(m_lightmapCount) * 4; ++i) {
      if (plat::LoadLeU32(m_lightmapIndex + 4 * i) >= m_blockCount) return false;
    }
  }

  const uint32_t surfaces = in.U32();
  if (in.Overflowed() || surfaces > 0x7FFFFFFFu || !in.Fits(surfaces, kSurfaceSize)) return false;
  m_surfaceCount = static_cast<int32_t>(surfaces);
  m_surfaces = in.Take(static_cast<size_t>(m_surfaceCount) * kSurfaceSize);

  const int64_t cubes = static_cast<int64_t>(m_width) * m_height;
  if (!in.Fits(cubes, kCubeSize)) return false;
  m_cubes = in.Take(static_cast<size_t>(cubes) * kCubeSize);
  return !in.Overflowed();
}

void CGndRes::Reset() {
  m_textureNames.clear();
  m_wholeLightmaps = nullptr;
  m_lightmapIndex = nullptr;
  m_blocks = nullptr;
  m_blockCount = 0;
  m_surfaces = nullptr;
  m_cubes = nullptr;
  m_isLoaded = 0;
  m_width = m_height = 0;
  m_textureCount = m_surfaceCount = m_lightmapCount = 0;
  m_zoom = 10.0f;
}

bool CGndRes::GetLightmap(int index, uint8_t dst[256]) const {
  if (index < 0 || index >= m_lightmapCount) {
    std::memset(dst, 0, kLightmapSize);
    return false;
  }
  if (m_wholeLightmaps) {
    std::memcpy(dst, m_wholeLightmaps + static_cast<size_t>(index) * kLightmapSize, kLightmapSize);
    return true;
  }
  const uint8_t* record = m_lightmapIndex + static_cast<size_t>(index) * kIndexRecordSize;
  const uint8_t* blocks[4];
  for (int k = 0; k < 4; ++k) blocks[k] = m_blocks + plat::LoadLeU32(record + 4 * k) * kBlockSize;
  for (int i = 0; i < 64; ++i) {
    // The blocks run column by column; the lightmap row by row.
    const int p = (i % 8) * 8 + i / 8;
    dst[p] = PackedValue(blocks[0], i);
    dst[64 + 3 * p] = PackedValue(blocks[1], i);
    dst[64 + 3 * p + 1] = PackedValue(blocks[2], i);
    dst[64 + 3 * p + 2] = PackedValue(blocks[3], i);
  }
  return true;
}

GndSurface CGndRes::GetSurface(int index) const {
  GndSurface s{};
  if (index < 0 || index >= m_surfaceCount) return s;
  const uint8_t* p = m_surfaces + static_cast<size_t>(index) * kSurfaceSize;
  for (int k = 0; k < 4; ++k) {
    s.u[k] = plat::LoadLeF32(p + 4 * k);
    s.v[k] = plat::LoadLeF32(p + 16 + 4 * k);
  }
  s.textureIndex = plat::LoadLeI16(p + 32);
  s.lightmapIndex = plat::LoadLeU16(p + 34);
  s.color = plat::LoadLeU32(p + 36);
  return s;
}

GndCube CGndRes::GetCube(int x, int z) const {
  GndCube c{};
  if (x < 0 || z < 0 || x >= m_width || z >= m_height) return c;
  const uint8_t* p =
      m_cubes + (static_cast<size_t>(z) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * kCubeSize;
  for (int k = 0; k < 4; ++k) c.h[k] = plat::LoadLeF32(p + 4 * k);
  c.top = plat::LoadLeI32(p + 16);
  c.front = plat::LoadLeI32(p + 20);
  c.side = plat::LoadLeI32(p + 24);
  return c;
}

int CGndRes::TopSurface(int x, int z) const {
  const int s = GetCube(x, z).top;
  return s >= 0 && s < m_surfaceCount ? s : -1;
}

int CGndRes::FrontSurface(int x, int z) const {
  if (z >= m_height - 1) return -1;
  const int s = GetCube(x, z).front;
  return s >= 0 && s < m_surfaceCount ? s : -1;
}

int CGndRes::SideSurface(int x, int z) const {
  if (x >= m_width - 1) return -1;
  const int s = GetCube(x, z).side;
  return s >= 0 && s < m_surfaceCount ? s : -1;
}

std::string_view CGndRes::GetTextureName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_textureNames.size()) return {};
  return m_textureNames[static_cast<size_t>(index)];
}
