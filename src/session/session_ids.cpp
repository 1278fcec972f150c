// Fixed id groups compiled into the client and the class mappings beside
// them: what kind of thing an id is, the alternate body of a job, the body
// scale of small-bodied classes and the view number of an item.

#include "session/session_ids.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "resource/act_res.h"
#include "session/item_table.h"
#include "session/session_groups.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"

namespace {

bool In(int value, int low, int high) { return value >= low && value <= high; }
bool InUnsigned(int value, uint32_t low, uint32_t high) {
  const uint32_t v = static_cast<uint32_t>(value);
  return v >= low && v <= high;
}

// Jobs of the second playable race.
bool IsSecondRaceJob(int job) { return In(job, 4217, 4221); }

struct JobPair {
  int job;
  int body;
};

// Sorted by job for the binary search.
constexpr JobPair kAltBodyJobs[] = {
    {0, 4124},    {1, 4116},    {2, 4130},    {3, 4122},    {4, 4126},    {5, 4119},    {6, 4141},    {7, 4199},
    {8, 4156},    {9, 4134},    {10, 4138},   {11, 4154},   {12, 4145},   {14, 4203},   {15, 4125},   {16, 4131},
    {17, 4142},   {18, 4137},   {19, 4149},   {20, 4147},   {23, 4128},   {24, 4115},   {25, 4114},   {4001, 4183},
    {4002, 4184}, {4003, 4185}, {4004, 4186}, {4005, 4187}, {4006, 4188}, {4007, 4189}, {4008, 4200}, {4009, 4157},
    {4010, 4136}, {4011, 4118}, {4012, 4150}, {4013, 4146}, {4015, 4204}, {4016, 4139}, {4017, 4135}, {4018, 4144},
    {4019, 4121}, {4020, 4153}, {4021, 4152}, {4023, 4158}, {4024, 4159}, {4025, 4160}, {4026, 4161}, {4027, 4162},
    {4028, 4163}, {4029, 4181}, {4030, 4207}, {4031, 4194}, {4032, 4195}, {4033, 4196}, {4034, 4164}, {4035, 4165},
    {4037, 4210}, {4038, 4166}, {4039, 4167}, {4040, 4168}, {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172},
    {4046, 4155}, {4047, 4123}, {4048, 4123}, {4049, 4117}, {4054, 4202}, {4055, 4133}, {4056, 4198}, {4057, 4129},
    {4058, 4197}, {4059, 4140}, {4060, 4202}, {4061, 4133}, {4062, 4198}, {4063, 4129}, {4064, 4197}, {4065, 4140},
    {4066, 4201}, {4067, 4132}, {4068, 4148}, {4069, 4151}, {4070, 4127}, {4071, 4120}, {4072, 4143}, {4073, 4201},
    {4074, 4132}, {4075, 4148}, {4076, 4151}, {4077, 4127}, {4078, 4120}, {4079, 4143}, {4096, 4209}, {4097, 4173},
    {4098, 4206}, {4099, 4174}, {4100, 4205}, {4101, 4175}, {4102, 4208}, {4103, 4176}, {4104, 4177}, {4105, 4178},
    {4106, 4179}, {4107, 4180}, {4108, 4182}, {4190, 4192}, {4191, 4193}, {4211, 4213}, {4212, 4214}, {4215, 4216},
    {4218, 4219}, {4220, 4221}, {4222, 4230}, {4224, 4232}, {4225, 4233}, {4226, 4234}, {4227, 4235}, {4228, 4115},
    {4229, 4237}, {4238, 4234},
};

// One entry of a sprite-name table; the caller's index may lie anywhere.
std::string TableEntry(const std::vector<const char*>& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)]) return {};
  return table[static_cast<size_t>(index)];
}

}  // namespace

bool CSessionIds::IsId291To303(int id) { return In(id, 291, 303); }
bool CSessionIds::IsType0Or4(int type) { return type == 0 || type == 4; }
bool CSessionIds::IsType0_1_2_18(int type) { return type == 0 || type == 1 || type == 2 || type == 18; }

bool CSessionIds::IsSmallBodyJob(int job) {
  return In(job, 4023, 4045) || In(job, 4096, 4112) || In(job, 4158, 4182) || job == 4191 || In(job, 4193, 4196) ||
         In(job, 4205, 4210) || job == 4220 || In(job, 4222, 4229);
}

bool CSessionIds::IsHighEquipLocation(int location) {
  switch (location) {
    case 1024:
    case 2048:
    case 3072:
    case 4096:
    case 5120:
    case 6144:
    case 7168:
    case 8192:
    case 16384:
    case 65536:
    case 131072:
    case 262144:
    case 524288:
    case 1048576:
    case 2097152:
      return true;
    default:
      return false;
  }
}

bool CSessionIds::IsEquipItemType(int type) {
  return type == 4 || type == 5 || type == 8 || type == 9 || In(type, 11, 15);
}

bool CSessionIds::IsItemTypeGroupB(int type) {
  return type == 3 || type == 6 || type == 7 || type == 10 || type == 16 || type == 17 || type == 19;
}

