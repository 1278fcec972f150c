// The navigation's replay records: objects, links, route points, the result
// list, the pseudo-packets and the state snapshot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navi_test_world.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace {

using navitest::World;

// Three maps in a row and a fourth behind them: home -> b -> c -> target.
class NaviSnapshot : public ::testing::Test {
 protected:
  NaviSnapshot() {
    home = w.AddMap("home");
    b = w.AddMap("b");
    c = w.AddMap("c");
    target = w.AddMap("target");
    l1 = w.AddLink(home, 12, 10, b, 5, 5, 200, 1, "l1");
    l2 = w.AddLink(b, 20, 20, c, 5, 5, 200, 2, "l2");
    l3 = w.AddLink(c, 30, 30, target, 5, 5, 200, 3, "l3");
    World::Join(l1, l2, 20);
    World::Join(l2, l3, 30);
    w.PlaceAt("home", 10, 10);
  }
  World w;
  NaviMapNode *home, *b, *c, *target;
  CNavi_Link *l1, *l2, *l3;
};

TEST_F(NaviSnapshot, APathOfThreeLinksComesBackAndTheStepIsRecomputed) {
  ASSERT_TRUE(w.manager.StartNavigation("target", kNaviPointMap, 1 | 4, true, 0, 0, 0));
  ASSERT_EQ(w.manager.GetPathLength(), 3);
  ASSERT_EQ(w.manager.GetStepIndex(), 0);
  const std::vector<uint8_t> snapshot = w.manager.GetStateSnapshot();

  // Playback starts on the second map, at the arrival cell of the first link.
  World other;
  for (const char* name : {"home", "b", "c", "target"}) other.AddMap(name);
  NaviMapNode* const* maps = other.manager.Graph().Maps().data();
  CNavi_Link* m1 = other.AddLink(maps[0], 12, 10, maps[1], 5, 5, 200, 7, "renamed");
  CNavi_Link* m2 = other.AddLink(maps[1], 20, 20, maps[2], 5, 5, 200, 8, "l2");
  CNavi_Link* m3 = other.AddLink(maps[2], 30, 30, maps[3], 5, 5, 200, 9, "l3");
  other.PlaceAt("b", 5, 5);
  EXPECT_EQ(other.manager.RestoreStateSnapshot(snapshot), static_cast<int>(snapshot.size()));
  ASSERT_EQ(other.manager.GetPathLength(), 3);
  EXPECT_EQ(other.manager.GetPathNode(0), m1);  // links match by cells and maps, not by name or id
  EXPECT_EQ(other.manager.GetPathNode(1), m2);
  EXPECT_EQ(other.manager.GetPathNode(2), m3);
  EXPECT_EQ(other.manager.GetRouteState(), kNaviNavigating);
  EXPECT_EQ(other.manager.GetStepIndex(), 1);
  EXPECT_EQ(other.manager.ServiceFlags().flag1, 1);
  EXPECT_EQ(other.manager.ServiceFlags().flag2, 0);
  EXPECT_EQ(other.manager.ServiceFlags().flag3, 1);
  EXPECT_EQ(other.manager.GetDestination().Node(), maps[3]);
  EXPECT_EQ(other.manager.GetTargetNode(), maps[3]);
  EXPECT_EQ(other.log.closedWindows, std::vector<int>{203});
}

