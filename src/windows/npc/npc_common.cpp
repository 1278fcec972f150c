#include "windows/npc/npc_common.h"

#include "3dlib/world.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "ui/chat_line.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"

namespace {
// The last accepted press of the dialogue's next button or the menu's OK (per
// process).
bool g_pressTaken = false;
uint32_t g_lastPressTime = 0;
}  // namespace

bool AcceptNpcPress() {
  const uint32_t now = plat::GetTickMs();
  if (g_pressTaken && static_cast<int32_t>(now - g_lastPressTime) < static_cast<int32_t>(kNpcPressGuardMs)) {
    return false;
  }
  g_pressTaken = true;
  g_lastPressTime = now;
  return true;
}

void ResetNpcPressGuard() {
  g_pressTaken = false;
  g_lastPressTime = 0;
}

bool RefuseWhileComposingMail() {
  if (!GetWnd(kWndMailCompose)) return false;
  ShowChatLine(GetMsgStr(kMsgMailComposeBlocks), kChatLightYellow);
  return true;
}

intptr_t SendNpcModeRequest(int code, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (GetGameModeState()) return SendGameModeRequest(code, a, b, c, d);
  CMode* mode = GetCurrentUIMode();
  return mode ? mode->SendMsg(code, a, b, c, d) : 0;
}

bool CloseNpcWindow(int windowId) { return DeleteWnd(windowId); }

bool IsActorOnMap(const CWorld* world, int actorId) {
  return world && world->FindActor(static_cast<uint32_t>(actorId));
}
