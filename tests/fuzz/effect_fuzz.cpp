// Effect animations (.str): layers, texture names and key frames.

#include <string>

#include "fuzz_support.h"
#include "resource/str_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  CEZeffectRes str;
  if (str.LoadFromMemory(std::vector<uint8_t>(data, data + size), "fuzz.str")) {
    // The texture names point into the image: reading them is what the
    // layers' texture fetch does.
    size_t total = 0;
    for (int l = 0; l < str.m_layerCnt && l < CEZeffectRes::kMaxLayers; ++l)
      for (int t = 0; t < str.m_layers[static_cast<size_t>(l)].m_texCnt && t < CStrLayer::kMaxTextures; ++t)
        total += str.m_layers[static_cast<size_t>(l)].TexturePath(t, "fuzz\\").size();
    (void)total;
  }
  fuzz::EndInput();
  return 0;
}
