// Invitations, the guild notice, shared settings, map state and the service
// windows from the scripted map server: request boxes get the inviter's
// masked name, the guild notice is echoed only with the login-message switch
// on, settings are stored in order with their notices, map properties and
// types set the session's and the world's flags, and the list and memorial
// windows open, fill and close.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "app/globals.h"
#include "mode/chat/command_switches.h"
#include "notice_fixture.h"
#include "platform/codepage.h"
#include "session/character_numbers.h"
#include "session/guild_data.h"
#include "session/map_property_mgr.h"
#include "session/quest_records.h"
#include "session/session_current_map.h"
#include "session/session_hooks.h"
#include "session/session_option_switches.h"
#include "ui/forbidden_word_filter.h"
#include "world/mode_map_state.h"
#include "world/mode_social.h"

namespace {

using namespace noticefix;

constexpr uint32_t kLightYellow = 0x64FFFF;

class InvitationPackets : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override {
    return {kWndJoinPartyAsk, kWndGuildInviteAsk, kWndGuildAllyAsk, kWndEquip,
            kWndMakeItemList, kWndRefineList,     kWndRepairList,   kWndMemorialDun};
  }
  void SetUp() override {
    NoticeTest::SetUp();
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
    const char words[] = "darn#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
  }
  void TearDown() override {
    g_forbiddenWordFilter.Clear();
    g_guildData = CGuildData();
    g_serviceType = 0;
    CMapPropertyMgr::DestroyInstance();
    NoticeTest::TearDown();
  }
};

TEST_F(InvitationPackets, InvitationsReachTheirRequestBoxMasked) {
  struct Case {
    Bytes packet;
    int window, message;
  };
  const Case cases[] = {
      {Pkt(0x00FE).U32(31).Fixed("darnit", 24).Finish(), kWndJoinPartyAsk, kMsgPartyInviteAsk},
      {Pkt(0x02C6).U32(31).Fixed("darnit", 24).Finish(), kWndJoinPartyAsk, kMsgPartyInviteAsk},
      {Pkt(0x016A).U32(31).Fixed("darnit", 24).Finish(), kWndGuildInviteAsk, kMsgGuildInviteAsk},
      {Pkt(0x0171).U32(31).Fixed("darnit", 24).Finish(), kWndGuildAllyAsk, kMsgGuildAllyAsk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Mgr().DeleteWindow(c.window);
    Handle(c.packet);
    StandIn* box = Window(c.window);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Messages(), std::vector<int>{c.message});
    EXPECT_EQ(box->noted[0].a, 31);
    EXPECT_EQ(box->noted[0].text, "****it");
  }
  EXPECT_EQ(m_mode.Social().m_inviterName, "****it");
}

TEST_F(InvitationPackets, GuildNoticeIsEchoedAndFilteredOnlyWithTheLoginMessageSwitch) {
  // The switch is the game mode's, as the running program's hooks give it.
  const CSessionHooks oldHooks = GetSessionHooks();
  CSessionHooks hooks = oldHooks;
  hooks.modeCommandSwitch = &GetGameCommandSwitch;
  SetSessionHooks(hooks);
  int32_t* loginOut = SessionOptions().GetCommandSwitch(165);
  ASSERT_NE(loginOut, nullptr);
  *loginOut = 0;
  const Bytes notice = Pkt(0x016F).Fixed(std::string(60, 's'), 60).Fixed("darn rules", 120).Finish();
  Handle(notice);
  EXPECT_EQ(g_guildData.m_noticeSubject, std::string(59, 's'));  // the field keeps one byte for its end
  EXPECT_EQ(g_guildData.m_noticeBody, "darn rules");
  EXPECT_TRUE(AllLines().empty());

  *loginOut = 1;
  Handle(notice);
  EXPECT_EQ(g_guildData.m_noticeBody, "**** rules");
  EXPECT_EQ(AllLines(),
            (std::vector<Line>{{"[ " + std::string(59, 's') + " ]", 0x80FFFF, 0}, {"[ **** rules ]", 0x80FFFF, 0}}));
  Handle(Pkt(0x016F).Zeros(60).Fixed("body", 120).Finish());
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"[ body ]", 0x80FFFF, 0}}));
  ResetGameCommandSwitches();
  SetSessionHooks(oldHooks);
}

TEST_F(InvitationPackets, SharedSettingsAreStoredInOrderWithTheirNotices) {
  Open(kWndEquip);
  Handle(Pkt(0x0ADC).U8(1).U8(1).U8(0).U8(1).Finish());
  EXPECT_EQ(SessionStatus().Numbers().equipDisplaySetting, 1);
  EXPECT_EQ(SessionStatus().Numbers().sharedSetting1, 1);
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m1359", kLightYellow, 0},
                                           {"m2979", kLightYellow, 0},
                                           {"m2580", kLightYellow, 0},
                                           {"m3282", kLightYellow, 0}}));
  EXPECT_EQ(Window(kWndEquip)->Messages(), std::vector<int>{kMsgRefresh});

  // The one-byte forms are on only at exactly 1; the four-byte form above 0.
  Handle(Pkt(0x02DA).U8(0).Finish());
  Handle(Pkt(0x0A95).U8(2).U8(2).Finish());
  Handle(Pkt(0x02D9).U32(1).I32(2).Finish());
  Handle(Pkt(0x02D9).U32(4).I32(1).Finish());
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m1358", kLightYellow, 0},
                                           {"m1359", kLightYellow, 0},
                                           {"m2978", kLightYellow, 0},
                                           {"m2979", kLightYellow, 0}}));
  EXPECT_EQ(SessionStatus().Numbers().equipDisplaySetting, 2);
}

