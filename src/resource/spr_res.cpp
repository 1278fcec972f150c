#include "resource/spr_res.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/byte_reader.h"
#include "resource/pal_res.h"
#include "resource/res_file.h"
#include "resource/texture_host.h"

namespace {

std::atomic<bool> g_halveWidth{false};
std::atomic<bool> g_halveHeight{false};

constexpr uint16_t kVersionPalette = 0x0101;     // palette at the end of the file
constexpr uint16_t kVersionTrueColour = 0x0200;  // true-colour frames follow
constexpr uint16_t kVersionRle = 0x0201;         // palette frames stored run-length coded
constexpr uint16_t kVersionUnsupported = 0x0202;
constexpr size_t kPaletteBytes = 1024;

}  // namespace

SprImg::~SprImg() {
  if (tex && texHost) texHost->ReleaseTexture(tex);
}

CSprRes::CSprRes() = default;
CSprRes::~CSprRes() = default;  // the frames release their code and textures

std::unique_ptr<CRes> CSprRes::Clone() const { return std::make_unique<CSprRes>(); }

void CSprRes::Reset() {
  m_sprites[0].clear();
  m_sprites[1].clear();
  m_count = 0;
}

void CSprRes::SetHalving(bool halveWidth, bool halveHeight) {
  g_halveWidth.store(halveWidth);
  g_halveHeight.store(halveHeight);
}
bool CSprRes::GetHalveWidth() { return g_halveWidth.load(); }
bool CSprRes::GetHalveHeight() { return g_halveHeight.load(); }

const SprImg* CSprRes::GetSprite(int kind, int index) const {
  if (kind < 0 || kind > 1 || index < 0 || static_cast<size_t>(index) >= m_sprites[kind].size()) return nullptr;
  return m_sprites[kind][static_cast<size_t>(index)].get();
}

int CSprRes::GetSpriteCount(int kind) const {
  if (kind < 0 || kind > 1) return 0;
  return static_cast<int>(m_sprites[kind].size());
}

bool CSprRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) {
    ResErrorBox("Spr :: Cannot find File : " + fullName);
    return false;
  }
  return LoadFromBytes(file.Bytes(), fullName);
}

bool CSprRes::LoadFromBytes(std::span<const uint8_t> bytes, const std::string& name) {
  Reset();
  std::fill(std::begin(m_pal), std::end(m_pal), 0u);
  plat::ByteReader header(bytes);
  const uint8_t magic0 = header.U8(), magic1 = header.U8();
  const uint16_t version = header.U16();
  const uint16_t paletteFrames = header.U16();
  if (!header.Ok() || magic0 != 'S' || magic1 != 'P') {
    ResErrorBox("Illegal File Format");
    ResErrorBox(name);
    return false;
  }
  if (version >= kVersionUnsupported) {
    ResErrorBox("Unsupported Version. Content may be corrupted");
    return false;
  }

  // Frames are read from the bytes before the palette, so a frame that runs
  // into the palette is refused like one that runs past the end.
  std::span<const uint8_t> frames = bytes;
  if (version >= kVersionPalette) {
    if (bytes.size() < 6 + kPaletteBytes) return false;
    ConvertPaletteTo1555(m_pal, bytes.data() + bytes.size() - kPaletteBytes, 256);
    frames = bytes.first(bytes.size() - kPaletteBytes);
  }
  plat::ByteReader in(frames);
  in.Skip(6);
  const uint16_t trueColourFrames = version >= kVersionTrueColour ? in.U16() : 0;
  if (!in.Ok()) return false;

  const bool halveW = g_halveWidth.load(), halveH = g_halveHeight.load();
  m_count = paletteFrames;
  m_sprites[0].reserve(paletteFrames);
  for (int i = 0; i < paletteFrames; ++i) {
    auto img = std::make_unique<SprImg>();
    const uint16_t width = in.U16(), height = in.U16();
    const uint64_t pixelCount = static_cast<uint64_t>(width) * height;
    if (version >= kVersionRle) {
      const uint16_t length = in.U16();
      std::span<const uint8_t> code = in.Bytes(length);
      // Drawing decodes the code without its length: it must yield exactly the
      // frame's pixels, or a draw would read past it or leave pixels unset.
      if (!in.Ok() || !IsRleExact(code, pixelCount)) return false;
      if (halveW || halveH) {
        img->data = EncodeRle(Downsample(DecodeRle(code, width, height), width, height, halveW, halveH),
                              halveW ? width / 2 : width, halveH ? height / 2 : height);
      } else {
        img->data.assign(code.begin(), code.end());
      }
    } else {
      std::span<const uint8_t> pixels = in.Bytes(pixelCount);
      if (!in.Ok()) return false;
      if (halveW || halveH) {
        img->data = EncodeRle(Downsample(pixels, width, height, halveW, halveH), halveW ? width / 2 : width,
                              halveH ? height / 2 : height);
      } else {
        img->data = EncodeRle(pixels, width, height);
      }
    }
    img->width = halveW ? static_cast<uint16_t>(width / 2) : width;
    img->height = halveH ? static_cast<uint16_t>(height / 2) : height;
    img->isHalfW = halveW ? 1 : 0;
    img->isHalfH = halveH ? 1 : 0;
    m_sprites[0].push_back(std::move(img));
  }

  ITextureHost* host = GetTextureHost();
  m_sprites[1].reserve(trueColourFrames);
  std::vector<uint32_t> block;
  for (int i = 0; i < trueColourFrames; ++i) {
    auto img = std::make_unique<SprImg>();
    const uint16_t width = in.U16(), height = in.U16();
    std::span<const uint8_t> raw = in.Bytes(4ull * width * height);
    if (!in.Ok()) return false;
    // Rows are stored bottom row first; bytes alpha, blue, green, red.
    block.assign(static_cast<size_t>(width) * height, 0);
    for (size_t row = 0; row < height; ++row) {
      const uint8_t* src = raw.data() + 4 * width * row;
      uint32_t* dst = block.data() + static_cast<size_t>(width) * (height - 1 - row);
      for (size_t x = 0; x < width; ++x, src += 4) {
        dst[x] = static_cast<uint32_t>(src[0]) << 24 | static_cast<uint32_t>(src[3]) << 16 |
                 static_cast<uint32_t>(src[2]) << 8 | src[1];
      }
    }
    img->width = halveW ? static_cast<uint16_t>(width / 2) : width;
    img->height = halveH ? static_cast<uint16_t>(height / 2) : height;
    img->isHalfW = halveW ? 1 : 0;
    img->isHalfH = halveH ? 1 : 0;
    // The frame's own copy at its drawn size, for drawing on CPU surfaces.
    const size_t stepX = halveW ? 2 : 1, stepY = halveH ? 2 : 1;
    img->argb.resize(static_cast<size_t>(img->width) * img->height);
    for (size_t y = 0; y < img->height; ++y)
      for (size_t x = 0; x < img->width; ++x) img->argb[y * img->width + x] = block[y * stepY * width + x * stepX];
    if (host && img->width > 0 && img->height > 0) {
      img->tex = host->CreateTexture(img->width, img->height, block.data(), width, height);
      img->texHost = host;
    }
    m_sprites[1].push_back(std::move(img));
  }
  return true;
}

