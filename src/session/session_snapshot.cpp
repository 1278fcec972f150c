// The session's part of a replay's start snapshot: one chunk of tagged
// records per group of state (character, status, party, items, companions,
// shortcut bar), written when a recording starts and read back when a
// playback enters its map. Values are little-endian copies of the session's
// fields; a record longer than its field fills only the field, a shorter one
// only its own bytes. The skill lists and the state change are rebuilt as
// whole packets for the start of the recording.

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/char_status.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "ui/tagged_records.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

// One session field of a snapshot: a 32- or 64-bit integer, a text of its own
// length, or a fixed block of bytes.
struct FieldRef {
  enum Kind { kI32, kI64, kI64As32, kText, kBlock } kind;
  uint16_t tag;
  void* field;
  size_t size = 0;  // kBlock only
};
FieldRef I32(uint16_t tag, int32_t& f) { return {FieldRef::kI32, tag, &f}; }
FieldRef I64(uint16_t tag, int64_t& f) { return {FieldRef::kI64, tag, &f}; }
// A wide session value that travels as a 32-bit record.
FieldRef I64As32(uint16_t tag, int64_t& f) { return {FieldRef::kI64As32, tag, &f}; }
FieldRef Text(uint16_t tag, std::string& f) { return {FieldRef::kText, tag, &f}; }
FieldRef Block(uint16_t tag, void* f, size_t size) { return {FieldRef::kBlock, tag, f, size}; }

void Put(std::vector<uint8_t>& out, uint16_t tag, const void* bytes, size_t size) {
  MakeWindowStateRecord(&out, tag, bytes, size);
}
void PutEmpty(std::vector<uint8_t>& out, uint16_t tag) { Put(out, tag, nullptr, 0); }
void PutI32(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
  uint8_t b[4];
  plat::StoreLe(b, v);
  Put(out, tag, b, 4);
}

void WriteField(std::vector<uint8_t>& out, const FieldRef& f) {
  switch (f.kind) {
    case FieldRef::kI32:
      PutI32(out, f.tag, *static_cast<int32_t*>(f.field));
      break;
    case FieldRef::kI64: {
      uint8_t b[8];
      plat::StoreLe(b, *static_cast<int64_t*>(f.field));
      Put(out, f.tag, b, 8);
      break;
    }
    case FieldRef::kI64As32:
      PutI32(out, f.tag, static_cast<int32_t>(*static_cast<int64_t*>(f.field)));
      break;
    case FieldRef::kText: {
      const auto& s = *static_cast<std::string*>(f.field);
      Put(out, f.tag, s.data(), s.size());
      break;
    }
    case FieldRef::kBlock:
      Put(out, f.tag, f.field, f.size);
      break;
  }
}

// Copies a record back into its field: no more than the field holds, and the
// bytes a short record leaves out keep their value.
void ReadField(const FieldRef& f, std::span<const uint8_t> v) {
  switch (f.kind) {
    case FieldRef::kI32: {
      uint8_t b[4];
      plat::StoreLe(b, *static_cast<int32_t*>(f.field));
      std::memcpy(b, v.data(), std::min<size_t>(v.size(), 4));
      *static_cast<int32_t*>(f.field) = plat::LoadLe<int32_t>(b);
      break;
    }
    case FieldRef::kI64: {
      uint8_t b[8];
      plat::StoreLe(b, *static_cast<int64_t*>(f.field));
      std::memcpy(b, v.data(), std::min<size_t>(v.size(), 8));
      *static_cast<int64_t*>(f.field) = plat::LoadLe<int64_t>(b);
      break;
    }
    case FieldRef::kI64As32: {
      uint8_t b[4];
      plat::StoreLe(b, static_cast<int32_t>(*static_cast<int64_t*>(f.field)));
      std::memcpy(b, v.data(), std::min<size_t>(v.size(), 4));
      *static_cast<int64_t*>(f.field) = plat::LoadLe<int32_t>(b);
      break;
    }
    case FieldRef::kText:
      static_cast<std::string*>(f.field)->assign(v.begin(), v.end());
      break;
    case FieldRef::kBlock:
      std::memcpy(f.field, v.data(), std::min(v.size(), f.size));
      break;
  }
}

std::vector<uint8_t> WriteFields(uint16_t begin, uint16_t end, const std::vector<FieldRef>& fields) {
  std::vector<uint8_t> out;
  PutEmpty(out, begin);
  for (const FieldRef& f : fields) WriteField(out, f);
  PutEmpty(out, end);
  return out;
}

