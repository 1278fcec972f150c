// The navigation's records for replays: the byte records of objects, links,
// route points and the result list, the pseudo-packets that repeat a start,
// an origin or a loaded route list, and the tagged state snapshot a replay
// starts from. Little-endian throughout; texts carry no terminator unless a
// field width says so. Records naming unknown maps, objects or links are
// dropped without a message.

#include <algorithm>

#include "navigation/navi_manager.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "ui/tagged_records.h"
#include "ui/window_ids.h"

namespace {

constexpr uint16_t kEventPacketId = 0x08AE;
constexpr uint16_t kEventStart = 910;
constexpr uint16_t kEventRouteList = 911;
constexpr uint16_t kEventOrigin = 912;
constexpr size_t kEventHead = 6;
constexpr size_t kEventMapField = 30;
constexpr size_t kStartEventSize = 54;
constexpr size_t kOriginEventSize = 44;
constexpr size_t kListMapField = 20;

enum SnapshotTag : uint16_t {
  kTagBegin = 8000,
  kTagEnd = 8001,
  kTagService1 = 8002,
  kTagService2 = 8003,
  kTagService3 = 8004,
  kTagVariant = 8005,
  kTagResult = 8006,
  kTagOrigin = 8007,
  kTagDestination = 8008,
  kTagReserved1 = 8009,
  kTagReserved2 = 8010,
  kTagMinimised = 8011,
  kTagRouteState = 8012,
  kTagPanel = 8013,
  kTagCategory = 8014,
  kTagRequestText = 8015,
  kTagPictureKind = 8016,
  kTagCellPathFlag = 8017,
  kTagRouteCost = 8018,
  kTagFinalLeg = 8019,
  kTagStep = 8020,
  kTagCellPathEnds = 8021,
  kTagPathLink = 8022,
  kTagHidden = 8023,
};

void PutText16(plat::ByteWriter& w, const std::string& s) {
  const size_t n = std::min<size_t>(s.size(), 0x7FFF);
  w.I16(static_cast<int16_t>(n));
  w.Bytes(s.data(), n);
}

// A 16-bit length and its bytes; a negative length is refused.
std::string TakeText16(plat::ByteReader& r) {
  const int16_t n = r.I16();
  if (n < 0) {
    r.Fail();
    return {};
  }
  return r.Text(static_cast<size_t>(n));
}

void PutI32(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
  uint8_t b[4];
  plat::StoreLe(b, v);
  MakeWindowStateRecord(&out, tag, b, 4);
}

void PutU8(std::vector<uint8_t>& out, uint16_t tag, uint8_t v) { MakeWindowStateRecord(&out, tag, &v, 1); }

void PutBytes(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& v) {
  MakeWindowStateRecord(&out, tag, v.data(), v.size());
}

// The value of a record: its first byte or its first four bytes as written;
// a shorter record gives nothing.
bool ReadU8(std::span<const uint8_t> v, uint8_t* out) {
  if (v.empty()) return false;
  *out = v[0];
  return true;
}

bool ReadI32(std::span<const uint8_t> v, int32_t* out) {
  if (v.size() < 4) return false;
  *out = plat::LoadLe<int32_t>(v.data());
  return true;
}

std::vector<uint8_t> EventPacket(uint16_t event, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kEventPacketId);
  w.U16(event);
  w.U16(static_cast<uint16_t>(kEventHead + data.size()));
  w.Bytes(data.data(), data.size());
  return packet;
}

}  // namespace

// --- Object and link records ---------------------------------------------------------------

std::vector<uint8_t> NaviManager::WriteObjectRecord(const CNavi_Object* object) {
  std::vector<uint8_t> out;
  if (!object) return out;
  plat::ByteWriter w(out);
  const auto [x, y] = object->GetPosition();
  w.I32(object->GetType());
  w.I32(object->GetValue());
  w.I32(x);
  w.I32(y);
  PutText16(w, object->GetName());
  PutText16(w, object->GetDbName());
  const NaviMapNode* map = object->GetMapNode();
  PutText16(w, map ? map->GetName() : "");
  return out;
}

std::vector<uint8_t> NaviManager::WriteLinkRecord(const CNavi_Link* link) {
  std::vector<uint8_t> out;
  if (!link) return out;
  plat::ByteWriter w(out);
  const auto [x, y] = link->GetPosition();
  const auto [dx, dy] = link->GetDestPosition();
  w.I32(link->GetType());
  w.I32(link->GetValue());
  w.I32(x);
  w.I32(y);
  PutText16(w, link->GetName());
  PutText16(w, link->GetDbName());
  const NaviMapNode* map = link->GetMapNode();
  PutText16(w, map ? map->GetName() : "");
  w.I32(dx);
  w.I32(dy);
  PutText16(w, link->GetDestName());
  return out;
}

