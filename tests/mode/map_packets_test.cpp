// The game mode's packet dispatcher and the map entry and change packets,
// with bytes sent by a map-server stand-in: framing across frames, unknown
// ids, lengths checked against the packet length table, a fuzzed stream,
// the hand-over to a second map server and the acceptance there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "3dlib/world.h"
#include "actor_packets_fixture.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/packed_position.h"
#include "mode/packets/actor_packets.h"
#include "mode/packets/map_entry_packets.h"
#include "mode/requests/npc_talk_requests.h"
#include "mode/skill_use_levels.h"
#include "net/packet_length_table.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_inventory.h"
#include "session/session_name_tables.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/merchant/merchant_shop_wnd.h"
#include "world/corpse.h"
#include "world/dummy_effect_launcher.h"
#include "world/mode_entry_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/npc.h"
#include "world/pc.h"

using namespace mapfix;

namespace {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

Bytes AttackRange(int16_t range) { return Pkt(0x013a).U16(static_cast<uint16_t>(range)).Finish(); }

TEST_F(MapPackets, FiveWholePacketsAreHandledAndTheHalfSixthWaits) {
  Bytes stream;
  for (int16_t r = 1; r <= 5; ++r) stream = Join({stream, AttackRange(r)});
  const Bytes sixth = AttackRange(9);
  Deliver(Join({stream, Bytes(sixth.begin(), sixth.begin() + 2)}));
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->m_packetCount, 5u);
  EXPECT_EQ(AttackRangeNow(), 5);
  EXPECT_EQ(CTolvConnection::GetInstance()->GetRecvQueue().GetSize(), 2);
  Deliver(Bytes(sixth.begin() + 2, sixth.end()));
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->m_packetCount, 6u);
  EXPECT_EQ(AttackRangeNow(), 9);
}

// A fixed-length id of the protocol that no family handles.
uint16_t UnhandledFixedId(int* length) {
  uint16_t found = 0;
  CPacketLengthTable::GetInstance().ForEachRow([&](int id, int len, int, int) {
    if (!found && len >= 2 && id >= 0x0100 && !CGameMode::GetPacketTable().Find(static_cast<uint16_t>(id))) {
      found = static_cast<uint16_t>(id);
      *length = len;
    }
  });
  return found;
}

TEST_F(MapPackets, AnIdWithoutHandlerEmptiesTheQueuesAndEndsTheCall) {
  int length = 0;
  const uint16_t unknown = UnhandledFixedId(&length);
  ASSERT_NE(unknown, 0);
  Bytes odd(static_cast<size_t>(length), 0);
  odd[0] = static_cast<uint8_t>(unknown);
  odd[1] = static_cast<uint8_t>(unknown >> 8);
  Deliver(Join({AttackRange(3), odd, AttackRange(7), AttackRange(8)}));
  m_mode->ProcessPackets();
  EXPECT_EQ(AttackRangeNow(), 3);
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 1u);
  EXPECT_EQ(CTolvConnection::GetInstance()->GetRecvQueue().GetSize(), 0);
  // The connection stays: later packets are handled again.
  Deliver(AttackRange(11));
  m_mode->ProcessPackets();
  EXPECT_EQ(AttackRangeNow(), 11);
}

TEST_F(MapPackets, DroppedIdsAreReadWithoutEmptyingTheQueues) {
  Bytes dropped = Pkt(0x007a).Zeros(static_cast<size_t>(CConnection::GetPacketSize(0x007a) - 2)).Finish();
  Deliver(Join({dropped, AttackRange(4)}));
  m_mode->ProcessPackets();
  EXPECT_EQ(AttackRangeNow(), 4);
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
}

TEST_F(MapPackets, LengthsAreCheckedAgainstTheLengthTable) {
  struct Case {
    Bytes bytes;
    bool valid;
  };
  const Case cases[] = {
      {AttackRange(1), true},
      {Join({AttackRange(1), Bytes{0}}), false},           // fixed id one byte long
      {Bytes{0x3a, 0x01}, false},                          // fixed id without its fields
      {Bytes{0x3a}, false},                                // not even an id
      {Bytes{0xae, 0x08, 0x84, 0x03, 0x06, 0x00}, true},   // a recorded window event: kind, then its length
      {Bytes{0xae, 0x08, 0x84, 0x03, 0x07, 0x00}, false},  // a length field past the bytes
  };
  for (const Case& c : cases) {
    const uint16_t id = c.bytes.size() >= 2 ? static_cast<uint16_t>(c.bytes[0] | c.bytes[1] << 8) : 0;
    EXPECT_EQ(CGameMode::IsPacketLengthValid(id, c.bytes.data(), c.bytes.size()), c.valid) << c.bytes.size();
  }
  // A variable id shorter than its fixed part.
  int varId = 0, minLength = 0;
  CPacketLengthTable::GetInstance().ForEachRow([&](int id, int len, int min, int) {
    if (!varId && len <= 0 && min > 4) varId = id, minLength = min;
  });
  ASSERT_NE(varId, 0);
  Bytes shortVar(static_cast<size_t>(minLength - 1), 0);
  shortVar[0] = static_cast<uint8_t>(varId);
  shortVar[1] = static_cast<uint8_t>(varId >> 8);
  shortVar[2] = static_cast<uint8_t>(shortVar.size());
  EXPECT_FALSE(CGameMode::IsPacketLengthValid(static_cast<uint16_t>(varId), shortVar.data(), shortVar.size()));
  shortVar.push_back(0);
  shortVar[2] = static_cast<uint8_t>(shortVar.size());
  EXPECT_TRUE(CGameMode::IsPacketLengthValid(static_cast<uint16_t>(varId), shortVar.data(), shortVar.size()));
}

