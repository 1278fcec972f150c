// What a player character looks like: the job it is drawn as and the files of
// its eight layers, palettes and layer-order file. Each operation stores its
// value and reloads only the layers it concerns.

#include <algorithm>

#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_talk_tables.h"
#include "world/pc.h"

namespace {

constexpr int kWeddingJob = 22;
constexpr int kWeddingBodyIndex = 22;
// The effects of an upper headgear that go when it changes.
constexpr int kUpperHeadgearEffects[] = {678, 679, 680};
constexpr int kMaxMoveSpeed = 432;
constexpr int kMsgShowEmotion = 21, kMsgRemoveEmotion = 118;
constexpr int kMarkEmotion = 34;
constexpr int kUncappedSpeedWeapon = 11;

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
template <size_t N>
bool OneOf(int v, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

constexpr int kTwoWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101};

// The weapon classes that have a glow sprite.
bool HasGlow(int weaponClass) { return In(weaponClass, 1, 7) || In(weaponClass, 16, 18) || In(weaponClass, 25, 30); }

bool ResourceExists(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && !name.empty() && mgr->IsExist(name.c_str());
}

// Looks that replace the character's body (wedding, seasonal clothes): bit 12,
// or bits 16, 18, 27, 28 without the mount bit 15.
int ReplacedLookJob(uint32_t options) {
  const bool noMount = !Bit(options, 15);
  if (Bit(options, 12)) return 22;
  if (Bit(options, 16) && noMount) return 26;
  if (Bit(options, 18) && noMount) return 27;
  if (Bit(options, 27) && noMount) return 28;
  if (Bit(options, 28) && noMount) return 29;
  return -1;
}

template <class T>
void SwapLocked(T*& held, const std::string& name) {
  T* next = GetRememberedResAs<T>(name);
  if (next == held) return;
  if (next) next->Lock();
  if (held) held->Unlock();
  held = next;
}

}  // namespace

int CPc::DrawnJob(int job, uint32_t options) const {
  const int replaced = ReplacedLookJob(options);
  if (replaced >= 0) return replaced;
  if (m_disguised == 1 && !Bit(m_options, 15)) return 30;
  if (m_bodyStyle != 0) return CSessionIds::GetAltBodyJob(job);
  return job;
}

bool CPc::LooksReplaced(uint32_t options) const {
  return Bit(options, 12) || Bit(options, 16) || Bit(options, 18) || Bit(options, 27) || Bit(options, 28) ||
         m_disguised == 1;
}

void CPc::SetAppearance(int job, int sex, int head, int weapon, int accBottom, int accTop, int accMid, int shield,
                        int headPalette, int bodyPalette) {
  m_realJob = job;
  SetSex(sex);
  m_head = head;
  m_weapon = weapon;
  m_accessoryBottom = accBottom;
  m_accessoryTop = accTop;
  m_accessoryMid = accMid;
  m_shield = shield;
  m_headPalette = headPalette;
  m_usePalName = bodyPalette;
  SetJob(job);
  SetJob(DrawnJob(job, m_options));
  SetHead(m_head);
  SetWeaponView(m_weapon);
  SetAccessoryBottom(m_accessoryBottom);
  SetAccessoryTop(m_accessoryTop);
  SetAccessoryMid(m_accessoryMid);
  SetShield(m_shield);
  LoadImf();
  LoadHeadPalette();
  SetBodyPalette(bodyPalette);
  LoadBodyPalette();
}

