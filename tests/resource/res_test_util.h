#pragma once
// Shared helpers of the resource tests: the error boxes shown, and a texture
// host that records what it was asked for.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "resource/res.h"
#include "resource/texture_host.h"

namespace restest {

// Captures the resource error boxes for the scope, as in-program text.
class ErrorBoxLog {
 public:
  ErrorBoxLog();
  ~ErrorBoxLog();
  std::vector<std::string> Texts() const;

 private:
  static void Record(const plat::BoxText& text);
};

// A texture host whose "textures" are heap records of the request.
struct FakeTexture {
  int width, height, srcWidth, srcHeight;
  std::vector<uint32_t> pixels;
};

class FakeTextureHost : public ITextureHost {
 public:
  FakeTextureHost() { SetTextureHost(this); }
  ~FakeTextureHost() override { SetTextureHost(nullptr); }
  CTexture* CreateTexture(int width, int height, const uint32_t* argb, int srcWidth, int srcHeight) override;
  void ReleaseTexture(CTexture* texture) override;
  int live = 0;
  int made = 0;
};

inline const FakeTexture* AsFake(const CTexture* t) { return reinterpret_cast<const FakeTexture*>(t); }

}  // namespace restest