CNavi_Object* NaviManager::ReadObjectRecord(std::span<const uint8_t> bytes) const {
  plat::ByteReader r(bytes);
  const int type = r.I32();
  r.I32();  // value
  const int x = r.I32(), y = r.I32();
  const std::string name = TakeText16(r);
  TakeText16(r);  // db name
  const std::string mapName = TakeText16(r);
  if (!r.Ok()) return nullptr;
  if (!((type >= 100 && type <= 198) || (type >= 300 && type <= 398))) return nullptr;
  const NaviMapNode* map = m_graph.FindMap(mapName.c_str());
  if (!map) return nullptr;
  if (type >= 100 && type <= 104) {
    CNavi_Object* npc = map->FindNpcAt(x, y);
    return npc && *npc == name ? npc : nullptr;
  }
  return map->FindMonsterByName(name.c_str());
}

CNavi_Link* NaviManager::ReadLinkRecord(std::span<const uint8_t> bytes) const {
  plat::ByteReader r(bytes);
  const int type = r.I32();
  const int value = r.I32();
  const int x = r.I32(), y = r.I32();
  const std::string name = TakeText16(r);
  const std::string dbName = TakeText16(r);
  const std::string mapName = TakeText16(r);
  const int dx = r.I32(), dy = r.I32();
  const std::string destName = TakeText16(r);
  if (!r.Ok() || type < 199 || type > 299) return nullptr;
  NaviMapNode* map = m_graph.FindMap(mapName.c_str());
  NaviMapNode* dest = m_graph.FindMap(destName.c_str());
  if (!map || !dest) return nullptr;
  const CNavi_Link probe(type, value, name.c_str(), dbName.c_str(), x, y, map, dest, dx, dy);
  return map->FindEqualLink(probe);
}

// --- Route points and the result list --------------------------------------------------------

std::vector<uint8_t> NaviManager::WriteRoutePoint(const NaviRoutePoint& point) {
  std::vector<uint8_t> out;
  if (!point.target) return out;
  plat::ByteWriter w(out);
  w.I32(point.kind);
  if (const NaviMapNode* node = point.Node()) {
    w.Text(node->GetName());
  } else if (point.kind == kNaviPointNpc || point.kind == kNaviPointMonster) {
    w.Bytes(WriteObjectRecord(point.Object()));
  }
  return out;
}

NaviRoutePoint NaviManager::ReadRoutePoint(std::span<const uint8_t> bytes) const {
  plat::ByteReader r(bytes);
  NaviRoutePoint point(r.I32(), nullptr);
  if (!r.Ok()) return NaviRoutePoint();
  const std::span<const uint8_t> rest = bytes.subspan(4);
  if (point.kind == kNaviPointPosition || point.kind == kNaviPointMap) {
    const std::string name(rest.begin(), rest.end());
    point.target = m_graph.FindMap(name.c_str());
    if (!point.target) point.kind = kNaviPointPosition;
  } else if (point.kind == kNaviPointNpc || point.kind == kNaviPointMonster) {
    point.target = ReadObjectRecord(rest);
  }
  return point;
}

std::vector<uint8_t> NaviManager::SerializeRouteList() const {
  std::vector<uint8_t> out;
  if (m_results.empty()) return out;
  plat::ByteWriter w(out);
  w.I32(static_cast<int32_t>(m_results.size()));
  for (const NaviRoutePoint& e : m_results) {
    const NaviMapNode* map = e.MapOf();
    w.I32(e.kind);
    w.FixedText(map ? map->GetName() : "", kListMapField);
    w.I32(e.x);
    w.I32(e.y);
    w.I32(static_cast<int32_t>(e.label.size()));
    w.Text(e.label);
  }
  return out;
}

bool NaviManager::LoadRouteList(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return false;
  plat::ByteReader r(bytes);
  const int32_t count = r.I32();
  if (!r.Ok()) return false;
  // A count beyond the record's bytes keeps the whole entries there are; the
  // loop ends at the first entry that does not fit.
  m_results.clear();
  for (int32_t i = 0; i < count; ++i) {
    const int kind = r.I32();
    const std::string name = r.FixedText(kListMapField);
    const int x = r.I32(), y = r.I32();
    const int32_t length = r.I32();
    if (!r.Ok() || length < 0 || static_cast<size_t>(length) > r.Remaining()) break;
    std::string label = r.Text(static_cast<size_t>(length));
    if (NaviMapNode* map = m_graph.FindMap(name.c_str())) m_results.emplace_back(kind, map, x, y, std::move(label));
  }
  return true;
}