TEST_F(NaviSnapshot, StreamsThatDoNotBeginTheSnapshotRestoreNothing) {
  ASSERT_TRUE(w.manager.StartNavigation("target", kNaviPointMap, 0, true, 0, 0, 0));
  ASSERT_TRUE(w.manager.RequestNavigation("target", 1, true));
  std::vector<uint8_t> stream = w.manager.GetStateSnapshot();
  std::vector<uint8_t> wrong = stream;
  wrong[0] = 0x41;  // 8001 instead of 8000
  EXPECT_EQ(w.manager.RestoreStateSnapshot(wrong), -1);
  EXPECT_EQ(w.manager.GetRouteState(), kNaviIdle);
  EXPECT_EQ(w.manager.GetPathLength(), 0);
  EXPECT_EQ(w.manager.GetRouteCount(), 0);
  EXPECT_EQ(w.manager.RestoreStateSnapshot({}), -1);
  // Cut anywhere inside, the stream leaves the manager reset; unknown tags
  // between records are skipped.
  for (size_t cut = 1; cut < stream.size(); cut += 7) {
    w.manager.RestoreStateSnapshot(std::span(stream.data(), cut));
    EXPECT_EQ(w.manager.GetPathLength(), 0) << cut;
    EXPECT_EQ(w.manager.GetRouteState(), kNaviIdle) << cut;
  }
  std::vector<uint8_t> extra(stream.begin(), stream.begin() + 6);
  plat::ByteWriter x(extra);
  x.U16(8999);
  x.U32(3);
  x.Bytes("abc", 3);
  extra.insert(extra.end(), stream.begin() + 6, stream.end());
  EXPECT_EQ(w.manager.RestoreStateSnapshot(extra), static_cast<int>(extra.size()));
  EXPECT_EQ(w.manager.GetPathLength(), 3);
  EXPECT_EQ(w.manager.GetRouteCount(), 1);
}

