#include "mode/packets/actor_packets.h"

#include <string>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/packed_position.h"
#include "mode/packets/map_packet_helpers.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "session/champion_monster_mgr.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/merchant/merchant_shop_wnd.h"
#include "windows/party/mini_party_wnd.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/mode_entry_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/pc.h"
#include "world/world_spawn.h"

namespace {

enum class EntryKind { kStand, kSpawn, kMove };
// How the actor of an unknown id is made: by the packet's type byte (0: a
// player character), by the job (the versions without a type byte; "plus 9"
// also makes type 9 an object), or always an object.
enum class MakeRule { kByType, kByJob, kByJobPlus9, kObject };
// Which actor messages carry the record: the oldest (3, 4 / 5, 6), the
// player-character ones (121 to 124) for everything, or by the type byte.
enum class MsgStyle { kOld, kCharacter, kByType };

constexpr int kActorMsgNewCharacter = 121;
constexpr int kActorMsgKnownCharacter = 124;
constexpr int kModeMsgActorGone = 13;
constexpr int kEffectTeleported = 304;
constexpr int kEffectLoggedOut = 314;
constexpr int kActorMsgLeavingStep = 13;  // a removal step of the player's own actor
constexpr int kPetSituationDeath = 3;
constexpr int kMsgTextDeadBox = 695;  // service type 4 tells the death in a box
constexpr int kServiceDeadBox = 4;
constexpr int kJobDiesAsMonster = 565;
constexpr int kEffectArrivalMark = 344;
constexpr int32_t kOptionHidden = 0x40;
// The windows the player's death closes, in this order.
constexpr int kWindowsClosedOnDeath[] = {kWndQuit,     kWndSayDialog,    kWndNpcMenu, kWndShopChoice,
                                         kWndItemShop, kWndItemPurchase, kWndItemSell};

// Offsets of the fields (-1: the version has none), in the order of the
// tables that describe them.
struct EntryLayout {
  uint16_t packetId = 0;
  EntryKind kind = EntryKind::kStand;
  MakeRule make = MakeRule::kByType;
  MsgStyle style = MsgStyle::kByType;
  bool wideOption = true;  // option and effect state of 4 bytes (else 2)
  bool wideWeapon = true;  // weapon of 4 bytes with the shield in the high half (else 2)
  int16_t type = -1, id = -1, charId = -1, speed = -1, bodyState = -1, healthState = -1, option = -1, job = -1,
          head = -1, weapon = -1, accBottom = -1, start = -1, shield = -1, accTop = -1, accMid = -1, headPal = -1,
          bodyPal = -1, headDir = -1, robe = -1, guild = -1, emblem = -1, stateValue = -1, effect = -1, pick = -1,
          sex = -1, pos = -1, sizeX = -1, sizeY = -1, state = -1, level = -1, font = -1, maxHp = -1, hp = -1, boss = -1,
          body = -1, name = -1;
};

using K = EntryKind;
using M = MakeRule;
using S = MsgStyle;

// clang-format off
constexpr EntryLayout kLayouts[] = {
  // Stand entries.
  {.packetId = 0x0078, .kind = K::kStand, .make = M::kByJobPlus9, .style = S::kOld, .wideOption = false, .wideWeapon = false,
   .type = 2, .id = 3, .speed = 7, .bodyState = 9, .healthState = 11, .option = 13, .job = 15, .head = 17, .weapon = 19, .accBottom = 21,
   .shield = 23, .accTop = 25, .accMid = 27, .headPal = 29, .bodyPal = 31, .headDir = 33, .guild = 35, .emblem = 39, .stateValue = 41,
   .effect = 43, .pick = 45, .sex = 46, .pos = 47, .sizeX = 50, .sizeY = 51, .state = 52, .level = 53},
  {.packetId = 0x01D8, .kind = K::kStand, .make = M::kByJob, .style = S::kCharacter, .wideOption = false,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .accBottom = 22,
   .accTop = 24, .accMid = 26, .headPal = 28, .bodyPal = 30, .headDir = 32, .guild = 34, .emblem = 38, .stateValue = 40, .effect = 42,
   .pick = 44, .sex = 45, .pos = 46, .sizeX = 49, .sizeY = 50, .state = 51, .level = 52},
  {.packetId = 0x022A, .kind = K::kStand, .make = M::kByJob, .style = S::kCharacter,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 16, .head = 18, .weapon = 20, .accBottom = 24,
   .accTop = 26, .accMid = 28, .headPal = 30, .bodyPal = 32, .headDir = 34, .guild = 36, .emblem = 40, .stateValue = 42, .effect = 44,
   .pick = 48, .sex = 49, .pos = 50, .sizeX = 53, .sizeY = 54, .state = 55, .level = 56},
  {.packetId = 0x02EE, .kind = K::kStand, .make = M::kByJob, .style = S::kCharacter,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 16, .head = 18, .weapon = 20, .accBottom = 24,
   .accTop = 26, .accMid = 28, .headPal = 30, .bodyPal = 32, .headDir = 34, .guild = 36, .emblem = 40, .stateValue = 42, .effect = 44,
   .pick = 48, .sex = 49, .pos = 50, .sizeX = 53, .sizeY = 54, .state = 55, .level = 56, .font = 58},
  {.packetId = 0x07F9, .kind = K::kStand,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .state = 60, .level = 61, .font = 63, .name = 65},
  {.packetId = 0x0857, .kind = K::kStand,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .state = 60, .level = 61, .font = 63, .name = 65},
  {.packetId = 0x0915, .kind = K::kStand,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .state = 60, .level = 61, .font = 63, .maxHp = 65, .hp = 69,
   .boss = 73, .name = 74},
  {.packetId = 0x09DD, .kind = K::kStand,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .sizeX = 62, .sizeY = 63, .state = 64, .level = 65, .font = 67,
   .maxHp = 69, .hp = 73, .boss = 77, .name = 78},
  {.packetId = 0x09FF, .kind = K::kStand,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .sizeX = 62, .sizeY = 63, .state = 64, .level = 65, .font = 67,
   .maxHp = 69, .hp = 73, .boss = 77, .body = 78, .name = 80},
  // Spawn entries.
  {.packetId = 0x0079, .kind = K::kSpawn, .make = M::kByJob, .style = S::kOld, .wideOption = false, .wideWeapon = false,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .accBottom = 20,
   .shield = 22, .accTop = 24, .accMid = 26, .headPal = 28, .bodyPal = 30, .headDir = 32, .guild = 34, .emblem = 38, .stateValue = 40,
   .effect = 42, .pick = 44, .sex = 45, .pos = 46, .sizeX = 49, .sizeY = 50, .level = 51},
  {.packetId = 0x007C, .kind = K::kSpawn, .make = M::kObject, .style = S::kOld, .wideOption = false, .wideWeapon = false,
   .type = 2, .id = 3, .speed = 7, .bodyState = 9, .healthState = 11, .option = 13, .job = 21, .head = 15, .weapon = 17, .accBottom = 19,
   .shield = 23, .accTop = 25, .accMid = 27, .headPal = 29, .bodyPal = 31, .headDir = 33, .pick = 35, .sex = 36, .pos = 37, .sizeX = 40,
   .sizeY = 41, .level = 42},
  {.packetId = 0x01D9, .kind = K::kSpawn, .make = M::kByJob, .style = S::kCharacter, .wideOption = false,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .accBottom = 22,
   .accTop = 24, .accMid = 26, .headPal = 28, .bodyPal = 30, .headDir = 32, .guild = 34, .emblem = 38, .stateValue = 40, .effect = 42,
   .pick = 44, .sex = 45, .pos = 46, .sizeX = 49, .sizeY = 50, .level = 51},
  {.packetId = 0x022B, .kind = K::kSpawn, .make = M::kByJob, .style = S::kCharacter,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 16, .head = 18, .weapon = 20, .accBottom = 24,
   .accTop = 26, .accMid = 28, .headPal = 30, .bodyPal = 32, .headDir = 34, .guild = 36, .emblem = 40, .stateValue = 42, .effect = 44,
   .pick = 48, .sex = 49, .pos = 50, .sizeX = 53, .sizeY = 54, .level = 55},
  {.packetId = 0x02ED, .kind = K::kSpawn, .make = M::kByJob, .style = S::kCharacter,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 16, .head = 18, .weapon = 20, .accBottom = 24,
   .accTop = 26, .accMid = 28, .headPal = 30, .bodyPal = 32, .headDir = 34, .guild = 36, .emblem = 40, .stateValue = 42, .effect = 44,
   .pick = 48, .sex = 49, .pos = 50, .sizeX = 53, .sizeY = 54, .level = 55, .font = 57},
  {.packetId = 0x07F8, .kind = K::kSpawn,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .level = 60, .font = 62, .name = 64},
  {.packetId = 0x0858, .kind = K::kSpawn,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .level = 60, .font = 62, .name = 64},
  {.packetId = 0x090F, .kind = K::kSpawn,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .accTop = 29, .accMid = 31, .headPal = 33, .bodyPal = 35, .headDir = 37, .robe = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .sizeX = 58, .sizeY = 59, .level = 60, .font = 62, .maxHp = 64, .hp = 68, .boss = 72,
   .name = 73},
  {.packetId = 0x09DC, .kind = K::kSpawn,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .sizeX = 62, .sizeY = 63, .level = 64, .font = 66, .maxHp = 68,
   .hp = 72, .boss = 76, .name = 77},
  {.packetId = 0x09FE, .kind = K::kSpawn,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .sizeX = 62, .sizeY = 63, .level = 64, .font = 66, .maxHp = 68,
   .hp = 72, .boss = 76, .body = 77, .name = 79},
  // Move entries (the move data at "pos").
  {.packetId = 0x007B, .kind = K::kMove, .make = M::kByJob, .style = S::kOld, .wideOption = false, .wideWeapon = false,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .accBottom = 20,
   .start = 22, .shield = 26, .accTop = 28, .accMid = 30, .headPal = 32, .bodyPal = 34, .headDir = 36, .guild = 38, .emblem = 42,
   .stateValue = 44, .effect = 46, .pick = 48, .sex = 49, .pos = 50, .level = 58},
  {.packetId = 0x01DA, .kind = K::kMove, .make = M::kByJob, .style = S::kCharacter, .wideOption = false,
   .id = 2, .speed = 6, .bodyState = 8, .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .accBottom = 22,
   .start = 24, .accTop = 28, .accMid = 30, .headPal = 32, .bodyPal = 34, .headDir = 36, .guild = 38, .emblem = 42, .stateValue = 44,
   .effect = 46, .pick = 48, .sex = 49, .pos = 50, .level = 58},
  {.packetId = 0x022C, .kind = K::kMove, .make = M::kByJobPlus9, .style = S::kCharacter,
   .type = 2, .id = 3, .speed = 7, .bodyState = 9, .healthState = 11, .option = 13, .job = 17, .head = 19, .weapon = 21, .accBottom = 25,
   .start = 27, .accTop = 31, .accMid = 33, .headPal = 35, .bodyPal = 37, .headDir = 39, .guild = 41, .emblem = 45, .stateValue = 47,
   .effect = 49, .pick = 53, .sex = 54, .pos = 55, .level = 63},
  {.packetId = 0x02EC, .kind = K::kMove, .make = M::kByJobPlus9, .style = S::kCharacter,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .start = 29, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .level = 67, .font = 69, .name = 71},
  {.packetId = 0x07F7, .kind = K::kMove, .make = M::kByJobPlus9, .style = S::kCharacter,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .start = 29, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .level = 67, .font = 69, .name = 71},
  {.packetId = 0x0856, .kind = K::kMove, .make = M::kByJobPlus9, .style = S::kCharacter,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .start = 29, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .level = 67, .font = 69, .name = 71},
  {.packetId = 0x0914, .kind = K::kMove, .style = S::kCharacter,
   .type = 4, .id = 5, .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .job = 19, .head = 21, .weapon = 23, .accBottom = 27,
   .start = 29, .accTop = 33, .accMid = 35, .headPal = 37, .bodyPal = 39, .headDir = 41, .robe = 43, .guild = 45, .emblem = 49,
   .stateValue = 51, .effect = 53, .pick = 57, .sex = 58, .pos = 59, .level = 67, .font = 69, .maxHp = 71, .hp = 75, .boss = 79,
   .name = 80},
  {.packetId = 0x09DB, .kind = K::kMove, .style = S::kCharacter,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .start = 33, .accTop = 37, .accMid = 39, .headPal = 41, .bodyPal = 43, .headDir = 45, .robe = 47, .guild = 49,
   .emblem = 53, .stateValue = 55, .effect = 57, .pick = 61, .sex = 62, .pos = 63, .level = 71, .font = 73, .maxHp = 75, .hp = 79,
   .boss = 83, .name = 84},
  {.packetId = 0x09FD, .kind = K::kMove, .style = S::kCharacter,
   .type = 4, .id = 5, .charId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .job = 23, .head = 25, .weapon = 27,
   .accBottom = 31, .start = 33, .accTop = 37, .accMid = 39, .headPal = 41, .bodyPal = 43, .headDir = 45, .robe = 47, .guild = 49,
   .emblem = 53, .stateValue = 55, .effect = 57, .pick = 61, .sex = 62, .pos = 63, .level = 71, .font = 73, .maxHp = 75, .hp = 79,
   .boss = 83, .body = 84, .name = 86},
};
// clang-format on

const EntryLayout* FindLayout(uint16_t id) {
  for (const EntryLayout& layout : kLayouts)
    if (layout.packetId == id) return &layout;
  return nullptr;
}

// Reads fields of one packet, each only when it lies inside the packet.
class FieldReader {
 public:
  FieldReader(const uint8_t* packet, size_t length) : m_p(packet), m_len(length) {}
  bool Has(int off, size_t size) const { return off >= 0 && static_cast<size_t>(off) + size <= m_len; }
  int32_t U8(int off) const { return Has(off, 1) ? m_p[off] : 0; }
  int32_t I16(int off) const { return Has(off, 2) ? plat::LoadLeI16(m_p + off) : 0; }
  int32_t I32(int off) const { return Has(off, 4) ? plat::LoadLeI32(m_p + off) : 0; }
  int32_t Word(int off, bool wide) const { return wide ? I32(off) : I16(off); }
  // The rest of the packet from off, up to a zero byte.
  std::string Rest(int off) const {
    if (!Has(off, 0)) return {};
    return std::string(plat::FixedTextView(m_p + off, m_len - static_cast<size_t>(off)));
  }
  const uint8_t* At(int off, size_t size) const { return Has(off, size) ? m_p + off : nullptr; }

