#include "mode/packets/param_packets.h"

#include <algorithm>
#include <cstdlib>

#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "session/char_status.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_refresh.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/basic_info_wnd.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"

namespace {

using namespace mappk;

constexpr int kPetSituationLowHp = 2;
constexpr int kPetSituationLevelUp = 6;
constexpr int kMenuIconLevelUp = 169;
constexpr int kMenuIconJobLevelUp = 173;
constexpr int kMenuIconControl = 263;
constexpr int kPartyMaxHpChanged = 34;

// The weight lines: the chat window comes up so that the player sees them.
void RaisedStatusLine(const std::string& text, uint32_t colour) {
  RaiseChatWindow();
  ShowChatLine(text, colour, kKindStatus);
}

int64_t& Param(int n) { return SessionCharacterData().params[static_cast<size_t>(n)]; }

void Store(int n, int32_t value) {
  Param(n) = value;
  SessionRefresh().InvalidateWindows();
}

// The four gauge setters: a changed value is stored and redrawn.
void SetGauge(int32_t& field, int32_t value) {
  if (field == value) return;
  field = value;
  SessionRefresh().RefreshBasicInfoWindow();
}

void RelayoutBasicInfo() {
  if (g_replayPlaying) return;
  if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(GetWnd(kWndBasicInfo)))
    basic->SetLayout(basic->IsCompact() ? UIBasicInfoWnd::kCompactHeight : UIBasicInfoWnd::kFullHeight);
}

void TellMenuIcon(int which) {
  if (UIWindow* icons = GetWnd(kWndMenuIcon)) icons->SendMsg(nullptr, kMsgButtonClick, kMenuIconControl, which, 1, 0);
}

int LevelUpEffect(int job) {
  if (CSessionIds::IsSuperNoviceLike(job)) return 338;
  if (job >= 4050 && job <= 4052) return 338;
  if ((job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || job == 4238) return 582;
  return 371;
}

void LevelUp(CGameMode& mode, int32_t value) {
  Store(11, value);
  SessionStatus().m_charStatus.baseLevel = value;
  CGameActor* player = PlayerActor(mode);
  if (player) player->m_level = static_cast<int16_t>(value);
  CSoundMgr::PlayWave("levelup.wav", 0.0f, 0.0f, 0.0f);
  Launch(player, LevelUpEffect(SessionStatus().GetDisplayJob()));
  if (!g_replayPlaying) MakeWnd(kWndNotifyLevelUp);
  if (PetOnMap(mode)) PetRemark(mode, kPetSituationLevelUp);
  RelayoutBasicInfo();
  mode.RefreshAuras(true);
  TellMenuIcon(kMenuIconLevelUp);
}

void JobLevelUp(CGameMode& mode, int32_t value) {
  SessionStatus().m_charStatus.jobLevel = value;
  SessionRefresh().InvalidateWindows();
  Launch(PlayerActor(mode), value > 50 ? 337 : 158);
  if (!g_replayPlaying) {
    MakeWnd(kWndNotifyJobLevelUp);
    RelayoutBasicInfo();
  }
  TellMenuIcon(kMenuIconJobLevelUp);
}

// The weight is kept where the status windows and the game mode read it.
void StoreWeight(int32_t weight) {
  SessionStatus().m_charStatus.weight = SessionStatus().Numbers().weight = weight;
  SessionRefresh().InvalidateWindows();
}

void StoreMaxWeight(int32_t maxWeight) {
  SessionStatus().m_charStatus.maxWeight = SessionStatus().Numbers().maxWeight = maxWeight;
  SessionRefresh().InvalidateWindows();
}

int64_t Share(int64_t weight, int32_t max) { return weight * 100 / std::max(1, max); }

void WeightChanged(int32_t value) {
  const CCharStatus& s = SessionStatus().m_charStatus;
  const int32_t weight = value / 10;
  const int32_t max = s.maxWeight;
  const int64_t oldShare = Share(s.weight, max);
  StoreWeight(weight);
  if (max == 0) return;
  const int64_t newShare = Share(weight, max);
  const int limit = s.weightWarnPercent;
  if (newShare > oldShare) {
    if (newShare >= limit && oldShare < limit) RaisedStatusLine(WithNumber(3311, limit), kChatRed);
    if (newShare >= 90 && oldShare < 90) RaisedStatusLine(GetMsgStr(307), kChatRed);
  } else if (newShare < oldShare) {
    if (newShare < limit && oldShare >= limit) RaisedStatusLine(GetMsgStr(308), kChatCyan);
    if (newShare < 90 && oldShare >= 90) RaisedStatusLine(GetMsgStr(309), kChatCyan);
  }
}

// Only a growing maximum is reported; its first limit is the fixed half.
void MaxWeightChanged(int32_t value) {
  const CCharStatus& s = SessionStatus().m_charStatus;
  const int32_t newMax = value / 10;
  const int32_t oldMax = s.maxWeight;
  const int64_t oldShare = Share(s.weight, oldMax);
  StoreMaxWeight(newMax);
  if (oldMax == 0 || oldMax >= newMax) return;
  const int64_t newShare = Share(s.weight, newMax);
  if (newShare < 50 && oldShare >= 50) RaisedStatusLine(GetMsgStr(308), kChatCyan);
  if (newShare < 90 && oldShare >= 90) RaisedStatusLine(GetMsgStr(309), kChatCyan);
}

}  // namespace