TEST_F(MapPackets, RandomPacketsOfEveryIdOfTheLengthTableNeverBreakTheDispatcher) {
  // Every id of the length table, those without a handler too, at their
  // table's length: the long fixed packets (actor entries and larger) whole,
  // variable ones from their fixed part up to several KiB. Each packet is a
  // heap block of exactly its length, so a handler that reads past the end is
  // stopped by the sanitizer instead of reading old bytes.
  std::vector<uint16_t> ids;
  CPacketLengthTable::GetInstance().ForEachRow([&](int id, int, int, int) {
    // Those two connect to the address they carry.
    if (id != 0x0092 && id != 0x0ac7) ids.push_back(static_cast<uint16_t>(id));
  });
  ASSERT_GT(ids.size(), 100u);
  std::mt19937 rng(29);
  const size_t rounds = 100000 / ids.size() + 1;
  for (size_t round = 0; round < rounds; ++round) {
    for (const uint16_t id : ids) {
      const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(id);
      const size_t fixed = static_cast<size_t>(std::max(info.value, 2));
      size_t length = fixed;
      if (info.kind != 1) {
        static constexpr size_t kSpread[] = {1, 64, 512, 6000};
        length = std::max<size_t>(fixed, 4) + rng() % kSpread[rng() % std::size(kSpread)];
      }
      if (rng() % 8 == 0) length = rng() % (length + 2);  // the wrong length now and then
      std::vector<uint8_t> packet(length);
      for (uint8_t& b : packet) b = static_cast<uint8_t>(rng());
      if (length >= 2) packet[0] = static_cast<uint8_t>(id), packet[1] = static_cast<uint8_t>(id >> 8);
      if (length >= 4 && info.kind != 1 && rng() % 4)
        packet[2] = static_cast<uint8_t>(length), packet[3] = static_cast<uint8_t>(length >> 8);
      m_mode->DispatchPacket(packet.data(), packet.size());
    }
    CTolvConnection::GetInstance()->SetHold(false);
  }
  EXPECT_GT(m_mode->m_packetCount, ids.size());
}

TEST(PackedCells, PositionsAndMovesUnpackBitByBit) {
  struct Case {
    uint8_t bytes[3];
    int x, y, dir;
  };
  const Case positions[] = {{{0x19, 0x01, 0x25}, 100, 18, 5},
                            {{0x19, 0x41, 0x25}, 101, 18, 5},
                            {{0xff, 0xff, 0xf7}, 1023, 1023, 7},
                            {{0, 0, 0}, 0, 0, 0}};
  for (const Case& c : positions) {
    const PackedPosition p = UnpackPosition(c.bytes);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.dir, c.dir);
  }
  // 100, 18 to 101, 20, sub-cell 3, 12: 0001100100 0000010010 0001100101 0000010100 | 0011 1100
  const uint8_t move[6] = {0x19, 0x01, 0x21, 0x94, 0x14, 0x3c};
  const PackedMove m = UnpackMove(move);
  EXPECT_EQ(m.srcX, 100);
  EXPECT_EQ(m.srcY, 18);
  EXPECT_EQ(m.dstX, 101);
  EXPECT_EQ(m.dstY, 20);
  EXPECT_EQ(m.subX, 3);
  EXPECT_EQ(m.subY, 12);
}

TEST_F(MapPackets, DisconnectReasonsNameTheirTextAndCode) {
  EXPECT_EQ(CMapEntryPackets::DisconnectReasonText(7, 0), std::string(GetMsgStr(3)) + "(7)");
  EXPECT_EQ(CMapEntryPackets::DisconnectReasonText(3, 0), std::string(GetMsgStr(241)) + "(3)");
  EXPECT_EQ(CMapEntryPackets::DisconnectReasonText(15, 0), GetMsgStr(1816));
  EXPECT_EQ(CMapEntryPackets::DisconnectReasonText(15, 4), std::string(GetMsgStr(579)) + "(15)");
}

// Every answer to the return request ends a running route, the refusal too.
int g_naviResets = 0;

TEST_F(MapPackets, AnyAnswerToTheReturnRequestEndsTheRoute) {
  const GameNaviHooks saved = GetGameNaviHooks();
  GameNaviHooks hooks = saved;
  hooks.reset = [](bool full) { g_naviResets += full ? 1 : 100; };
  SetGameNaviHooks(hooks);
  for (const uint8_t result : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(result));
    g_naviResets = 0;
    Deliver(Pkt(0x00b3).U8(result).Finish());
    m_mode->ProcessPackets();
    EXPECT_EQ(g_naviResets, 1);
  }
  SetGameNaviHooks(saved);
  g_modeMgr.ChangeMode(0, "");
}

// Going back to the character selection (0x00b3 result 1) or quitting
// (0x018b result 0) keeps the chosen skill levels of the character; a
// refused answer keeps nothing, and a level set back to 0 leaves no value.
TEST_F(MapPackets, LeavingTheMapServerSavesTheChosenSkillLevelsOfTheCharacter) {
  SessionLoginData().serverName = "Green\\Vale";  // a separator never makes another key
  SessionCharacterData().selectedSlot = 2;
  const std::string path = g_programKey + "\\SkillUseLevelInfo\\Green_Vale_2";
  EXPECT_EQ(SkillUseLevelKeyPath(), path);
  const auto saved = [&](int id) -> int {
    const auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, path);
    uint32_t level = 0;
    return key && key->GetDword(std::to_string(id), level) ? static_cast<int>(level) : -1;
  };
  SessionSkills().SetSkillUseLevel(28, 7);
  SessionSkills().SetHomunSkillUseLevel(8010, 3);
  SessionSkills().SetMercSkillUseLevel(8442, 2);
  Deliver(Pkt(0x00b3).U8(0).Finish());  // refused
  m_mode->ProcessPackets();
  EXPECT_EQ(saved(28), -1);
  Deliver(Pkt(0x00b3).U8(1).Finish());
  m_mode->ProcessPackets();
  EXPECT_EQ(saved(28), 7);
  EXPECT_EQ(saved(8010), 3);
  EXPECT_EQ(saved(8442), 2);
  EXPECT_EQ(saved(29), -1);
  EXPECT_EQ(g_modeMgr.GetNextModeType(), 0);

  SessionSkills().SetSkillUseLevel(28, 0);
  SessionSkills().SetSkillUseLevel(29, 5);
  ASSERT_TRUE(SaveSkillUseLevels());
  EXPECT_EQ(saved(28), -1);
  EXPECT_EQ(saved(29), 5);
  // The next selection of the character reads them back.
  SessionSkills().SetSkillUseLevel(29, 0);
  SessionSkills().SetHomunSkillUseLevel(8010, 0);
  LoadSkillUseLevels();
  EXPECT_EQ(SessionSkills().GetSkillUseLevel(29), 5);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(8010), 3);
}

