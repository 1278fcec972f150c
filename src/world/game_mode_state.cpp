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
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_balloons.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

CPathFinder g_pathFinder;
CActorPickNode g_actorPickNode;
int g_pickSwitchA = 0;
int g_pickSwitchB = 0;
int g_dueStepCount = 0;

namespace {

CGameModeState* g_state = nullptr;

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
    : m_nameCache(std::make_unique<CModeNames>()),
      m_picking(std::make_unique<CModePicking>()),
      m_dragGroup(std::make_unique<CModeDrag>()),
      m_balloons(std::make_unique<CModeBalloons>()),
      m_marks(std::make_unique<CModeMarks>()),
      m_pendingRequests(std::make_unique<CModeRequests>()),
      m_social(std::make_unique<CModeSocial>()),
      m_entryState(std::make_unique<CModeEntryState>()),
      m_mapState(std::make_unique<CModeMapState>()) {}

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

std::string CGameModeState::GetCharName(int charId) {
  const auto& names = NameCache().m_charNames;
  const auto it = names.find(charId);
  return it == names.end() ? std::string() : it->second;
}

void CGameModeState::BeginItemDrag(int sourceKind, const CItemData& item, int count, int slot) {
  SetWndShow(kWndItemDropCnt, false);
  Drag().m_drag = DragState{};
  if (item.m_index == 0) return;
  Drag().m_drag.sourceKind = static_cast<uint8_t>(sourceKind);
  Drag().m_drag.isSkill = false;
  Drag().m_drag.indexOrSkillId = item.m_index;
  Drag().m_drag.count = count;
  Drag().m_drag.spriteName = SessionLookups().GetItemSpriteName(item.m_itemId.c_str(), item.m_identified);
  Drag().m_drag.itemId = item.m_itemId;
  Drag().m_drag.basePrice = item.m_basePrice;
  Drag().m_drag.price = item.m_price;
  Drag().m_drag.type = item.m_type;
  Drag().m_drag.identified = item.m_identified;
  Drag().m_drag.slot = slot;
  Drag().m_drag.refine = item.m_refine;
  std::copy(std::begin(item.m_cards), std::end(item.m_cards), Drag().m_drag.cards);
  Drag().m_drag.optionCount = std::clamp(item.m_optionCount, 0, kItemOptionSlots);
  for (int i = 0; i < Drag().m_drag.optionCount; ++i) {
    Drag().m_drag.options[i] =
        DragItemOption{item.m_options[i].m_id, item.m_options[i].m_value, item.m_options[i].m_param};
  }
}

void CGameModeState::EndItemDrag() {
  if (g_replayPlaying && Drag().m_bDropAllowed) return;
  Drag().m_drag.sourceKind = 0;
  Drag().m_drag.indexOrSkillId = 0;
  Drag().m_drag.count = 0;
  SetWndShow(kWndItemDropCnt, false);
}

bool CGameModeState::DropDragAt(int x, int y) { return WindowMgr().DropAt(x, y, &Drag().m_drag); }

void CGameModeState::SetDragSource(int kind, int index) {
  if (index == -1) return;
  Drag().m_drag.sourceKind = static_cast<uint8_t>(kind);
  Drag().m_drag.indexOrSkillId = index;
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