 private:
  const uint8_t* m_p;
  size_t m_len;
};

// Notes the own homunculus (when homunId is its id) or the own mercenary
// (mercId) as on the map.
void MarkOwnCompanionOnMap(int32_t homunId, int32_t mercId) {
  CSessionCompanions& companions = SessionCompanions();
  if (companions.IsHomunActor(homunId)) companions.m_ownHomunOnMap = 1;
  if (companions.IsMercActor(mercId)) companions.m_ownMercOnMap = 1;
}

bool IsMonsterJob(int job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }

// The party and friends window hears that an actor went out of sight.
void TellMessengerGone(uint32_t id) {
  if (UIWindow* messenger = GetWnd(kWndParty))
    messenger->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, static_cast<intptr_t>(id), 0, 0);
}

bool IsObjectJob(int job) {
  return (job >= 45 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999) ||
         CSessionIds::IsHomunJob(job);
}

// The look fields both records share, in their order after the head.
struct LookFields {
  int32_t weapon, accBottom, shield, accTop, accMid, headPal, bodyPal, headDir;
};

LookFields ReadLook(const EntryLayout& l, const FieldReader& r) {
  LookFields f{};
  f.weapon = l.wideWeapon ? r.I32(l.weapon) : r.I16(l.weapon);
  f.accBottom = r.I16(l.accBottom);
  f.shield = r.I16(l.shield);
  f.accTop = r.I16(l.accTop);
  f.accMid = r.I16(l.accMid);
  f.headPal = r.I16(l.headPal);
  f.bodyPal = r.I16(l.bodyPal);
  f.headDir = r.I16(l.headDir);
  return f;
}