TEST_F(NaviSnapshot, ObjectRecordsFindNpcsByPlaceAndNameAndMonstersByName) {
  CNavi_Object* keeper = w.AddNpc(b, "Keeper", 5, 6);
  CNavi_Object* wolf = w.AddMonster(b, "Wolf", 40, 1);
  EXPECT_EQ(w.manager.ReadObjectRecord(NaviManager::WriteObjectRecord(keeper)), keeper);
  EXPECT_EQ(w.manager.ReadObjectRecord(NaviManager::WriteObjectRecord(wolf)), wolf);
  CNavi_Object impostor(102, 0, "Someone", "", 5, 6, b);
  EXPECT_EQ(w.manager.ReadObjectRecord(NaviManager::WriteObjectRecord(&impostor)), nullptr);
  CNavi_Object typeless(199, 0, "Keeper", "", 5, 6, b);
  EXPECT_EQ(w.manager.ReadObjectRecord(NaviManager::WriteObjectRecord(&typeless)), nullptr);
  EXPECT_TRUE(NaviManager::WriteObjectRecord(nullptr).empty());
  // Truncated records read as nothing.
  const std::vector<uint8_t> record = NaviManager::WriteObjectRecord(keeper);
  for (size_t n = 0; n < record.size(); ++n)
    EXPECT_EQ(w.manager.ReadObjectRecord(std::span(record.data(), n)), nullptr) << n;
  // The layout: four values, then the three texts each after a 16-bit length.
  plat::ByteReader r(record);
  EXPECT_EQ(r.I32(), 101);
  r.Skip(12);
  EXPECT_EQ(r.Text(static_cast<size_t>(r.I16())), "Keeper");
  EXPECT_EQ(r.Text(static_cast<size_t>(r.I16())), "");
  EXPECT_EQ(r.Text(static_cast<size_t>(r.I16())), "b");
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(NaviSnapshot, RoutePointsOfOtherKindsCarryOnlyTheirKind) {
  const NaviRoutePoint step(kNaviPointPathLink, l2, 1, 2, "step");
  const std::vector<uint8_t> bytes = NaviManager::WriteRoutePoint(step);
  EXPECT_EQ(bytes.size(), 4u);
  const NaviRoutePoint back = w.manager.ReadRoutePoint(bytes);
  EXPECT_EQ(back.kind, kNaviPointPathLink);
  EXPECT_EQ(back.target, nullptr);
  EXPECT_TRUE(NaviManager::WriteRoutePoint(NaviRoutePoint(kNaviPointMap, nullptr)).empty());
  const NaviRoutePoint map = w.manager.ReadRoutePoint(NaviManager::WriteRoutePoint({kNaviPointMap, target}));
  EXPECT_EQ(map.target, target);
  EXPECT_EQ(map.x, -1);
}

TEST_F(NaviSnapshot, RouteListsDropEntriesOfUnknownMaps) {
  ASSERT_TRUE(w.manager.AddRouteFileLine({"b", "1/2", "one"}));
  ASSERT_TRUE(w.manager.AddRouteFileLine({"c", "3/4", "two"}));
  std::vector<uint8_t> list = w.manager.SerializeRouteList();
  // Rename the first entry's map to one the data does not have.
  list[8] = 'z';
  ASSERT_TRUE(w.manager.LoadRouteList(list));
  ASSERT_EQ(w.manager.GetRouteCount(), 1);
  EXPECT_EQ(w.manager.GetRouteEntry(0).label, " two");
  EXPECT_EQ(w.manager.GetRouteEntry(0).x, 3);
  EXPECT_FALSE(w.manager.LoadRouteList({}));
  // A label length past the end ends the list there.
  list = w.manager.SerializeRouteList();
  list[4 + 32] = 0xFF;
  EXPECT_TRUE(w.manager.LoadRouteList(list));
  EXPECT_EQ(w.manager.GetRouteCount(), 0);
}

TEST_F(NaviSnapshot, RouteListsKeepTheWholeEntriesTheirBytesHold) {
  ASSERT_TRUE(w.manager.AddRouteFileLine({"b", "1/2", "one"}));
  ASSERT_TRUE(w.manager.AddRouteFileLine({"c", "3/4", "two"}));
  const std::vector<uint8_t> whole = w.manager.SerializeRouteList();
  struct Case {
    const char* what;
    uint32_t count;  // the entry count written over the record's
    size_t cut;      // bytes taken off the end
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"three counted, two written", 3, 0, {" one", " two"}},
      {"a huge count", 0x7FFFFFFF, 0, {" one", " two"}},
      {"the second label cut short", 2, 2, {" one"}},
      {"the count alone", 0x7FFFFFFF, whole.size() - 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> list(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(c.cut));
    for (int k = 0; k < 4; ++k) list[static_cast<size_t>(k)] = static_cast<uint8_t>(c.count >> (8 * k));
    ASSERT_TRUE(w.manager.LoadRouteList(list));
    std::vector<std::string> labels;
    for (int i = 0; i < w.manager.GetRouteCount(); ++i) labels.push_back(w.manager.GetRouteEntry(i).label);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(NaviSnapshot, StartsAndOriginsAreRecordedAndPlayedBack) {
  ASSERT_TRUE(w.manager.StartNavigation("target", kNaviPointMap, 5, true, 3, 4, 9));
  ASSERT_TRUE(w.manager.SetOrigin("b", 7, 8));
  ASSERT_EQ(w.log.replay.size(), 2u);
  const std::vector<uint8_t>& start = w.log.replay[0];
  ASSERT_EQ(start.size(), 54u);
  plat::ByteReader r(start);
  EXPECT_EQ(r.U16(), 0x08AE);
  EXPECT_EQ(r.U16(), 910);
  EXPECT_EQ(r.U16(), 54);
  EXPECT_EQ(r.FixedText(30), "target");
  EXPECT_EQ(r.I32(), 1);
  EXPECT_EQ(r.U8(), 5);
  EXPECT_EQ(r.U8(), 1);
  EXPECT_EQ(w.log.replay[1].size(), 44u);

  World played;
  for (const char* name : {"home", "b", "c", "target"}) played.AddMap(name);
  played.PlaceAt("home", 10, 10);
  played.AddLink(played.manager.Graph().FindMap("home"), 12, 10, played.manager.Graph().FindMap("target"), 1, 1);
  EXPECT_TRUE(played.manager.PlayReplayEvent(start));
  EXPECT_EQ(played.manager.GetRouteState(), kNaviNavigating);
  EXPECT_TRUE(played.manager.PlayReplayEvent(w.log.replay[1]));
  EXPECT_EQ(played.manager.GetOrigin().label, "b 7,8");
  // Short or foreign packets are refused.
  EXPECT_FALSE(played.manager.PlayReplayEvent(std::span(start.data(), 20)));
  EXPECT_FALSE(played.manager.PlayReplayEvent(std::span(start.data(), 3)));
}

}  // namespace
