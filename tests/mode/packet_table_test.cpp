// The game mode's packet table: no id reaches two handlers, every id the
// packet length table marks as handled reaches one, and a family's route
// binds its id straight to the member of the family object it was made for.
#include "mode/packets/packet_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "mode/game_mode.h"
#include "net/packet_length_table.h"

namespace {

TEST(GamePacketTable, NoIdHasTwoHandlers) {
  EXPECT_EQ(CGameMode::GetPacketTable().Duplicates(), std::vector<uint16_t>{});
}

TEST(GamePacketTable, EveryIdMarkedHandledHasAHandler) {
  const CPacketLengthTable& lengths = CPacketLengthTable::GetInstance();
  std::vector<int> lost;
  lengths.ForEachRow([&](int id, int, int, int) {
    if (lengths.IsHandled(id) && !CGameMode::GetPacketTable().Find(static_cast<uint16_t>(id))) lost.push_back(id);
  });
  EXPECT_EQ(lost, std::vector<int>{});
}

// Two small families: each records which of its members took which packet.
struct Taken {
  const void* family;
  int member;
  size_t length;
};
std::vector<Taken> g_taken;

class CFirstFamily : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CFirstFamily>> Routes() {
    static constexpr PacketRoute<CFirstFamily> kRoutes[] = {
        {0x0101, &CFirstFamily::OnA}, {0x0102, &CFirstFamily::OnB}, {0x0103, &CFirstFamily::OnA}};
    return kRoutes;
  }

 private:
  void OnA(const uint8_t*, size_t length) { g_taken.push_back({this, 1, length}); }
  void OnB(const uint8_t*, size_t length) { g_taken.push_back({this, 2, length}); }
};

class CSecondFamily : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CSecondFamily>> Routes() {
    static constexpr PacketRoute<CSecondFamily> kRoutes[] = {{0x0201, &CSecondFamily::OnC},
                                                             {0x0102, &CSecondFamily::OnC}};
    return kRoutes;
  }

 private:
  void OnC(const uint8_t*, size_t length) { g_taken.push_back({this, 3, length}); }
};

struct Row {
  uint16_t id;
  void (*handle)(const uint8_t* packet, size_t length);
};
constexpr Row kRows[] = {{0x0301, [](const uint8_t*, size_t length) { g_taken.push_back({nullptr, 4, length}); }}};

TEST(GamePacketTable, RoutesReachTheirMemberOnTheirFamilysObject) {
  g_taken.clear();
  GamePacketTable table;
  table.Add<CFirstFamily>();
  table.Add<CSecondFamily>();
  table.AddFunctions(std::span<const Row>(kRows));
  // The second family took 0x0102 over: the table says so.
  EXPECT_EQ(table.Duplicates(), std::vector<uint16_t>{0x0102});
  ASSERT_EQ(table.FamilyCount(), 2u);
  EXPECT_EQ(table.FamilyIndex<CFirstFamily>(), 0);
  EXPECT_EQ(table.FamilyIndex<CSecondFamily>(), 1);
  EXPECT_EQ(table.FamilyIndex<CGameMode>(), -1);
  EXPECT_FALSE(table.Find(0x0104));

  CGameMode mode;
  std::vector<std::unique_ptr<CPacketFamily>> families;
  for (size_t i = 0; i < table.FamilyCount(); ++i) families.push_back(table.MakeFamily(i, mode));
  const uint8_t packet[8] = {};
  auto deliver = [&](uint16_t id, size_t length) {
    const GamePacketTable::Entry entry = table.Find(id);
    ASSERT_TRUE(entry) << std::hex << id;
    entry.call(entry.family >= 0 ? families[static_cast<size_t>(entry.family)].get() : nullptr, entry.route, packet,
               length);
  };
  deliver(0x0101, 2);
  deliver(0x0103, 3);
  deliver(0x0102, 4);
  deliver(0x0201, 5);
  deliver(0x0301, 6);
  const void* first = families[0].get();
  const void* second = families[1].get();
  const std::vector<std::tuple<const void*, int, size_t>> want = {
      {first, 1, 2}, {first, 1, 3}, {second, 3, 4}, {second, 3, 5}, {nullptr, 4, 6}};
  ASSERT_EQ(g_taken.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(g_taken[i].family, std::get<0>(want[i])) << i;
    EXPECT_EQ(g_taken[i].member, std::get<1>(want[i])) << i;
    EXPECT_EQ(g_taken[i].length, std::get<2>(want[i])) << i;
  }
}

}  // namespace
