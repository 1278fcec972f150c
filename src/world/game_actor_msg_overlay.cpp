// What follows an actor on the screen: sprite overlays in named slots (cart,
// mount, bird, status and message sprites, emotions), the windows placed over
// it (talk balloon, chat-room and shop signs, recharge gauge, monster HP
// gauge) and a colour tint. Each window is made once and kept in the actor;
// the per-frame placement moves them (PlaceAttachedWindows).

#include <initializer_list>
#include <string>

#include "3dlib/world.h"
#include "net/tolv_connection.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_ids.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/gauge.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mode_services.h"
#include "world/msg_effect.h"
#include "world/overlay_maker.h"

namespace {

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }

constexpr int kBalloonMaxWidth = 35;
constexpr int kSignWidth = 140, kSignHeight = 34;
constexpr int kRechargeWidth = 60, kRechargeHeight = 6;
constexpr int kMonsterGaugeWidth = 60, kMonsterGaugeHeight = 5;
constexpr int kEmotionMark = 34;          // kept in its slot until message 118
constexpr int kFirstRequestEmotion = 93;  // and above: answered by the game mode only
constexpr uint16_t kChargeReportPacket = 0x02F1;
constexpr float kBirdMotionDelay = 6.0f;

// Overlay kinds of the overlay maker.
constexpr int kOverlayEmotionMark = 2, kOverlayIce = 3, kOverlayIceBreak = 4, kOverlaySmoke = 5, kOverlayCurse = 6,
              kOverlaySleep = 7, kOverlayStun = 8, kOverlaySilence = 9, kOverlayMsgA = 10, kOverlayMsgB = 11,
              kOverlayCursor = 31;

// The cart of each cart type: (normal body, small body).
constexpr int kCartKinds[][2] = {{21, 30}, {1, 25},  {16, 26}, {17, 27}, {18, 28}, {19, 29}, {45, 46},
                                 {47, 48}, {49, 50}, {51, 52}, {54, 55}, {56, 57}, {58, 59}};
constexpr int kCartTypeCount = static_cast<int>(sizeof kCartKinds / sizeof kCartKinds[0]);

// The slot overlays that come and go in pairs of messages (on, off).
struct SlotPair {
  int on, off, slot, kind;
  bool hidable;  // made with the show flag off for a hidden player
};
constexpr SlotPair kSlotPairs[] = {
    {kActorMsgEmotionMarkOn, kActorMsgEmotionMarkOn + 1, CGameActor::kSlotEmotionMark, kOverlayEmotionMark, false},
    {kActorMsgIceOn, kActorMsgIceOff, CGameActor::kSlotIce, kOverlayIce, true},
    {kActorMsgCurseOn, kActorMsgCurseOff, CGameActor::kSlotCurse, kOverlayCurse, false},
    {kActorMsgStunOn, kActorMsgStunOff, CGameActor::kSlotStun, kOverlayStun, false},
    {kActorMsgSilenceOn, kActorMsgSilenceOff, CGameActor::kSlotSilence, kOverlaySilence, false},
    {kActorMsgMsgAOn, kActorMsgMsgAOff, CGameActor::kSlotMsgA, kOverlayMsgA, false},
    {kActorMsgMsgBOn, kActorMsgMsgBOff, CGameActor::kSlotMsgB, kOverlayMsgB, false},
    {kActorMsgCursorOn, kActorMsgCursorOff, CGameActor::kSlotCursor, kOverlayCursor, false},
};

void PostDelete(UIWindow* window) {
  if (!window) return;
  PostDeleteWnd(window);
}

// The recharge gauge's height above the actor, worked out once.
float RechargeGaugeRise() {
  static const float rise = static_cast<float>(ScaleToScreenHeight(81));
  return rise;
}

// A player job drawn with a bird: the bird's overlay kind.
int BirdKind(int job) {
  switch (job) {
    case 4012:
      return 23;
    case 4034:
      return 24;
    case 4050:
      return 32;
    case 4051:
      return 33;
    case 4052:
      return 34;
    case 4056:
    case 4062:
    case 4098:
      return 53;
    default:
      return 14;
  }
}

// The mount's overlay kind, 0 for jobs without one.
int MountKind(int job) {
  switch (job) {
    case 4056:
    case 4062:
    case 4084:
    case 4085:
      return 35;
    case 4098:
    case 4111:
      return 42;
    default:
      return 0;
  }
}

}  // namespace

bool CGameActor::AttachOverlay(int slot, int kind, int show) {
  CGameObject*& held = m_overlays[static_cast<size_t>(slot)];
  if (held) return false;
  CGameObject* overlay = MakeOverlay(RunningWorld(), kind, m_pos, m_gid, show);
  if (!overlay) return false;
  m_attached.push_back(overlay);
  overlay->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
  held = overlay;
  return true;
}

CGameObject* CGameActor::DetachOverlay(int slot) {
  CGameObject*& held = m_overlays[static_cast<size_t>(slot)];
  CGameObject* overlay = held;
  if (!overlay) return nullptr;
  overlay->SendMsg(nullptr, CMsgEffect::kMsgEnd, 0, 0, 0, 0);
  held = nullptr;
  return overlay;
}