TEST_F(InvitationPackets, MapPropertiesAndTypesSetTheCurrentMapsFlags) {
  SessionStatus().Numbers().lighterEffectsDefault = 0;
  // Bits 3 (property 15) and 8 (property 20).
  Handle(Pkt(0x099B).U16(42).U32(1u << 3 | 1u << 8).Finish());
  const CMapPropertyMgr& props = *CMapPropertyMgr::GetInstance();
  EXPECT_EQ(props.GetProperty(42, 15), 1);
  EXPECT_EQ(props.GetProperty(42, 20), 1);
  EXPECT_EQ(props.GetProperty(42, 7), 0);
  EXPECT_EQ(SessionCurrentMap().m_mapId, 42);
  EXPECT_EQ(SessionStatus().Numbers().lighterEffects, 1);
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m1772", 0xFFFF64, 0}}));
  // Bit 2 (property 9): the world's guild-war flag; every packet is answered.
  Handle(Pkt(0x099B).U16(43).U32(1u << 2).Finish());
  EXPECT_EQ(m_lent.world.m_guildWarFlag, 1);
  EXPECT_EQ(SessionStatus().Numbers().lighterEffects, 0);
  int answers = 0;
  for (const Bytes& p : Received()) answers += p.size() == 2 && p[0] == 0x47 && p[1] == 0x04;
  EXPECT_EQ(answers, 2);
  // The map id is a signed 16-bit number: 0xFFFF is map -1, under which the
  // properties are kept and which becomes the current map (and so the map
  // number a replay records).
  Handle(Pkt(0x099B).U16(0xFFFF).U32(1u << 0).Finish());
  EXPECT_EQ(SessionCurrentMap().m_mapId, -1);
  EXPECT_EQ(props.GetProperty(-1, 7), 1);
  EXPECT_EQ(props.GetProperty(0xFFFF, 7), 0);

  Handle(Pkt(0x0199).U16(1).Finish());
  EXPECT_EQ(m_lent.world.m_pvpFlag, 1);
  Handle(Pkt(0x0199).U16(4).Finish());
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m855", 0x9B9BFF, 0}}));
  // Under service types other than 0 the map properties are forgotten.
  g_serviceType = 1;
  Handle(Pkt(0x0199).U16(0).Finish());
  EXPECT_TRUE(CMapPropertyMgr::GetInstance()->m_maps.empty());
}

TEST_F(InvitationPackets, ListWindowsAndTheMissingBook) {
  Handle(VarPkt(0x01FC).U16(5).Zeros(11).Finish());
  StandIn* repair = Window(kWndRepairList);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(repair->Messages(), std::vector<int>{kMsgListAddLine});
  Handle(VarPkt(0x01FC).U16(6).Zeros(11).U16(7).Zeros(11).Finish());
  EXPECT_EQ(Window(kWndRepairList)->Messages(), (std::vector<int>{kMsgListAddLine, kMsgListAddLine}));  // reopened

  Handle(VarPkt(0x0221).U16(3).U16(501).Zeros(9).Finish());
  Handle(VarPkt(0x0221).U16(4).U16(502).Zeros(9).Finish());
  StandIn* refine = Window(kWndRefineList);
  ASSERT_EQ(refine->noted.size(), 2u);  // kept open
  EXPECT_EQ(refine->noted[1].a, 502);
  EXPECT_EQ(refine->noted[1].b, 4);

  Handle(VarPkt(0x018D).U16(1201).Zeros(6).U16(1202).Zeros(6).Zeros(3).Finish());
  ASSERT_EQ(Window(kWndMakeItemList)->noted.size(), 2u);
  EXPECT_EQ(Window(kWndMakeItemList)->noted[1].a, 1202);

  Handle(Pkt(0x0294).U32(7).U32(1).Finish());
  EXPECT_EQ(Raised(), (std::vector<Line>{{plat::FromUtf8("책이 없습니다", plat::GetServiceCodePage()), 0x0000FF, 0}}));
}

TEST_F(InvitationPackets, MemorialDungeonWindowFollowsItsPackets) {
  // The packets keep the session's dungeon record, which the window draws.
  SessionQuestData().dungeonState = 2;
  Handle(Pkt(0x02CC).U16(3).Finish());
  ASSERT_NE(Window(kWndMemorialDun), nullptr);
  EXPECT_EQ(Window(kWndMemorialDun)->Messages(), std::vector<int>{kMsgRefresh});
  EXPECT_EQ(SessionQuestData().dungeonQueuePlace, 3);
  EXPECT_EQ(SessionQuestData().dungeonState, 0);
  Handle(Pkt(0x02CE).U32(2).U32(0).Finish());
  EXPECT_EQ(Window(kWndMemorialDun), nullptr);
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m1347", kLightYellow, 0}}));
  Handle(Pkt(0x02CE).U32(0).U32(5).Finish());
  EXPECT_NE(Window(kWndMemorialDun), nullptr);
  EXPECT_EQ(SessionQuestData().dungeonState, 1);
  Handle(Pkt(0x02CC).U16(0xFFFF).Finish());
  EXPECT_EQ(Window(kWndMemorialDun), nullptr);
  EXPECT_EQ(AllLines(), (std::vector<Line>{{"m1345", kLightYellow, 0}}));
}

}  // namespace