void CPc::SetAppearanceEx(int job, int sex, int head, int weaponItems, int accBottom, int accTop, int accMid,
                          int headPalette, int bodyPalette, int options) {
  const auto bits = static_cast<uint32_t>(options);
  m_realJob = job;
  SetSex(sex);
  m_head = head;
  m_accessoryBottom = accBottom;
  m_accessoryTop = accTop;
  m_accessoryMid = accMid;
  m_weapon = weaponItems;
  const int left = static_cast<int>(static_cast<uint32_t>(weaponItems) >> 16);
  m_shield = CSessionIds::GetItemViewId(left) < 0 ? left : 0;
  m_headPalette = headPalette;
  m_usePalName = bodyPalette < 2 && m_costume == 0 ? (In(job, 4001, 4007) ? 1 : 0) : bodyPalette;
  SetJob(DrawnJob(job, bits));
  SetHead(m_head);
  const bool ownLook = !LooksReplaced(bits) && m_bodyStyle == 0;
  if (ownLook) SetWeaponItems(OneOf(GetDisplayJob(), kTwoWeaponJobs) ? weaponItems : weaponItems & 0xFFFF);
  SetAccessoryBottom(m_accessoryBottom);
  SetAccessoryTop(m_accessoryTop);
  SetAccessoryMid(m_accessoryMid);
  if (ownLook) SetShield(m_shield);
  LoadImf();
  LoadHeadPalette();
  LoadBodyPalette();
}

void CPc::SetBodyJob(int job) {
  // The dancing and singing jobs have one sex each.
  if (m_sex == 0 && (job == 19 || job == 4020 || job == 4042 || job == 4068 || job == 4075)) m_sex = 1;
  if (m_sex == 1 && (job == 20 || job == 4021 || job == 4043 || job == 4069 || job == 4076)) m_sex = 0;
  m_shadowScale = SessionNameTables().GetNpcLocationRadius(job);
  const int overrideId = GetSpriteOverrideId();
  if (overrideId > 0) {
    LoadLayer(kLayerBody, SessionTalkTables().GetMonsterActName(overrideId),
              SessionTalkTables().GetMonsterSprName(overrideId));
    return;
  }
  const int replaced = ReplacedLookJob(m_options);
  if (replaced == kWeddingJob || job == kWeddingJob) {
    LoadLayer(kLayerBody, SessionNameTables().GetBodyNameByIndex(0, m_realJob, kWeddingBodyIndex, m_sex, 0),
              SessionNameTables().GetBodyNameByIndex(1, m_realJob, kWeddingBodyIndex, m_sex, 0));
    return;
  }
  int bodyJob = job, costume = m_costume;
  if (replaced >= 0) {
    bodyJob = replaced;
    costume = 0;
  } else if (m_disguised == 1 && !Bit(m_options, 15)) {
    bodyJob = 30;
    costume = 0;
  } else if (m_bodyStyle != 0) {
    bodyJob = CSessionIds::GetAltBodyJob(job);
  }
  LoadLayer(kLayerBody, SessionNameTables().GetBodyActName(bodyJob, m_sex, costume),
            SessionNameTables().GetBodySprName(bodyJob, m_sex, costume));
}

void CPc::SetHead(int head) {
  m_head = head;
  const std::string act = SessionNameTables().GetHeadActName(m_realJob, m_sex, &m_head);
  LoadLayer(kLayerHead, act, SessionNameTables().GetHeadSprName(m_realJob, m_sex, &m_head));
}

void CPc::SetAccessoryBottom(int viewId) {
  m_accessoryBottom = viewId;
  const int job = GetDisplayJob();
  LoadLayer(kLayerAccBottom, SessionNameTables().GetAccessoryActName(job, m_sex, &m_head, viewId),
            SessionNameTables().GetAccessorySprName(job, m_sex, &m_head, viewId));
}

void CPc::SetAccessoryTop(int viewId) {
  m_accessoryTop = viewId;
  const int job = GetDisplayJob();
  LoadLayer(kLayerAccTop, SessionNameTables().GetAccessoryActName(job, m_sex, &m_head, viewId),
            SessionNameTables().GetAccessorySprName(job, m_sex, &m_head, viewId));
  if (HasEffect(kUpperHeadgearEffects[0]))
    for (int id : kUpperHeadgearEffects) SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
}

void CPc::SetAccessoryMid(int viewId) {
  m_accessoryMid = viewId;
  const int job = GetDisplayJob();
  LoadLayer(kLayerAccMid, SessionNameTables().GetAccessoryActName(job, m_sex, &m_head, viewId),
            SessionNameTables().GetAccessorySprName(job, m_sex, &m_head, viewId));
}

