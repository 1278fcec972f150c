// What the actors, preview windows and item windows ask about appearance:
// layer order and offsets, NPC radii, the transparency pulse, hit sounds,
// item pictures and guild emblem names.

#include "session/session_lookups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "resource/res_mgr.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"

namespace {

// Code page 949 texts of the item folders.
constexpr const char* kItemPictureFolder =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";  // 유저인터페이스\item\ (CP949)
constexpr const char* kItemSpriteFolder = "\xBE\xC6\xC0\xCC\xC5\xDB\\";  // 아이템\ (CP949)
constexpr const char* kAppleResName = "\xBB\xE7\xB0\xFA";                // 사과 (CP949)

const char* NormalEnemyHitSound() {
  static constexpr const char* kNormal[4] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                             "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
  return kNormal[plat::Rand() % 4];
}

bool IsJobWithHitSound(int classId) {
  return (classId >= 0 && classId <= 30) || classId == 1000 || (classId >= 3999 && classId <= 20020) ||
         classId == 32000;
}

bool ResourceExists(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && mgr->IsExist(name.c_str());
}

const char* ItemResName(const char* idText, int identified) {
  const CItemTableEntry& entry = GetItemTableEntry(ParseItemId(idText));
  return identified ? entry.m_identifiedResName : entry.m_unidentifiedResName;
}

}  // namespace

bool CSessionLookups::IsDrawOnTop(int a, int b, bool altBody) {
  const CSessionStatus& status = SameSession<CSessionStatus>(*this);
  CLuaBridge* lua = SameSession<CSessionScripts>(*this).m_luaBridge;
  bool onTop = true;
  if (m_useNewDrawOnTop) {
    const int job = altBody ? CSessionIds::GetAltBodyJob(status.m_job) : status.m_job;
    int unused = 0;
    if (!CallLuaFunction(lua, "_New_DrawOnTop", "ddddd>bd", status.m_robeView, status.m_sex, job, a, b, &onTop,
                         &unused)) {
      return true;
    }
    return onTop;
  }
  if (!CallLuaFunction(lua, "DrawOnTop", "ddddd>b", status.m_robeView, status.m_sex, status.m_job, a, b, &onTop)) {
    return true;
  }
  return onTop;
}

int* CSessionIds::DefaultHairStyle(int* style, int job) {
  if (*style == 0) *style = (job >= 1 && job <= 6) ? job + 1 : 1;
  return style;
}

float CSessionLookups::GetLayerOffsetValue(int job, int sex, int weapon, int weaponFits) const {
  if (weaponFits == 0) {
    if (job == 5) return 5.85f;
    if (job == 6) return 5.75f;
  } else if (weaponFits == 1) {
    if ((job == 0 || job == 23 || job == 4045 || job == 4190 || job == 4191) && sex == 1) return 5.85f;
    if ((job == 12 || job == 4013 || job == 4035 || job == 4059 || job == 4065 || job == 4101) &&
        (weapon == 16 || (weapon >= 25 && weapon <= 30))) {
      return 3.0f;
    }
  }
  return 6.0f;
}

float CSessionNameTables::GetNpcLocationRadius(int classId) {
  int radius = 0;
  if (CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "GetNpcLocationRadius", "d>d", classId,
                      &radius) &&
      radius != 0) {
    return static_cast<float>(2 * static_cast<int64_t>(radius) + 1);
  }
  const auto it = m_shadowFactorTable.find(classId);
  return it == m_shadowFactorTable.end() ? 1.0f : static_cast<float>(it->second);
}

int CSessionNameTables::GetTransparentItemAlpha(int viewId) const {
  const auto it = m_transparentItems.find(viewId);
  // A view id without an entry is drawn opaque.
  if (it == m_transparentItems.end()) return 255;
  const int a = it->second.m_from;
  const int b = it->second.m_to;
  const int period = it->second.m_period;
  if (a == b) return b;
  // A period of 0 or less has no pulse; the larger value stands.
  if (period <= 0) return std::clamp(std::max(a, b), 0, 255);
  const int half = static_cast<int>(period * 0.5);
  const uint32_t t = plat::GetTickMs() % static_cast<uint32_t>(period);
  const uint32_t phase = t > static_cast<uint32_t>(half) ? static_cast<uint32_t>(period) - t : t;
  const float span = std::fabs(static_cast<float>(b) - static_cast<float>(a));
  const float value = half > 0 ? static_cast<float>(phase) / static_cast<float>(half) * span + std::min(a, b)
                               : static_cast<float>(std::min(a, b));
  const float clamped = std::clamp(value, 0.0f, 255.0f);
  return static_cast<int>(clamped);
}

