#include "world/game_mode_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "3dlib/path_finder.h"
#include "3dlib/picking.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/item_data.h"
#include "session/session_lookups.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

CPathFinder g_pathFinder;
CActorPickNode g_actorPickNode;
int g_pickSwitchA = 0;
int g_pickSwitchB = 0;
int g_dueStepCount = 0;
int g_effectsVisible = 1;

namespace {

CGameModeState* g_state = nullptr;

constexpr uint32_t kNeverRequestedAge = 2500;

// floor(v) as an int; NaN and values beyond the int range give 0.
int FloorToInt(float v) {
  const float f = std::floor(v);
  if (!(std::fabs(f) < 2.0e9f)) return 0;
  return static_cast<int>(f);
}

const C3dAttr* Grid(const CWorld* world) { return world ? world->m_attr : nullptr; }

}  // namespace

CGameModeState* GetGameModeState() { return g_state; }
void SetGameModeState(CGameModeState* state) { g_state = state; }
CWorld* RunningWorld() { return g_state ? g_state->m_world : nullptr; }

CGameModeState::CGameModeState()
    : m_indexStatusIds{0, 875, 876, 877, 878, 0, 880, 881, 882},
      m_bitStatusIds{883, 884, 885, 886, 887, 888, 889, 890, 891} {}

CGameModeState::~CGameModeState() {
  if (g_state == this) g_state = nullptr;
}

int CGameModeState::SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  CMode* mode = g_modeMgr.GetGameMode<CMode>();
  return mode ? mode->SendMsg(msg, p1, p2, p3, p4) : 0;
}

void CGameModeState::CreateEmblemWnd(CGameActor*, int, int) {}
void CGameModeState::SetFollowTimes(int, int) {}
void CGameModeState::SelectPartyMemberTarget(int) {}

void CGameModeState::BeginItemDrag(int sourceKind, const CItemData& item, int count, int slot) {
  WindowMgr().SetWindowShow(kWndItemDropCnt, false);
  m_drag = DragState{};
  if (item.m_index == 0) return;
  m_drag.sourceKind = static_cast<uint8_t>(sourceKind);
  m_drag.isSkill = false;
  m_drag.indexOrSkillId = item.m_index;
  m_drag.count = count;
  m_drag.spriteName = SessionLookups().GetItemSpriteName(item.m_itemId.c_str(), item.m_identified);
  m_drag.itemId = item.m_itemId;
  m_drag.basePrice = item.m_basePrice;
  m_drag.price = item.m_price;
  m_drag.type = item.m_type;
  m_drag.identified = item.m_identified;
  m_drag.slot = slot;
  m_drag.refine = item.m_refine;
  std::copy(std::begin(item.m_cards), std::end(item.m_cards), m_drag.cards);
  m_drag.optionCount = std::clamp(item.m_optionCount, 0, kItemOptionSlots);
  for (int i = 0; i < m_drag.optionCount; ++i) {
    m_drag.options[i] = DragItemOption{item.m_options[i].m_id, item.m_options[i].m_value, item.m_options[i].m_param};
  }
}

void CGameModeState::EndItemDrag() {
  if (g_replayPlaying && m_bDropAllowed) return;
  m_drag.sourceKind = 0;
  m_drag.indexOrSkillId = 0;
  m_drag.count = 0;
  WindowMgr().SetWindowShow(kWndItemDropCnt, false);
}

bool CGameModeState::DropDragAt(int x, int y) {
  return WindowMgr().DropAt(x, y, &m_drag);
}

std::string CGameModeState::GetActorName(int id) const {
  auto it = m_actorNames.find(id);
  return it == m_actorNames.end() ? std::string() : it->second;
}

int CGameModeState::FindActorIdByName(const char* name) const {
  if (!name) return 0;
  const size_t length = std::strlen(name);
  for (const auto& [id, stored] : m_actorNames)
    if (stored.size() == length && std::memcmp(stored.data(), name, length) == 0) return id;
  return 0;
}

uint32_t CGameModeState::GetNameRequestAge(int charId) const {
  auto it = m_charNameRequestTimes.find(charId);
  return it == m_charNameRequestTimes.end() ? kNeverRequestedAge : plat::GetTickMs() - it->second;
}

