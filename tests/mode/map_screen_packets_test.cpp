// The small map and session packets through the map-server stand-in and the
// real game mode: names, the minimap's marks and dots, one attribute cell,
// the picture on screen, the screen timer and the overweight percentage, the
// quest missions, and the party member that left. Values from outside the
// map or the data folders change nothing.
#include "mode/packets/map_screen_packets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map_packets_fixture.h"
#include "mode/map_screen_values.h"
#include "resource/gat_res.h"
#include "session/item_data.h"
#include "session/party_records.h"
#include "session/quest_records.h"
#include "session/session_inventory.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_balloons.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kOwn = 2000001;
constexpr int32_t kOther = 2000555;

class MapScreenPacketFamily : public mapfix::MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "t" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SessionStatus().SetCharacterName("Tester");
    m_linesSeen = WindowMgr().GetPendingChatLines().size();
  }
  void TearDown() override {
    ClearMsgStringTable();
    MapPackets::TearDown();
  }
  void Handle(const Bytes& bytes) {
    Deliver(bytes);
    m_mode->ProcessPackets();
  }
  std::vector<UIPendingChatLine> NewLines() {
    const auto& all = WindowMgr().GetPendingChatLines();
    std::vector<UIPendingChatLine> lines(all.begin() + static_cast<long>(m_linesSeen), all.end());
    m_linesSeen = all.size();
    return lines;
  }
  void AddMember(int32_t id, const std::string& name) {
    CPartyMemberRecord record;
    record.m_valid = 1;
    record.m_accountId = id;
    record.m_name = name;
    SessionSocial().UpdatePartyMember(record);
  }
  size_t m_linesSeen = 0;
};

TEST_F(MapScreenPacketFamily, SessionValuesTakeOnlyWhatTheirPacketsAllow) {
  // The heavy-weight percentage, the one the basic information window and
  // the weight notices compare with, only ever moves to a value above 0.
  for (const auto& [sent, kept] : {std::pair{55, 55}, {0, 55}, {-7, 55}, {80, 80}}) {
    Handle(Pkt(0x0ADE).I32(sent).Finish());
    EXPECT_EQ(SessionStatus().m_charStatus.weightWarnPercent, kept) << sent;
  }
  // The screen timer by kind (seconds in the packet).
  const uint32_t now = m_clock->TickMs();
  const struct {
    int kind;
    int32_t seconds;
    int64_t time;
    int keptKind;
  } kTimers[] = {{0, 7, 7000, 0},
                 {1, 7, int64_t{now} + 7000, 1},
                 {2, 7, int64_t{now} - 7000, 2},
                 {3, 7, 7 * 30 + 29, 3},
                 {9, 1, 7 * 30 + 29, 3}};  // another kind only shows the timer
  for (const auto& t : kTimers) {
    g_mapScreenValues.screenTimer.shown = 0;
    Handle(Pkt(0x01B1).U8(static_cast<uint8_t>(t.kind)).I32(t.seconds).Finish());
    EXPECT_EQ(g_mapScreenValues.screenTimer.time, t.time) << t.kind;
    EXPECT_EQ(g_mapScreenValues.screenTimer.kind, t.keptKind) << t.kind;
    EXPECT_EQ(g_mapScreenValues.screenTimer.shown, 1);
  }
}

// The ammunition's index ends the wait between two equip requests, as the
// equip answers do.
TEST_F(MapScreenPacketFamily, TheAmmunitionIndexLetsTheNextEquipRequestGoAtOnce) {
  CItemData knife;
  knife.m_index = 6;
  knife.SetItemId(1201);
  knife.m_count = 1;
  knife.m_location = 2;
  knife.m_identified = 1;
  SessionInventory().UpdateInventoryItem(knife, false);
  const int before = CountReceived(0x0998);
  m_mode->SendMsg(kReqEquip, 6, 2, 0, 0);
  m_mode->SendMsg(kReqEquip, 6, 2, 0, 0);  // within 2000 ms: not sent
  EXPECT_EQ(CountReceived(0x0998), before + 1);
  Handle(Pkt(0x013C).U16(9).Finish());
  m_mode->SendMsg(kReqEquip, 6, 2, 0, 0);
  EXPECT_EQ(CountReceived(0x0998), before + 2);
}