// The fields the standing and the moving record share under the same names.
template <class Record>
void FillSharedFields(Record& rec, const EntryLayout& l, const FieldReader& r, const LookFields& look, int32_t charId) {
  rec.subclassA[0] = look.weapon, rec.subclassA[1] = look.accBottom;
  rec.bodyState = r.I16(l.bodyState);
  rec.healthState = r.I16(l.healthState);
  rec.options = r.Word(l.option, l.wideOption);
  rec.stateValue4 = r.U8(l.pick);
  rec.subclassB[1] = look.accTop, rec.subclassB[2] = look.accMid;
  rec.subclassB[3] = look.headPal, rec.subclassB[4] = look.bodyPal, rec.subclassB[5] = look.headDir;
  rec.guildId = r.I32(l.guild);
  rec.emblemVersion = r.I16(l.emblem);
  rec.marks[0] = r.I16(l.stateValue);
  rec.marks[1] = r.Word(l.effect, l.wideOption);
  rec.subclassC = r.I16(l.robe);
  rec.ownerValue = charId;
}

// The versions with a type byte but without hit points (0x07F8, 0x07F9,
// 0x0857, 0x0858) keep rules of their own for the font, the emblem window and
// the accessory emblem.
bool IsOldTypeRule(const EntryLayout& l) { return l.make == MakeRule::kByType && l.maxHp < 0; }

