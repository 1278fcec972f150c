// Fixed rules about job ids, class ids, body-state words, weapons, shields
// and maps that the actors, windows and the game mode share. They read only
// their arguments and a few start-up tables; none has a side effect.

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>

#include "3dlib/overlays.h"
#include "app/client_info.h"
#include "session/session_current_map.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_map_tables.h"
#include "session/session_status.h"

namespace {

struct CIdRange {
  int first;
  int last;
};

bool InRanges(int id, std::span<const CIdRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [id](const CIdRange& r) { return id >= r.first && id <= r.last; });
}

// A group of jobs and the weapon classes (or shield values) it draws.
struct CJobRule {
  std::initializer_list<CIdRange> jobs;
  std::initializer_list<CIdRange> values;
};

const CJobRule* FindRule(std::span<const CJobRule> rules, int job) {
  for (const CJobRule& rule : rules) {
    if (InRanges(job, rule.jobs)) return &rule;
  }
  return nullptr;
}

// clang-format off
const CJobRule kWeaponClassesShown[] = {
    {{{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}, {4190, 4191}}, {{1, 2}, {6, 6}, {8, 8}, {10, 10}, {23, 23}}},
    {{{1, 1}, {7, 7}, {13, 13}, {4002, 4002}, {4008, 4008}, {4014, 4014}, {4024, 4024}, {4030, 4030}, {4036, 4036},
      {4054, 4054}, {4060, 4060}, {4080, 4081}, {4088, 4096}, {4109, 4109}},
     {{1, 9}}},
    {{{2, 2}, {9, 9}, {4003, 4003}, {4010, 4010}, {4025, 4025}, {4032, 4032}, {4049, 4049}, {4055, 4055}, {4061, 4061},
      {4097, 4097}, {4227, 4227}},
     {{1, 1}, {10, 10}, {23, 23}}},
    {{{3, 3}, {11, 11}, {4004, 4004}, {4012, 4012}, {4026, 4026}, {4034, 4034}, {4056, 4056}, {4062, 4062},
      {4084, 4085}, {4098, 4098}, {4111, 4111}},
     {{1, 1}, {11, 11}}},
    {{{4, 4}, {4005, 4005}, {4027, 4027}}, {{8, 8}, {10, 10}, {23, 23}}},
    {{{5, 5}, {10, 10}, {4006, 4006}, {4011, 4011}, {4028, 4028}, {4033, 4033}, {4058, 4058}, {4064, 4064},
      {4086, 4087}, {4100, 4100}, {4112, 4112}},
     {{1, 2}, {6, 8}}},
    {{{6, 6}, {17, 17}, {4007, 4007}, {4018, 4018}, {4029, 4029}, {4040, 4040}, {4072, 4072}, {4079, 4079}, {4108, 4108}},
     {{1, 2}, {11, 11}}},
    {{{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}}, {{8, 8}, {10, 10}, {15, 15}, {23, 23}}},
    {{{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}}, {{1, 2}, {6, 6}, {16, 16}, {25, 30}}},
    {{{14, 14}, {21, 21}, {4015, 4015}, {4022, 4022}, {4037, 4037}, {4044, 4044}, {4066, 4066}, {4073, 4073},
      {4082, 4083}, {4102, 4102}, {4110, 4110}},
     {{1, 8}}},
    {{{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}}, {{8, 8}, {10, 10}, {12, 12}, {23, 23}}},
    {{{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}}, {{1, 2}, {10, 10}, {15, 15}, {23, 23}}},
    {{{18, 18}, {4019, 4019}, {4041, 4041}, {4071, 4071}, {4078, 4078}, {4107, 4107}}, {{1, 2}, {6, 8}, {10, 10}, {23, 23}}},
    {{{19, 19}, {4020, 4020}, {4042, 4042}, {4068, 4068}, {4075, 4075}, {4104, 4104}}, {{1, 1}, {11, 11}, {13, 13}}},
    {{{24, 24}, {4228, 4228}}, {{17, 21}}},
    {{{25, 25}, {4222, 4222}}, {{22, 22}}},
    {{{4047, 4048}, {4226, 4226}, {4238, 4238}}, {{15, 15}}},
};

// Jobs that never draw a shield, whatever its value.
const CIdRange kNoShieldJobs[] = {{13, 13},     {21, 22},     {26, 30},     {4014, 4014}, {4022, 4022},
                                  {4036, 4036}, {4044, 4044}, {4050, 4052}, {4080, 4095}, {4109, 4112},
                                  {4219, 4219}};