std::span<const PacketRoute<CParameterPackets>> CParameterPackets::Routes() {
  using C = CParameterPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x00B0, &C::OnParameterChange}};
  return kRoutes;
}

void CParameterPackets::OnParameterChange(const uint8_t* packet, size_t) {
  CSessionStatus& s = SessionStatus();
  const int n = plat::LoadLeU16(packet + 2);
  const int32_t value = plat::LoadLeI32(packet + 4);
  CGameActor* player = PlayerActor(m_mode);
  switch (n) {
    case 0:
      if (Param(0) != value) Store(0, value);
      break;
    case 3:
    case 9:
    case 12:
      // The free points are also kept where the status window reads them.
      if (n == 9) SessionStatus().Numbers().statusPoints = value;
      Store(n, value);
      if (n == 9) InvalidateStatus(true);
      if (n == 12) SessionSkills().RefreshSkillWindows();
      break;
    case 4:
      if (value < 0) {
        ShowChatLine(WithNumber(664, -static_cast<int64_t>(value)), kChatYellow, kKindNotice);
        if (player) player->SendMsg(nullptr, kActorMsgEmotion, kEmotionAngry, 0, 0, 0);
      } else {
        ShowChatLine(GetMsgStr(665), kChatYellow, kKindNotice);
        if (player) player->SendMsg(nullptr, kActorMsgStateCleared, 0, 0, 0, 0);
      }
      Store(4, value);
      break;
    case 5:
      if (s.m_maxHp > 0 && static_cast<int64_t>(value) * 100 / s.m_maxHp < 25 && PetOnMap(m_mode) &&
          std::rand() % 100 < 50 && SessionCompanions().ThrottleFiveSeconds())
        PetRemark(m_mode, kPetSituationLowHp);
      SetGauge(s.m_hp, value);
      break;
    case 6:
      SetGauge(s.m_maxHp, value);
      if (UIWindow* party = GetWnd(kWndParty))
        party->SendMsg(nullptr, kMsgButtonClick, kPartyMaxHpChanged, s.m_accountId, 0, 0);
      break;
    case 7:
      SetGauge(s.m_sp, value);
      break;
    case 8:
      SetGauge(s.m_maxSp, value);
      break;
    case 11:
      LevelUp(m_mode, value);
      break;
    case 24:
      WeightChanged(value);
      break;
    case 25:
      MaxWeightChanged(value);
      break;
    case 55:
      JobLevelUp(m_mode, value);
      break;
    case 60:
      if (value < -60) ShowChatLine(GetMsgStr(858), kChatYellow, kKindNotice);
      break;
    default:
      if (n >= 13 && n <= 18) {
        Store(n, value);
      } else if (n >= 41 && n <= 54) {
        s.Numbers().fullStatus[static_cast<size_t>(n - 41)] = value;
        SessionRefresh().InvalidateWindows();
      }
      break;
  }
}