TEST_F(MapPackets, TheFirstTimeReplySetsTheClockAndLaterOnesAdjustIt) {
  // The reply answers the keep-alive: its delay is the round trip the
  // player's walk waits on, not the time since the clock began.
  m_mode->SendKeepAlive(true);
  EXPECT_EQ(m_mode->PendingRequests().m_bKeepAliveAnswered, 0);
  Deliver(Pkt(0x007f).U32(5000).Finish());
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->PendingRequests().m_serverTimeCount, 1);
  EXPECT_EQ(m_mode->PendingRequests().m_bKeepAliveAnswered, 1);
  EXPECT_NEAR(static_cast<double>(SessionClock().GetServerTick()), 5000.0, 100.0);
  ASSERT_EQ(SessionClock().PingSamples().size(), 1u);
  EXPECT_GE(SessionClock().PingSamples().back(), 0);
  EXPECT_LT(SessionClock().PingSamples().back(), 5000);
  // A second reply behind the clock does not set it back.
  Deliver(Pkt(0x007f).U32(100).Finish());
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->PendingRequests().m_serverTimeCount, 2);
  EXPECT_NEAR(static_cast<double>(SessionClock().GetServerTick()), 5000.0, 100.0);
  EXPECT_EQ(SessionClock().PingSamples().size(), 2u);
}

TEST_F(MapPackets, AMoveToAnotherMapRestartsTheModeThereAndToTheSameMapRebuildsTheObjects) {
  Deliver(Pkt(0x0091).Fixed("testmap.gat", 16).U16(static_cast<uint16_t>(7)).U16(static_cast<uint16_t>(9)).Finish());
  m_mode->ProcessPackets();
  EXPECT_EQ(SessionStatus().m_startX, 7);
  EXPECT_EQ(SessionStatus().m_startY, 9);
  EXPECT_TRUE(g_modeMgr.GetNextWorldName().empty());
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndWait), nullptr);
  ASSERT_NE(m_mode->m_world->GetPlayer<CGameActor>(), nullptr);

  Deliver(Pkt(0x0091).Fixed("othermap.gat", 16).U16(static_cast<uint16_t>(30)).U16(static_cast<uint16_t>(31)).Finish());
  m_mode->ProcessPackets();
  EXPECT_STREQ(SessionCurrentMap().m_mapName, "othermap");
  EXPECT_EQ(g_modeMgr.GetNextWorldName(), "othermap.rsw");
  EXPECT_EQ(g_modeMgr.GetNextModeType(), 1);
}

// The 10 s wait after a swap request holds across a warp: the game mode is
// made anew for the next map, the time of the last swap is the session's.
TEST_F(MapPackets, TheSwapWaitHoldsAcrossAWarpToAnotherMap) {
  WriteMap("othermap");
  constexpr uint16_t kWholeSet = 0x0A9C;
  m_mode->SendMsg(kReqSwapWholeSet);
  ASSERT_EQ(CountReceived(kWholeSet), 1);
  m_clock->Advance(3000);
  Deliver(Pkt(0x0091).Fixed("othermap.gat", 16).U16(30).U16(31).Finish());
  m_mode->ProcessPackets();
  ASSERT_EQ(g_modeMgr.GetNextWorldName(), "othermap.rsw");
  // What the mode manager does with the change: the old mode ends, a new
  // one enters the next map.
  m_mode->OnExit();
  Enter(g_modeMgr.GetNextWorldName());
  m_mode->SendMsg(kReqSwapWholeSet);
  EXPECT_EQ(CountReceived(kWholeSet), 1);
  m_clock->Advance(6999);
  m_mode->SendMsg(kReqSwapWholeSet);
  EXPECT_EQ(CountReceived(kWholeSet), 1);
  m_clock->Advance(1);  // 10 s after the first swap
  m_mode->SendMsg(kReqSwapWholeSet);
  EXPECT_EQ(CountReceived(kWholeSet), 2);
}

// A move on the same map holds a running replay and the map entry resumes
// it: a playback plays on, a recording records on.
TEST_F(MapPackets, AMoveOnTheSameMapHoldsAReplayAndTheEntryResumesIt) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  ASSERT_NE(replay, nullptr);
  for (const int state : {CReplayMgr::kPlaying, CReplayMgr::kRecording}) {
    SCOPED_TRACE(state);
    replay->SetState(state);
    const int playing = g_replayPlaying;
    const auto move = Pkt(0x0091).Fixed("testmap.gat", 16).U16(7).U16(9).Finish();
    m_mode->DispatchPacket(move.data(), move.size());
    EXPECT_EQ(replay->GetState(), state);
    EXPECT_EQ(g_replayPlaying, playing);
    replay->SetState(CReplayMgr::kIdle);
  }
}

TEST_F(MapPackets, TheServersReadyPacketLetsTheNextWarpContactGo) {
  NpcContactRecord warp{7, kWarpNpcJob, 0};
  const intptr_t record = reinterpret_cast<intptr_t>(&warp);
  EXPECT_EQ(m_mode->SendMsg(kReqContactNpc, record), 1);
  EXPECT_EQ(m_mode->SendMsg(kReqContactNpc, record), 0);  // the first one's answer is awaited
  Deliver(Pkt(0x0093).Finish());
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->EntryState().m_bLeaving, 0);
  EXPECT_EQ(m_mode->SendMsg(kReqContactNpc, record), 1);
}

