// The NPC conversation's requests (contact, next, choice, emotion, end,
// number, text, warp, closing the NPC windows) as a family of the game
// mode's request table; the NPC windows' code answers them.

#include "mode/game_mode.h"
#include "windows/npc/npc_requests.h"

int CGameMode::OnNpcRequest(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  int result = 0;
  HandleNpcRequest(*this, code, a1, a2, a3, a4, &result);
  return result;
}