int ReadFields(std::span<const uint8_t> bytes, uint16_t begin, uint16_t end, const std::vector<FieldRef>& fields) {
  return WalkTaggedChunk(bytes, begin, {end}, [&](uint16_t tag, std::span<const uint8_t> v) {
    for (const FieldRef& f : fields)
      if (f.tag == tag) ReadField(f, v);
  });
}

// --- Party member record group (251 .. 252).
constexpr uint16_t kMemberBegin = 251, kMemberEnd = 252;

std::vector<uint8_t> WriteMember(const CPartyMemberRecord& m) {
  std::vector<uint8_t> out;
  PutEmpty(out, kMemberBegin);
  PutI32(out, 253, m.m_valid);
  PutI32(out, 254, m.m_accountId);
  PutI32(out, 255, m.m_charId);
  PutI32(out, 258, m.m_role);
  PutI32(out, 259, m.m_offline);
  std::vector<uint8_t> words;
  plat::ByteWriter w(words);
  w.U32(m.m_color);
  w.U32(static_cast<uint32_t>(m.m_job) | static_cast<uint32_t>(m.m_level) << 16);
  w.I32(m.m_dead);
  Put(out, 260, words.data(), words.size());
  Put(out, 256, m.m_name.data(), m.m_name.size());
  Put(out, 257, m.m_mapName.data(), m.m_mapName.size());
  PutEmpty(out, kMemberEnd);
  return out;
}

// Reads the groups of one nested record into list, each appended.
void ReadMembers(std::span<const uint8_t> bytes, std::list<CPartyMemberRecord>& list) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    CPartyMemberRecord m;
    int32_t colour = 0, jobLevel = 0, dead = 0;
    const std::vector<FieldRef> fields = {I32(253, m.m_valid),   I32(254, m.m_accountId), I32(255, m.m_charId),
                                          I32(258, m.m_role),    I32(259, m.m_offline),   Text(256, m.m_name),
                                          Text(257, m.m_mapName)};
    const int used = WalkTaggedChunk(bytes.subspan(pos), kMemberBegin, {kMemberEnd}, [&](uint16_t tag, auto v) {
      if (tag == 260) {
        plat::ByteReader r(v);
        colour = r.I32();
        jobLevel = r.I32();
        dead = r.I32();
        return;
      }
      for (const FieldRef& f : fields)
        if (f.tag == tag) ReadField(f, v);
    });
    if (used <= 0) return;
    m.m_color = static_cast<uint32_t>(colour);
    m.m_job = static_cast<uint16_t>(jobLevel);
    m.m_level = static_cast<uint16_t>(static_cast<uint32_t>(jobLevel) >> 16);
    m.m_dead = dead;
    list.push_back(std::move(m));
    pos += static_cast<size_t>(used);
  }
}