// Whether a new actor of this entry takes its listed mark when a party or
// guild minimap mark has its id: the type-byte versions for player
// characters, the other versions but the oldest four for every new actor.
bool ListedOnArrival(const EntryLayout& l, int type) {
  if (l.make == MakeRule::kByType) return type == 0;
  return l.style == MsgStyle::kCharacter;
}

// A pet by the type byte where the version has one, by head 30 where not.
bool IsPetEntry(const EntryLayout& l, int type, int head) {
  if (l.make == MakeRule::kObject) return false;
  return l.type >= 0 ? type == CGameActor::kKindPet : head == 30;
}

bool LaunchesArrivalMark(uint16_t packetId) {
  return packetId == 0x0079 || packetId == 0x01D9 || packetId == 0x022B || packetId == 0x02ED;
}

bool IsAccessoryEmblemJob(int job, bool from45) {
  return (job >= (from45 ? 45 : 46) && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}

// The pet's accessory, or the guild emblem window of an emblem map.
void ApplyPetAndEmblemWindow(CGameMode& mode, const EntryLayout& l, const FieldReader& r, CGameActor& actor, int32_t id,
                             int type, int job, bool known, const LookFields& look) {
  if (l.make == MakeRule::kObject) return;
  CSessionCompanions& companions = SessionCompanions();
  if (IsPetEntry(l, type, r.I16(l.head))) {
    if (companions.IsPetActor(id)) companions.m_petAccessory = look.accBottom;
    // The newest versions, and the movers of a known pet, dress it only while it has no guild.
    const bool guildTest = l.maxHp >= 0 || (l.kind == EntryKind::kMove && known);
    if (look.accBottom != 0 && (!guildTest || actor.GetGuildId() == 0))
      if (const char* act = SessionQueries().GetPetAccActName(look.accBottom)) actor.SetAct(act);
    return;
  }
  if (l.make == MakeRule::kByType && ((type == CGameActor::kKindHomun && companions.IsHomunActor(id)) ||
                                      (type == CGameActor::kKindMerc && companions.IsMercActor(id))))
    return;
  if (!SessionCurrentMap().GetMapFlagA() || actor.m_emblemWnd) return;
  bool wanted = false;
  if (IsOldTypeRule(l)) {
    wanted = type == 0 || CSessionIds::IsSpecialMonsterA(job);
  } else {
    const int shown = actor.GetDisplayJob();
    wanted = CSessionIds::IsPcJob(static_cast<uint32_t>(shown)) || CSessionIds::IsSpecialMonsterA(shown);
  }
  if (wanted) mode.CreateEmblemWnd(&actor, r.I32(l.guild), r.I16(l.emblem));
}

// The guild emblem an object carries in its accessory fields.
void ApplyAccessoryEmblem(const EntryLayout& l, const FieldReader& r, CGameActor& actor, int type, bool known,
                          const LookFields& look) {
  const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(look.accTop) << 16 | static_cast<uint32_t>(look.accMid));
  if (v == 0) return;
  if (l.make == MakeRule::kByType) {
    // The movers of the newest kind carry none; the type-byte versions
    // without hit points test the guild only on a known actor.
    if (type == 0 || l.kind == EntryKind::kMove) return;
    if ((IsOldTypeRule(l) && !known) || actor.GetGuildId() == 0) actor.SetGuildEmblem(v, r.I16(l.emblem));
    return;
  }
  // The oldest versions decide by the displayed job, with the shield field as the version.
  if (l.style != MsgStyle::kOld) return;
  if (!IsAccessoryEmblemJob(actor.GetDisplayJob(), l.packetId == 0x0079 && !known)) return;
  const bool guildTest = l.packetId == 0x007B ? !known : known;
  if (!guildTest || actor.GetGuildId() == 0) actor.SetGuildEmblem(v, look.shield);
}

}  // namespace