bool CSessionIds::IsSpecialMonsterA(int classId) { return In(classId, 1285, 1287); }
bool CSessionIds::IsSpecialMonsterB(int classId) { return classId == 2039 || classId == 2464; }
bool CSessionIds::IsOldHomunJob(int job) { return InUnsigned(job, 6001, 6016) || InUnsigned(job, 6048, 6052); }
bool CSessionIds::IsHomunJob6048To6052(int job) { return InUnsigned(job, 6048, 6052); }
bool CSessionIds::IsHomunSJob(int job) { return InUnsigned(job, 6018, 6052); }
bool CSessionIds::IsHomunJob(int job) { return InUnsigned(job, 6001, 6052); }
bool CSessionIds::IsHomunSkill(int skillId) { return InUnsigned(skillId, 8000, 8044); }
bool CSessionIds::IsMercSkill(int skillId) {
  return InUnsigned(skillId, 8200, 8241) || InUnsigned(skillId, 8400, 8442);
}
bool CSessionIds::IsPetEggItem(int itemId) { return InUnsigned(itemId, 9001, 9998); }
bool CSessionIds::IsJobIn4190To4193(int job) { return In(job, 4190, 4193); }
bool CSessionIds::IsSuperNoviceJob(int job) { return job == 23 || job == 4045 || job == 4128 || job == 4172; }
bool CSessionIds::IsSuperNoviceLike(int job) { return IsSuperNoviceJob(job) || In(job, 4190, 4193); }

bool CSessionIds::IsJobIn4211Group(int job) {
  return In(job, 4211, 4216) || job == 4223 || job == 4224 || job == 4229 || job == 4231 || job == 4232;
}

bool CSessionIds::IsJobGroupC(int job, bool second) {
  if (second) return job == 20 || job == 4021 || job == 4043 || job == 4069 || job == 4076 || job == 4105;
  return job == 19 || job == 4020 || job == 4042 || job == 4068 || job == 4075 || job == 4104;
}

int CSessionIds::GetAltBodyJob(int job) {
  const auto it = std::lower_bound(std::begin(kAltBodyJobs), std::end(kAltBodyJobs), job,
                                   [](const JobPair& pair, int value) { return pair.job < value; });
  return it != std::end(kAltBodyJobs) && it->job == job ? it->body : job;
}

int CSessionIds::GetAltBodyBaseJob(int classId) {
  switch (classId) {
    case 4117:
      return 4049;
    case 4183:
      return 4001;
    case 4184:
      return 4002;
    case 4185:
      return 4003;
    case 4186:
    case 4187:
      return 4005;
    case 4188:
      return 4006;
    case 4189:
      return 4007;
    case 4200:
      return 4008;
    default:
      return classId;
  }
}

float CSessionIds::GetBodyScale(int job) {
  if (!IsSmallBodyJob(job)) return 1.0f;
  if (IsSecondRaceJob(job)) return 0.8f;
  if (In(job, 4023, 4029) || job == 4045 || job == 4191) return 0.75f;
  return 0.82f;
}

int CSessionIds::GetItemViewNumber(int itemId) { return GetItemTableEntry(itemId).m_viewId; }

int CSessionIds::GetItemViewId(int itemId) {
  if (In(itemId, 2101, 2199) || In(itemId, 28901, 28998)) return -1;
  return GetItemViewNumber(itemId);
}

bool CSessionIds::IsPcJobThunk(int job) { return IsPcJob(static_cast<uint32_t>(job)); }

std::string CSessionNameTables::GetBodySpriteName(int slot) const { return TableEntry(m_bodySpriteNames, slot); }
std::string CSessionNameTables::GetSexSpriteName(int sex) const { return TableEntry(m_sexSpriteNames, sex); }
std::string CSessionNameTables::GetWeaponSpriteName(int weaponClass) {
  return TableEntry(m_weaponNames, SameSession<CSessionLookups>(*this).GetRealWeaponId(weaponClass));
}
std::string CSessionNameTables::GetAccessorySpriteName(int viewId) const {
  return TableEntry(m_accessoryNames, viewId);
}
std::string CSessionNameTables::GetShieldSuffix(int kind) const { return TableEntry(m_shieldSuffixes, kind); }

const CMotion* CSessionIds::GetLoopAnimFrame(const CActRes* first, const CActRes* second, int action, int base,
                                             unsigned startTime, int* frameOut) {
  if (!first || !second) return nullptr;
  const int c = first->GetMotionCount(action);
  const int d = second->GetMotionCount(action);
  if (c <= 0 || d <= 0 || c >= d || d % c != 0) return nullptr;
  const int n = d / c;
  // A file's delay is not to be trusted: anything below one frame counts as
  // the usual four.
  int delay = static_cast<int>(second->GetDelay(action));
  if (delay <= 0) delay = 4;
  const uint32_t elapsed = plat::GetTickMs() - startTime;
  const int64_t step = static_cast<int64_t>(static_cast<double>(elapsed) / 24.0 / delay);
  const int frame = static_cast<int>(step % n) + base * n;
  if (frameOut) *frameOut = frame;
  return second->GetMotion(action, frame);
}
