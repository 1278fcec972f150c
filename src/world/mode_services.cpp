#include "world/mode_services.h"

#include <cstring>

#include "world/game_mode_state.h"

CView* RunningView() {
  const CGameModeState* state = GetGameModeState();
  return state ? state->m_view : nullptr;
}

std::string RunningMapName() {
  const CGameModeState* state = GetGameModeState();
  if (!state) return {};
  const char* name = state->m_mapName;
  return std::string(name, strnlen(name, sizeof state->m_mapName));
}

void SelectRunningPartyTarget(int accountId) {
  if (CGameModeState* state = GetGameModeState()) state->SelectPartyMemberTarget(accountId);
}

int SendModeRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  CGameModeState* state = GetGameModeState();
  return state ? state->SendRequest(msg, p1, p2, p3, p4) : 0;
}

std::string RunningCharName(int charId) {
  CGameModeState* state = GetGameModeState();
  return state ? state->GetCharName(charId) : std::string();
}

bool GetRunningPlayerCell(int* cellX, int* cellY) {
  const CGameModeState* state = GetGameModeState();
  if (!state) return false;
  state->GetPlayerCell(cellX, cellY);
  return true;
}

bool RunningCellToWorld(int cellX, int cellY, float* x, float* z) {
  const CGameModeState* state = GetGameModeState();
  if (!state) return false;
  state->CellToWorld(cellX, cellY, x, z);
  return true;
}

void BeginRunningItemDrag(int sourceKind, const CItemData& item, int count, int slot) {
  if (CGameModeState* state = GetGameModeState()) state->BeginItemDrag(sourceKind, item, count, slot);
}

// Each group of the running mode's fields, null outside a map.
#define TOLV_RUNNING_GROUP(Type, Getter, Accessor) \
  Type* Getter() {                                 \
    CGameModeState* state = GetGameModeState();    \
    return state ? &state->Accessor() : nullptr;   \
  }
TOLV_RUNNING_GROUP(CModeNames, RunningNameCache, NameCache)
TOLV_RUNNING_GROUP(CModePicking, RunningPicking, Picking)
TOLV_RUNNING_GROUP(CModeDrag, RunningDrag, Drag)
TOLV_RUNNING_GROUP(CModeBalloons, RunningBalloons, Balloons)
TOLV_RUNNING_GROUP(CModeMarks, RunningMarks, Marks)
TOLV_RUNNING_GROUP(CModeRequests, RunningRequests, PendingRequests)
TOLV_RUNNING_GROUP(CModeSocial, RunningSocial, Social)
TOLV_RUNNING_GROUP(CModeEntryState, RunningEntryState, EntryState)
TOLV_RUNNING_GROUP(CModeMapState, RunningMapState, MapState)
#undef TOLV_RUNNING_GROUP