std::span<const PacketRoute<CActorPackets>> CActorPackets::Routes() {
  using C = CActorPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x0078, &C::OnActorEntry},  {0x01D8, &C::OnActorEntry},  {0x022A, &C::OnActorEntry},
      {0x02EE, &C::OnActorEntry},  {0x07F9, &C::OnActorEntry},  {0x0857, &C::OnActorEntry},
      {0x0915, &C::OnActorEntry},  {0x09DD, &C::OnActorEntry},  {0x09FF, &C::OnActorEntry},
      {0x0079, &C::OnActorEntry},  {0x007C, &C::OnActorEntry},  {0x01D9, &C::OnActorEntry},
      {0x022B, &C::OnActorEntry},  {0x02ED, &C::OnActorEntry},  {0x07F8, &C::OnActorEntry},
      {0x0858, &C::OnActorEntry},  {0x090F, &C::OnActorEntry},  {0x09DC, &C::OnActorEntry},
      {0x09FE, &C::OnActorEntry},  {0x007B, &C::OnActorEntry},  {0x01DA, &C::OnActorEntry},
      {0x022C, &C::OnActorEntry},  {0x02EC, &C::OnActorEntry},  {0x07F7, &C::OnActorEntry},
      {0x0856, &C::OnActorEntry},  {0x0914, &C::OnActorEntry},  {0x09DB, &C::OnActorEntry},
      {0x09FD, &C::OnActorEntry},  {0x0086, &C::OnActorMove},   {0x0087, &C::OnPlayerMove},
      {0x0080, &C::OnActorVanish}, {0x0A8A, &C::OnActorRemove}, {0x0A89, &C::OnPlayerLookEntry}};
  return kRoutes;
}

int CActorPackets::SexForJob(int job, int sex) {
  switch (job) {
    case 19:
    case 4020:
    case 4042:
    case 4068:
    case 4075:
    case 4104:
      return 1;
    case 20:
    case 4021:
    case 4043:
    case 4069:
    case 4076:
    case 4105:
      return 0;
    default:
      return sex;
  }
}