uint32_t CGameModeState::GetCharInfoRequestAge(int id) const {
  auto it = m_charInfoRequestTimes.find(id);
  return it == m_charInfoRequestTimes.end() ? kNeverRequestedAge : plat::GetTickMs() - it->second;
}

bool CGameModeState::IsPickupPending(int id) const {
  for (int queued : m_pickupQueue)
    if (queued == id) return true;
  return false;
}

void CGameModeState::CellToWorld(int cellX, int cellY, float* x, float* z) const {
  const C3dAttr* grid = Grid(m_world);
  if (!grid) return;
  const float s = static_cast<float>(grid->m_cellSize);
  *x = (static_cast<float>(cellX) - static_cast<float>(grid->m_width) * 0.5f) * s + s * 0.5f;
  *z = (static_cast<float>(cellY) - static_cast<float>(grid->m_height) * 0.5f) * s + s * 0.5f;
}

void CGameModeState::CellToWorldSub(int cellX, int cellY, int subX, int subY, float* x, float* z) const {
  const C3dAttr* grid = Grid(m_world);
  if (!grid) return;
  const float s = static_cast<float>(grid->m_cellSize);
  *x = (static_cast<float>(cellX) - static_cast<float>(grid->m_width) * 0.5f) * s + static_cast<float>(subX) * s / 16;
  *z = (static_cast<float>(cellY) - static_cast<float>(grid->m_height) * 0.5f) * s + static_cast<float>(subY) * s / 16;
}

void CGameModeState::WorldToCell(float x, float z, int* cellX, int* cellY) const {
  const C3dAttr* grid = Grid(m_world);
  if (!grid || grid->m_cellSize <= 0) return;
  const float s = static_cast<float>(grid->m_cellSize);
  *cellX = FloorToInt(static_cast<float>(grid->m_width / 2) + x / s);
  *cellY = FloorToInt(static_cast<float>(grid->m_height / 2) + z / s);
}

void CGameModeState::WorldToCellFine(float x, float z, int* cellX, int* cellY, int* subX, int* subY) const {
  const C3dAttr* grid = Grid(m_world);
  if (!grid || grid->m_cellSize <= 0) return;
  WorldToCell(x, z, cellX, cellY);
  const float s = static_cast<float>(grid->m_cellSize);
  const float fx = static_cast<float>(grid->m_width / 2) + x / s - static_cast<float>(*cellX);
  const float fz = static_cast<float>(grid->m_height / 2) + z / s - static_cast<float>(*cellY);
  *subX = FloorToInt(fx * 16) % 16;
  *subY = FloorToInt(fz * 16) % 16;
}

void CGameModeState::GetPlayerCell(int* cellX, int* cellY) const {
  if (!m_world || !m_world->m_player) return;
  const C3dVector p = m_world->m_player->GetPos();
  WorldToCell(p.x, p.z, cellX, cellY);
}

int CGameModeState::GetMapWidth() const {
  const C3dAttr* grid = Grid(m_world);
  return grid ? grid->m_width : 0;
}

int CGameModeState::GetMapHeight() const {
  const C3dAttr* grid = Grid(m_world);
  return grid ? grid->m_height : 0;
}

int CGameModeState::GetCellType(int x, int y) const {
  const C3dAttr* grid = Grid(m_world);
  const AttrCell* cell = grid ? grid->GetCell(x, y) : nullptr;
  return cell ? cell->type : 1;
}

int CGameModeState::AngleToDirection(float degrees) {
  const float clamped = std::fabs(degrees) < 2.0e9f ? degrees : 0.0f;
  return (static_cast<int>(clamped) + 180) / 45 % 8;
}

bool CGameModeState::IsInCellRange(const int* x1, const int* y1, const int* x2, const int* y2, int range) {
  return std::abs(*x1 - *x2) <= range && std::abs(*y1 - *y2) <= range;
}

float GetGameCameraDistance() {
  const CGameModeState* state = GetGameModeState();
  return state && state->m_view ? state->m_view->m_curDistance : 300.0f;
}

float CGameModeState::GetCameraAngle() const { return m_view ? m_view->m_curLongitude : 0.0f; }

float CGameModeState::GetViewUnit() const {
  const float distance = m_view ? m_view->m_curDistance : 0.0f;
  return distance > 0.0f ? 400.0f / distance : 1.0f;
}
