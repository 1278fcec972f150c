// The status rows of message 110 that change the actor itself rather than
// attach effects: lying and held poses, transformations, the mount, the
// spirit spheres, the level-99 aura and the player's own screen and light.

#include "3dlib/overlays.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "session/character_numbers.h"
#include "session/session_ids.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/mode_services.h"
#include "world/pc.h"
#include "world/weather.h"

namespace {

constexpr int kSkillCrescent = 441;
constexpr int kStatePoseA = 47, kStatePoseB = 48;
constexpr int kScreenUpsideDown = 2, kScreenShift = 1;

// Mounted jobs and the plain job the mount status returns them to; a star
// (setter) row goes through SetJob, which applies its own riding rule.
struct MountRow {
  int mounted, plain;
  bool setter;
};
constexpr MountRow kMounts[] = {
    {4114, 25, false},   {4115, 24, false},   {4116, 1, false},    {4117, 4049, false}, {4118, 4011, false},
    {4119, 5, false},    {4120, 4078, false}, {4121, 4019, false}, {4122, 3, false},    {4123, 4047, false},
    {4124, 0, false},    {4125, 15, false},   {4126, 4, false},    {4127, 4070, false}, {4128, 23, false},
    {4129, 4057, false}, {4130, 2, false},    {4131, 16, false},   {4132, 4067, false}, {4133, 4055, false},
    {4134, 9, false},    {4135, 4017, false}, {4136, 4010, false}, {4137, 18, false},   {4138, 10, false},
    {4139, 4016, false}, {4140, 4059, false}, {4141, 6, false},    {4142, 17, false},   {4143, 4072, false},
    {4144, 4018, false}, {4145, 12, false},   {4146, 4013, false}, {4147, 20, false},   {4148, 4068, false},
    {4149, 19, false},   {4150, 4012, false}, {4151, 4069, false}, {4152, 4021, false}, {4153, 4020, false},
    {4154, 11, false},   {4155, 4046, false}, {4156, 8, false},    {4157, 4009, false}, {4158, 4023, false},
    {4159, 4024, false}, {4160, 4025, false}, {4161, 4026, false}, {4162, 4027, false}, {4163, 4028, false},
    {4164, 4034, false}, {4165, 4035, false}, {4166, 4038, false}, {4167, 4039, false}, {4168, 4040, false},
    {4169, 4041, false}, {4170, 4042, false}, {4171, 4043, false}, {4172, 4045, true},  {4173, 4097, true},
    {4174, 4099, true},  {4175, 4101, true},  {4176, 4103, true},  {4177, 4104, true},  {4178, 4105, true},
    {4179, 4106, true},  {4180, 4107, true},  {4181, 4029, true},  {4182, 4108, true},  {4183, 4001, true},
    {4184, 4002, true},  {4185, 4003, true},  {4186, 4004, true},  {4187, 4005, true},  {4188, 4006, true},
    {4189, 4007, true},  {4192, 4190, true},  {4193, 4191, true},  {4194, 4031, true},  {4195, 4032, true},
    {4196, 4033, true},  {4197, 4058, true},  {4198, 4056, true},  {4199, 7, true},     {4200, 4008, true},
    {4201, 4066, true},  {4202, 4054, true},  {4203, 14, true},    {4204, 4015, true},  {4205, 4100, true},
    {4206, 4098, true},  {4207, 4030, true},  {4208, 4102, true},  {4209, 4096, true},  {4210, 4037, true},
    {4213, 4211, true},  {4214, 4212, true},  {4216, 4215, true},  {4230, 4222, true},  {4231, 4223, true},
    {4232, 4224, true},  {4233, 4225, true},  {4234, 4226, true},  {4235, 4227, true},  {4236, 4228, true},
    {4237, 4229, true},
};

}  // namespace

void CGameActor::RefreshLooks() {
  SetBodyJob(GetDisplayJob());
  LoadBodyPalette();
  UpdateCurAction();
}