void CActorPackets::OnActorEntry(const uint8_t* packet, size_t length) {
  const EntryLayout* layout = FindLayout(plat::LoadLeU16(packet));
  if (!layout || !m_mode.m_world) return;
  const EntryLayout& l = *layout;
  const FieldReader r(packet, length);
  const int32_t id = r.I32(l.id);
  const int type = l.type >= 0 ? r.U8(l.type) : -1;
  const std::string name = r.Rest(l.name);
  const bool move = l.kind == EntryKind::kMove;
  if (move && g_replayPlaying && name.empty()) return;
  const int32_t charId = r.I32(l.charId);
  if (type == 0 && charId != 0) m_mode.NameCache().m_charNames[charId] = name;
  if (!name.empty() && (!move || m_mode.NameCache().m_actorNames[id].empty()))
    m_mode.NameCache().m_actorNames[id] = name;

  const int32_t job = r.I16(l.job);
  int32_t sex = SexForJob(job, r.U8(l.sex));
  const LookFields look = ReadLook(l, r);
  StandingAppearRecord stand;
  MovingAppearRecord walk;
  if (move) {
    const uint8_t* data = r.At(l.pos, 6);
    const PackedMove m = data ? UnpackMove(data) : PackedMove{};
    walk.gid = id;
    walk.job = job;
    walk.moveStartTime = r.I32(l.start);
    walk.startX = m.srcX, walk.startY = m.srcY, walk.subX = m.subX, walk.subY = m.subY;
    walk.endX = m.dstX, walk.endY = m.dstY;
    walk.speed = r.I16(l.speed);
    walk.head = r.I16(l.head);
    FillSharedFields(walk, l, r, look, charId);
    walk.subclassB[0] = look.shield;
    walk.body = r.I16(l.body);
    SessionClock().AdjustServerTick(static_cast<uint32_t>(walk.moveStartTime));
  } else {
    const uint8_t* at = r.At(l.pos, 3);
    const PackedPosition p = at ? UnpackPosition(at) : PackedPosition{};
    stand.gid = id;
    stand.job = job;
    stand.cellX = p.x, stand.cellY = p.y, stand.dir = p.dir;
    stand.speed = r.I16(l.speed);
    stand.appearance[0] = r.U8(l.sizeX), stand.appearance[1] = r.U8(l.sizeY), stand.appearance[2] = r.I16(l.head);
    stand.stance = l.kind == EntryKind::kStand ? r.U8(l.state) : 0;
    FillSharedFields(stand, l, r, look, charId);
    // The newest versions carry an object's emblem version where the shield was.
    stand.subclassB[0] = l.shield >= 0 ? look.shield : (type > 0 ? r.I16(l.emblem) : 0);
    stand.subclassD = r.I16(l.body);
  }

  CGameActor* actor = m_mode.m_world->GetGameActor(static_cast<uint32_t>(id));
  const bool character = l.style == MsgStyle::kCharacter || (l.style == MsgStyle::kByType && (type == 0 || move));
  const bool known = actor != nullptr;
  if (actor) {
    const int msg = move ? (character ? kActorMsgMoveKnown2 : kActorMsgMoveKnown)
                         : (character ? kActorMsgKnownCharacter : kActorMsgReappear);
    stand.sex = sex, walk.sex = sex;
    // A listed member walking keeps its minimap marks on its way's end.
    if (move && l.packetId != 0x007B && actor->m_listedFlag) {
      for (auto* marks : {&m_mode.Marks().m_minimapMarksA, &m_mode.Marks().m_minimapMarksB}) {
        if (auto mark = marks->find(id); mark != marks->end()) mark->second.x = walk.endX, mark->second.y = walk.endY;
      }
    }
    actor->SendMsg(nullptr, msg, move ? reinterpret_cast<intptr_t>(&walk) : reinterpret_cast<intptr_t>(&stand), 0, 0,
                   0);
  } else {
    bool makeCharacter = false;
    switch (l.make) {
      case MakeRule::kByType:
        makeCharacter = type == 0;
        break;
      case MakeRule::kByJob:
        makeCharacter = !IsObjectJob(job);
        break;
      case MakeRule::kByJobPlus9:
        makeCharacter = !IsObjectJob(job) && type != 9;
        break;
      case MakeRule::kObject:
        makeCharacter = false;
        break;
    }
    // The versions without a type byte know the own companions only when they make them.
    if (!makeCharacter && l.make != MakeRule::kByType) MarkOwnCompanionOnMap(id, id);
    actor = makeCharacter ? new CPc : m_mode.CreateNpcActor(job);
    if (!actor) return;
    actor->m_objectType = static_cast<uint8_t>(type >= 0 ? type : 0);
    m_mode.m_world->AddGameObject(actor);
    m_mode.m_world->AddActor(actor);
    if (ListedOnArrival(l, type) &&
        (m_mode.Marks().m_minimapMarksA.count(id) != 0 || m_mode.Marks().m_minimapMarksB.count(id) != 0))
      actor->SetListedFlag(1);
    if (!makeCharacter) {
      // Objects keep their sex only for the newest types 1 and 6 with a player
      // job (the versions with a character id); every older version makes it 0.
      const bool keeps = l.make == MakeRule::kByType && l.charId >= 0 && (type == 1 || type == 6) &&
                         CSessionIds::IsPcJob(static_cast<uint32_t>(job));
      if (!keeps) sex = 0;
    }
    stand.sex = sex, walk.sex = sex;
    const bool spawn = l.kind == EntryKind::kSpawn;
    if (move) {
      actor->SendMsg(nullptr, character ? kActorMsgAppearMoving2 : kActorMsgAppearMoving,
                     reinterpret_cast<intptr_t>(&walk), 0, 0, 0);
    } else if (character) {
      actor->SendMsg(nullptr, kActorMsgNewCharacter, reinterpret_cast<intptr_t>(&stand), spawn ? 2 : 0, 0, 0);
    } else {
      const int arrival = spawn ? (l.packetId == 0x0079 ? 2 : 1) : 0;
      actor->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&stand), arrival, 0, 0);
    }
    // These spawn versions mark a new player character's arrival themselves,
    // besides what the actor shows, except for administrators and the hidden.
    if (makeCharacter && LaunchesArrivalMark(l.packetId) && !IsAdminAID(static_cast<uint32_t>(id)) &&
        (r.Word(l.option, l.wideOption) & kOptionHidden) == 0)
      actor->LaunchEffect(kEffectArrivalMark);
    if (l.maxHp >= 0) {
      const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
      if (champions && champions->HasMonster(job)) champions->LaunchEffects(job, *actor, id);
    }
  }
  if (l.make == MakeRule::kByType) {
    if (type == CGameActor::kKindHomun) MarkOwnCompanionOnMap(id, -1);
    if (type == CGameActor::kKindMerc) MarkOwnCompanionOnMap(-1, id);
  }
  // The boss flag, once set, stays; the gauge is rebuilt when it is new.
  bool newBoss = false;
  if (l.boss >= 0 && r.U8(l.boss) != 0 && actor->m_bossFlag == 0) {
    actor->m_bossFlag = static_cast<uint8_t>(r.U8(l.boss));
    newBoss = true;
  }
  if (l.level >= 0) actor->m_level = static_cast<int16_t>(r.I16(l.level));
  if (l.font >= 0 && (!IsOldTypeRule(l) || type == 0)) actor->m_fontCode = static_cast<uint16_t>(r.I16(l.font));
  ApplyPetAndEmblemWindow(m_mode, l, r, *actor, id, type, job, known, look);
  if (l.maxHp >= 0) {
    const int kind = actor->m_objectType;
    if (kind == 0 || kind == 5 || kind == 8 || kind == 9 || kind == 10)
      actor->SendMsg(nullptr, kActorMsgMonsterGauge, r.I32(l.hp), r.I32(l.maxHp), newBoss ? 1 : 0, 0);
  }
  ApplyAccessoryEmblem(l, r, *actor, type, known, look);
  // The actor of the id (the one just made or updated).
  if (l.packetId != 0x007C)
    mappk::ApplyEffectStateVisuals(*actor, r.Word(l.option, l.wideOption), r.I16(l.level),
                                   r.Word(l.effect, l.wideOption));
}