void CPc::SetWeaponView(int weaponClass) {
  m_weapon = weaponClass;
  const int job = GetDisplayJob();
  if (!CSessionIds::IsWeaponClassShownForJob(job, weaponClass)) {
    ClearLayer(kLayerWeapon);
    ClearLayer(kLayerGlow);
    return;
  }
  LoadLayer(kLayerWeapon, SessionNameTables().GetWeaponLayerActName(job, m_sex, weaponClass, -1),
            SessionNameTables().GetWeaponLayerSprName(job, m_sex, weaponClass, -1));
  if (HasGlow(weaponClass))
    LoadGlowLayer(job, weaponClass, -1, 0, false);
  else
    ClearLayer(kLayerGlow);
}

void CPc::LoadGlowLayer(int job, int weaponClass, int itemId, int kind, bool fallBack) {
  std::string act = SessionNameTables().GetWeaponGlowActName(job, m_sex, weaponClass, itemId, kind);
  if (fallBack && !ResourceExists(act)) itemId = -1;
  LoadLayer(kLayerGlow, SessionNameTables().GetWeaponGlowActName(job, m_sex, weaponClass, itemId, kind),
            SessionNameTables().GetWeaponGlowSprName(job, m_sex, weaponClass, itemId, kind));
}

void CPc::SetWeaponItems(int packedItems) {
  m_weapon = packedItems;
  const int display = GetDisplayJob();
  const int job = display > 3950 ? display - 3950 : display;
  if (m_bodyStyle != 0 || LooksReplaced(m_options)) return;
  ClearLayer(kLayerWeapon);
  ClearLayer(kLayerGlow);
  if (OneOf(display, {4084, 4085, 4111, 4086, 4087, 4112})) {
    LoadGlowLayer(job, 0, -1, 0, false);
    return;
  }
  if (OneOf(display, {4046, 4047, 4048, 4225, 4226, 4238})) {
    LoadGlowLayer(job, 0, -1, 1, false);
    return;
  }
  if (packedItems == 0) return;
  const int right = packedItems & 0xFFFF;
  const int left = static_cast<int>(static_cast<uint32_t>(packedItems) >> 16);
  if (CSessionIds::GetItemViewId(left) >= 1) {
    int weaponClass = GetDualWeaponClass(right, left);
    if (OneOf(display, kTwoWeaponJobs) && (weaponClass == 0 || weaponClass == 7 || weaponClass == 8)) weaponClass = 2;
    LoadLayer(kLayerWeapon, SessionNameTables().GetWeaponLayerActName(job, m_sex, weaponClass, -1),
              SessionNameTables().GetWeaponLayerSprName(job, m_sex, weaponClass, -1));
    if (HasGlow(weaponClass)) LoadGlowLayer(job, weaponClass, -1, 0, false);
    return;
  }
  // One weapon: the item's own sprite when there is one, else its view class's.
  int weaponClass = CSessionIds::GetItemViewId(packedItems);
  const std::string own = SessionNameTables().GetWeaponLayerActName(job, m_sex, weaponClass, right);
  if (ResourceExists(own)) {
    LoadLayer(kLayerWeapon, own, SessionNameTables().GetWeaponLayerSprName(job, m_sex, weaponClass, right));
    weaponClass = MapWeaponClass(weaponClass);
  } else {
    const int view = CSessionIds::GetItemViewId(right);
    if (view == -1 || view == 0 || right == 1599) return;
    if (view == 12 && OneOf(display, {8, 4009, 4031, 4057, 4099, 4063})) return;
    weaponClass = MapWeaponClass(view);
    const std::string act = SessionNameTables().GetWeaponLayerActName(job, m_sex, weaponClass, -1);
    if (ResourceExists(act))
      LoadLayer(kLayerWeapon, act, SessionNameTables().GetWeaponLayerSprName(job, m_sex, weaponClass, -1));
  }
  if (HasGlow(weaponClass) || weaponClass == 103) LoadGlowLayer(job, weaponClass, right, 0, true);
}