TEST_F(MapPackets, AServerChangeConnectsTheSecondMapServerAndWaitsForItsAcceptance) {
  SessionStatus().m_accountId = 2000001;
  SessionCharacterData().charId = 150001;
  SessionLoginData().loginKey1 = 0x01020304;
  // The account's sex byte and the chosen character's sex differ: the map
  // server is told the character's.
  SessionLoginData().sexByte = 0;
  SessionStatus().SetSex(1);
  testsupport::ScriptedServer second(testsupport::ServerKind::Map);
  second.Expect(0x0888).Ignore(0x035F).Ignore(0x007D);
  const ServerAddress at = second.Address();
  ASSERT_STREQ(at.ip, "127.0.0.1");
  SessionStatus().Numbers().playerFontCode = 5;
  Deliver(Pkt(0x0092)
              .Fixed("newmap.gat", 16)
              .U16(static_cast<uint16_t>(40))
              .U16(static_cast<uint16_t>(41))
              .U8(127)
              .U8(0)
              .U8(0)
              .U8(1)
              .U16(second.Port())
              .Finish());
  m_mode->ProcessPackets();
  EXPECT_STREQ(SessionCurrentMap().m_mapName, "newmap");
  EXPECT_EQ(SessionStatus().m_startX, 40);
  EXPECT_EQ(m_mode->EntryState().m_bLeaving, 1);  // no warp contact while the new server is awaited
  EXPECT_EQ(SessionStatus().Numbers().playerFontCode, 0);
  CTolvConnection* conn = CTolvConnection::GetInstance();
  EXPECT_TRUE(conn->IsHolding());
  // Nothing leaves before 1000 ms have passed, then the enter request first.
  for (int i = 0; i < 20; ++i) {
    second.Pump();
    conn->PollAndKeepError();
  }
  EXPECT_EQ(second.AcceptCount(), 1);
  EXPECT_TRUE(second.Received().empty());
  m_mode->SendKeepAlive(true);  // held until the acceptance
  m_clock->Advance(999);
  for (int i = 0; i < 20; ++i) {
    second.Pump();
    conn->PollAndKeepError();
  }
  EXPECT_TRUE(second.Received().empty());
  m_clock->Advance(2);
  second.Peer().PumpUntil([&] { return !second.Received().empty(); }, [&] { conn->PollAndKeepError(); });
  ASSERT_FALSE(second.Received().empty());
  EXPECT_EQ(second.Received()[0].id, 0x0888);
  const std::vector<uint8_t>& enter = second.Received()[0].bytes;
  ASSERT_EQ(enter.size(), 19u);
  EXPECT_EQ(plat::LoadLeI32(enter.data() + 2), 2000001);
  EXPECT_EQ(plat::LoadLeI32(enter.data() + 6), 150001);
  EXPECT_EQ(plat::LoadLeU32(enter.data() + 10), 0x01020304u);
  EXPECT_EQ(enter[18], 1);
  EXPECT_EQ(second.Received().size(), 1u);
  EXPECT_TRUE(second.Errors().empty());

  // The acceptance: start cell 100, 18 facing 5; the mode restarts on the new map
  // and the held keep-alive goes out.
  second.Push(Pkt(0x0073).U32(777).U8(0x19).U8(0x01).U8(0x25).U8(5).U8(5).Finish());
  second.Pump();
  ASSERT_TRUE(second.Peer().PumpUntil([&] { return conn->GetRecvQueue().GetSize() >= 11; }, [&] { conn->OnRecv(); }));
  m_mode->ProcessPackets();
  EXPECT_EQ(g_modeMgr.GetNextWorldName(), "newmap.rsw");
  EXPECT_EQ(SessionStatus().m_startX, 100);
  EXPECT_EQ(SessionStatus().m_startY, 18);
  EXPECT_FALSE(conn->IsHolding());
  second.Peer().PumpUntil([&] { return second.Received().size() >= 2; }, [&] { conn->PollAndKeepError(); });
  ASSERT_EQ(second.Received().size(), 2u);
  EXPECT_EQ(second.Received()[1].id, 0x035F);
}

}  // namespace

namespace {

TEST_F(ActorPackets, EveryEntryVersionMakesTheActorOnceAndUpdatesItAfterwards) {
  int32_t actorId = 70000;
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id);
    ++actorId;
    const size_t before = ActorCount();
    Handle(EntryPacket(c, actorId, 24, 22));
    ASSERT_EQ(ActorCount(), before + 1);
    CGameActor* actor = Actor(static_cast<uint32_t>(actorId));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->m_gid, actorId);
    if (c.nameAt >= 0) {
      EXPECT_EQ(m_mode->NameCache().m_actorNames[actorId], "Wanderer");
    }
    Handle(EntryPacket(c, actorId, 25, 22));
    EXPECT_EQ(ActorCount(), before + 1);
    EXPECT_EQ(Actor(static_cast<uint32_t>(actorId)), actor);
  }
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
  EXPECT_EQ(m_mode->m_badLengthPacketCount, 0u);
}

