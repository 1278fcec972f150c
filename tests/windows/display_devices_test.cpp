// The display device table built from the video system's display list: which
// modes a record keeps and in what order, its default full-screen mode, the
// result codes, and the bounds of the table.
#include "windows/settings/display_devices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace {

using Modes = std::vector<plat::DisplayModeDesc>;

plat::DisplayDesc Display(const std::string& name, Modes modes) { return plat::DisplayDesc{name, std::move(modes)}; }

std::vector<std::string> ModeTexts(const SDisplayDeviceInfo& record) {
  std::vector<std::string> texts;
  for (const SDisplayMode& m : record.modes) {
    texts.push_back(std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bitsPerPixel) +
                    "@" + std::to_string(m.refreshRate));
  }
  return texts;
}

class DisplayDeviceTable : public ::testing::Test {
 protected:
  void TearDown() override { FreeDisplayModes(); }
};

TEST_F(DisplayDeviceTable, KeepsEachUsableModeAtBothDepthsSortedWithTheLaterDefault) {
  // Listed out of order, with an 8-bit mode, empty sides and 1024 x 768 x 16
  // twice (two refresh rates): the later one in sort order is the default.
  const Modes modes = {{1280, 1024, 32, 60}, {1024, 768, 16, 75}, {800, 600, 8, 60},
                       {1024, 768, 16, 60},  {0, 600, 16, 60},    {800, 0, 32, 60}};
  ASSERT_EQ(EnumerateDisplayDevices(std::vector{Display("Main", modes)}), kDisplayEnumOk);
  ASSERT_EQ(GetDisplayDeviceCount(), 1);
  const SDisplayDeviceInfo& record = GetDisplayDevices()[0];
  EXPECT_EQ(record.description, "Main");
  EXPECT_TRUE(record.hardware);
  EXPECT_EQ(ModeTexts(record), (std::vector<std::string>{"1024x768x16@75", "1024x768x16@60", "1024x768x32@75",
                                                         "1024x768x32@60", "1280x1024x16@60", "1280x1024x32@60"}));
  EXPECT_EQ(record.defaultModeIndex, 1);
  EXPECT_EQ(record.defaultMode.refreshRate, 60);
}

TEST_F(DisplayDeviceTable, ResultCodesAndRecordsPerDisplay) {
  struct Case {
    const char* what;
    std::optional<std::vector<plat::DisplayDesc>> displays;
    int result;
    int count;
  };
  const Case cases[] = {
      {"the video system failed", std::nullopt, kDisplayEnumNoDevice, 0},
      {"no display", std::vector<plat::DisplayDesc>{}, kDisplayEnumNoDevice, 0},
      {"a display without modes", std::vector{Display("A", {})}, kDisplayEnumNoUsableDevice, 0},
      {"only 8-bit modes", std::vector{Display("A", {{1024, 768, 8, 60}, {640, 480, 8, 60}})},
       kDisplayEnumNoUsableDevice, 0},
      {"one usable of two", std::vector{Display("A", {{640, 480, 8, 60}}), Display("B", {{640, 480, 32, 60}})},
       kDisplayEnumOk, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumerateDisplayDevices(c.displays), c.result) << c.what;
    EXPECT_EQ(GetDisplayDeviceCount(), c.count) << c.what;
  }
  // The usable one keeps its own display number; no 1024 x 768 x 16 means no default.
  EXPECT_EQ(GetDisplayDevices()[0].description, "B");
  EXPECT_EQ(GetDisplayDevices()[0].displayIndex, 1);
  EXPECT_EQ(GetDisplayDevices()[0].defaultModeIndex, -1);
  EXPECT_EQ(GetDisplayDevices()[0].defaultMode.width, 0);
  // Both codes read as failures to the session.
  EXPECT_LT(kDisplayEnumNoDevice, 0);
  EXPECT_LT(kDisplayEnumNoUsableDevice, 0);
}

TEST_F(DisplayDeviceTable, BoundsTheTableTheModesAndTheName) {
  Modes many;
  for (int i = 0; i < kMaxModesPerDevice + 10; ++i) many.push_back({640 + i, 480, 16, 60});
  std::vector<plat::DisplayDesc> displays;
  displays.push_back(Display(std::string(60, 'n'), many));
  for (int i = 1; i < kMaxDisplayDevices + 5; ++i)
    displays.push_back(Display("D" + std::to_string(i), {{800, 600, 16, 60}}));
  EXPECT_EQ(EnumerateDisplayDevices(displays), kDisplayEnumOk);
  EXPECT_EQ(GetDisplayDeviceCount(), kMaxDisplayDevices);
  const SDisplayDeviceInfo& first = GetDisplayDevices()[0];
  EXPECT_EQ(first.description, std::string(kDescriptionChars, 'n'));
  ASSERT_EQ(first.modes.size(), static_cast<size_t>(kMaxModesPerDevice));
  // Each size comes at two depths; the extra ones, last in order, went.
  EXPECT_EQ(first.modes.back().width, 640 + kMaxModesPerDevice / 2 - 1);
  EXPECT_EQ(GetDisplayDevices()[kMaxDisplayDevices - 1].description, "D19");

  // The teardown empties the table; a new enumeration starts from nothing.
  FreeDisplayModes();
  EXPECT_EQ(GetDisplayDeviceCount(), 0);
  EXPECT_TRUE(GetDisplayDevices()[0].modes.empty());
  EXPECT_EQ(EnumerateDisplayDevices(std::vector{Display("X", {{640, 480, 16, 60}})}), kDisplayEnumOk);
  EXPECT_EQ(GetDisplayDeviceCount(), 1);
}

}  // namespace
