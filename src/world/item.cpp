// A ground item: placed from its appear record, hopping onto the ground when
// just dropped, blinking yellow now and then, and filing its pick box.

#include "world/item.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/item_data.h"
#include "session/session_lookups.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "world/actor_msgs.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kMsgItemNameWithAmount = 183;
constexpr uint32_t kFixedYellow = 0xFFFFFF00u;
constexpr float kFrameMs = 24.0f;
constexpr int kBlinkPeriod = 92, kBlinkAfter = 89;
constexpr float kPickDepthBias = 300.0f;
constexpr float kPickMinimum = 34.0f;
constexpr float kShadowScale = 0.4f;

}  // namespace

CItem::CItem() {
  m_hasShadow = true;
  m_isPickable = true;
  m_scale = 1.0f;
  m_fixedColor = kFixedYellow;
}

CItem::~CItem() = default;

float CItem::GroundHeight() const {
  const CGameModeState* mode = GetGameModeState();
  const C3dAttr* grid = mode && mode->m_world ? mode->m_world->m_attr : nullptr;
  return grid ? grid->GetHeight(m_pos.x, m_pos.z) : 0.0f;
}

int CItem::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg != kActorMsgAppear) return CRenderObject::SendMsg(sender, msg, p1, p2, p3, p4);
  const auto* record = reinterpret_cast<const GroundItemRecord*>(p1);
  if (!record) return 0;
  m_groundId = record->groundId;
  m_gid = record->groundId;
  const std::string idText(record->idText, strnlen(record->idText, sizeof record->idText));
  if (const CGameModeState* mode = GetGameModeState())
    mode->CellToWorldSub(record->cellX, record->cellY, record->subX, record->subY, &m_pos.x, &m_pos.z);
  m_pos.y = GroundHeight();
  if (record->falling) {
    m_falling = 1;
    m_fallSpeed = kFallStartSpeed;
    m_pos.y -= kDropHeight;  // smaller y is higher
  } else {
    m_falling = 0;
  }
  m_fallStartY = m_pos.y;
  const std::string name = SessionLookups().GetItemSpriteName(idText.c_str(), record->identified);
  SetSpr((name + ".spr").c_str());
  SetAct((name + ".act").c_str());
  m_itemId = std::atoi(idText.c_str());
  m_itemValue16 = record->value16;
  m_itemIdShort = static_cast<uint16_t>(m_itemId);
  m_identified = record->identified;
  m_amount = record->amount;
  CItemData item;
  item.SetItemId(m_itemId);
  item.m_identified = record->identified;
  m_itemName = FormatTableText(GetMsgStr(kMsgItemNameWithAmount), {item.GetItemName(), std::to_string(record->amount)});
  m_actionStartTime = plat::GetTickMs();
  return 0;
}

bool CItem::OnProcess() {
  const float f = static_cast<float>(plat::GetTickMs() - m_actionStartTime) / kFrameMs;
  m_useFixedColor = static_cast<int>(f) % kBlinkPeriod > kBlinkAfter;
  if (m_falling) {
    m_pos.y = (f * kFallGravity + m_fallSpeed) * f + m_fallStartY;
    const float ground = GroundHeight();
    if (m_pos.y > ground) {
      m_pos.y = ground;
      m_falling = 0;
    }
  }
  return true;
}

void CItem::Render(const C3dMatrix& view) {
  if (!m_isVisible) return;
  RenderShadow(view, kShadowScale * m_scale);
  RenderBody(view, 0);
}

void CItem::SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) {
  if (m_isPickable && g_renderer) {
    const float minimum = g_renderer->GetScaleX() * kPickMinimum;
    auto box = MakePickBox(rect.left, rect.top, rect.right, rect.bottom, m_screenRhw + kPickDepthBias, minimum);
    box->id = m_groundId;
    box->type = kPickJob;
    box->kind = kPickKind;
    box->value = 0;
    g_actorPickNode.Insert(std::move(box));
  }
  SetScreenPos(static_cast<float>(screenX), static_cast<float>(screenY));
}