TEST_F(ActorPackets, SingleSexJobsOverrideThePacketsSex) {
  const struct {
    int job, sex, want;
  } cases[] = {{4020, 0, 1}, {20, 1, 0}, {19, 0, 1}, {4105, 1, 0}, {7, 1, 1}, {7, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CActorPackets::SexForJob(c.job, c.sex), c.want) << c.job;
}

TEST_F(ActorPackets, EntriesShorterThanTheirFieldsReadOnlyWhatIsThere) {
  // A newest stand entry cut after its id: the actor is made from what the
  // packet holds, nothing is read past it.
  Bytes cut = VarPkt(0x09ff).U8(0).I32(80001).Finish();
  const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(0x09ff);
  ASSERT_LT(cut.size(), static_cast<size_t>(info.value));
  EXPECT_EQ(m_mode->DispatchPacket(cut.data(), cut.size()), CGameMode::DispatchResult::kBadLength);
  EXPECT_EQ(Actor(80001), nullptr);
  // A name without its zero byte ends at the packet's end.
  Bytes named = EntryPacket(kEntries[8], 80002, 20, 20);
  named.push_back('X');
  named[2] = static_cast<uint8_t>(named.size());
  m_mode->DispatchPacket(named.data(), named.size());
  EXPECT_EQ(m_mode->NameCache().m_actorNames[80002], "WandererX");
}

TEST_F(ActorPackets, ActorsWalkInTimeAndThePlayerToo) {
  Handle(EntryPacket(kEntries[8], 90001, 20, 22));
  CGameActor* actor = Actor(90001);
  ASSERT_NE(actor, nullptr);
  const C3dVector from = actor->GetPos();
  const uint32_t now = SessionClock().GetServerTick();
  // From (20, 22) to (26, 22), starting now.
  Handle(Pkt(0x0086)
             .I32(90001)
             .U8(20 >> 2)
             .U8((20 & 3) << 6 | 22 >> 4)
             .U8((22 & 15) << 4 | 26 >> 6)
             .U8((26 & 63) << 2 | 22 >> 8)
             .U8(22)
             .U8(0x88)
             .U32(now)
             .Finish());
  for (int i = 0; i < 60; ++i) {
    m_clock->Advance(1000 / 60);
    m_mode->RunLogicStep();
  }
  const C3dVector after = actor->GetPos();
  EXPECT_NE(after.x, from.x);
  // The player's own walk.
  CGameActor* player = m_mode->m_world->GetPlayer<CGameActor>();
  const C3dVector playerFrom = player->GetPos();
  Handle(Pkt(0x0087)
             .U32(SessionClock().GetServerTick())
             .U8(kStartX >> 2)
             .U8((kStartX & 3) << 6 | kStartY >> 4)
             .U8((kStartY & 15) << 4 | (kStartX + 4) >> 6)
             .U8(((kStartX + 4) & 63) << 2 | kStartY >> 8)
             .U8(kStartY)
             .U8(0x88)
             .Finish());
  for (int i = 0; i < 60; ++i) {
    m_clock->Advance(1000 / 60);
    m_mode->RunLogicStep();
  }
  EXPECT_NE(player->GetPos().x, playerFrom.x);
  // A walk of an id nobody knows changes nothing.
  Handle(Pkt(0x0086).I32(424242).Zeros(6).U32(now).Finish());
  EXPECT_EQ(Actor(424242), nullptr);
}

TEST_F(ActorPackets, VanishKindsRemoveKillLogOutAndTeleport) {
  const struct {
    int kind;
    uint32_t options;
    bool stays;
    bool effect;
  } cases[] = {{0, 0, false, false}, {1, 0, true, false},     {2, 0, false, true},
               {3, 0, false, true},  {3, 0x40, false, false}, {9, 0, false, false}};
  int32_t id = 91000;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " options " << c.options);
    Handle(EntryPacket(kEntries[8], ++id, 21, 21));
    ASSERT_NE(Actor(static_cast<uint32_t>(id)), nullptr);
    Actor(static_cast<uint32_t>(id))->m_options = c.options;
    const size_t launchers = Launchers();
    Handle(Pkt(0x0080).I32(id).U8(static_cast<uint8_t>(c.kind)).Finish());
    EXPECT_EQ(Actor(static_cast<uint32_t>(id)) != nullptr, c.stays);
    EXPECT_EQ(Launchers() - launchers, c.effect ? 1u : 0u);
  }
  // Unknown ids: nothing to remove, nothing breaks.
  Handle(Pkt(0x0080).I32(5).U8(1).Finish());
  Handle(Pkt(0x0a8a).I32(5).Finish());
  Handle(EntryPacket(kEntries[8], 92000, 21, 21));
  Handle(Pkt(0x0a8a).I32(92000).Finish());
  EXPECT_EQ(Actor(92000), nullptr);
}

// A window that only notes the messages it gets.
class NotingWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
    noted.push_back({message, a, b});
    return 0;
  }
  struct Note {
    int message;
    intptr_t a, b;
  };
  std::vector<Note> noted;
};

void RegisterNotingWindows(std::initializer_list<int> ids) {
  for (int id : ids) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<NotingWindow>(); };
    cls.width = cls.height = 8;
    WindowMgr().RegisterWindowClass(id, std::move(cls));
  }
}