// --- Item record groups: each item writes and reads its own group.
std::vector<uint8_t> WriteItems(const auto& items) {
  std::vector<uint8_t> out;
  for (const CItemData& item : items) {
    const std::vector<uint8_t> group = item.WriteSnapshot();
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

std::vector<CItemData> ReadItems(std::span<const uint8_t> bytes) {
  std::vector<CItemData> items;
  size_t pos = 0;
  while (pos < bytes.size()) {
    CItemData item;
    const int used = item.ReadSnapshot(bytes.subspan(pos));
    if (used <= 0) break;
    items.push_back(item);
    pos += static_cast<size_t>(used);
  }
  return items;
}

// The skill-list packets the recorder keeps, by id.
constexpr uint16_t kSkillListIds[] = {0x10F, 0x235, 0x29D};
constexpr size_t kSkillEntrySize = 37;

}  // namespace

// --- Chunk 3: the character record.
namespace {
// The status values travel under the tags of the status-update variables
// they hold (a replay of a recording made elsewhere reads the same): the
// status window's stats, their raise costs and the combat values included,
// so that a playback's status window shows the recorded character.
constexpr int kCombatVarOrder[] = {53, 41, 47, 54, 45, 46, 42, 43, 44, 48, 49, 50, 52, 51};  // tags 1036..1049

std::vector<FieldRef> CharacterFields(CSession& s) {
  CSessionCharacterData& c = s.Character();
  CCharacterNumbers& n = s.Numbers();
  CCharStatus& status = s.m_charStatus;
  // The experience is the values the status packets set and the windows show
  // (what the next levels need under two of the record's further words), so
  // a playback shows it before play and again after stop.
  std::vector<FieldRef> fields = {I32(1010, s.m_accountId),
                                  I32(1011, c.charId),
                                  I64As32(1012, status.baseExpNext),
                                  I64As32(1013, status.jobExpNext),
                                  I32(1014, s.m_job),
                                  I64(1015, status.baseExp),
                                  I32(1016, status.baseLevel),
                                  I32(1017, n.statusPoints),  // variable 9
                                  I64(1018, status.jobExp),
                                  I32(1019, status.jobLevel),  // variable 55
                                  I64As32(1020, c.params[12]),
                                  I32(1021, status.zizu),
                                  I32(1022, n.weight),
                                  I32(1023, n.maxWeight)};
  for (int i = 0; i < 6; ++i) {
    fields.push_back(I64As32(static_cast<uint16_t>(1024 + i), c.params[static_cast<size_t>(13 + i)]));
    fields.push_back(I32(static_cast<uint16_t>(1030 + i), n.statCosts[static_cast<size_t>(i)]));
  }
  for (int i = 0; i < 14; ++i)
    fields.push_back(I32(static_cast<uint16_t>(1036 + i), n.fullStatus[static_cast<size_t>(kCombatVarOrder[i] - 41)]));
  const std::vector<FieldRef> rest = {
      I32(1050, s.AmmoIndex()), I64As32(1053, c.params[4]), I64As32(1056, c.params[3]), I32(1059, s.m_hairStyle),
      I32(1060, c.weapon),      I32(1061, c.headBottom),    I32(1062, c.headTop),       I32(1063, c.headMid),
      I32(1064, s.m_hairColor), I32(1065, c.bodyPalette),   I32(1066, c.shield),        I32(1068, s.m_robeView),
      I32(1069, c.bodyStyle),   I32(1070, s.m_bodyState),   I32(1082, s.m_playerState), I32(1083, s.m_healthState)};
  fields.insert(fields.end(), rest.begin(), rest.end());
  return fields;
}
}  // namespace

std::vector<uint8_t> CSession::GetCharacterSnapshot() { return WriteFields(1000, 1001, CharacterFields(*this)); }
int CSession::ApplyCharacterSnapshot(const std::vector<uint8_t>& bytes) {
  const int at = ReadFields(bytes, 1000, 1001, CharacterFields(*this));
  // The status-update variable 9 is kept in both places, and so are the
  // character id and the weight the windows show (as the login keeps them).
  if (at >= 0) {
    Character().params[9] = Numbers().statusPoints;
    m_charStatus.charId = Character().charId;
    m_charStatus.weight = Numbers().weight;
    m_charStatus.maxWeight = Numbers().maxWeight;
  }
  return at;
}

// --- Chunk 4: status values.
namespace {
std::vector<FieldRef> StatusFields(CSession& s) {
  return {I32(2029, s.m_hp), I32(2030, s.m_maxHp), I32(2031, s.m_sp), I32(2032, s.m_maxSp),
          Text(2038, s.Login().serverName)};
}
}  // namespace

std::vector<uint8_t> CSession::GetStatusSnapshot() { return WriteFields(2000, 2001, StatusFields(*this)); }
int CSession::ApplyStatusSnapshot(const std::vector<uint8_t>& bytes) {
  const int at = ReadFields(bytes, 2000, 2001, StatusFields(*this));
  if (at >= 0) InvalidateWindows();
  return at;
}

// --- Chunk 6: the quest list, one record per quest.
namespace {
constexpr uint16_t kQuestBegin = 3500, kQuestEnd = 3501, kQuestEntry = 3510;
}  // namespace

std::vector<uint8_t> CSession::GetQuestSnapshot() {
  std::vector<uint8_t> out;
  PutEmpty(out, kQuestBegin);
  for (const CQuestRecord& quest : Quests().quests) {
    const auto bytes = quest.ToSnapshot();
    Put(out, kQuestEntry, bytes.data(), bytes.size());
  }
  PutEmpty(out, kQuestEnd);
  return out;
}

int CSession::ApplyQuestSnapshot(const std::vector<uint8_t>& bytes) {
  std::vector<CQuestRecord>& quests = Quests().quests;
  // A chunk that opens with its begin record replaces the list, even when it lists nothing.
  if (bytes.size() >= 2 && plat::LoadLe<uint16_t>(bytes.data()) == kQuestBegin) quests.clear();
  return WalkTaggedChunk(bytes, kQuestBegin, {kQuestEnd}, [&](uint16_t tag, std::span<const uint8_t> v) {
    if (tag != kQuestEntry) return;
    if (const std::optional<CQuestRecord> quest = CQuestRecord::FromSnapshot(v)) quests.push_back(*quest);
  });
}

// --- Chunk 7: party and the member-name list.
std::vector<uint8_t> CSession::GetPartySnapshot() {
  std::vector<uint8_t> out;
  PutEmpty(out, 4000);
  const uint8_t leader = IsPartyLeader() ? 1 : 0;
  Put(out, 4010, &leader, 1);
  PutI32(out, 4011, PartyOption2());
  PutI32(out, 4012, PartyOption3());
  Put(out, 4013, PendingPartyName().data(), PendingPartyName().size());
  Put(out, 4014, PartyName().data(), PartyName().size());
  std::vector<uint8_t> members, names;
  for (const auto& m : PartyMembers()) {
    const auto g = WriteMember(m);
    members.insert(members.end(), g.begin(), g.end());
  }
  for (const auto& m : MemberNames()) {
    const auto g = WriteMember(m);
    names.insert(names.end(), g.begin(), g.end());
  }
  const auto a = MakeTaggedChunk(4015, members);
  const auto b = MakeTaggedChunk(4016, names);
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  PutEmpty(out, 4001);
  return out;
}

int CSession::ApplyPartySnapshot(const std::vector<uint8_t>& bytes) {
  // The party chunk is read to its end: its own end record counts as any other.
  return WalkTaggedChunk(bytes, 4000, {4501}, [this](uint16_t tag, std::span<const uint8_t> v) {
    // A text goes through a 260-byte buffer: up to its first zero, at most 259 bytes.
    const auto text = [&v] {
      char buffer[260] = {};
      std::memcpy(buffer, v.data(), std::min<size_t>(v.size(), sizeof buffer - 1));
      return std::string(buffer);
    };
    switch (tag) {
      case 4010:
        if (!v.empty()) SetPartyLeader(v[0] != 0);
        break;
      case 4011: {
        int32_t second = PartyOption2();
        ReadField(I32(tag, second), v);
        SetPartyOptions(second, PartyOption3());
        break;
      }
      case 4012: {
        int32_t third = PartyOption3();
        ReadField(I32(tag, third), v);
        SetPartyOptions(PartyOption2(), third);
        break;
      }
      case 4013:
        SetPendingPartyName(text());
        break;
      case 4014:
        SetPartyName(text());
        break;
      case 4015:
        ReadMembers(v, PartyMembers());
        break;
      case 4016:
        ReadMembers(v, MemberNames());
        break;
      default:
        break;
    }
  });
}

// --- Chunk 8: item lists and the ten-slot arrays.
namespace {
template <class S>
auto ItemLists(S& s) {
  return std::array{&s.Inventory(),    &s.ShopBasket(),   &s.ShopItems(), &s.OtherItemList(),
                    &s.SellPane(),     &s.StorageItems(), &s.CartItems(), &s.VisitedShopItems(),
                    &s.MirrorItems(),  &s.MyVendItems(),  &s.VendItems(), &s.BuyingStoreItems(),
                    &s.VendCopyItems()};
}
template <class S>
auto SlotArrays(S& s) {
  return std::array{&s.EquipSlots(),           &s.ViewedEquipSlots(), &s.HighEquipSlots(),
                    &s.ViewedHighEquipSlots(), &s.OwnOffer(),         &s.PartnerOffer()};
}
}  // namespace

std::vector<uint8_t> CSession::GetItemSnapshot() {
  std::vector<uint8_t> out;
  PutEmpty(out, 4500);
  PutI32(out, 4701, OwnOfferMoney());
  PutI32(out, 4702, PartnerOfferMoney());
  uint16_t tag = 4510;
  for (auto* list : ItemLists(*this)) {
    const auto r = MakeTaggedChunk(tag++, WriteItems(*list));
    out.insert(out.end(), r.begin(), r.end());
  }
  tag = 4601;
  for (auto* slots : SlotArrays(*this)) {
    const auto r = MakeTaggedChunk(tag++, WriteItems(*slots));
    out.insert(out.end(), r.begin(), r.end());
  }
  PutEmpty(out, 4501);
  return out;
}

int CSession::ApplyItemSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(bytes, 4500, {4501}, [this](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == 4701) ReadField(I32(tag, OwnOfferMoney()), v);
    if (tag == 4702) ReadField(I32(tag, PartnerOfferMoney()), v);
    if (tag >= 4510 && tag <= 4522)
      for (CItemData& item : ReadItems(v)) ItemLists(*this)[tag - 4510]->push_back(item);
    if (tag >= 4601 && tag <= 4606) {
      auto& slots = *SlotArrays(*this)[tag - 4601];
      const std::vector<CItemData> items = ReadItems(v);
      for (size_t i = 0; i < slots.size() && i < items.size(); ++i) slots[i] = items[i];
    }
  });
}