bool CGameActor::OnOverlayMsg(int msg, intptr_t p1, intptr_t p2, intptr_t p3) {
  for (const SlotPair& pair : kSlotPairs) {
    if (msg == pair.on) {
      AttachOverlay(pair.slot, pair.kind, pair.hidable ? IsShownToPlayer() : 1);
      return true;
    }
    if (msg == pair.off || (msg == kActorMsgIceOff2 && pair.slot == kSlotIce)) {
      DetachOverlay(pair.slot);
      return true;
    }
  }
  switch (msg) {
    case kActorMsgTalk:
      ShowTalkBalloon(reinterpret_cast<const char*>(p1), static_cast<uint32_t>(p2));
      return true;
    case kActorMsgEmotion:
      ShowEmotion(static_cast<int>(p1));
      return true;
    case kActorMsgStateCleared:
      if (CGameObject* marker = m_overlays[kSlotEmotion34]) {
        // The marker tells this actor (message 48) as it goes, which clears the slot.
        if (CWorld* world = RunningWorld()) world->RemoveGameObject(marker);
      }
      return true;
    case kActorMsgChatRoomTitle:
      ShowSign(0, p1);
      return true;
    case kActorMsgShopTitle:
      ShowSign(1, p1);
      return true;
    case kActorMsgShopTitle2:
      ShowSign(2, p1);
      return true;
    case kActorMsgChatRoomTitleOff:
      RemoveSign(0);
      return true;
    case kActorMsgShopTitleOff:
      RemoveSign(1);
      return true;
    case kActorMsgShopTitle2Off:
      RemoveSign(2);
      return true;
    case kActorMsgChargeBar:
      ShowRechargeGauge(static_cast<int>(p1));
      return true;
    case kMsgGaugeOff:
      RemoveRechargeGauge();
      return true;
    case kActorMsgMonsterGauge:
      ShowMonsterGauge(static_cast<int>(p1), static_cast<int>(p2), static_cast<int>(p3));
      return true;
    case kActorMsgCartOn:
      AttachCart();
      return true;
    case kActorMsgCartOff:
    case kActorMsgMountOff:
      DetachOverlay(kSlotCart);
      return true;
    case kActorMsgBirdOn:
      AttachBird();
      return true;
    case kActorMsgBirdOff:
      if (auto* bird = dynamic_cast<CMsgEffect*>(DetachOverlay(kSlotBird))) bird->m_show = 0;
      return true;
    case kActorMsgMountOn:
      AttachMount();
      return true;
    case kActorMsgSleepOn:
      AttachOverlay(kSlotSleep, kOverlaySleep, 1);
      SetState(kStateSleep, true);
      return true;
    case kActorMsgSleepOff:
      DetachOverlay(kSlotSleep);
      SetState(m_prevState, true);
      return true;
    case kActorMsgIceBreak:
      AttachUnnamedOverlay(kOverlayIceBreak, IsShownToPlayer());
      return true;
    case kActorMsgSmoke:
      AttachUnnamedOverlay(kOverlaySmoke, 1);
      return true;
    case kActorMsgTint:
      SetTint(static_cast<int>(p1), static_cast<int>(p2), static_cast<int>(p3));
      return true;
    case kActorMsgTintOff:
      EndTint();
      return true;
    default:
      return false;
  }
}

void CGameActor::ShowTalkBalloon(const char* text, uint32_t colour) {
  if (!text) return;
  // Item links show as the chat window shows them; navigation links are
  // expanded with or without the window.
  const std::string shown = ExpandNaviLinks(ConvertChatText(text));
  if (shown.empty()) return;
  m_balloonTime = plat::GetTickMs();
  auto* balloon = dynamic_cast<UITransBalloonText*>(m_balloonWnd);
  if (!balloon && m_balloonWnd) {
    PostDelete(m_balloonWnd);  // a window of another kind is not reused
    m_balloonWnd = nullptr;
  }
  if (!balloon) {
    balloon = new UITransBalloonText;
    balloon->Create(8, 8);
    AddWndToBottom(balloon);
    m_balloonWnd = balloon;
  }
  const int style = IsOwnActor() ? SessionStatus().Numbers().playerFontCode : m_fontCode;
  balloon->m_style = static_cast<int16_t>(style);
  balloon->SetText(shown, kBalloonMaxWidth);
  if (colour != 0) {
    balloon->SetTextColor(colour);
    balloon->m_secondColour = 0;
  }
  m_balloonWidth = balloon->m_w;
  m_balloonHeight = balloon->m_h;
  balloon->Move(m_screenX - m_balloonWidth / 2, m_screenY - ScaleToScreenHeight(110));
}

void CGameActor::ShowEmotion(int emotion) {
  if (!GetGameModeState()) return;
  if (emotion >= kFirstRequestEmotion) {
    SendModeRequest(kRequestEmotionDone);
    return;
  }
  if (emotion == kEmotionMark && m_overlays[kSlotEmotion34]) return;
  CGameObject* sprite = MakeEmotion(RunningWorld(), m_pos, emotion, m_gid);
  if (!sprite) return;
  m_attached.push_back(sprite);
  sprite->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
  if (emotion == kEmotionMark) m_overlays[kSlotEmotion34] = sprite;
}