TEST_F(MapScreenPacketFamily, NpcAndIndexedMarks) {
  Handle(Pkt(0x0446).I32(5001).U16(12).U16(14).U16(3).U16(0).Finish());
  Handle(Pkt(0x0446).I32(5002).U16(12).U16(14).U16(9999).U16(4).Finish());
  ASSERT_EQ(m_mode->Marks().m_questMarks.count(5001), 1u);
  EXPECT_EQ(m_mode->Marks().m_questMarks[5001].x, 12);
  EXPECT_EQ(m_mode->Marks().m_questMarks[5001].kind, 3);
  EXPECT_EQ(m_mode->Marks().m_questMarks[5002].x, -1);
  EXPECT_EQ(m_mode->Marks().m_questMarks[5002].y, -1);

  const auto indexed = [](int kind, int index, uint32_t colour) {
    return Pkt(0x0144).I32(0).I32(kind).I32(30).I32(31).U8(static_cast<uint8_t>(index)).U32(colour).Finish();
  };
  Handle(indexed(1, 4, 0x00123456));
  Handle(indexed(0, 5, 0x00654321));
  ASSERT_EQ(m_mode->Marks().m_blinkMarks.count(4), 1u);
  EXPECT_EQ(m_mode->Marks().m_blinkMarks[4].colour, 0xFF123456u);
  EXPECT_EQ(m_mode->Marks().m_blinkMarks[4].x, 30);
  Handle(indexed(2, 4, 0));
  EXPECT_EQ(m_mode->Marks().m_blinkMarks.count(4), 0u);
  EXPECT_EQ(m_mode->Marks().m_blinkMarks.count(5), 1u);
}

// The quest marks kept by the game mode reach a minimap made later: every
// mark with an icon, as message 462 (kind, icon, cell x, cell y); to the open
// minimap, or to the one being made when it is named.
class QuestMarkLog : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgMinimapQuestIcon)
      marks.push_back({static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d)});
    return 0;
  }
  std::vector<std::vector<int>> marks;
};

TEST_F(MapScreenPacketFamily, KnownQuestMarksAreHandedToANewMinimap) {
  Handle(Pkt(0x0446).I32(5001).U16(12).U16(14).U16(3).U16(0).Finish());
  Handle(Pkt(0x0446).I32(5002).U16(20).U16(21).U16(2).U16(4).Finish());
  QuestMarkLog made;
  m_mode->RestoreQuestMarks(&made);
  EXPECT_EQ(made.marks, (std::vector<std::vector<int>>{{2, 4, 20, 21}}));
  m_mode->RestoreQuestMarks();  // no minimap open: nothing, no failure
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<QuestMarkLog>(); };
  cls.width = cls.height = 10;
  WindowMgr().RegisterWindowClass(kWndMinimap, std::move(cls));
  auto* open = dynamic_cast<QuestMarkLog*>(WindowMgr().MakeWindow(kWndMinimap));
  ASSERT_NE(open, nullptr);
  m_mode->RestoreQuestMarks();
  EXPECT_EQ(open->marks, (std::vector<std::vector<int>>{{2, 4, 20, 21}}));
  // A new mark sends the open minimap every mark again.
  open->marks.clear();
  Handle(Pkt(0x0446).I32(5003).U16(30).U16(31).U16(1).U16(5).Finish());
  EXPECT_EQ(open->marks, (std::vector<std::vector<int>>{{2, 4, 20, 21}, {1, 5, 30, 31}}));
  WindowMgr().DeleteWindow(kWndMinimap);
}

TEST_F(MapScreenPacketFamily, MemberMarksAndMinimapDots) {
  Handle(Pkt(0x0107).I32(kOther).U16(11).U16(12).Finish());
  Handle(Pkt(0x02DF).I32(kOwn).Zeros(26).U16(1).U16(2).Finish());  // the player's own: ignored
  Handle(Pkt(0x02DF).I32(kOther + 1).Zeros(26).U16(21).U16(22).Finish());
  Handle(Pkt(0x01EB).I32(kOther + 2).U16(31).U16(32).Finish());
  Handle(Pkt(0x01EB).I32(kOwn).U16(1).U16(2).Finish());
  EXPECT_EQ(m_mode->Marks().m_minimapMarksA.size(), 2u);
  EXPECT_EQ(m_mode->Marks().m_minimapMarksA[kOther].x, 11);
  EXPECT_EQ(m_mode->Marks().m_minimapMarksA[kOther + 1].y, 22);
  ASSERT_EQ(m_mode->Marks().m_minimapMarksB.size(), 1u);
  EXPECT_EQ(m_mode->Marks().m_minimapMarksB[kOther + 2].colour, 0xFFFFA6D2u);

  Handle(Pkt(0x09C1).I32(kOther).U16(7).U16(8).Finish());
  g_mapScreenValues.minimapDots[kOther].remainingDraws = 3;
  Handle(Pkt(0x09C1).I32(kOther).U16(9).U16(10).Finish());
  const MapScreenValues::MinimapDot& dot = g_mapScreenValues.minimapDots.at(kOther);
  EXPECT_EQ(dot.remainingDraws, 120);
  EXPECT_EQ(dot.x, 9);
  EXPECT_EQ(dot.y, 10);
}