// --- Chunk 9: homunculus, mercenary, pet and the further companion.
namespace {
std::vector<FieldRef> CompanionFields(CSession& s) {
  std::vector<FieldRef> f = {I32(5101, s.m_homunId), Block(5102, s.HomunName(), sizeof s.HomunName())};
  for (size_t i = 0; i < s.HomunStatus().size(); ++i)
    f.push_back(I32(static_cast<uint16_t>(5103 + i), s.HomunStatus()[i]));
  // The homunculus values its status words have no room for follow them.
  const uint16_t homunRest = static_cast<uint16_t>(5103 + s.HomunStatus().size());
  f.push_back(I32(homunRest, s.m_homunFlagByte));
  f.push_back(I32(homunRest + 1, s.m_homunAccessory));
  f.push_back(I32(homunRest + 2, s.m_homunAttackRange));
  f.push_back(I32(5201, s.m_mercId));
  f.push_back(Block(5202, s.MercName(), sizeof s.MercName()));
  for (size_t i = 0; i < s.MercStatus().size(); ++i)
    f.push_back(I32(static_cast<uint16_t>(5203 + i), s.MercStatus()[i]));
  // The pet: its accessory beside its id, then its class among its state
  // words (intimacy, fullness, the egg's inventory index ...), which the pet
  // window shows.
  f.push_back(I32(5301, s.m_petId));
  f.push_back(I32(5302, s.m_petAccessory));
  f.push_back(Block(5303, s.OwnPetName(), sizeof s.OwnPetName()));
  std::array<int32_t, 6>& pet = s.PetStateWords();
  f.push_back(I32(5304, pet[0]));
  f.push_back(I32(5305, s.PetClass()));
  for (size_t i = 1; i < pet.size(); ++i) f.push_back(I32(static_cast<uint16_t>(5305 + i), pet[i]));
  f.push_back(I32(5401, s.ExtraCompanionId()));
  return f;
}
}  // namespace