int CSessionLookups::GetRealWeaponId(int id) {
  int real = id;
  if (!CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "GetRealWeaponId", "d>d", id, &real)) return id;
  return real;
}

const char* CSessionNameTables::GetWeaponNameByClass(int itemId) {
  const char* name = nullptr;
  const int viewId = GetItemTableEntry(itemId).m_viewId;
  if (!CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "ReqWeaponNameByClassNum", "d>s", viewId,
                       &name) ||
      !name)
    return "";
  return name;
}

const char* CSessionNameTables::GetEnemyHitSoundName(int element) const {
  if (element == 3) return plat::Rand() % 2 == 0 ? "_enemy_hit_fire1.wav" : "_enemy_hit_fire2.wav";
  if (element == 4) return plat::Rand() % 2 == 0 ? "_enemy_hit_wind1.wav" : "_enemy_hit_wind2.wav";
  return NormalEnemyHitSound();
}

const char* CSessionNameTables::GetWeaponHitSoundName(int weapon) {
  static constexpr const char* kFist[4] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};
  const int w = SameSession<CSessionLookups>(*this).GetRealWeaponId(weapon);
  if (w == -1) return NormalEnemyHitSound();
  if (w == 0) {
    const int job = SameSession<CSessionStatus>(*this).GetDisplayJob();
    if (job != 4046 && job != 4225) return kFist[plat::Rand() % 4];
  }
  // A weapon id the table does not hold (or an empty entry) sounds like a
  // normal hit rather than reading past the table.
  if (w < 0 || static_cast<size_t>(w) >= m_weaponHitSoundTable.size() || m_weaponHitSoundTable[w].empty()) {
    return NormalEnemyHitSound();
  }
  return m_weaponHitSoundTable[w].c_str();
}

const char* CSessionNameTables::GetJobHitSoundName(int classId) {
  if (!IsJobWithHitSound(classId)) return GetWeaponHitSoundName(-1);
  const int slot = classId > 3950 ? classId - 3950 : classId;
  if (static_cast<size_t>(slot) >= m_armorSoundTable.size() || m_armorSoundTable[slot].empty()) {
    return GetWeaponHitSoundName(-1);
  }
  return m_armorSoundTable[slot].c_str();
}

const char* CSessionNameTables::GetJobClassName(int classId) const {
  if (classId < 0 || static_cast<size_t>(classId) >= m_jobNameTable.size() || !m_jobNameTable[classId]) return "";
  return m_jobNameTable[classId];
}

std::string CSessionNameTables::GetJobSpriteName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_jobSpriteNames.size() || !m_jobSpriteNames[index]) return {};
  return m_jobSpriteNames[index];
}

void CSessionLookups::GetItemImageNameById(const char* idText, std::string& out, int identified) const {
  const char* resName = ItemResName(idText, identified);
  GetItemImageName(resName ? resName : "", out);
}

void CSessionLookups::GetItemImageName(const char* resName, std::string& out) const {
  out = std::string(kItemPictureFolder) + (resName ? resName : "") + ".bmp";
}

uint32_t CSessionLookups::GetItemNameColor(const CItemData& item) {
  if (!item.m_identified) return 0xFFAAAAAA;
  if (const uint32_t cards = item.GetNameColor()) return cards;
  return item.m_wearState == 2 ? 0xFFFFFF00 : 0xFFFFFFFF;
}

const char* CSessionLookups::GetItemSpriteName(const char* idText, int identified) {
  const char* resName = ItemResName(idText, identified);
  m_itemSpriteName = std::string(kItemSpriteFolder) + (resName && *resName ? resName : kAppleResName);
  return m_itemSpriteName.c_str();
}

const char* CSessionLookups::GetSkillDragSpriteName(const char* name) {
  m_skillDragSpriteName = std::string(kItemSpriteFolder) + (name ? name : "");
  if (!ResourceExists(m_skillDragSpriteName + ".act")) {
    m_skillDragSpriteName = std::string(kItemSpriteFolder) + "am_berserkpitcher";
  }
  return m_skillDragSpriteName.c_str();
}