void CActorPackets::OnActorMove(const uint8_t* packet, size_t) {
  const PackedMove m = UnpackMove(packet + 6);
  const ActorPathRecord walk{plat::LoadLeI32(packet + 12), m.srcX, m.srcY, m.subX, m.subY, m.dstX, m.dstY};
  SessionClock().AdjustServerTick(static_cast<uint32_t>(walk.moveStartTime));
  CGameActor* actor = m_mode.m_world ? m_mode.m_world->GetGameActor(plat::LoadLeU32(packet + 2)) : nullptr;
  if (actor) actor->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&walk), 0, 0, 0);
}

void CActorPackets::OnPlayerMove(const uint8_t* packet, size_t) {
  const PackedMove m = UnpackMove(packet + 6);
  const ActorPathRecord walk{plat::LoadLeI32(packet + 2), m.srcX, m.srcY, m.subX, m.subY, m.dstX, m.dstY};
  SessionClock().AdjustServerTick(static_cast<uint32_t>(walk.moveStartTime));
  if (CGameActor* player = mappk::PlayerActor(m_mode))
    player->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&walk), 0, 0, 0);
}

bool CActorPackets::RemoveActorAndForget(uint32_t id) {
  if (!m_mode.m_world || !m_mode.m_world->RemoveActor(id)) return false;
  m_mode.SendMsg(kModeMsgActorGone, static_cast<intptr_t>(id));
  return true;
}

