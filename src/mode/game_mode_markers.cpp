// The game mode makes the marker sprites shown over actors: the rising
// zero-damage mark of a hit that did nothing. Each is appended to the
// world's object list, which owns it.

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "world/msg_effect.h"

namespace {

// "이팩트\msg" (code page 949): the marks, one action each.
constexpr const char* kMarkSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr";
constexpr const char* kMarkAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act";
constexpr int kRisingMarkKind = 13;

}  // namespace

CGameObject* CGameMode::CreateMsgMarker(const C3dVector& pos, uint32_t colour, int actorId) {
  if (!m_world) return nullptr;
  auto* marker = new CMsgEffect;
  m_world->AddGameObject(marker);
  marker->SendMsg(nullptr, CMsgEffect::kMsgSetKind, actorId, kRisingMarkKind, 0, 0);
  const char* const files[2] = {kMarkSprite, kMarkAct};
  marker->SendMsg(nullptr, CMsgEffect::kMsgSetPos, reinterpret_cast<intptr_t>(&pos),
                  reinterpret_cast<intptr_t>(files), 0, 0);
  marker->m_argb = colour;
  return marker;
}
