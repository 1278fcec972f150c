#pragma once
// The bench of the login screens' character windows: the controls' bench
// with a session, a fresh registry, the feature windows registered, headless
// boxes and a stand-in for the login mode behind the windows (the account's
// slot records, the make record, the slot counts, the keypad's values and
// the pending rename, all set by the test).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/globals.h"
#include "controls_harness.h"
#include "platform/registry.h"
#include "session/character_info.h"
#include "session/session_instance.h"
#include "ui/modal_box.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/feature_windows_install.h"

namespace ctest {

class FakeLoginHost : public CharWindowsHost {
 public:
  CharacterInfo* FindSlot(int slot) override {
    for (CharacterInfo& r : records) {
      if (r.Slot() == slot) return &r;
    }
    return nullptr;
  }
  int HighestSlot() override {
    int highest = -1;
    for (const CharacterInfo& r : records) highest = std::max(highest, static_cast<int>(r.Slot()));
    return highest;
  }
  CharacterInfo& MakeRecord() override { return make; }
  std::array<int32_t, 8> MakeParams() override { return params; }
  CharSlotCounts SlotCounts() override { return counts; }
  int CharCount() override { return static_cast<int>(records.size()); }
  std::vector<BlockedChar> BlockedChars() override { return blocked; }
  int SecondPasswordState() override { return 0; }
  bool AddCharMenuEntry(int action, bool append) override {
    if (!append) menu.clear();
    menu.push_back(static_cast<char>(action));
    return true;
  }
  void SetSexJobNames(int) override {}
  bool AcceptedRename(int32_t*, std::string*) override { return false; }
  SecondPasswordValues SecondPassword() override { return keypad; }
  int LeftButtonState() override { return leftButton; }
  void SetPendingRename(int32_t charId, const std::string& name) override {
    renameId = charId;
    renameName = name;
  }

  std::vector<CharacterInfo> records;
  CharacterInfo make;
  std::array<int32_t, 8> params{5, 5, 5, 5, 5, 5, 0, 1};
  CharSlotCounts counts{9, 0, 0, 9, 9};
  std::vector<BlockedChar> blocked;
  std::string menu;
  SecondPasswordValues keypad;
  int leftButton = 0;
  int32_t renameId = 0;
  std::string renameName;
};

// A slot record with the fields the windows read.
inline CharacterInfo Record(int32_t id, int slot, const char* name, int job = 0, int sex = 1) {
  CharacterInfo r;
  r.SetU32(0, static_cast<uint32_t>(id));
  r.SetName(name);
  r.bytes[118] = static_cast<uint8_t>(slot);
  r.SetU16(64, static_cast<uint16_t>(job));
  r.bytes[154] = static_cast<uint8_t>(sex);
  return r;
}

class CharWindowsBench : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    plat::ReloadRegistry();
    ASSERT_TRUE(CreateSession());
    RegisterFeatureWindows(*mgr);
    mgr->SetHeadlessBoxes(true);
    SetCharWindowsHost(&host);
    g_serviceType = 0;
  }
  void TearDown() override {
    SetCharWindowsHost(nullptr);
    ControlsTest::TearDown();
    DestroySession();
    plat::ReloadRegistry();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const UIBoxRecord& box : mgr->GetBoxLog()) out.push_back(box.text);
    return out;
  }
  FakeLoginHost host;
};

}  // namespace ctest
