// The option state: the server's body state (petrified, frozen, stunned,
// asleep ...), option bits (hiding states, bird, cart, mounts and riding
// layers) and health bits (poison, curse, silence, confusion, blindness).
// SetOptionState compares the new values with the old ones and turns each
// change into the messages, colours, poses, effects and sounds the player
// sees; the appear messages call it silently, message 43 with sounds.

#include "3dlib/world.h"
#include "app/client_info.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "world/actor_msgs.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"
#include "world/msg_effect.h"
#include "world/player.h"

int g_ownPoisonEffect = 0;
int g_ownBlindEffect = 0;

namespace {

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }
bool TurnedOn(uint32_t before, uint32_t after, int n) { return !Bit(before, n) && Bit(after, n); }
bool Changed(uint32_t before, uint32_t after, int n) { return Bit(before, n) != Bit(after, n); }

// Option bits.
constexpr int kBitSight = 0, kBitHidden = 1, kBitCloaked = 2, kBitBird = 4, kBitInvisible = 6, kBitRuwach = 13,
              kBitMount = 20;
// The riding layers: each change tells a player character 105 (on) or 106 (off).
constexpr int kRidingBits[] = {19, 23, 24, 25, 26, 21, 22, 5, 15};
// Health bits.
constexpr int kHealthPoison = 0x01, kHealthCurse = 0x02, kHealthSilence = 0x04, kHealthConfusion = 0x08,
              kHealthBlind = 0x10, kHealthMsgA = 0x20, kHealthStrongPoison = 0x80;
// Body states.
constexpr int kBodyStone = 1, kBodyFrozen = 2, kBodyStun = 3, kBodySleep = 4, kBodyGrey = 6, kBodyEffect790 = 7,
              kBodyEffect802 = 8;

constexpr int kEffectHideSmoke = 16;
constexpr int kEffectHiddenAura = 159;
constexpr int kEffectBlind = 334;
constexpr int kEffectPoison = 335;
constexpr int kEffectPoisonSkin = 812;
constexpr int kEffectBody8 = 802;
// Displayed jobs that hide without the smoke effect.
constexpr int kNoSmokeJobs[] = {25, 4222};

CGameModeState* ModeState() { return GetGameModeState(); }

void ClearItemUsePending() {
  if (CGameModeState* state = ModeState()) state->PendingRequests().m_bItemUsePending = 0;
}

bool ViewerIsAdmin() { return IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId)); }

bool IsFriend(int id) { return SessionSocial().IsFriendAccount(id); }

void PostDelete(UIWindow*& window) {
  if (!window) return;
  PostDeleteWnd(window);
  window = nullptr;
}

// The player's actor of the running world (it may be this actor).
CGameActor* PlayerActor() {
  CGameModeState* state = ModeState();
  return state && state->m_world ? state->m_world->GetPlayer<CGameActor>() : nullptr;
}

}  // namespace

bool CGameActor::IsOwnActor() const { return m_gid == SessionStatus().m_accountId; }

bool CGameActor::IsShownToPlayer() const {
  return IsOwnActor() || !(Bit(m_options, kBitHidden) || Bit(m_options, kBitCloaked) || Bit(m_options, kBitInvisible));
}

void CGameActor::PlayWaveHere(const char* wave) const {
  CGameModeState* state = ModeState();
  const CGameObject* player = state && state->m_world ? state->m_world->m_player : nullptr;
  if (!player) return;
  const C3dVector p = player->GetPos();
  CSoundMgr::PlayWave(wave, m_pos.x - p.x, 0.0f, m_pos.z - p.z, 250, 40, 1.0f);
}

void CGameActor::LockColor(int red, int green, int blue) {
  m_colorLocked = true;
  m_argb = (m_argb & 0xFF000000u) | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
           static_cast<uint32_t>(blue);
}