void Put(Bytes& p, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// What an entry does after its record: the boss flag that stays, the font
// code, the listed mark of a member the minimap marks, the marks that follow
// a listed walker, the own pet's accessory and the emblem from the accessory
// fields.
TEST_F(ActorPackets, EntriesKeepTheBossFlagFontMarksPetAccessoryAndAccessoryEmblem) {
  const EntryCase& stand = kEntries[8];  // 0x09ff
  const EntryCase& walk = kEntries[27];  // 0x09fd
  // A boss: the flag stays when a later entry does not carry it.
  Bytes boss = EntryPacket(stand, 96001, 21, 21);
  Put(boss, 4, 5, 1);  // a monster
  Put(boss, 23, 1002, 2);
  Put(boss, 67, 0x0203, 2);  // font code
  Put(boss, 77, 1, 1);       // boss flag
  Handle(boss);
  CGameActor* actor = Actor(96001);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->m_bossFlag, 1);
  EXPECT_EQ(actor->m_fontCode, 0x0203);
  Put(boss, 77, 0, 1);
  Handle(boss);
  EXPECT_EQ(actor->m_bossFlag, 1);
  // The older type-byte versions take the font only for player characters.
  Bytes npc = EntryPacket(kEntries[4], 96002, 21, 21);  // 0x07f9
  Put(npc, 4, 1, 1);
  Put(npc, 19, 50, 2);
  Put(npc, 63, 9, 2);
  Handle(npc);
  ASSERT_NE(Actor(96002), nullptr);
  EXPECT_EQ(Actor(96002)->m_fontCode, 0);

  // A party member the minimap marks is listed when it comes into view, and
  // its marks follow it while it walks.
  m_mode->Marks().m_minimapMarksA[96003] = {5, 5, 0};
  m_mode->Marks().m_minimapMarksB[96003] = {5, 5, 0};
  Handle(EntryPacket(stand, 96003, 21, 21));
  ASSERT_NE(Actor(96003), nullptr);
  EXPECT_EQ(Actor(96003)->m_listedFlag, 1);
  Handle(EntryPacket(walk, 96003, 30, 31));
  EXPECT_EQ(m_mode->Marks().m_minimapMarksA[96003].x, 31);
  EXPECT_EQ(m_mode->Marks().m_minimapMarksA[96003].y, 31);
  EXPECT_EQ(m_mode->Marks().m_minimapMarksB[96003].x, 31);
  // The oldest version lists no one.
  m_mode->Marks().m_minimapMarksA[96004] = {5, 5, 0};
  Handle(EntryPacket(kEntries[0], 96004, 21, 21));  // 0x0078
  ASSERT_NE(Actor(96004), nullptr);
  EXPECT_EQ(Actor(96004)->m_listedFlag, 0);

  // The own pet's accessory is kept.
  SessionCompanions().m_petId = 96005;
  Bytes pet = EntryPacket(stand, 96005, 21, 21);
  Put(pet, 4, 7, 1);
  Put(pet, 23, 1002, 2);
  Put(pet, 31, 10013, 2);
  Handle(pet);
  EXPECT_EQ(SessionCompanions().m_petAccessory, 10013);
  SessionCompanions().m_petId = 0;

  // An object carrying a guild in its accessory fields shows that guild's emblem.
  Bytes flag = EntryPacket(stand, 96006, 21, 21);
  Put(flag, 4, 1, 1);
  Put(flag, 23, 50, 2);
  Put(flag, 33, 0, 2);   // accessory top: the high half
  Put(flag, 35, 77, 2);  // accessory middle: the low half
  Put(flag, 49, 3, 2);   // emblem version
  Handle(flag);
  ASSERT_NE(Actor(96006), nullptr);
  EXPECT_EQ(Actor(96006)->GetGuildId(), 77);
}

// A new object of type 1 or 6 with a player job keeps the packet's sex only
// in the versions with a character id; every older version makes it 0.
TEST_F(ActorPackets, OnlyTheNewestVersionsKeepTheSexOfAnObjectWithAPlayerJob) {
  const struct {
    int entry;  // index in kEntries
    size_t jobAt, sexAt;
    int want;
  } cases[] = {
      {8, 23, 58, 1},   // 0x09ff
      {7, 23, 58, 1},   // 0x09dd
      {18, 23, 58, 1},  // 0x09fe
      {27, 23, 62, 1},  // 0x09fd
      {6, 19, 54, 0},   // 0x0915
      {16, 19, 54, 0},  // 0x090f
      {25, 19, 58, 0},  // 0x0914
      {4, 19, 54, 0},   // 0x07f9
  };
  int32_t id = 97100;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << kEntries[c.entry].id);
    Bytes p = EntryPacket(kEntries[c.entry], ++id, 21, 21);
    Put(p, 4, 1, 1);  // an object
    Put(p, c.jobAt, 7, 2);
    Put(p, c.sexAt, 1, 1);
    Handle(p);
    ASSERT_NE(Actor(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(Actor(static_cast<uint32_t>(id))->m_sex, c.want);
  }
}

// The oldest spawn versions mark a new player character's arrival with
// effect 344 besides the actor's own (message 121 or 4 with 2), unless the
// id is an administrator's or the character is hidden (option bit 0x40).
TEST_F(ActorPackets, OldSpawnVersionsMarkANewCharactersArrival) {
  const struct {
    int entry;
    bool admin, hidden;
    long want;
  } cases[] = {
      // 0x0079, 0x01d9, 0x022b and 0x02ed: the actor's mark and their own.
      {9, false, false, 2},
      {11, false, false, 2},
      {12, false, false, 2},
      {13, false, false, 2},
      {11, true, false, 1},
      {13, false, true, 0},
      {9, false, true, 0},
      // 0x09fe: the actor's own only; 0x09ff, a stand entry: none.
      {18, false, false, 1},
      {8, false, false, 0},
  };
  const std::vector<uint32_t> admins = g_adminAIDs;
  int32_t id = 97200;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << kEntries[c.entry].id << " admin " << c.admin);
    ++id;
    g_adminAIDs = admins;
    if (c.admin) g_adminAIDs.insert(std::upper_bound(g_adminAIDs.begin(), g_adminAIDs.end(), id), id);
    Bytes p = EntryPacket(kEntries[c.entry], id, 21, 21);
    if (c.hidden) Put(p, 12, 0x40, 2);
    m_router.made.clear();
    Handle(p);
    ASSERT_NE(Actor(static_cast<uint32_t>(id)), nullptr);
    const std::vector<int> made = m_router.MadeIds();
    EXPECT_EQ(std::count(made.begin(), made.end(), 344), c.want);
  }
  g_adminAIDs = admins;
}

