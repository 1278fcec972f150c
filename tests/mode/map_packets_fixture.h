#pragma once
// The map packet tests' fixtures: the game mode on a map with a map-server
// stand-in (MapPackets: bytes delivered into the connection's receive queue
// and handled by the dispatcher) and the entry packets of every version. The
// actor packets on top of it (ActorPackets, with characters) are in
// actor_packets_fixture.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "app/mode_mgr.h"
#include "game_mode_fixture.h"
#include "net/packet_length_table.h"
#include "session/character_numbers.h"
#include "session/session_current_map.h"
#include "session/session_status.h"
#include "support/fake_servers.h"

namespace mapfix {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

class MapPackets : public GameModeFixture {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    g_modeMgr.ChangeMode(0, "");  // no mode change left over from an earlier test's run
    WriteMap();
    ConnectPeer();
    Enter();
    ReceivedIds();  // the map entry's own packets are out of the way
    std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "testmap");
  }
  void TearDown() override {
    g_modeMgr.ChangeMode(0, "");
    GameModeFixture::TearDown();
  }
  // Writes the bytes and lets the client's receive queue take them all.
  void Deliver(const Bytes& bytes) { ReceiveFromPeer(bytes); }
  int AttackRangeNow() const { return SessionStatus().Numbers().attackRange; }
};

// Where each entry version keeps the actor id and the packed position (or
// move data), for building packets of every version.
struct EntryCase {
  uint16_t id;
  int idAt, posAt;
  bool move;
  int nameAt;  // -1: no name
};
inline constexpr EntryCase kEntries[] = {
    {0x0078, 3, 47, false, -1}, {0x01d8, 2, 46, false, -1}, {0x022a, 2, 50, false, -1}, {0x02ee, 2, 50, false, -1},
    {0x07f9, 5, 55, false, 65}, {0x0857, 5, 55, false, 65}, {0x0915, 5, 55, false, 74}, {0x09dd, 5, 59, false, 78},
    {0x09ff, 5, 59, false, 80}, {0x0079, 2, 46, false, -1}, {0x007c, 3, 37, false, -1}, {0x01d9, 2, 46, false, -1},
    {0x022b, 2, 50, false, -1}, {0x02ed, 2, 50, false, -1}, {0x07f8, 5, 55, false, 64}, {0x0858, 5, 55, false, 64},
    {0x090f, 5, 55, false, 73}, {0x09dc, 5, 59, false, 77}, {0x09fe, 5, 59, false, 79}, {0x007b, 2, 50, true, -1},
    {0x01da, 2, 50, true, -1},  {0x022c, 3, 55, true, -1},  {0x02ec, 5, 59, true, -1},  {0x07f7, 5, 59, true, 71},
    {0x0856, 5, 59, true, 71},  {0x0914, 5, 59, true, 80},  {0x09db, 5, 63, true, 84},  {0x09fd, 5, 63, true, 86},
};

// An entry packet of the version at cell (x, y) (a move entry walks from
// there one cell east), named "Wanderer" where the version has names.
inline Bytes EntryPacket(const EntryCase& c, int32_t actorId, int x, int y) {
  const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(c.id);
  size_t length = static_cast<size_t>(info.value);
  const std::string name = "Wanderer";
  if (info.kind != 1) length = std::max(length, static_cast<size_t>(c.nameAt) + name.size());
  Bytes p(length, 0);
  p[0] = static_cast<uint8_t>(c.id), p[1] = static_cast<uint8_t>(c.id >> 8);
  if (info.kind != 1) p[2] = static_cast<uint8_t>(length), p[3] = static_cast<uint8_t>(length >> 8);
  for (int i = 0; i < 4; ++i) p[static_cast<size_t>(c.idAt + i)] = static_cast<uint8_t>(actorId >> (8 * i));
  uint8_t* at = &p[static_cast<size_t>(c.posAt)];
  if (c.move) {
    const int tx = x + 1;
    at[0] = static_cast<uint8_t>(x >> 2), at[1] = static_cast<uint8_t>((x & 3) << 6 | y >> 4);
    at[2] = static_cast<uint8_t>((y & 15) << 4 | tx >> 6), at[3] = static_cast<uint8_t>((tx & 63) << 2 | y >> 8);
    at[4] = static_cast<uint8_t>(y), at[5] = 0x88;
  } else {
    at[0] = static_cast<uint8_t>(x >> 2), at[1] = static_cast<uint8_t>((x & 3) << 6 | y >> 4);
    at[2] = static_cast<uint8_t>((y & 15) << 4 | 2);
  }
  if (c.nameAt >= 0 && info.kind != 1) std::copy(name.begin(), name.end(), p.begin() + c.nameAt);
  return p;
}

}  // namespace mapfix