void CGameActor::SetOptionState(int bodyState, uint32_t options, int healthState, bool sounds) {
  const int oldBody = m_bodyState;
  const uint32_t old = m_options;
  m_bodyState = bodyState;
  m_options = options;
  m_healthState = healthState;

  if (TurnedOn(old, options, kBitSight) || TurnedOn(old, options, kBitRuwach)) PlayWaveHere("effect\\EF_Sight.wav");
  if (Changed(old, options, kBitHidden)) ApplyHiddenBit(Bit(options, kBitHidden), sounds);
  if (Changed(old, options, kBitCloaked)) ApplyCloakedBit(Bit(options, kBitCloaked));
  if (Changed(old, options, kBitBird))
    SendMsg(nullptr, Bit(options, kBitBird) ? kActorMsgBirdOn : kActorMsgBirdOff, 0, 0, 0, 0);
  if (Changed(old, options, kBitMount))
    SendMsg(nullptr, Bit(options, kBitMount) ? kActorMsgMountOn : kActorMsgMountOff, 0, 0, 0, 0);
  for (int bit : kRidingBits)
    if (Changed(old, options, bit))
      SendMsg(nullptr, Bit(options, bit) ? kActorMsgRideOn : kActorMsgRideOff, 0, 0, 0, 0);
  if (Changed(old, options, kBitInvisible)) ApplyBit6(Bit(options, kBitInvisible));

  if (bodyState != oldBody) {
    LeaveBodyState(oldBody);
    EnterBodyState(bodyState, sounds);
  }
  ApplyHealthState(sounds);

  if (bodyState == 0) m_holdMotion = false;
  const bool colourStatus = (healthState & (kHealthPoison | kHealthCurse | kHealthStrongPoison)) != 0 ||
                            bodyState == kBodyStone || bodyState == kBodyFrozen || bodyState == kBodyGrey;
  if (!colourStatus) {
    m_colorLocked = false;
    m_argb |= 0x00FFFFFFu;
  }

  // The third update of the player's own state re-creates its status
  // visuals once (the counter is the player's status-refresh counter).
  if (IsOwnActor() && g_statusRefreshCounter <= 2) {
    if (g_statusRefreshCounter == 2)
      if (auto* player = dynamic_cast<CPlayer*>(this)) player->RefreshStatusEffects();
    ++g_statusRefreshCounter;
  }
}

void CGameActor::ApplyHiddenBit(bool on, bool sounds) {
  RemoveAuraEffects();
  const bool own = IsOwnActor();
  if (on) {
    if (sounds) {
      SendMsg(nullptr, kActorMsgSmoke, 0, 0, 0, 0);
      const int job = GetDisplayJob();
      if (job != kNoSmokeJobs[0] && job != kNoSmokeJobs[1]) LaunchEffect(kEffectHideSmoke);
    }
    m_isBodyVisible = false;
    if (!own && !ViewerIsAdmin()) {
      m_hasShadow = false;
      SendMsg(nullptr, kActorMsgRemoveEffect, kEffectHiddenAura, 0, 0, 0);
      SendMsg(nullptr, kActorMsgPcGaugeOff, 0, 0, 0, 0);
    }
    if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOff, 0, 0, 0, 0);
    if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOff, 0, 0, 0, 0);
    if (!IsFriend(m_gid)) DeleteEmblemWnd();
    PostDelete(m_petWnd);
    return;
  }
  if (sounds) {
    SendMsg(nullptr, kActorMsgSmoke, 0, 0, 0, 0);
    ClearItemUsePending();
  }
  m_isBodyVisible = true;
  if (!own) m_hasShadow = true;
  if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOn, 0, 0, 0, 0);
  if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOn, 0, 0, 0, 0);
  ShowEmblemWnd();
  if (m_auraOn) UpdateAura();
}

void CGameActor::ApplyCloakedBit(bool on) {
  RemoveAuraEffects();
  const bool own = IsOwnActor();
  if (on) {
    m_isVisible = m_isBodyVisible = false;
    if (!own && !ViewerIsAdmin()) {
      m_hasShadow = false;
      SendMsg(nullptr, kActorMsgPcGaugeOff, 0, 0, 0, 0);
      SendMsg(nullptr, kActorMsgRemoveEffect, kEffectHiddenAura, 0, 0, 0);
    }
    if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOff, 0, 0, 0, 0);
    if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOff, 0, 0, 0, 0);
    if (!IsFriend(m_gid)) DeleteEmblemWnd();
    PostDelete(m_petWnd);
    return;
  }
  m_isVisible = m_isBodyVisible = true;
  if (!own) m_hasShadow = true;
  if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOn, 0, 0, 0, 0);
  if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOn, 0, 0, 0, 0);
  ShowEmblemWnd();
  if (m_auraOn) UpdateAura();
}

void CGameActor::ApplyBit6(bool on) {
  RemoveAuraEffects();
  const bool own = IsOwnActor();
  auto showAttached = [this](uint8_t show) {
    for (CGameObject* object : m_attached)
      if (auto* overlay = dynamic_cast<CMsgEffect*>(object)) overlay->m_show = show;
  };
  if (on) {
    m_hasShadow = m_isVisible = false;
    SendMsg(nullptr, kActorMsgRemoveEffect, kEffectHiddenAura, 0, 0, 0);
    showAttached(own ? 1 : 0);
    if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOff, 0, 0, 0, 0);
    if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOff, 0, 0, 0, 0);
    // DeleteEmblemWnd itself acts only on the maps with the first map-type flag.
    if (!IsFriend(m_gid)) DeleteEmblemWnd();
    PostDelete(m_petWnd);
    return;
  }
  m_isVisible = m_hasShadow = true;
  if (!m_isBodyVisible && !own) m_hasShadow = false;
  showAttached(1);
  if (m_cartType > 0) SendMsg(nullptr, kActorMsgCartOn, 0, 0, 0, 0);
  if (Bit(m_options, kBitBird)) SendMsg(nullptr, kActorMsgBirdOn, 0, 0, 0, 0);
  ShowEmblemWnd();
  if (m_auraOn) UpdateAura();
}

