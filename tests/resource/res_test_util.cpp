#include "res_test_util.h"

namespace restest {
namespace {
std::mutex g_lock;
std::vector<std::string> g_texts;
}  // namespace

ErrorBoxLog::ErrorBoxLog() {
  std::lock_guard guard(g_lock);
  g_texts.clear();
  SetResErrorBoxHandler(&Record);
}

ErrorBoxLog::~ErrorBoxLog() { SetResErrorBoxHandler(nullptr); }

std::vector<std::string> ErrorBoxLog::Texts() const {
  std::lock_guard guard(g_lock);
  return g_texts;
}

void ErrorBoxLog::Record(const plat::BoxText& text) {
  std::lock_guard guard(g_lock);
  g_texts.push_back(text.InServiceCodePage());
}

CTexture* FakeTextureHost::CreateTexture(int width, int height, const uint32_t* argb, int srcWidth, int srcHeight) {
  auto* t = new FakeTexture{width, height, srcWidth, srcHeight,
                            std::vector<uint32_t>(argb, argb + static_cast<size_t>(srcWidth) * srcHeight)};
  ++live;
  ++made;
  return reinterpret_cast<CTexture*>(t);
}

void FakeTextureHost::ReleaseTexture(CTexture* texture) {
  delete reinterpret_cast<FakeTexture*>(texture);
  --live;
}

}  // namespace restest