TEST_F(MapScreenPacketFamily, CellTypeChangesOnlyInsideTheGrid) {
  C3dAttr* attr = m_mode->m_world->m_attr;
  ASSERT_NE(attr, nullptr);
  const int w = attr->m_width, h = attr->m_height;
  const auto cell = [](int x, int y, int type) {
    return Pkt(0x0192)
        .U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U16(static_cast<uint16_t>(type))
        .Zeros(16)
        .Finish();
  };
  Handle(cell(w - 1, h - 1, 5));
  EXPECT_EQ(attr->GetCell(w - 1, h - 1)->type, 5);
  const std::vector<AttrCell> before = attr->m_cells;
  for (const auto& [x, y] : {std::pair{w, 0}, {0, h}, {-1, 0}, {0, -1}}) Handle(cell(x, y, 6));
  for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(attr->m_cells[i].type, before[i].type) << i;
}

TEST_F(MapScreenPacketFamily, PictureNamesAreCutAndKeptInsideTheDataFolders) {
  const std::string long64(64, 'a');
  Handle(Pkt(0x01B3).Fixed(long64, 64).U8(255).Finish());
  EXPECT_EQ(m_mode->Balloons().m_cutinName, long64 + ".bmp");
  EXPECT_EQ(m_mode->Balloons().m_cutinPos, -1);
  Handle(Pkt(0x0145).Fixed("kafra.BMP", 16).U8(2).Finish());
  EXPECT_EQ(m_mode->Balloons().m_cutinName, "kafra.BMP");
  EXPECT_EQ(m_mode->Balloons().m_cutinPos, 2);
  for (const char* name : {"..\\..\\secret", "c:\\x", "\\root"}) {
    Handle(Pkt(0x01B3).Fixed(name, 64).U8(1).Finish());
    EXPECT_EQ(m_mode->Balloons().m_cutinName, "kafra.BMP") << name;
  }
}

TEST_F(MapScreenPacketFamily, NamesFillBothTables) {
  Handle(Pkt(0x0095).I32(kOther).Fixed("Someone", 24).Finish());
  EXPECT_EQ(m_mode->NameCache().GetActorName(kOther), "Someone");
  EXPECT_EQ(m_mode->NameCache().m_charInfos[kOther].name, "Someone");
  const std::string full(24, 'g');  // no terminator: read to the field's end
  Handle(Pkt(0x0195).I32(kOther).Fixed("Other", 24).Fixed("Band", 24).Fixed(full, 24).Fixed("Chief", 24).Finish());
  const CharNameInfo& info = m_mode->NameCache().m_charInfos[kOther];
  EXPECT_EQ(info.name, "Other");
  EXPECT_EQ(info.partyName, "Band");
  EXPECT_EQ(info.guildName, full);
  EXPECT_EQ(info.positionTitle, "Chief");
  EXPECT_EQ(m_mode->NameCache().GetActorName(kOther), "Other");
}

TEST_F(MapScreenPacketFamily, QuestMissionsAndActiveFlag) {
  CQuestRecord quest;
  quest.questId = 7001;
  SessionQuestData().quests = {quest};
  // Three missions are read even when the count says five; unknown quests are skipped.
  const auto missions = [](int32_t id, int count) {
    PacketWriter w = Pkt(0);
    w.I32(id).I32(0).I32(0).U16(static_cast<uint16_t>(count));
    for (int i = 0; i < 3; ++i) w.I32(1000 + i).U16(static_cast<uint16_t>(10 + i)).Fixed("Mob" + std::to_string(i), 24);
    Bytes b = w.Finish();
    return Bytes(b.begin() + 2, b.end());
  };
  Handle(VarPkt(0x02B2).I32(2).Bytes(missions(9999, 1)).Bytes(missions(7001, 5)).Finish());
  const CQuestRecord* kept = SessionQuestData().FindQuest(7001);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->objectiveCount, 3);
  EXPECT_EQ(kept->monsterIds[2], 1002);
  EXPECT_EQ(kept->counts[1], 11);
  EXPECT_EQ(kept->Name(0), "Mob0");
  EXPECT_EQ(SessionQuestData().quests.size(), 1u);

  Handle(Pkt(0x02B7).I32(7001).U8(1).Finish());
  EXPECT_EQ(SessionQuestData().FindQuest(7001)->active, 1);
}

TEST_F(MapScreenPacketFamily, PartyMemberLeftByResult) {
  AddMember(kOwn, "Tester");
  AddMember(kOther, "Friend");
  const auto left = [](int32_t id, const char* name, int result) {
    return Pkt(0x0105).I32(id).Fixed(name, 24).U8(static_cast<uint8_t>(result)).Finish();
  };
  for (const int result : {2, 3}) {
    Handle(left(kOwn, "Tester", result));
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, result == 2 ? "t1872" : "t1873");
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
    EXPECT_EQ(SessionSocial().GetPartyMemberCount(), 2);
  }
  Handle(left(kOther, "Friend", 0));
  EXPECT_EQ(SessionSocial().GetPartyMemberCount(), 1);
  EXPECT_TRUE(NewLines().empty());
  Handle(left(kOwn, "Tester", 1));
  EXPECT_EQ(SessionSocial().GetPartyMemberCount(), 0);
  const auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "t84");
  EXPECT_EQ(lines[0].colour, 0xFFFF00u);
}

}  // namespace