const CJobRule kShieldsShown[] = {
    {{{0, 0},       {2, 3},       {9, 9},       {11, 11},     {16, 16},     {19, 20},     {23, 23},
      {4001, 4001}, {4003, 4004}, {4010, 4010}, {4012, 4012}, {4017, 4017}, {4020, 4021}, {4023, 4023},
      {4025, 4026}, {4032, 4032}, {4034, 4034}, {4039, 4039}, {4042, 4043}, {4045, 4045}, {4055, 4056},
      {4061, 4062}, {4067, 4069}, {4074, 4076}, {4097, 4098}, {4103, 4105}, {4190, 4191}},
     {{1, 1}}},
    {{{1, 1},       {7, 7},       {14, 14},     {4002, 4002}, {4008, 4008}, {4015, 4015}, {4024, 4024},
      {4030, 4030}, {4037, 4037}, {4054, 4054}, {4060, 4060}, {4066, 4066}, {4073, 4073}, {4096, 4096},
      {4102, 4102}, {4218, 4218}, {4220, 4220}},
     {{1, 4}}},
    {{{4, 6},       {8, 8},       {10, 10},     {12, 12},     {17, 18},     {4005, 4007}, {4009, 4009},
      {4011, 4011}, {4013, 4013}, {4018, 4019}, {4027, 4029}, {4031, 4031}, {4033, 4033}, {4035, 4035},
      {4040, 4041}, {4057, 4059}, {4063, 4065}, {4071, 4072}, {4078, 4079}, {4099, 4101}, {4107, 4108}},
     {{1, 2}}},
};

// Motion sets: {jobs, classes of motion set 0, classes of motion set 1} for
// the two groups that tell the sets apart; every other group answers the same
// for any motion set.
struct CMotionRule {
  std::initializer_list<CIdRange> jobs;
  std::initializer_list<CIdRange> set0;
  std::initializer_list<CIdRange> set1;
};

const CMotionRule kMotionSetRules[] = {
    {{{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}, {4190, 4191}},
     {{1, 1}},
     {{2, 3}, {6, 10}, {23, 23}}},
    {{{9, 9}, {4010, 4010}, {4032, 4032}, {4049, 4049}, {4055, 4055}, {4061, 4061}, {4097, 4097}, {4227, 4227}},
     {{10, 10}, {23, 23}},
     {{1, 1}}},
};

const CJobRule kMotionClasses[] = {
    {{{1, 1},       {7, 7},       {13, 14},     {21, 21},     {4002, 4002}, {4008, 4008}, {4014, 4015},
      {4022, 4022}, {4024, 4024}, {4030, 4030}, {4036, 4037}, {4044, 4044}, {4054, 4054}, {4060, 4060},
      {4066, 4066}, {4073, 4073}, {4080, 4083}, {4088, 4096}, {4102, 4102}, {4109, 4110}},
     {{4, 5}}},
    {{{2, 2}, {5, 5}, {4003, 4003}, {4006, 4006}, {4025, 4025}, {4028, 4028}}, {{1, 1}}},
    {{{6, 6},       {11, 11},     {17, 17},     {19, 20},     {4007, 4007}, {4012, 4012}, {4018, 4018},
      {4020, 4021}, {4029, 4029}, {4034, 4034}, {4040, 4040}, {4042, 4043}, {4056, 4056}, {4062, 4062},
      {4068, 4069}, {4072, 4072}, {4075, 4076}, {4079, 4079}, {4084, 4085}, {4098, 4098}, {4104, 4105},
      {4108, 4108}, {4111, 4111}},
     {{11, 11}}},
    {{{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}}, {{15, 15}}},
    {{{10, 10}, {18, 18}, {4011, 4011}, {4019, 4019}, {4033, 4033}, {4041, 4041}, {4058, 4058}, {4064, 4064},
      {4071, 4071}, {4078, 4078}, {4086, 4087}, {4100, 4100}, {4107, 4107}, {4112, 4112}},
     {{2, 2}, {6, 8}}},
    {{{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}}, {{16, 16}, {25, 30}}},
    {{{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}}, {{0, 0}, {12, 12}}},
    {{{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
     {{5, 5}, {10, 10}, {15, 15}, {23, 23}}},
    {{{24, 24}, {4215, 4215}, {4228, 4229}}, {{18, 21}}},
    {{{25, 25}, {4222, 4222}}, {{22, 22}}},
};

const CIdRange kArcherJobs[] = {{3, 3}, {4004, 4004}, {4026, 4026}};

const CIdRange kThirdJobs[] = {{4054, 4112}, {4120, 4120}, {4127, 4127}, {4129, 4129}, {4132, 4133}, {4140, 4140},
                               {4143, 4143}, {4148, 4148}, {4151, 4151}, {4173, 4180}, {4182, 4182}, {4197, 4198},
                               {4201, 4202}, {4205, 4206}, {4208, 4209}};
// clang-format on

// An instance map is named with a four-digit number before the last '@'
// ("1234@map"); the number folds to its last digit so that every instance
// shares the map's entries.
std::string FoldInstancePrefix(std::string name) {
  const size_t at = name.rfind('@');
  if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
  return name;
}

}  // namespace

#define TOLV_BODY_STATE_BIT(n) \
  bool CSessionIds::IsBodyStateBit##n(int32_t state) { return (static_cast<uint32_t>(state) >> (n)) & 1u; }
#define TOLV_BODY_STATE_CHANGE(n)                                                        \
  bool CSessionIds::BodyStateBit##n##Changed(int32_t before, int32_t after) {            \
    return ((static_cast<uint32_t>(before) ^ static_cast<uint32_t>(after)) >> (n)) & 1u; \
  }