// --- Replay events -------------------------------------------------------------------------

void NaviManager::RecordStartForReplay(const std::string& mapName, int kind, int flags, bool hidden, int x, int y,
                                       int objectValue) {
  // A name that does not fit its field would play back as another map.
  if (!m_host.recordReplay || mapName.size() >= kEventMapField) return;
  std::vector<uint8_t> data;
  plat::ByteWriter w(data);
  w.FixedText(mapName, kEventMapField);
  w.I32(kind);
  w.U8(static_cast<uint8_t>(flags));
  w.U8(hidden ? 1 : 0);
  w.I32(x);
  w.I32(y);
  w.I32(objectValue);
  m_host.recordReplay(EventPacket(kEventStart, data));
}

void NaviManager::RecordOriginForReplay(const std::string& mapName, int x, int y) {
  if (!m_host.recordReplay || mapName.size() >= kEventMapField) return;
  std::vector<uint8_t> data;
  plat::ByteWriter w(data);
  w.FixedText(mapName, kEventMapField);
  w.I32(x);
  w.I32(y);
  m_host.recordReplay(EventPacket(kEventOrigin, data));
}

void NaviManager::RecordRouteListForReplay() {
  const std::vector<uint8_t> list = SerializeRouteList();
  if (!m_host.recordReplay || kEventHead + list.size() > 0xFFFF) return;
  m_host.recordReplay(EventPacket(kEventRouteList, list));
}

bool NaviManager::PlayReplayEvent(std::span<const uint8_t> packet) {
  if (packet.size() < kEventHead || plat::LoadLe<uint16_t>(packet.data()) != kEventPacketId) return false;
  plat::ByteReader r(packet.subspan(kEventHead));
  switch (plat::LoadLe<uint16_t>(packet.data() + 2)) {
    case kEventStart: {
      if (packet.size() < kStartEventSize) return false;
      const std::string name = r.FixedText(kEventMapField);
      const int kind = r.I32();
      const int flags = r.U8();
      const bool hidden = r.U8() != 0;
      const int x = r.I32(), y = r.I32(), value = r.I32();
      if (!r.Ok()) return false;
      StartNavigation(name, kind, flags, hidden, x, y, value);
      return true;
    }
    case kEventRouteList:
      // The route files' drop-down list was open when the list was read.
      if (m_host.closeWindow) m_host.closeWindow(kWndComboDrop);
      if (LoadRouteList(packet.subspan(kEventHead))) {
        FinishRouteList();
        RefreshWindow(kNaviRefreshResults);
      }
      return true;
    case kEventOrigin: {
      if (packet.size() < kOriginEventSize) return false;
      const std::string name = r.FixedText(kEventMapField);
      const int x = r.I32(), y = r.I32();
      if (!r.Ok()) return false;
      SetOrigin(name, x, y);
      return true;
    }
    default:
      return false;
  }
}

// --- The state snapshot ------------------------------------------------------------------------

std::vector<uint8_t> NaviManager::GetStateSnapshot() const {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, kTagBegin, nullptr, 0);
  PutU8(out, kTagService1, m_service.flag1);
  PutU8(out, kTagService2, m_service.flag2);
  PutU8(out, kTagService3, m_service.flag3);
  PutI32(out, kTagVariant, m_service.variant);
  for (const CNavi_Link* link : m_path) PutBytes(out, kTagPathLink, WriteLinkRecord(link));
  PutI32(out, kTagReserved1, m_reserved[0]);
  PutI32(out, kTagReserved2, m_reserved[1]);
  PutU8(out, kTagMinimised, m_minimised);
  PutI32(out, kTagPanel, m_panelState);
  PutI32(out, kTagCategory, m_category);
  PutI32(out, kTagPictureKind, m_pictureKind);
  PutU8(out, kTagCellPathFlag, m_cellPathFlag);
  PutI32(out, kTagRouteCost, m_routeCost);
  PutU8(out, kTagFinalLeg, m_finalLeg);
  PutI32(out, kTagStep, m_stepIndex);
  PutU8(out, kTagHidden, m_hidden);
  PutI32(out, kTagRouteState, m_routeState);
  if (!m_requestText.empty()) MakeWindowStateRecord(&out, kTagRequestText, m_requestText.data(), m_requestText.size());
  for (const NaviRoutePoint& e : m_results)
    if (e.target) PutBytes(out, kTagResult, WriteRoutePoint(e));
  if (m_origin.target) PutBytes(out, kTagOrigin, WriteRoutePoint(m_origin));
  if (m_destination.target) PutBytes(out, kTagDestination, WriteRoutePoint(m_destination));
  const std::vector<CPathInfo::Step>& steps = m_cellPath.m_steps;
  if (steps.size() >= 2) {
    std::vector<uint8_t> ends;
    plat::ByteWriter w(ends);
    w.I32(steps.front().x);
    w.I32(steps.front().y);
    w.I32(steps.back().x);
    w.I32(steps.back().y);
    PutBytes(out, kTagCellPathEnds, ends);
  }
  MakeWindowStateRecord(&out, kTagEnd, nullptr, 0);
  return out;
}