std::vector<uint8_t> CSession::GetCompanionSnapshot() { return WriteFields(5000, 5001, CompanionFields(*this)); }
int CSession::ApplyCompanionSnapshot(const std::vector<uint8_t>& bytes) {
  return ReadFields(bytes, 5000, 5001, CompanionFields(*this));
}

// --- Chunk 10: the memorial dungeon. Its name is read as into a 260-byte
// field: at most 259 bytes, up to the first zero.
namespace {
constexpr uint16_t kDungeonBegin = 5500, kDungeonEnd = 5501, kDungeonName = 5515;
constexpr size_t kDungeonNameMax = 259;
constexpr int kDungeonDeadline = 1;  // the state whose window playback opens

std::vector<FieldRef> DungeonFields(CSessionQuestData& q, int32_t& queuePlace) {
  return {I32(5510, q.dungeonState), I32(5511, q.dungeonTimeA), I32(5512, q.dungeonTimeB), I32(5513, queuePlace)};
}
}  // namespace

std::vector<uint8_t> CSession::GetDungeonSnapshot() {
  CSessionQuestData& q = Quests();
  int32_t queuePlace = q.dungeonQueuePlace;
  std::vector<FieldRef> fields = DungeonFields(q, queuePlace);
  fields.push_back(Text(kDungeonName, q.dungeonName));
  return WriteFields(kDungeonBegin, kDungeonEnd, fields);
}

int CSession::ApplyDungeonSnapshot(const std::vector<uint8_t>& bytes) {
  CSessionQuestData& q = Quests();
  int32_t queuePlace = q.dungeonQueuePlace;
  const std::vector<FieldRef> fields = DungeonFields(q, queuePlace);
  const int at = WalkTaggedChunk(bytes, kDungeonBegin, {kDungeonEnd}, [&](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == kDungeonName) {
      const std::string_view text(reinterpret_cast<const char*>(v.data()), std::min(v.size(), kDungeonNameMax));
      q.dungeonName = std::string(text.substr(0, text.find('\0')));
      return;
    }
    for (const FieldRef& f : fields)
      if (f.tag == tag) ReadField(f, v);
  });
  if (at < 0) return at;
  q.dungeonQueuePlace = static_cast<int16_t>(queuePlace);
  if (q.dungeonState == kDungeonDeadline) MakeWnd(kWndMemorialDun);
  return at;
}