void CGameActor::LeaveBodyState(int state) {
  switch (state) {
    case kBodyStone:
      PlayWaveHere("_stone_explosion.wav");
      ClearItemUsePending();
      return;
    case kBodyFrozen:
      SendMsg(nullptr, kActorMsgIceOff, 0, 0, 0, 0);
      SendMsg(nullptr, kActorMsgIceBreak, 0, 0, 0, 0);
      PlayWaveHere("_frozen_explosion.wav");
      m_motionFinished = true;
      m_holdMotion = false;
      m_colorLocked = false;
      m_argb |= 0x00FFFFFFu;
      ClearItemUsePending();
      return;
    case kBodyStun:
      SendMsg(nullptr, kActorMsgStunOff, 0, 0, 0, 0);
      ClearItemUsePending();
      return;
    case kBodySleep:
      SendMsg(nullptr, kActorMsgSleepOff, 0, 0, 0, 0);
      ClearItemUsePending();
      return;
    case kBodyEffect790:
      SendMsg(nullptr, kActorMsgEffect790Off, 0, 0, 0, 0);
      return;
    case kBodyEffect802:
      RemoveEveryEffect(kEffectBody8, nullptr);
      return;
    default:
      return;
  }
}

void CGameActor::EnterBodyState(int state, bool sounds) {
  switch (state) {
    case kBodyStone:
      m_motionFinished = m_holdMotion = true;
      LockColor(64, 64, 64);
      return;
    case kBodyFrozen:
      SendMsg(nullptr, kActorMsgIceOn, 0, 0, 0, 0);
      m_motionFinished = m_holdMotion = true;
      LockColor(0, 128, 255);
      if (sounds) PlayWaveHere("_stonecurse.wav");
      return;
    case kBodyStun:
      SendMsg(nullptr, kActorMsgStunOn, 0, 0, 0, 0);
      if (sounds) PlayWaveHere("_stun.wav");
      return;
    case kBodySleep:
      SendMsg(nullptr, kActorMsgSleepOn, 0, 0, 0, 0);
      return;
    case kBodyGrey:
      LockColor(128, 128, 128);
      return;
    case kBodyEffect790:
      SendMsg(nullptr, kActorMsgEffect790, 0, 0, 0, 0);
      return;
    case kBodyEffect802:
      if (!HasEffect(kEffectBody8)) LaunchEffect(kEffectBody8);
      return;
    default:
      return;
  }
}

void CGameActor::ApplyHealthState(bool sounds) {
  const bool own = IsOwnActor();
  const int health = m_healthState;
  // The poison effect goes on the player's own actor only, once.
  auto poisonEffect = [&] {
    if (!sounds) return;
    PlayWaveHere("_poison.wav");
    CGameActor* player = PlayerActor();
    if (own && player && !player->HasEffect(kEffectPoison)) player->LaunchEffect(kEffectPoison);
  };
  if (health & kHealthStrongPoison) {
    if (own) g_ownPoisonEffect = 1;
    LockColor(255, 50, 255);
    poisonEffect();
  } else if (health & kHealthPoison) {
    if (own) g_ownPoisonEffect = 1;
    if (!HasEffect(kEffectPoisonSkin)) LockColor(255, 128, 255);
    poisonEffect();
  } else if (own) {
    if (g_ownPoisonEffect) SendMsg(nullptr, kActorMsgRemoveEffect, kEffectPoison, 0, 0, 0);
    g_ownPoisonEffect = 0;
  }

  if (health & kHealthCurse) {
    SendMsg(nullptr, kActorMsgCurseOn, 0, 0, 0, 0);
    LockColor(200, 50, 50);
    if (sounds) PlayWaveHere("_curse.wav");
  } else {
    SendMsg(nullptr, kActorMsgCurseOff, 0, 0, 0, 0);
  }
  if (health & kHealthSilence) {
    if (sounds) PlayWaveHere("_silence.wav");
    SendMsg(nullptr, kActorMsgSilenceOn, 0, 0, 0, 0);
  } else {
    SendMsg(nullptr, kActorMsgSilenceOff, 0, 0, 0, 0);
  }
  SendMsg(nullptr, (health & kHealthMsgA) ? kActorMsgMsgAOn : kActorMsgMsgAOff, 0, 0, 0, 0);
  if ((health & kHealthConfusion) && sounds) PlayWaveHere("_confusion.wav");
  if (health & kHealthBlind) {
    if (own) g_ownBlindEffect = 1;
    if (sounds) {
      PlayWaveHere("_blind.wav");
      CGameActor* player = PlayerActor();
      if (own && player && !player->HasEffect(kEffectBlind)) player->LaunchEffect(kEffectBlind);
    }
  } else if (own) {
    if (g_ownBlindEffect) SendMsg(nullptr, kActorMsgRemoveEffect, kEffectBlind, 0, 0, 0);
    g_ownBlindEffect = 0;
  }
}