bool CGameActor::OnStatusLookMsg(int status, bool on, int value, int extra) {
  const bool own = m_gid == SessionStatus().m_accountId;
  // The dead pose, played once and held.
  auto lieDown = [this] {
    SetAction(GetActionBase(kStateDead), 4, 1);
    m_holdMotion = true;
  };
  switch (status) {
    case 29:
      m_lying = on;
      if (on) {
        lieDown();
      } else {
        SendMsg(nullptr, kActorMsgStandUp, 0, 0, 0, 0);
        m_holdMotion = false;
      }
      return true;
    case 34:
      if (own) {
        g_screenEffectCount = on ? 10000 : 0;
        if (on) g_screenEffectMode = kScreenUpsideDown;
        if (CView* view = RunningView()) view->m_up = C3dVector(0, on ? -1.0f : 1.0f, 0);
      }
      return true;
    case 149:
    case 160:
      if (own) {
        if (on)
          g_weather.SetDim();
        else
          g_weather.ClearDim();
      }
      if (status == 149 && !on) RemoveEveryEffect(424, nullptr);
      return true;
    case 152: {
      if (!own) return true;
      const int level = SessionSkills().GetSkillInfo(kSkillCrescent).m_level;
      if (level >= 1 && level <= 10 && !HasEffect(474 + level)) {
        LaunchEffect(474 + level);
        LaunchEffect(487);
        CSoundMgr::PlayWave("effect\\_blind.wav", 0.0f, -100.0f, 0.0f, 250, 40, 1.0f);
      }
      return true;
    }
    case 264:
      if (own) {
        g_screenEffectCount = 1;
        g_screenEffectMode = kScreenShift;
      }
      return true;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
      SetSphere(status - 363, on ? 1 : 0, value);
      return true;
    case 571:
      if (IEffectRouter* router = GetEffectRouter()) router->LaunchLevel99(this, on, value);
      return true;
    case 613:
      if (on) {
        SetBodyStyle(1);
      } else {
        SetBodyStyle(0);
        const int shown = GetDisplayJob();
        for (const MountRow& row : kMounts) {
          if (row.mounted != shown) continue;
          if (row.setter) {
            SetJob(row.plain);
          } else {
            m_baseJob = row.plain;
            SetBodyJob(GetDisplayJob());
            RemoveAuraEffects();
            UpdateAura();
          }
          break;
        }
      }
      RefreshLooks();
      return true;
    case 621:
    case 651:
    case 665: {
      const int slot = status == 621 ? 0 : status == 651 ? 1 : 2;
      SetSpriteOverride(slot, on ? value : -1);
      if (!on && m_state == kStateDead) lieDown();
      return true;
    }
    case 893:
      if (on)
        SetState(kStatePoseA, false);
      else if (!m_heldPose)
        SetState(kStateStand, false);
      return true;
    case 933:
      m_heldPose = on;
      if (on) {
        SetState(kStatePoseB, false);
        m_holdMotion = true;
      } else {
        SendMsg(nullptr, kActorMsgStandUp, 0, 0, 0, 0);
        m_holdMotion = false;
      }
      return true;
    case 672:
      m_status672 = on ? 1 : 0;
      return true;
    case 696:
      // The clan look: its flag also keeps the actor out of guild invitations.
      if (extra != 0)
        SetClanInfo(1, extra);
      else
        SetClanInfo(0, 0);
      return true;
    case 856:
      m_fontCode = value;
      if (own) SessionStatus().Numbers().playerFontCode = static_cast<uint8_t>(value);
      SetBodyJob(GetDisplayJob());
      if (auto* pc = dynamic_cast<CPc*>(this)) {
        SetAccessoryBottom(pc->m_accessoryBottom);
        SetAccessoryTop(pc->m_accessoryTop);
        SetAccessoryMid(pc->m_accessoryMid);
      }
      return true;
    case 982:
      if (auto* pc = dynamic_cast<CPc*>(this); pc && CSessionIds::IsDoramJob(GetDisplayJob()))
        pc->m_doramSkillFlag = on ? 1 : 0;
      return true;
    default:
      return false;
  }
}