// --- Chunk 11 is always empty.
std::vector<uint8_t> CSession::GetEmptySnapshot() { return {}; }
int CSession::ApplyEmptySnapshot(const std::vector<uint8_t>&) { return 0; }

// --- Chunk 13: the shortcut bar, 7 bytes a slot.
namespace {
std::vector<uint8_t> PackSlots(std::span<const CShortcutSlot> slots) {
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  for (const CShortcutSlot& s : slots) {
    w.U8(s.kind);
    w.U32(s.id);
    w.U16(s.count);
  }
  return out;
}
void UnpackSlots(std::span<const uint8_t> v, std::span<CShortcutSlot> slots) {
  std::fill(slots.begin(), slots.end(), CShortcutSlot{});
  plat::ByteReader r(v);
  for (CShortcutSlot& s : slots) {
    if (r.Remaining() < 7) break;
    s.kind = r.U8();
    s.id = r.U32();
    s.count = r.U16();
  }
}
}  // namespace

std::vector<uint8_t> CSession::GetShortcutSnapshot() {
  std::vector<uint8_t> out;
  PutEmpty(out, 7000);
  const auto slots = PackSlots(ShortcutSlots());
  const auto extra = PackSlots(ExtraShortcutSlots());
  Put(out, 7100, slots.data(), slots.size());
  Put(out, 7101, extra.data(), extra.size());
  PutEmpty(out, 7001);
  return out;
}

int CSession::ApplyShortcutSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(bytes, 7000, {7001}, [this](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == 7100) UnpackSlots(v, ShortcutSlots());
    if (tag == 7101) UnpackSlots(v, ExtraShortcutSlots());
  });
}

// --- Packets rebuilt for the start of a recording.
std::vector<uint8_t> CSession::BuildSkillListPacket(uint16_t packetId) const {
  const std::list<CSkillData>* list = packetId == 0x10F   ? &SkillList()
                                      : packetId == 0x235 ? &HomunSkillList()
                                      : packetId == 0x29D ? &MercSkillList()
                                                          : nullptr;
  if (!list) return {};
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  w.U16(packetId);
  w.U16(static_cast<uint16_t>(4 + kSkillEntrySize * list->size()));
  for (const CSkillData& skill : *list) {
    w.U16(static_cast<uint16_t>(skill.m_skillId));
    w.U32(static_cast<uint32_t>(skill.m_targetType));
    w.U16(static_cast<uint16_t>(skill.m_level));
    w.U16(static_cast<uint16_t>(skill.m_spCost));
    w.U16(static_cast<uint16_t>(skill.m_range));
    char name[24] = {};
    if (skill.m_name) std::strncpy(name, skill.m_name, sizeof name - 1);
    w.Bytes(name, sizeof name);
    w.U8(skill.m_upgradable ? 1 : 0);
  }
  return out;
}

std::vector<uint8_t> CSession::BuildStateChangePacket() const {
  const int32_t cart = m_charStatus.merchantValue;
  if (cart == 0) return {};
  constexpr uint16_t kCartStatus = 673;
  constexpr uint32_t kEndless = 9999;
  std::vector<uint8_t> out;
  plat::ByteWriter w(out);
  w.U16(0x983);
  w.U16(kCartStatus);
  w.U32(static_cast<uint32_t>(m_accountId));
  w.U8(1);
  w.U32(kEndless);  // total time
  w.U32(kEndless);  // time left
  w.U32(static_cast<uint32_t>(cart));
  w.U32(0);
  w.U32(0);
  return out;
}

std::vector<std::vector<uint8_t>> CSession::GetRebuiltReplayPackets() const {
  std::vector<std::vector<uint8_t>> packets;
  for (uint16_t id : kSkillListIds) packets.push_back(BuildSkillListPacket(id));
  // Without it a replay of a recording started with a cart shows none.
  if (std::vector<uint8_t> cart = BuildStateChangePacket(); !cart.empty()) packets.push_back(std::move(cart));
  return packets;
}

bool CSession::ResetForPlayback() {
  PetClass() = -1;
  return true;
}