void CActorPackets::OnActorVanish(const uint8_t* packet, size_t) {
  const uint32_t id = plat::LoadLeU32(packet + 2);
  const int kind = packet[6];
  m_mode.NameCache().m_charInfos.erase(static_cast<int>(id));
  CGameActor* actor = m_mode.m_world ? m_mode.m_world->GetGameActor(id) : nullptr;
  switch (kind) {
    case 0:
      if (actor) {
        actor->SendMsg(nullptr, kActorMsgLeave, 0, 0, 0, 0);
        m_mode.SendMsg(kModeMsgActorGone, static_cast<intptr_t>(id));
      }
      RemoveActorAndForget(id);
      TellMessengerGone(id);
      break;
    case 1:
      if (actor) {
        if (m_mode.Picking().m_attackTargetId == static_cast<int>(id)) m_mode.Picking().m_attackTargetId = 0;
        actor->SendMsg(nullptr, kActorMsgDie, 0, 0, 0, 0);
        const int job = actor->GetDisplayJob();
        if (IsMonsterJob(job) || CSessionIds::IsHomunJob(job) || job == kJobDiesAsMonster ||
            actor->m_objectType == CGameActor::kKindMerc)
          m_mode.SendMsg(kModeMsgActorGone, static_cast<intptr_t>(id));
      }
      if (static_cast<int32_t>(id) == SessionStatus().m_accountId) OnPlayerDied();
      break;
    case 2:
      if (actor && m_mode.m_world) LaunchEffectAt(*m_mode.m_world, actor->GetPos(), kEffectLoggedOut, 600, 0);
      if (const auto* shop = dynamic_cast<const UIMerchantItemShopWnd*>(GetWnd(kWndVendShop));
          shop && shop->m_ownerId == static_cast<int>(id)) {
        m_mode.SendMsg(kReqCloseVendWindows);
        SessionInventory().ClearVendLists();
      }
      RemoveActorAndForget(id);
      break;
    case 3:
      if (actor && !(actor->m_options & 0x40) && m_mode.m_world)
        LaunchEffectAt(*m_mode.m_world, actor->GetPos(), kEffectTeleported, 300, 0);
      RemoveActorAndForget(id);
      TellMessengerGone(id);
      break;
    default:
      RemoveActorAndForget(id);
      break;
  }
}

void CActorPackets::OnPlayerDied() {
  if (CGameActor* player = mappk::PlayerActor(m_mode)) {
    player->SendMsg(nullptr, kActorMsgLeavingStep, 0, 0, 0, 0);
    player->SendMsg(nullptr, kActorMsgDie, 0, 0, 0, 0);
  }
  // Locked until the stand-up packet.
  m_mode.EntryState().m_bNpcTalk = 1;
  m_mode.EntryState().m_bPlayerDead = 1;
  for (int window : kWindowsClosedOnDeath) DeleteWnd(window);
  if (mappk::PetOnMap(m_mode)) mappk::PetRemark(m_mode, kPetSituationDeath);
  if (g_serviceType == kServiceDeadBox) {
    UIMessageBox(GetMsgStr(kMsgTextDeadBox), kBoxKindOk, 1, kModeBoxCaption, 280, 120);
  } else if (!DeleteWnd(kWndEscOption)) {
    // The escape menu offers the way back to the save point.
    MakeWnd(kWndEscOption);
  }
}

void CActorPackets::OnActorRemove(const uint8_t* packet, size_t) { RemoveActorAndForget(plat::LoadLeU32(packet + 2)); }

void CActorPackets::OnPlayerLookEntry(const uint8_t* p, size_t length) {
  if (length < 57 || !m_mode.m_world) return;
  StandingAppearRecord look;
  look.gid = plat::LoadLeI32(p + 2);
  look.job = plat::LoadLeI32(p + 6);
  look.sex = SexForJob(look.job, p[14]);
  look.cellX = plat::LoadLeI16(p + 10);
  look.cellY = plat::LoadLeI16(p + 12);
  look.dir = 4;
  look.appearance[2] = plat::LoadLeI16(p + 15);
  look.subclassA[0] = plat::LoadLeI32(p + 17);
  look.subclassA[1] = plat::LoadLeI16(p + 21);
  look.subclassB[1] = plat::LoadLeI16(p + 23);
  look.subclassB[2] = plat::LoadLeI16(p + 25);
  look.subclassB[3] = plat::LoadLeI16(p + 27);
  look.subclassB[4] = plat::LoadLeI16(p + 29);
  look.subclassC = plat::LoadLeI16(p + 31);
  const std::string name(plat::FixedTextView(p + 33, 24));
  if (!name.empty()) {
    // A name known already stays; the look only fills gaps.
    m_mode.NameCache().m_actorNames.try_emplace(look.gid, name);
    std::string& infoName = m_mode.NameCache().m_charInfos[look.gid].name;
    if (infoName.empty()) infoName = name;
  }
  CGameActor* actor = m_mode.m_world->GetGameActor(static_cast<uint32_t>(look.gid));
  if (actor) {
    actor->SendMsg(nullptr, kActorMsgKnownCharacter, reinterpret_cast<intptr_t>(&look), 0, 0, 0);
  } else {
    actor = new CPc;
    m_mode.m_world->AddGameObject(actor);
    m_mode.m_world->AddActor(actor);
    actor->SendMsg(nullptr, kActorMsgNewCharacter, reinterpret_cast<intptr_t>(&look), 0, 0, 0);
  }
  actor->m_interactionFlag = 0;
}