bool NaviManager::SetTargetFromDestination(int x, int y) {
  if (!m_destination.target) return false;
  switch (m_destination.kind) {
    case kNaviPointPosition:
      return m_graph.SetSearchTarget(m_destination.Node(), x, y);
    case kNaviPointMap:
      return m_graph.SetSearchTarget(m_destination.Node(), -1, -1);
    case kNaviPointNpc: {
      const CNavi_Object* npc = m_destination.Object();
      const auto [nx, ny] = npc->GetPosition();
      return m_graph.SetSearchTarget(npc->GetMapNode(), nx, ny);
    }
    case kNaviPointMonster:
      return m_graph.SetSearchTarget(m_destination.Object()->GetMapNode(), -1, -1);
    default:
      return false;
  }
}

int NaviManager::RestoreStateSnapshot(std::span<const uint8_t> bytes) {
  if (m_host.closeWindow) m_host.closeWindow(kWndNavi);
  Reset(true);
  plat::ByteReader r(bytes);
  if (r.U16() != kTagBegin || !r.Skip(r.U32())) return -1;
  bool ended = false;
  while (!ended && r.Remaining() >= 6) {
    const uint16_t tag = r.U16();
    const uint32_t length = r.U32();
    const std::span<const uint8_t> v = r.Bytes(length);
    if (!r.Ok()) break;
    switch (tag) {
      case kTagService1:
        ReadU8(v, &m_service.flag1);
        break;
      case kTagService2:
        ReadU8(v, &m_service.flag2);
        break;
      case kTagService3:
        ReadU8(v, &m_service.flag3);
        break;
      case kTagVariant:
        ReadI32(v, &m_service.variant);
        break;
      case kTagReserved1:
        ReadI32(v, &m_reserved[0]);
        break;
      case kTagReserved2:
        ReadI32(v, &m_reserved[1]);
        break;
      case kTagMinimised:
        ReadU8(v, &m_minimised);
        break;
      case kTagPanel:
        ReadI32(v, &m_panelState);
        break;
      case kTagCategory:
        ReadI32(v, &m_category);
        break;
      case kTagPictureKind:
        ReadI32(v, &m_pictureKind);
        break;
      case kTagCellPathFlag:
        ReadU8(v, &m_cellPathFlag);
        break;
      case kTagRouteCost:
        ReadI32(v, &m_routeCost);
        break;
      case kTagFinalLeg:
        ReadU8(v, &m_finalLeg);
        break;
      case kTagStep:
        ReadI32(v, &m_stepIndex);
        break;
      case kTagHidden:
        ReadU8(v, &m_hidden);
        break;
      case kTagRouteState: {
        int32_t state = 0;
        if (ReadI32(v, &state)) SetRouteState(state);
        break;
      }
      case kTagRequestText:
        m_requestText.assign(v.begin(), v.end());
        break;
      case kTagResult: {
        NaviRoutePoint point = ReadRoutePoint(v);
        if (point.target) m_results.push_back(std::move(point));
        break;
      }
      case kTagOrigin:
        m_origin = ReadRoutePoint(v);
        break;
      case kTagDestination:
        m_destination = ReadRoutePoint(v);
        break;
      case kTagPathLink:
        if (CNavi_Link* link = ReadLinkRecord(v)) m_path.push_back(link);
        break;
      case kTagCellPathEnds: {
        plat::ByteReader ends(v);
        ends.Skip(8);
        const int x = ends.I32(), y = ends.I32();
        if (ends.Ok()) {
          SetTargetFromDestination(x, y);
          UseWorldCells();
        }
        break;
      }
      case kTagEnd:
        ended = true;
        break;
      default:
        break;  // unknown tags are skipped by their length
    }
  }
  const int read = static_cast<int>(r.Ok() ? r.Position() : bytes.size());
  if (!ended) {
    // A cut-off stream would leave a route without its end: start clean.
    Reset(true);
    return read;
  }
  // A step outside the restored path is not a step.
  if (m_stepIndex >= GetPathLength()) m_stepIndex = -1;
  RefreshAfterMapEnter();
  return read;
}
