#include "resource/str_res.h"

#include "platform/byte_reader.h"
#include "resource/res.h"
#include "resource/res_file.h"

namespace {

constexpr size_t kNameSize = 128;
constexpr size_t kKeySize = 124;
constexpr uint32_t kStrVersion = 0x94;

StrTextureHost g_texHost;

StrKeyFrame DecodeKey(const uint8_t* p) {
  StrKeyFrame k;
  auto f = [p](size_t off) { return plat::LoadLeF32(p + off); };
  k.frame = plat::LoadLeI32(p);
  k.type = plat::LoadLeI32(p + 4);
  k.x = f(8);
  k.y = f(12);
  k.u = f(16);
  k.v = f(20);
  k.us = f(24);
  k.vs = f(28);
  k.u2 = f(32);
  k.v2 = f(36);
  k.us2 = f(40);
  k.vs2 = f(44);
  for (int i = 0; i < 4; ++i) {
    k.ax[i] = f(48 + 4 * i);
    k.ay[i] = f(64 + 4 * i);
    k.color[i] = f(96 + 4 * i);
  }
  k.aniFrame = f(80);
  k.aniType = plat::LoadLeI32(p + 84);
  k.aniDelta = f(88);
  k.rz = f(92);
  k.srcAlpha = plat::LoadLeI32(p + 112);
  k.destAlpha = plat::LoadLeI32(p + 116);
  k.mtPreset = plat::LoadLeI32(p + 120);
  return k;
}

}  // namespace

void SetStrTextureHost(const StrTextureHost& host) { g_texHost = host; }
const StrTextureHost& GetStrTextureHost() { return g_texHost; }

std::string CStrLayer::TexturePath(int index, std::string_view folder) const {
  std::string path = "effect\\";
  path += folder;
  if (index >= 0 && index < kMaxTextures) path += m_texName[static_cast<size_t>(index)];
  if (path.find('.') == std::string::npos) path += ".bmp";
  return path;
}

CTexture* CStrLayer::Fetch(int index, std::string_view folder) {
  if (index < 0 || index >= m_texCnt) return g_texHost.emptyTexture ? g_texHost.emptyTexture() : nullptr;
  CTexture*& slot = m_tex[static_cast<size_t>(index)];
  if (!slot && g_texHost.getTexture) {
    slot = g_texHost.getTexture(TexturePath(index, folder));
    if (slot && g_texHost.lock) g_texHost.lock(slot);
  }
  return slot;
}

CTexture* CStrLayer::GetTexture(int index) { return Fetch(index, {}); }

CTexture* CStrLayer::GetTextureInFolder(int index, std::string_view folder) { return Fetch(index, folder); }

void CStrLayer::Release() {
  for (CTexture*& t : m_tex) {
    if (t && g_texHost.unlock) g_texHost.unlock(t);
    t = nullptr;
  }
  m_texCnt = 0;
  m_texName.fill({});
  m_aniKeyCnt = 0;
  m_aniKeys.clear();
}

CEZeffectRes::CEZeffectRes() = default;

CEZeffectRes::~CEZeffectRes() { Reset(); }

void CEZeffectRes::Reset() {
  for (CStrLayer& layer : m_layers) layer.Release();
  m_header[0] = m_header[1] = 0;
  m_layerCnt = 0;
  m_image = {};
  m_file.reset();
  m_ownedImage.clear();
  m_ownedImage.shrink_to_fit();
}

std::unique_ptr<CRes> CEZeffectRes::Clone() const { return std::make_unique<CEZeffectRes>(); }

bool CEZeffectRes::Load(const std::string& fullName) {
  Reset();
  auto file = std::make_unique<ResFileBytes>();
  if (!file->Open(fullName)) {
    ResErrorBox("Str::Cannot find File : " + fullName);
    return false;
  }
  m_file = std::move(file);
  m_image = m_file->Bytes();
  return Parse(fullName);
}

bool CEZeffectRes::LoadFromMemory(std::vector<uint8_t> image, std::string_view name) {
  Reset();
  m_ownedImage = std::move(image);
  m_image = m_ownedImage;
  return Parse(name);
}

bool CEZeffectRes::Parse(std::string_view name) {
  plat::ByteReader in(m_image);
  in.Take(4);
  const uint32_t version = in.U32();
  m_header[1] = in.U32();
  m_header[0] = in.U32();
  const int32_t layerCount = in.I32();
  in.Take(16);
  if (in.Overflowed() || version != kStrVersion) {
    ResErrorBox("LoadAniClip: Version is incorrect");
    Reset();
    return false;
  }
  auto corrupt = [&](const char* what) {
    ResErrorBox(std::string("LoadAniClip: ") + what + " : " + std::string(name));
    Reset();
    return false;
  };
  if (layerCount > kMaxLayers) return corrupt("too many layers");
  for (int32_t i = 0; i < layerCount; ++i) {
    CStrLayer& layer = m_layers[static_cast<size_t>(i)];
    int32_t texCount = in.I32();
    // A negative count names no textures, as zero does.
    if (texCount < 0) texCount = 0;
    if (in.Overflowed() || texCount > CStrLayer::kMaxTextures) return corrupt("bad texture count");
    if (!in.Fits(texCount, kNameSize)) return corrupt("file is truncated");
    for (int32_t t = 0; t < CStrLayer::kMaxTextures; ++t) {
      layer.m_texName[static_cast<size_t>(t)] =
          t < texCount ? plat::FixedTextView(in.Take(kNameSize), kNameSize) : std::string_view("1.bmp");
    }
    layer.m_texCnt = texCount;
    const int32_t keyCount = in.I32();
    if (in.Overflowed()) return corrupt("file is truncated");
    if (keyCount > 0) {
      if (!in.Fits(keyCount, kKeySize)) return corrupt("file is truncated");
      const uint8_t* p = in.Take(static_cast<size_t>(keyCount) * kKeySize);
      layer.m_aniKeys.reserve(static_cast<size_t>(keyCount));
      for (int32_t k = 0; k < keyCount; ++k, p += kKeySize) layer.m_aniKeys.push_back(DecodeKey(p));
      layer.m_aniKeyCnt = keyCount;
    }
    m_layerCnt = i + 1;
  }
  return true;
}
