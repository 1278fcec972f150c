// The actor messages a player character takes before the base actor: the
// appear records, the HP gauge, the layer reloads and three small codes.
//
// The appear records are arrays of signed 32-bit words (p1 points at the
// first); the standing record has 30 words, the moving record 31. Word n of
// the tables is element n - 1.

#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "resource/gat_res.h"
#include "ui/controls/gauge.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/game_mode_state.h"
#include "world/pc.h"

namespace {

constexpr int kMsgKnownStanding = 3, kMsgNewStanding = 4, kMsgKnownMoving = 5, kMsgNewMoving = 6;
constexpr int kMsgIgnored = 77, kMsgHeadTurn = 100;
constexpr int kMsgReloadC = 136;
constexpr int kMsgNewStandingItems = 121, kMsgNewMovingItems = 122, kMsgKnownMovingItems = 123,
              kMsgKnownStandingItems = 124;
constexpr int kAppearEffect = 344;
constexpr int kGaugeWidth = 60, kGaugeHeight = 5;

// Word n (from 1) of an appear record.
class Record {
 public:
  explicit Record(intptr_t p) : m_words(reinterpret_cast<int32_t*>(p)) {}
  bool Valid() const { return m_words != nullptr; }
  int operator[](int n) const { return m_words[n - 1]; }
  void Set(int n, int value) { m_words[n - 1] = value; }

 private:
  int32_t* m_words;
};

// Where the words of the look and states lie in the two record layouts.
struct Layout {
  int sex, head, weapon, lower, upper, mid, shield, hair, bodyPalette;
  int bodyState, options, healthState, pick, guild, emblem, mark1, mark2, robe, extra, costume;
};
constexpr Layout kStanding{3, 10, 11, 12, 19, 20, 18, 21, 22, 14, 16, 15, 17, 24, 25, 26, 27, 28, 29, 30};
constexpr Layout kMoving{3, 12, 13, 14, 20, 21, 19, 22, 23, 15, 17, 16, 18, 25, 26, 27, 28, 29, 30, 31};

}  // namespace

