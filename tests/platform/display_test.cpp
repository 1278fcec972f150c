// The display list: SDL's own displays (on its dummy video driver, whose one
// mode keeps 24 colour bits in a 32-bit word) and the fixed headless answer.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

 private:
  std::string m_name, m_old;
  bool m_had = false;
};

TEST(DisplayList, SdlDisplaysCountTheirModesInStorageBits) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  ScopedEnv headless("TOLV_HEADLESS", "0");
  const auto displays = plat::ListDisplays();
  ASSERT_TRUE(displays.has_value());
  ASSERT_FALSE(displays->empty());
  ASSERT_FALSE(displays->front().modes.empty());
  const plat::DisplayModeDesc& mode = displays->front().modes.front();
  EXPECT_GT(mode.width, 0);
  EXPECT_GT(mode.height, 0);
  EXPECT_EQ(mode.bitsPerPixel, 32);
}

TEST(DisplayList, HeadlessAnswersOneFixedDisplay) {
  ScopedEnv headless("TOLV_HEADLESS", "1");
  const auto displays = plat::ListDisplays();
  ASSERT_TRUE(displays.has_value());
  ASSERT_EQ(displays->size(), 1u);
  bool hasDefault = false;
  for (const plat::DisplayModeDesc& mode : displays->front().modes)
    hasDefault = hasDefault || (mode.width == 1024 && mode.height == 768 && mode.bitsPerPixel == 16);
  EXPECT_TRUE(hasDefault);
}

}  // namespace
