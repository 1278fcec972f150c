// A player character's sprite file names (forwarded to the installed path
// builder), the weapon-and-job question of the attack motions and the sprite
// class of two weapons held at once.

#include <algorithm>
#include <iterator>

#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "session/sprite_path_builder.h"

namespace {

SpritePathBuilderSource g_builderSource = nullptr;

constexpr int kAct = 0, kSpr = 1;
// Item ids at or above this carry packed item ids instead of a weapon class.
constexpr int kFirstPackedWeapon = 104;
constexpr int kMohawkHeadgear = 331;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool IsTwoWeaponJob(int job) {
  return job == 12 || job == 4013 || job == 4035 || job == 4059 || job == 4065 || job == 4101;
}

// The item groups of the weapons that pair up: each group is named by the
// class one weapon of it gives alone.
int WeaponGroup(int item) {
  if (In(item, 1200, 1249) || In(item, 13000, 13099) || In(item, 28700, 28899)) return 1;
  if (In(item, 1100, 1149) || In(item, 13400, 13499)) return 2;
  if (In(item, 1300, 1349)) return 6;
  return 0;
}

struct BaseJobRow {
  int job;
  int base;
};
// Sorted by job.
constexpr BaseJobRow kBaseJobs[] = {
    {13, 7},      {21, 14},     {4014, 4008}, {4022, 4015}, {4036, 4030}, {4044, 4037}, {4080, 4054}, {4081, 4060},
    {4082, 4066}, {4083, 4073}, {4084, 4056}, {4085, 4062}, {4086, 4058}, {4087, 4064}, {4088, 4054}, {4089, 4060},
    {4090, 4054}, {4091, 4060}, {4092, 4054}, {4093, 4060}, {4094, 4054}, {4095, 4060}, {4109, 4096}, {4110, 4102},
    {4111, 4098}, {4112, 4100}, {4114, 25},   {4115, 24},   {4116, 1},    {4117, 4049}, {4118, 4011}, {4119, 5},
    {4120, 4071}, {4121, 4019}, {4122, 3},    {4123, 4047}, {4124, 0},    {4125, 15},   {4126, 4},    {4127, 4070},
    {4128, 23},   {4129, 4057}, {4130, 2},    {4131, 16},   {4132, 4067}, {4133, 4055}, {4134, 9},    {4135, 4017},
    {4136, 4010}, {4137, 18},   {4138, 10},   {4139, 4016}, {4140, 4059}, {4141, 6},    {4142, 17},   {4143, 4072},
    {4144, 4018}, {4145, 12},   {4146, 4013}, {4147, 20},   {4148, 4068}, {4149, 19},   {4150, 4012}, {4151, 4069},
    {4152, 4021}, {4153, 4020}, {4154, 11},   {4155, 4046}, {4156, 8},    {4157, 4009}, {4158, 4023}, {4159, 4024},
    {4160, 4025}, {4161, 4026}, {4162, 4027}, {4163, 4028}, {4164, 4034}, {4165, 4035}, {4166, 4038}, {4167, 4039},
    {4168, 4040}, {4169, 4041}, {4170, 4042}, {4171, 4043}, {4172, 4045}, {4173, 4097}, {4174, 4099}, {4175, 4101},
    {4176, 4103}, {4177, 4104}, {4178, 4105}, {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001},
    {4184, 4002}, {4185, 4003}, {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191},
    {4194, 4031}, {4195, 4032}, {4196, 4033}, {4197, 4058}, {4198, 4056}, {4199, 7},    {4200, 4008}, {4201, 4066},
    {4202, 4054}, {4203, 14},   {4204, 4015}, {4205, 4100}, {4206, 4098}, {4207, 4030}, {4208, 4102}, {4209, 4096},
    {4210, 4037}, {4213, 4211}, {4214, 4212}, {4216, 4215}, {4219, 4218}, {4221, 4220}, {4230, 4222}, {4231, 4211},
    {4232, 4224}, {4233, 4225}, {4234, 4226}, {4235, 4227}, {4236, 4228}, {4237, 4229},
};

// The builder's answer, or no name while none is installed.
template <class... Params, class... Args>
std::string Build(std::string (ISpritePathBuilder::*op)(Params...), Args... args) {
  ISpritePathBuilder* builder = g_builderSource ? g_builderSource() : nullptr;
  return builder ? (builder->*op)(args...) : std::string();
}

}  // namespace