TEST_F(ActorPackets, ThePlayersDeathLocksClosesTheDialoguesAndTogglesTheEscapeMenu) {
  RegisterNotingWindows({kWndEscOption, kWndSayDialog, kWndNpcMenu, kWndItemShop, kWndQuit});
  const int32_t own = SessionStatus().m_accountId;
  const struct {
    int serviceType;
    bool escOpenBefore;
    bool escOpenAfter;
    bool box;
  } cases[] = {{0, false, true, false}, {0, true, false, false}, {4, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "service " << c.serviceType << " menu open " << c.escOpenBefore);
    g_serviceType = c.serviceType;
    m_mode->EntryState().m_bNpcTalk = 0;
    m_mode->EntryState().m_bPlayerDead = 0;
    WindowMgr().ClearBoxLog();
    for (int id : {kWndSayDialog, kWndNpcMenu, kWndItemShop, kWndQuit}) WindowMgr().MakeWindow(id);
    if (c.escOpenBefore) WindowMgr().MakeWindow(kWndEscOption);
    Handle(Pkt(0x0080).I32(own).U8(1).Finish());
    EXPECT_EQ(m_mode->EntryState().m_bNpcTalk, 1);
    EXPECT_EQ(m_mode->EntryState().m_bPlayerDead, 1);
    for (int id : {kWndSayDialog, kWndNpcMenu, kWndItemShop, kWndQuit})
      EXPECT_EQ(WindowMgr().GetWindow(id), nullptr) << id;
    EXPECT_EQ(WindowMgr().GetWindow(kWndEscOption) != nullptr, c.escOpenAfter);
    ASSERT_EQ(WindowMgr().GetBoxLog().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(WindowMgr().GetBoxLog()[0].text, GetMsgStr(695));
    }
    WindowMgr().DeleteWindow(kWndEscOption);
  }
  g_serviceType = 0;
}

TEST_F(ActorPackets, VanishingActorsTellTheMessengerAndALoggedOutVendorsShopCloses) {
  RegisterNotingWindows({kWndParty});
  UIWindowClass shopClass;
  shopClass.construct = [] { return std::make_unique<UIMerchantItemShopWnd>(0); };
  shopClass.width = UIMerchantItemShopWnd::kVendWidth;
  shopClass.height = UIMerchantItemShopWnd::kHeight;
  WindowMgr().RegisterWindowClass(kWndVendShop, std::move(shopClass));
  auto* messenger = dynamic_cast<NotingWindow*>(WindowMgr().MakeWindow(kWndParty));
  ASSERT_NE(messenger, nullptr);
  // Out of sight and teleported: the party and friends window hears of it;
  // a logged-out actor and a dead one are not told there.
  const struct {
    int kind;
    bool told;
  } cases[] = {{0, true}, {3, true}, {2, false}, {1, false}};
  int32_t id = 95000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Handle(EntryPacket(kEntries[8], ++id, 21, 21));
    messenger->noted.clear();
    Handle(Pkt(0x0080).I32(id).U8(static_cast<uint8_t>(c.kind)).Finish());
    ASSERT_EQ(messenger->noted.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(messenger->noted[0].message, kMsgButtonClick);
      EXPECT_EQ(messenger->noted[0].a, 34);
      EXPECT_EQ(messenger->noted[0].b, id);
    }
  }
  // The shop window shows the vendor who logs out: it closes with the lists.
  for (const bool ownVendor : {false, true}) {
    SCOPED_TRACE(ownVendor);
    Handle(EntryPacket(kEntries[8], ++id, 21, 21));
    UIWindow* shop = WindowMgr().MakeWindow(kWndVendShop);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, kMsgShopOwner, ownVendor ? id : id + 1000);
    CItemData good;
    good.SetItemId(501);
    good.m_count = 1;
    good.m_index = 2;
    SessionInventory().AddVisitedShopItem(good);
    Handle(Pkt(0x0080).I32(id).U8(2).Finish());
    EXPECT_EQ(WindowMgr().GetWindow(kWndVendShop) == nullptr, ownVendor);
    EXPECT_EQ(SessionInventory().GetVisitedShopItemCount() == 0, ownVendor);
    WindowMgr().DeleteWindow(kWndVendShop);
    SessionInventory().ClearVendLists();
  }
}

TEST_F(ActorPackets, NpcsAndMonstersCarryTheirClassAndAMonstersCorpseKeepsIt) {
  SetNpcActorMakers({nullptr, nullptr, []() -> CGameActor* { return new CNpc; }});
  // The monster's sprite pair: a dying action (32) that plays at once.
  const std::string folder = plat::ToUtf8("\xB8\xF3\xBD\xBA\xC5\xCD", 949);  // the monsters' folder
  WriteOneFrameSprite(folder + "/poring", 40, 1.0f);
  SessionNameTables().JobNameTable().assign(1100, nullptr);
  SessionNameTables().JobNameTable()[1002] = "PORING";

  // The appear record's type and class; companions are drawn as no class.
  const struct {
    uint8_t type;
    uint16_t job;
    int drawnAs;
  } cases[] = {{1, 50, 50}, {5, 1002, 1002}, {9, 6020, 0}, {8, 6001, 0}};
  int32_t id = 93000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    Bytes entry = EntryPacket(kEntries[8], ++id, 21, 21);  // 0x09ff: type at 4, class at 23
    entry[4] = c.type;
    entry[23] = static_cast<uint8_t>(c.job), entry[24] = static_cast<uint8_t>(c.job >> 8);
    Handle(entry);
    CGameActor* actor = Actor(static_cast<uint32_t>(id));
    ASSERT_NE(dynamic_cast<CNpc*>(actor), nullptr);
    EXPECT_EQ(actor->m_job, c.drawnAs);
  }

  // The monster dies; once its dying action has played it leaves a body of its class.
  Handle(Pkt(0x0080).I32(93002).U8(1).Finish());
  const CRenderObject* corpse = nullptr;
  for (int i = 0; i < 120 && !corpse; ++i) {
    m_clock->Advance(1000 / 60);
    m_mode->RunLogicStep();
    for (CGameObject* o : m_mode->m_world->m_gameObjects)
      if (auto* c = dynamic_cast<const CCorpse*>(o)) corpse = c;
  }
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->m_job, 1002);
  EXPECT_EQ(Actor(93002), nullptr);
}