bool CSprRes::IsRleExact(std::span<const uint8_t> code, uint64_t pixelCount) {
  uint64_t produced = 0;
  size_t i = 0;
  while (i < code.size()) {
    if (code[i] != 0) {
      ++produced;
      ++i;
      continue;
    }
    if (i + 1 >= code.size()) return false;  // a run without its count
    produced += code[i + 1] ? code[i + 1] : 1;
    i += 2;
    if (produced > pixelCount) return false;
  }
  return produced == pixelCount;
}

std::vector<uint8_t> CSprRes::DecodeRle(std::span<const uint8_t> code, int width, int height) {
  const size_t total = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
  std::vector<uint8_t> out(total, 0);
  size_t at = 0;
  size_t i = 0;
  const uint8_t* src = code.data();
  const size_t size = code.size();
  while (at < total && i < size) {
    const uint8_t b = src[i++];
    if (b != 0) {
      out[at++] = b;
      continue;
    }
    // A zero and its count stand for that many zero pixels (a count of 0
    // for one); the output is already zero, so only the position moves.
    size_t run = 1;
    if (i < size) {
      run = src[i] ? src[i] : 1;
      ++i;
    }
    at += std::min(run, total - at);
  }
  return out;
}

std::vector<uint8_t> CSprRes::EncodeRle(std::span<const uint8_t> pixels, int width, int height) {
  const size_t total = std::min<size_t>(
      pixels.size(), width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0);
  std::vector<uint8_t> out;
  out.reserve(total / 4 + 16);
  int run = 0;
  for (size_t i = 0; i < total; ++i) {
    const uint8_t p = pixels[i];
    if (p != 0) {
      if (run) {
        out.push_back(static_cast<uint8_t>(run));
        run = 0;
      }
      out.push_back(p);
    } else if (!run) {
      out.push_back(0);
      run = 1;
    } else if (++run == 255) {
      out.push_back(255);
      run = 0;
    }
  }
  if (run) out.push_back(static_cast<uint8_t>(run));
  return out;
}

std::vector<uint8_t> CSprRes::Downsample(std::span<const uint8_t> pixels, int width, int height, bool halveWidth,
                                         bool halveHeight) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  const int outW = halveWidth ? width / 2 : width;
  const int outH = halveHeight ? height / 2 : height;
  const int stepX = halveWidth ? 2 : 1, stepY = halveHeight ? 2 : 1;
  std::vector<uint8_t> out(static_cast<size_t>(outW) * static_cast<size_t>(outH));
  for (int y = 0; y < outH; ++y) {
    const uint8_t* src = pixels.data() + static_cast<size_t>(y) * stepY * width;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * outW;
    for (int x = 0; x < outW; ++x) dst[x] = src[x * stepX];
  }
  return out;
}