void CGameActor::ShowSign(int which, intptr_t title) {
  UIWindow*& sign = which == 0 ? m_titleWnd : which == 1 ? m_shopTitleWnd : m_shopTitleWnd2;
  if (!sign) {
    if (which == 0)
      sign = new UIChatRoomTitle;
    else
      sign = new UIMerchantShopTitle(which == 1 ? 0 : 1);
    sign->Create(kSignWidth, kSignHeight);
    AddWndToBottom(sign);
  }
  const int style = IsOwnActor() ? SessionStatus().Numbers().playerFontCode : m_fontCode;
  sign->SendMsg(nullptr, kMsgTitleInfo, title, style, 0, 0);
  if (which != 0) sign->SendMsg(nullptr, kMsgShopOwner, m_gid, 0, 0, 0);
  sign->Move(m_screenX - kSignWidth / 2, m_screenY - ScaleToScreenHeight(110));
}

void CGameActor::RemoveSign(int which) {
  UIWindow*& sign = which == 0 ? m_titleWnd : which == 1 ? m_shopTitleWnd : m_shopTitleWnd2;
  PostDelete(sign);
  sign = nullptr;
}

void CGameActor::ShowRechargeGauge(int durationMs) {
  if (!m_gaugeWnd) {
    m_gaugeWnd = new UIRechargeGage;
    m_gaugeWnd->Create(kRechargeWidth, kRechargeHeight);
    m_gaugeWnd->Move(m_screenX - kRechargeWidth / 2, m_screenY - ToScreenInt(m_perspScale * RechargeGaugeRise()));
    AddWndToBottom(m_gaugeWnd);
  }
  const uint32_t now = plat::GetTickMs();
  m_gaugeStartTime = now;
  m_gaugeEndTime = now + static_cast<uint32_t>(durationMs);
}

void CGameActor::RemoveRechargeGauge() {
  PostDelete(m_gaugeWnd);
  m_gaugeWnd = nullptr;
  if (!IsOwnActor()) return;
  int32_t& report = SessionStatus().Numbers().chargeReport;
  if (!report) return;
  uint8_t packet[2];
  plat::StoreLeU16(packet, kChargeReportPacket);
  Connection().SendPacket(sizeof packet, packet);
  report = 0;
}

void CGameActor::ShowMonsterGauge(int hp, int maxHp, int rebuild) {
  if (hp == -1 || maxHp == -1) {
    PostDelete(m_hpGage);
    m_hpGage = nullptr;
    return;
  }
  if (rebuild == 1) {
    PostDelete(m_hpGage);
    m_hpGage = nullptr;
  }
  if (!m_hpGage) {
    m_hpGage = new UIMonsterGage;
    m_hpGage->Create(kMonsterGaugeWidth, kMonsterGaugeHeight);
    AddWndToBottom(m_hpGage);
  }
  m_hpGage->SetHp(hp, maxHp);
  m_hpGage->Move(m_screenX - m_hpGage->m_w / 2,
                 m_screenY + ToScreenInt(m_perspScale * static_cast<float>(ScaleToScreenHeight(12))));
}

void CGameActor::AttachCart() {
  if (Bit(m_options, 1) || Bit(m_options, 2) || m_overlays[kSlotCart]) return;
  const int job = GetDisplayJob();
  int type = CSessionIds::IsSuperNoviceLike(job) ? 0 : m_cartType;
  // Cart types past the table show the plain cart.
  if (type < 0 || type >= kCartTypeCount) type = 1;
  const int kind = kCartKinds[type][CSessionIds::IsSmallBodyJob(job) ? 1 : 0];
  AttachOverlay(kSlotCart, kind, 1);
}

void CGameActor::AttachBird() {
  if (!AttachOverlay(kSlotBird, BirdKind(GetDisplayJob()), 1)) return;
  if (auto* bird = dynamic_cast<CRenderObject*>(m_overlays[kSlotBird])) bird->m_motionDelay = kBirdMotionDelay;
}

void CGameActor::AttachMount() {
  if (m_overlays[kSlotCart]) return;
  if (const int kind = MountKind(GetDisplayJob())) AttachOverlay(kSlotCart, kind, 1);
}

void CGameActor::SetTint(int red, int green, int blue) {
  const auto byte = [](int v) { return static_cast<uint32_t>(v) & 0xFFu; };
  m_colorLocked = true;
  if (m_savedColor == 0) {
    // Kept alpha first: a, r, g, b from the lowest byte up.
    const uint32_t c = m_argb;
    m_savedColor = (c >> 24) | ((c >> 8) & 0xFF00u) | ((c << 8) & 0xFF0000u) | (c << 24);
  }
  m_tintColor = 0xFFu | (byte(red) << 8) | (byte(green) << 16) | (byte(blue) << 24);
  m_argb = 0xFF000000u + (byte(red) << 16) + (byte(green) << 8) + byte(blue);
}

void CGameActor::EndTint() {
  m_savedColor = 0;
  m_colorLocked = false;
}
