// End to end in the running game mode with the real object effects: the
// scripted map server sends the plain effect notice (0x01F3) for the player
// with 295 and then 296; the object effect asks the game mode for a line of
// the joke or the scream text, and the game mode says it: the server gets one
// chat packet (0x00F3) each, nothing more while the effects live on. Then the
// hide-all-windows key hides the windows and marks the player with effect
// 164, and pressed again brings the windows back and removes the mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "effect/effect_hosts.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/tolv_effect.h"
#include "mode/scripted_map_on.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "world/player.h"

namespace {

using testsupport::Pkt;

constexpr int kVkF11 = 0x7A;
constexpr intptr_t kF11KeyData = 0x00570001;  // scan code 0x57, one press

class ChatAndHideRoad : public ScriptedMapOn<GameModeBase> {
 protected:
  void SetUp() override {
    ScriptedMapOn::SetUp();
    // The texts behind the lines: every line of each file the same.
    std::string jokes, screams;
    for (int i = 0; i < 120; ++i) {
      jokes += "knock knock\r\n";
      screams += "AAAH\r\n";
    }
    testsupport::WriteHostFile(m_dir.File("data/BA_frostjoke.txt"), jokes);
    testsupport::WriteHostFile(m_dir.File("data/DC_scream.txt"), screams);
    // The real object effects in place of the recording router.
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    const std::string lua =
        "function IsForceRenderEffect(id) return false end\n"
        "function GetTableSizeForC(name) return 0 end\n"
        "function GetNpcLocationRadius() return 0 end\n";
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(std::vector<uint8_t>(lua.begin(), lua.end()), "test", true));
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    InstallEffectHosts();
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    ClearEffectHosts();
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    ScriptedMapOn::TearDown();
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // The chat lines the server received so far, after the client's sends.
  std::vector<std::string> ChatLines() {
    Until([] { return false; });
    std::vector<std::string> lines;
    for (const auto& p : m_map.ReceivedOf(0x00F3)) {
      // u16 id, u16 length, the text with its NUL.
      if (p.bytes.size() > 4) lines.emplace_back(p.bytes.begin() + 4, p.bytes.end() - 1);
    }
    return lines;
  }
  int PlayerEffects(const CPlayer& player, int id) const {
    int n = 0;
    for (const CTolvEffect* e : player.m_effects) n += e && e->m_effectId == id;
    return n;
  }
};

TEST_F(ChatAndHideRoad, JokeAndScreamEffectsSayOneLineEach) {
  CGameMode& mode = Enter();
  RunFrames(5);
  const std::string name = SessionStatus().GetCharacterName();
  const uint32_t self = SessionStatus().m_accountId;

  Send(Pkt(0x01F3).U32(self).I32(295).Finish());
  RunFrames(30);
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{name + " : knock knock"}));

  Send(Pkt(0x01F3).U32(self).I32(296).Finish());
  RunFrames(30);
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{name + " : knock knock", name + " : AAAH"}));
  (void)mode;
}

TEST_F(ChatAndHideRoad, HideAllKeyMarksThePlayerAndBringsEverythingBack) {
  CGameMode& mode = Enter();
  RunFrames(5);
  auto* player = mode.m_world->GetPlayer<CPlayer>();
  ASSERT_NE(player, nullptr);
  UIWindowMgr& mgr = WindowMgr();
  std::vector<UIWindow*> shown;
  for (const auto& w : mgr.GetTopWindows())
    if (w->m_show) shown.push_back(w.get());
  ASSERT_FALSE(shown.empty());
  const int marksBefore = PlayerEffects(*player, CPlayer::kUiHiddenEffectId);

  EXPECT_TRUE(mgr.OnKeyDown(kVkF11, kF11KeyData, true));
  mgr.OnKeyUp(kVkF11);
  RunFrames(2);
  EXPECT_TRUE(mgr.AreAllWindowsHidden());
  for (UIWindow* w : shown) EXPECT_FALSE(w->m_show);
  ASSERT_NE(player->m_uiHiddenEffect, nullptr);
  EXPECT_EQ(player->m_uiHiddenEffect->m_effectId, CPlayer::kUiHiddenEffectId);
  EXPECT_EQ(PlayerEffects(*player, CPlayer::kUiHiddenEffectId), marksBefore + 1);

  EXPECT_TRUE(mgr.OnKeyDown(kVkF11, kF11KeyData, true));
  mgr.OnKeyUp(kVkF11);
  RunFrames(2);
  EXPECT_FALSE(mgr.AreAllWindowsHidden());
  for (UIWindow* w : shown) EXPECT_TRUE(w->m_show);
  EXPECT_EQ(PlayerEffects(*player, CPlayer::kUiHiddenEffectId), marksBefore);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