int CPc::GetDualWeaponClass(int right, int left) { return CSessionIds::GetDualWieldWeaponType(right, left); }

int CPc::MapWeaponClass(int weaponClass) const {
  const int job = GetDisplayJob();
  if (OneOf(job, {4003, 2, 9, 16, 4010, 4017, 4025, 4032, 4039})) return weaponClass == 5 ? 10 : weaponClass;
  if (OneOf(job, {6, 4007, 4029})) return In(weaponClass, 6, 8) ? 2 : weaponClass;
  if (OneOf(job, {12, 17, 4013, 4018, 4035, 4040, 4059, 4065, 4072, 4079, 4101, 4108})) {
    if (weaponClass == 7 || weaponClass == 8) return 2;
    if (weaponClass == 6 && (job == 17 || job == 4018 || job == 4040)) return 1;
  }
  return weaponClass;
}

void CPc::SetShield(int shield) {
  m_shield = shield;
  if (m_bodyStyle != 0) {
    ClearLayer(kLayerShield);
    return;
  }
  const int job = GetDisplayJob();
  LoadLayer(kLayerShield, SessionNameTables().GetShieldActName(job, m_sex, shield),
            SessionNameTables().GetShieldSprName(job, m_sex, shield));
}

void CPc::SetBodyPalette(int palette) {
  m_usePalName = palette;
  if (palette < 2 && m_costume == 0) {
    const int job = GetDisplayJob();
    if (In(job, 4001, 4007))
      m_usePalName = 1;
    else if (In(job, 4008, 4022))
      m_usePalName = 0;
    else
      m_usePalName = In(CSessionIds::GetAltBodyBaseJob(job), 4001, 4007) ? 1 : 0;
  }
  LoadBodyPalette();
}

void CPc::LoadBodyPalette() {
  if (m_usePalName == 0) return;
  int job = GetDisplayJob();
  if (m_bodyStyle != 0 && m_costume > 0) job = CSessionIds::GetAltBodyJob(job);
  m_palName = SessionNameTables().GetBodyPaletteName(job, m_sex, m_usePalName, m_costume);
}

void CPc::SetHeadPalette(int colour) {
  m_headPalette = colour;
  LoadHeadPalette();
}

void CPc::LoadHeadPalette() {
  if (m_headPalette == 0) return;
  m_headPalName = SessionNameTables().GetHeadPaletteName(m_head, m_realJob, m_sex, m_headPalette);
  SwapLocked(m_headPal, m_headPalName);
}

void CPc::LoadImf() {
  m_imfName = SessionNameTables().GetImfName(GetDisplayJob(), m_sex, m_head);
  SwapLocked(m_imf, m_imfName);
}

void CPc::SetCostume(int costume, bool reload) {
  m_costume = costume;
  if (!reload) return;
  SetBodyJob(GetDisplayJob());
  LoadBodyPalette();
}

void CPc::SetRobe(int robe, bool keep) {
  if (robe != m_robe && !keep) m_robe = robe;
}

void CPc::SetBodyStyle(int style) {
  m_bodyStyle = style;
  SetShield(m_shield);
}

void CPc::SetMarkValue(int value) {
  if (value < 0)
    SendMsg(this, kMsgShowEmotion, kMarkEmotion, 0, 0, 0);
  else
    SendMsg(this, kMsgRemoveEmotion, 0, 0, 0, 0);
  m_markValue = value;
}

void CPc::SetMarkValues(int value, int second) {
  SetMarkValue(value);
  m_markValue2 = second;
}

void CPc::SetMoveSpeed(int speed) {
  const int view = m_weapon > 104 ? CSessionIds::GetItemViewId(m_weapon) : m_weapon;
  const int capped = view == kUncappedSpeedWeapon ? speed : std::min(speed, kMaxMoveSpeed);
  m_motionSpeed = static_cast<float>(capped) / static_cast<float>(kMaxMoveSpeed);
}