int CPc::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  CGameModeState* mode = GetGameModeState();
  Record rec(p1);
  const auto placeAt = [&](int cellX, int cellY, int subX, int subY, bool sub) {
    if (!mode) return;
    if (sub)
      mode->CellToWorldSub(cellX, cellY, subX, subY, &m_pos.x, &m_pos.z);
    else
      mode->CellToWorld(cellX, cellY, &m_pos.x, &m_pos.z);
    const C3dAttr* grid = mode->m_world ? mode->m_world->m_attr : nullptr;
    if (grid) m_pos.y = grid->GetHeight(m_pos.x, m_pos.z);
  };
  const auto adjustJob = [&](const Layout& l) {
    const int job = GetMountedJob(rec[2], rec[l.options]);
    rec.Set(2, job);
    return job;
  };
  const auto lookByViews = [&](const Layout& l, int job) {
    SetAppearance(job, rec[l.sex], rec[l.head], rec[l.weapon], rec[l.lower], rec[l.upper], rec[l.mid], rec[l.shield],
                  rec[l.hair], rec[l.bodyPalette]);
  };
  const auto lookByItems = [&](const Layout& l, int job) {
    SetAppearanceEx(job, rec[l.sex], rec[l.head], rec[l.weapon], rec[l.lower], rec[l.upper], rec[l.mid], rec[l.hair],
                    rec[l.bodyPalette], rec[l.options]);
    SetRobe(rec[l.robe], false);
  };
  // The option state of the record with its looks (silently), the pick
  // value, the guild and marks.
  const auto states = [&](const Layout& l) {
    SetOptionState(rec[l.bodyState], static_cast<uint32_t>(rec[l.options]), rec[l.healthState], false);
    SetPickValue(rec[l.pick]);
    SetGuildEmblem(rec[l.guild], rec[l.emblem]);
    SetMarkValues(rec[l.mark1], rec[l.mark2]);
  };
  const auto stance = [&] {
    const int s = rec[13];
    SetState(s == 1 ? kStateDead : s == 2 ? kStateRest : kStateStand, true);
  };
  const auto walk = [&] {
    if (!FindPath(rec[5], rec[6], rec[7], rec[8], rec[9], rec[10], rec[11])) return false;
    m_moveCellX = rec[9];
    m_moveCellY = rec[10];
    SetState(kStateWalk, true);
    m_pathStep = 0;
    return true;
  };
  // Codes 3, 124 (known) and 4, 121 (new) standing characters.
  const auto standing = [&](bool isNew, bool items) {
    const Layout& l = kStanding;
    if (isNew) SetGid(rec[1]);
    placeAt(rec[4], rec[5], 0, 0, false);
    m_angle = static_cast<float>((rec[6] + 4) * 45);
    if (isNew) SetMoveSpeed(rec[7]);
    m_appearance = {rec[8], rec[9], rec[10]};
    m_moveCellX = rec[4];
    m_moveCellY = rec[5];
    m_headFacing = rec[23];
    const int job = adjustJob(l);
    if (items)
      lookByItems(l, job);
    else
      lookByViews(l, job);
    states(l);
    if (items && !isNew) m_recordExtra = rec[l.extra];
    stance();
  };
  // Codes 6, 122 (new) and 5, 123 (known) moving characters.
  const auto moving = [&](bool isNew, bool items) {
    const Layout& l = kMoving;
    SetGid(rec[1]);
    SetMoveSpeed(rec[11]);
    m_pathStartTime = static_cast<uint32_t>(rec[4]);
    m_headFacing = 0;
    const int job = adjustJob(l);
    if (items)
      lookByItems(l, job);
    else
      lookByViews(l, job);
    states(l);
    if (isNew) {
      placeAt(rec[5], rec[6], rec[7], rec[8], true);
      if (!walk()) SetState(kStateStand, true);
    } else {
      walk();
    }
    ShowPartyMark(m_gid);
  };

  switch (msg) {
    case kMsgKnownStanding:
    case kMsgKnownStandingItems:
      if (!rec.Valid()) return 0;
      if (msg == kMsgKnownStandingItems) m_costume = rec[kStanding.costume];
      standing(false, msg == kMsgKnownStandingItems);
      return 0;
    case kMsgNewStanding:
    case kMsgNewStandingItems:
      if (!rec.Valid()) return 0;
      if (msg == kMsgNewStandingItems) m_costume = rec[kStanding.costume];
      standing(true, msg == kMsgNewStandingItems);
      if (p2 == 2 && !(m_options & (1u << 6))) LaunchEffect(kAppearEffect);
      ShowPartyMark(m_gid);
      if (msg == kMsgNewStandingItems) m_recordExtra = rec[kStanding.extra];
      return 0;
    case kMsgNewMoving:
      if (rec.Valid()) moving(true, false);
      return 0;
    case kMsgNewMovingItems:
      if (!rec.Valid()) return 0;
      m_costume = rec[kMoving.costume];
      moving(true, true);
      m_recordExtra = rec[kMoving.extra];
      return 0;
    case kMsgKnownMoving:
    case kMsgKnownMovingItems:
      if (!rec.Valid()) return 0;
      m_costume = rec[kMoving.costume];
      moving(false, msg == kMsgKnownMovingItems);
      m_recordExtra = rec[kMoving.extra];
      m_costume = rec[kMoving.costume];
      return 0;
    case kActorMsgHpGauge: {
      if (!m_hpGage) {
        m_hpGage = new UIPcGage;
        m_hpGage->Create(kGaugeWidth, kGaugeHeight);
        AddWndToBottom(m_hpGage);
      }
      m_hpGage->SetHp(static_cast<int>(p1), static_cast<int>(p2));
      m_hpGage->SetSp(0, 0);
      const int rows = g_renderer ? 12 * g_renderer->GetHeight() / 480 : 12;
      m_hpGage->Move(m_screenX - 30, m_screenY + rows);
      return 0;
    }
    case kActorMsgPcGaugeOff:
      if (m_hpGage) {
        PostDeleteWnd(m_hpGage);
        m_hpGage = nullptr;
      }
      return 0;
    case kMsgIgnored:
      return 0;
    case kMsgHeadTurn:
      if (m_state == kStateStand || m_state == kStateRest) m_curMotion = static_cast<int>(p1);
      return 0;
    case kActorMsgRideOn:
    case kActorMsgRideOff:
    case kMsgReloadC: {
      SetBodyJob(GetDisplayJob());
      LoadImf();
      const int weapon = GetWeapon();
      if (weapon >= 1 && weapon <= 103)
        SetWeaponView(weapon);
      else
        SetWeaponItems(weapon);
      SetShield(m_shield);
      LoadHeadPalette();
      LoadBodyPalette();
      return 0;
    }
    default:
      return CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}