void SetSpritePathBuilderSource(SpritePathBuilderSource source) { g_builderSource = source; }
bool HasSpritePathBuilderSource() { return g_builderSource != nullptr; }

std::string CSessionNameTables::GetBodyActName(int job, int sex, int costume) {
  return Build(&ISpritePathBuilder::BuildBodyName, kAct, job, sex, costume);
}
std::string CSessionNameTables::GetBodySprName(int job, int sex, int costume) {
  return Build(&ISpritePathBuilder::BuildBodyName, kSpr, job, sex, costume);
}
std::string CSessionNameTables::GetBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume) {
  return Build(&ISpritePathBuilder::BuildBodyNameByIndex, ext, raceJob, index, sex, costume);
}
std::string CSessionNameTables::GetHeadActName(int job, int sex, int* head) {
  return Build(&ISpritePathBuilder::BuildHeadName, kAct, job, sex, head);
}
std::string CSessionNameTables::GetHeadSprName(int job, int sex, int* head) {
  return Build(&ISpritePathBuilder::BuildHeadName, kSpr, job, sex, head);
}
std::string CSessionNameTables::GetOwnHeadActName() {
  CSessionStatus& status = SameSession<CSessionStatus>(*this);
  return GetHeadActName(status.GetDisplayJob(), status.GetSex(), &status.m_hairStyle);
}
std::string CSessionNameTables::GetOwnHeadSprName() {
  CSessionStatus& status = SameSession<CSessionStatus>(*this);
  return GetHeadSprName(status.GetDisplayJob(), status.GetSex(), &status.m_hairStyle);
}
std::string CSessionNameTables::GetAccessoryActName(int job, int sex, int* head, int viewId) {
  return Build(&ISpritePathBuilder::BuildAccessoryName, kAct, job, sex, head, viewId);
}
std::string CSessionNameTables::GetAccessorySprName(int job, int sex, int* head, int viewId) {
  return Build(&ISpritePathBuilder::BuildAccessoryName, kSpr, job, sex, head, viewId);
}
std::string CSessionNameTables::GetShieldActName(int job, int sex, int shield) {
  return Build(&ISpritePathBuilder::BuildShieldName, kAct, job, sex, shield);
}
std::string CSessionNameTables::GetShieldSprName(int job, int sex, int shield) {
  return Build(&ISpritePathBuilder::BuildShieldName, kSpr, job, sex, shield);
}
std::string CSessionNameTables::GetBodyPaletteName(int job, int sex, int palette, int costume) {
  return Build(&ISpritePathBuilder::BuildBodyPaletteName, job, sex, palette, costume);
}
std::string CSessionNameTables::GetOwnBodyPaletteName(int palette) {
  const CSessionStatus& status = SameSession<CSessionStatus>(*this);
  return GetBodyPaletteName(status.m_job, status.m_sex, palette, 0);
}
std::string CSessionNameTables::GetHeadPaletteName(int head, int job, int sex, int colour) {
  return Build(&ISpritePathBuilder::BuildHeadPaletteName, head, job, sex, colour);
}
std::string CSessionNameTables::GetOwnHeadPaletteName() {
  const CSessionStatus& status = SameSession<CSessionStatus>(*this);
  return GetHeadPaletteName(status.m_hairStyle, status.m_job, status.m_sex, status.m_hairColor);
}
std::string CSessionNameTables::GetImfName(int job, int sex, int) {
  return Build(&ISpritePathBuilder::BuildImfName, job, sex);
}
std::string CSessionNameTables::GetRobeActName(int job, int sex, int robe, bool bodyStyle) {
  return Build(&ISpritePathBuilder::BuildRobeName, kAct, job, sex, robe, bodyStyle);
}
std::string CSessionNameTables::GetRobeSprName(int job, int sex, int robe, bool bodyStyle) {
  return Build(&ISpritePathBuilder::BuildRobeName, kSpr, job, sex, robe, bodyStyle);
}
std::string CSessionNameTables::GetWeaponLayerActName(int job, int sex, int weaponClass, int itemId) {
  return Build(&ISpritePathBuilder::BuildWeaponName, kAct, job, sex, weaponClass, itemId);
}
std::string CSessionNameTables::GetWeaponLayerSprName(int job, int sex, int weaponClass, int itemId) {
  return Build(&ISpritePathBuilder::BuildWeaponName, kSpr, job, sex, weaponClass, itemId);
}
std::string CSessionNameTables::GetWeaponGlowActName(int job, int sex, int weaponClass, int itemId, int kind) {
  return Build(&ISpritePathBuilder::BuildWeaponGlowName, kAct, job, sex, weaponClass, itemId, kind);
}
std::string CSessionNameTables::GetWeaponGlowSprName(int job, int sex, int weaponClass, int itemId, int kind) {
  return Build(&ISpritePathBuilder::BuildWeaponGlowName, kSpr, job, sex, weaponClass, itemId, kind);
}