TEST_F(ActorPackets, TheWorldsIdIndexFollowsAppearsVanishesDeathsAndTheMapReset) {
  CWorld& world = *m_mode->m_world;
  int32_t id = 93000;
  for (const EntryCase& c : kEntries) Handle(EntryPacket(c, ++id, 22, 22));
  ASSERT_TRUE(world.IsActorIndexConsistent());
  // Vanishing (the actor fades under another id), dying, logging out, and
  // an actor coming back under an id that is still fading.
  for (int kind : {0, 1, 2, 3}) Handle(Pkt(0x0080).I32(93001 + kind).U8(static_cast<uint8_t>(kind)).Finish());
  EXPECT_TRUE(world.IsActorIndexConsistent());
  Handle(EntryPacket(kEntries[8], 93001, 23, 22));
  EXPECT_NE(Actor(93001), nullptr);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // The faded ones are deleted by the world's step.
  for (int i = 0; i < 180; ++i) {
    m_clock->Advance(1000 / 60);
    m_mode->RunLogicStep();
  }
  EXPECT_TRUE(world.IsActorIndexConsistent());
  EXPECT_NE(Actor(93001), nullptr);
  EXPECT_TRUE(m_mode->PacketFamily<CActorPackets>().RemoveActorAndForget(93001));
  EXPECT_EQ(Actor(93001), nullptr);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  m_mode->ResetWorldObjects();
  EXPECT_EQ(ActorCount(), 0u);
  EXPECT_EQ(Actor(93005), nullptr);
  Handle(EntryPacket(kEntries[8], 93005, 22, 22));
  EXPECT_NE(Actor(93005), nullptr);
  EXPECT_TRUE(world.IsActorIndexConsistent());
}

}  // namespace

namespace {

// A ground skill unit that keeps what it was told.
class RecordingUnit : public CGameObject {
 public:
  int SendMsg(CGameObject*, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t) override {
    if (msg == 45) {
      record = *reinterpret_cast<const SkillUnitRecord*>(p1);
      ++describes;
    } else if (msg == 22) {
      record.unitId = static_cast<int32_t>(p1);
    } else if (msg == 117) {
      text = reinterpret_cast<const char*>(p1);
      record.x = static_cast<int32_t>(p2), record.y = static_cast<int32_t>(p3);
    }
    return 0;
  }
  uint32_t GetServerId() const override { return static_cast<uint32_t>(record.unitId); }
  SkillUnitRecord record{};
  int describes = 0;
  std::string text;
};

class UnitPackets : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    SetSkillUnitMakers(
        {[]() -> CGameObject* { return new RecordingUnit; }, []() -> CGameObject* { return new RecordingUnit; }});
  }
  void TearDown() override {
    SetSkillUnitMakers({});
    ActorPackets::TearDown();
  }
  RecordingUnit* Unit(uint32_t id) { return static_cast<RecordingUnit*>(m_mode->m_world->FindSkill(id)); }
};

TEST_F(UnitPackets, UnitsOfAKnownTypeAppearOnceAndAreUpdatedAfterwards) {
  Handle(Pkt(0x011f).I32(501).I32(2000001).U16(30).U16(31).U8(44).U8(0).Finish());
  EXPECT_EQ(Unit(501), nullptr);  // type 44 makes nothing
  Handle(Pkt(0x011f).I32(501).I32(2000001).U16(30).U16(31).U8(45).U8(0).Finish());
  RecordingUnit* unit = Unit(501);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->record.creatorId, 2000001);
  EXPECT_EQ(unit->record.x, 30);
  EXPECT_EQ(unit->record.visible, 1);  // always visible in this version
  Handle(Pkt(0x011f).I32(501).I32(77).U16(30).U16(31).U8(44).U8(0).Finish());
  EXPECT_EQ(Unit(501), unit);
  EXPECT_EQ(unit->record.creatorId, 77);
  EXPECT_EQ(unit->describes, 2);
  const struct {
    int32_t type;
    bool made;
  } types[] = {{1000, false}, {3999, false}, {20021, true}, {31999, true}, {32000, false}};
  int32_t id = 600;
  for (const auto& t : types) {
    Handle(VarPkt(0x099f).I32(++id).I32(5).U16(1).U16(2).I32(t.type).U8(3).U8(0).Finish());
    EXPECT_EQ(Unit(static_cast<uint32_t>(id)) != nullptr, t.made) << t.type;
  }
  // A painted text: a new object for every packet, with its text.
  Handle(VarPkt(0x08c7).I32(700).I32(5).U16(4).U16(5).U8(176).U8(0).U8(1).Text("Hi").Finish());
  ASSERT_NE(Unit(700), nullptr);
  EXPECT_EQ(Unit(700)->text, "Hi");
  Handle(VarPkt(0x08c7).I32(701).I32(5).U16(4).U16(5).U8(176).U8(0).U8(1).Finish());
  ASSERT_NE(Unit(701), nullptr);  // no text: an ordinary unit of type 176
  EXPECT_EQ(Unit(701)->record.type, 176);
}

TEST_F(UnitPackets, StatusChangesKeepThePlayersListAndReachOtherActors) {
  g_statusIconList.clear();
  Handle(Pkt(0x0196).U16(12).I32(2000001).U8(1).Finish());
  Handle(Pkt(0x0196).U16(12).I32(2000001).U8(1).Finish());
  ASSERT_EQ(g_statusIconList.size(), 1u);
  EXPECT_EQ(g_statusIconList[0].statusId, 12);
  EXPECT_EQ(g_statusIconList[0].endTime, 999999);
  Handle(Pkt(0x0196).U16(12).I32(2000001).U8(0).Finish());
  EXPECT_TRUE(g_statusIconList.empty());
  // Another actor's status, and one of an id nobody knows, leave the list alone.
  Handle(EntryPacket(kEntries[8], 93001, 21, 21));
  Handle(Pkt(0x0196).U16(12).I32(93001).U8(1).Finish());
  Handle(Pkt(0x0196).U16(12).I32(5).U8(1).Finish());
  EXPECT_TRUE(g_statusIconList.empty());
}

}  // namespace
