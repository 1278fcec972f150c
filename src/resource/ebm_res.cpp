#include "resource/ebm_res.h"

#include <vector>

#include "platform/compression.h"
#include "resource/res_file.h"

CEmblemRes::CEmblemRes() = default;
CEmblemRes::~CEmblemRes() = default;

std::unique_ptr<CRes> CEmblemRes::Clone() const { return std::make_unique<CEmblemRes>(); }

bool CEmblemRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromMemory(file.Bytes());
}

void CEmblemRes::Reset() { m_bitmap.Reset(); }

void CEmblemRes::ReportMissingFile(const std::string&) {}

void CEmblemRes::MakeBlank() {
  m_bitmap.Reset();
  m_bitmap.Create(24, 24);
}

bool CEmblemRes::LoadFromMemory(std::span<const uint8_t> bytes) {
  // A file larger than any real emblem is not decoded at all: the read
  // buffer has always been 8,192 bytes.
  if (bytes.empty() || bytes.size() > kMaxEmblemSize) {
    MakeBlank();
    return true;
  }
  std::vector<uint8_t> picture(kMaxEmblemSize);
  size_t length = 0;
  const bool inflated = plat::Uncompress(bytes, picture, &length);
  // A full buffer means the picture may have been cut; a stream error means
  // it is not an emblem.
  if (!inflated || length >= kMaxEmblemSize || !m_bitmap.LoadFromMemory("_emblem.bmp", picture.data(), length, true)) {
    MakeBlank();
  }
  return true;
}