bool CSessionNameTables::GetMohawkAccessorySprite(int viewId, CSprRes** spr, CActRes** act) {
  if (viewId != kMohawkHeadgear) return false;
  // "악세사리\여\여_모히칸" and "악세사리\남\남_모히칸" (code page 949).
  static constexpr const char* kNames[2] = {
      "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xBF\xA9\\\xBF\xA9_\xB8\xF0\xC8\xF7\xC4\xAD",
      "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\\xB3\xB2\\\xB3\xB2_\xB8\xF0\xC8\xF7\xC4\xAD"};
  const int sex = SameSession<CSessionStatus>(*this).GetSex();
  CResMgr* mgr = CResMgr::GetInstance();
  if ((sex != 0 && sex != 1) || !mgr) return true;
  const std::string base = kNames[sex];
  if (spr) *spr = dynamic_cast<CSprRes*>(mgr->GetRes((base + ".spr").c_str()));
  if (act) *act = dynamic_cast<CActRes*>(mgr->GetRes((base + ".act").c_str()));
  return true;
}

int CSessionIds::GetDualWieldWeaponType(int first, int second) {
  if (first == 0) {
    if (second == 0) return 0;
    first = second;
    second = 0;
  }
  // Row: the first hand's group; column: the second's (none, 1, 2, 6).
  static constexpr int kByGroups[3][4] = {{1, 25, 28, 29}, {2, 28, 26, 30}, {6, 6, 6, 27}};
  const auto column = [](int group) { return group == 0 ? 0 : group == 1 ? 1 : group == 2 ? 2 : 3; };
  const int a = WeaponGroup(first);
  if (a == 0) return 0;
  return kByGroups[column(a) - 1][column(WeaponGroup(second))];
}

bool CSessionWorld::IsWeaponForJob(int job, int motionSet, int weapon) {
  int weaponClass = weapon;
  if (weapon >= kFirstPackedWeapon) {
    const int right = weapon & 0xFFFF;
    const int left = static_cast<int>(static_cast<uint32_t>(weapon) >> 16);
    weaponClass = IsTwoWeaponJob(job) && CSessionIds::GetItemViewId(left) > 0
                      ? CSessionIds::GetDualWieldWeaponType(right, left)
                      : CSessionIds::GetItemViewId(right);
  }
  return CSessionIds::IsWeaponClassInMotionSet(job, motionSet,
                                               SameSession<CSessionLookups>(*this).GetRealWeaponId(weaponClass));
}

bool CSessionIds::IsDoramJob(int job) { return In(job, 4217, 4221); }

int CSessionIds::GetBaseJob(int job) {
  const auto it = std::lower_bound(std::begin(kBaseJobs), std::end(kBaseJobs), job,
                                   [](const BaseJobRow& row, int value) { return row.job < value; });
  return it != std::end(kBaseJobs) && it->job == job ? it->base : job;
}