TOLV_BODY_STATE_BIT(0)
TOLV_BODY_STATE_BIT(1)
TOLV_BODY_STATE_BIT(2)
TOLV_BODY_STATE_BIT(4)
TOLV_BODY_STATE_BIT(5)
TOLV_BODY_STATE_BIT(6)
TOLV_BODY_STATE_BIT(11)
TOLV_BODY_STATE_BIT(12)
TOLV_BODY_STATE_BIT(13)
TOLV_BODY_STATE_BIT(14)
TOLV_BODY_STATE_BIT(15)
TOLV_BODY_STATE_BIT(16)
TOLV_BODY_STATE_BIT(18)
TOLV_BODY_STATE_BIT(19)
TOLV_BODY_STATE_BIT(20)
TOLV_BODY_STATE_BIT(21)
TOLV_BODY_STATE_BIT(22)
TOLV_BODY_STATE_BIT(23)
TOLV_BODY_STATE_BIT(24)
TOLV_BODY_STATE_BIT(25)
TOLV_BODY_STATE_BIT(26)
TOLV_BODY_STATE_BIT(27)
TOLV_BODY_STATE_BIT(28)
TOLV_BODY_STATE_CHANGE(0)
TOLV_BODY_STATE_CHANGE(1)
TOLV_BODY_STATE_CHANGE(2)
TOLV_BODY_STATE_CHANGE(4)
TOLV_BODY_STATE_CHANGE(5)
TOLV_BODY_STATE_CHANGE(6)
TOLV_BODY_STATE_CHANGE(13)
TOLV_BODY_STATE_CHANGE(15)
TOLV_BODY_STATE_CHANGE(19)
TOLV_BODY_STATE_CHANGE(20)
TOLV_BODY_STATE_CHANGE(21)
TOLV_BODY_STATE_CHANGE(22)
TOLV_BODY_STATE_CHANGE(23)
TOLV_BODY_STATE_CHANGE(24)
TOLV_BODY_STATE_CHANGE(25)
TOLV_BODY_STATE_CHANGE(26)
#undef TOLV_BODY_STATE_BIT
#undef TOLV_BODY_STATE_CHANGE

bool CSessionIds::IsZero(int value) { return value == 0; }

bool CSessionIds::IsPcJob(uint32_t job) { return job <= 30 || (job >= 4001 && job <= 5999); }

bool CSessionIds::IsMonsterClassId(int id) { return (id >= 45 && id <= 999) || (id >= 10001 && id <= 19998); }

bool CSessionIds::IsThirdJob(int job) { return InRanges(job, kThirdJobs); }

bool CSessionIds::IsNotSpecialMark(int ch) { return ch != '-' && ch != 'h' && ch != 'o'; }

bool CSessionIds::IsSpecialNpcName(const char* name) { return false; }

bool CSessionStatus::IsAdminOnType7(int kind) const {
  return kind == 7 && IsAdminAID(static_cast<uint32_t>(m_accountId));
}

bool CSessionIds::IsWeaponClassShownForJob(int job, int weaponClass) {
  if (job >= 4050 && job <= 4052) return true;
  const CJobRule* rule = FindRule(kWeaponClassesShown, job);
  if (!rule) return weaponClass == 1;
  return InRanges(weaponClass, rule->values);
}

bool CSessionIds::IsShieldShownForJob(int job, int shield) {
  if (shield >= 2001) return !InRanges(job, kNoShieldJobs);
  const CJobRule* rule = FindRule(kShieldsShown, job);
  return rule && InRanges(shield, rule->values);
}

bool CSessionIds::IsWeaponClassInMotionSet(int job, int motionSet, int weaponClass) {
  for (const CMotionRule& rule : kMotionSetRules) {
    if (!InRanges(job, rule.jobs)) continue;
    if (motionSet == 0) return InRanges(weaponClass, rule.set0);
    if (motionSet == 1) return InRanges(weaponClass, rule.set1);
    return false;
  }
  if (InRanges(job, kArcherJobs)) return weaponClass != 11;
  const CJobRule* rule = FindRule(kMotionClasses, job);
  return rule && InRanges(weaponClass, rule->values);
}

bool CSessionCurrentMap::IsIndoorMap(const char* rswName) const {
  if (!rswName) return false;
  const std::string name = FoldInstancePrefix(rswName);
  const auto& indoor = SameSession<CSessionMapTables>(*this).IndoorRswTable();
  const auto it = std::lower_bound(
      indoor.begin(), indoor.end(), name,
      [](const char* entry, const std::string& wanted) { return std::strcmp(entry, wanted.c_str()) < 0; });
  return it != indoor.end() && name == *it;
}

bool CSessionCurrentMap::IsMinimapAllowed() const {
  std::string name = FoldInstancePrefix(std::string(m_mapName, strnlen(m_mapName, sizeof m_mapName)));
  if (name.size() > 15) name.resize(15);
  const auto& exceptions = SameSession<CSessionMapTables>(*this).ExceptionMinimapNames();
  return std::find(exceptions.begin(), exceptions.end(), name) == exceptions.end();
}

bool CSessionIds::IsScreenEffectMode2() { return g_screenEffectCount != 0 && g_screenEffectMode == 2; }
