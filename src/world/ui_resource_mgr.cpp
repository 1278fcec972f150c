#include "world/ui_resource_mgr.h"

#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "resource/res_mgr.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"

namespace {

CUIResourceMgr* s_instance = nullptr;

// Texts of the names, code page 949.
constexpr const char kHuman[] = "\xC0\xCE\xB0\xA3\xC1\xB7";                                   // 인간족
constexpr const char kDoram[] = "\xB5\xB5\xB6\xF7\xC1\xB7";                                   // 도람족
constexpr const char kBodyFolder[] = "\\\xB8\xF6\xC5\xEB\\";                                  // \몸통\ .
constexpr const char kHeadFolder[] = "\\\xB8\xD3\xB8\xAE\xC5\xEB\\";                          // \머리통\ .
constexpr const char kAccessoryFolder[] = "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";               // 악세사리\ .
constexpr const char kMirhena[] = "_\xB9\xCC\xB8\xA3\xC7\xEC\xB3\xAA";                        // _미르헤나
constexpr const char kBodyPaletteFolder[] = "\xB8\xF6\\";                                     // 몸\ .
constexpr const char kHair[] = "\xB8\xD3\xB8\xAE";                                            // 머리
constexpr const char kRobeFolder[] = "sprite\\\xB7\xCE\xBA\xEA\\";                            // sprite\로브\ .
constexpr const char kShieldFolder[] = "\xB9\xE6\xC6\xD0\\";                                  // 방패\ .
constexpr const char kShieldSuffix[] = "_\xB9\xE6\xC6\xD0";                                   // _방패
constexpr const char kNovice[] = "\xC3\xCA\xBA\xB8\xC0\xDA";                                  // 초보자
constexpr const char kNoviceFolder[] = "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA";  // 초보자\초보자
// The glow kinds: "_검광" (blade light), "_발광" (job light).
constexpr const char* kGlowSuffixes[2] = {"_\xB0\xCB\xB1\xA4", "_\xB9\xDF\xB1\xA4"};
constexpr const char* kExtensions[2] = {"act", "spr"};

constexpr int kMirhenaHeadgear = 185;
constexpr int kSecondRaceHeads = 6;  // head styles 1 to 6
constexpr int kFirstRaceHeads = 30;  // head styles 0 to 29
constexpr int kHeadFallback = 13;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The row of a class-slot table: jobs above 3950 read row job - 3950.
int Slot(int job) { return job > 3950 ? job - 3950 : job; }

const char* Entry(const std::vector<const char*>& table, int index, const char* fill) {
  if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)]) return fill;
  return table[static_cast<size_t>(index)];
}

const char* Extension(int ext) { return ext == 0 || ext == 1 ? kExtensions[ext] : ""; }
const char* Race(int job) { return CSessionIds::IsDoramJob(job) ? kDoram : kHuman; }

// A name table of the session (empty without one).
const std::vector<const char*>& Table(std::vector<const char*>& (CSessionNameTables::*table)()) {
  return (SessionNameTables().*table)();
}

const char* SexName(int sex) { return Entry(Table(&CSessionNameTables::SexSpriteNames), sex, ""); }
const char* BodyName(int index) { return Entry(Table(&CSessionNameTables::BodySpriteNames), index, kNovice); }
const char* PaletteName(int index) { return Entry(Table(&CSessionNameTables::BodyPaletteNames), index, kNovice); }
const char* ImfName(int index) { return Entry(Table(&CSessionNameTables::JobSpriteNames), index, kNovice); }
const char* WeaponFolder(int index) {
  return Entry(Table(&CSessionNameTables::WeaponFolderNames), index, kNoviceFolder);
}
const char* ShieldSuffix(int n) { return Entry(Table(&CSessionNameTables::ShieldSuffixes), n, ""); }
const char* AccessoryName(int id) { return Entry(Table(&CSessionNameTables::AccessoryNames), id, ""); }
const char* WeaponClassName(int weaponClass) { return Entry(Table(&CSessionNameTables::WeaponNames), weaponClass, ""); }
// The head number of a first-race head style: the male table for sex 1, the
// female one for 0, nothing for other sexes or styles outside the table.
const char* FirstRaceHead(int sex, int head) {
  if (sex != 0 && sex != 1) return "";
  return Entry(sex == 1 ? Table(&CSessionNameTables::HairNumberTableA) : Table(&CSessionNameTables::HairNumberTableB),
               head, "");
}
const char* SecondRaceHead(int head) { return Entry(Table(&CSessionNameTables::HairNumberTableC), head, ""); }

bool ResourceExists(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && mgr->IsExist(name.c_str());
}

// The body of a body-name row: "<race>\몸통\<sex>\<name>_<sex>.<ext>", or the
// costume's own folder and suffix.
std::string BodyPath(const char* race, const char* name, int sex, int costume, int ext) {
  const std::string s = SexName(sex);
  std::string out = std::string(race) + kBodyFolder + s + "\\";
  if (costume > 0) {
    const std::string c = std::to_string(costume);
    return out + "costume_" + c + "\\" + name + "_" + s + "_" + c + "." + Extension(ext);
  }
  return out + name + "_" + s + "." + Extension(ext);
}

// The race folder of a job's class slot: the slot read back as a job id, as
// for the body, so the reduced and the plain form of a job agree.
const char* SlotRace(int job) { return Race(Slot(job) + 3950); }

std::string WeaponItemOrClassName(int weaponClass, int itemId) {
  if (itemId != -1) return SessionNameTables().GetWeaponNameByClass(itemId);
  return WeaponClassName(weaponClass);
}

}  // namespace

CUIResourceMgr::CUIResourceMgr() : m_ready(true) {}
CUIResourceMgr::~CUIResourceMgr() = default;

bool CUIResourceMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CUIResourceMgr();
  if (!s_instance->m_ready) {
    delete s_instance;
    s_instance = nullptr;
    return false;
  }
  return true;
}

void CUIResourceMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CUIResourceMgr* CUIResourceMgr::GetInstance() { return s_instance; }

std::string CUIResourceMgr::BuildBodyName(int ext, int job, int sex, int costume) {
  const int slot = Slot(job);
  return BodyPath(Race(slot + 3950), BodyName(slot), sex, costume, ext);
}

std::string CUIResourceMgr::BuildBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume) {
  return BodyPath(Race(raceJob), BodyName(index), sex, costume, ext);
}

std::string CUIResourceMgr::BuildHeadName(int ext, int job, int sex, int* head) {
  int none = 0;
  int& style = head ? *head : none;
  if (job < 0 || In(job, 31, 999) || In(job, 1001, 3998) || In(job, 20021, 31999)) job = 0;
  const char* number = "";
  if (CSessionIds::IsDoramJob(job)) {
    if (!In(style, 1, kSecondRaceHeads)) style = kSecondRaceHeads;
    number = SecondRaceHead(style);
  } else {
    if (!In(style, 0, kFirstRaceHeads - 1)) style = kHeadFallback;
    number = FirstRaceHead(sex == 0 ? 0 : 1, style);
  }
  const std::string s = SexName(sex);
  return std::string(Race(job)) + kHeadFolder + s + "\\" + number + "_" + s + "." + Extension(ext);
}

std::string CUIResourceMgr::BuildAccessoryName(int ext, int, int sex, int* head, int viewId) {
  if (viewId == 0) return {};
  const std::string s = SexName(sex);
  const std::string prefix = std::string(kAccessoryFolder) + s + "\\" + s;
  if (viewId == kMirhenaHeadgear)
    return prefix + kMirhena + FirstRaceHead(sex, head ? *head : 0) + "." + Extension(ext);
  return prefix + AccessoryName(viewId) + "." + Extension(ext);
}

std::string CUIResourceMgr::BuildBodyPaletteName(int job, int sex, int palette, int costume) {
  const int base = CSessionIds::GetAltBodyBaseJob(job);
  if (palette < 2 && costume <= 0) {
    if (In(job, 4001, 4022))
      palette = job <= 4007 ? 1 : 0;
    else
      palette = In(base, 4001, 4007) ? 1 : 0;
  }
  const std::string name = PaletteName(Slot(base));
  const std::string s = SexName(sex);
  if (costume > 0) {
    const std::string c = std::to_string(costume);
    return std::string(kBodyPaletteFolder) + "costume_" + c + "\\" + name + "_" + s + "_" + std::to_string(palette) +
           "_" + c + ".pal";
  }
  return std::string(kBodyPaletteFolder) + name + "_" + s + "_" + std::to_string(palette) + ".pal";
}

std::string CUIResourceMgr::BuildHeadPaletteName(int head, int job, int sex, int colour) {
  const std::string s = SexName(sex);
  const std::string tail = "_" + s + "_" + std::to_string(colour) + ".pal";
  if (CSessionIds::IsDoramJob(job)) {
    if (!In(head, 1, kSecondRaceHeads)) head = kSecondRaceHeads;
    const char* number = sex == 0 || sex == 1 ? SecondRaceHead(head) : "";
    return std::string(Race(job)) + "\\" + kHair + "\\" + kHair + number + tail;
  }
  CSessionIds::DefaultHairStyle(&head, job);
  return std::string(kHair) + "\\" + kHair + FirstRaceHead(sex, head) + tail;
}

std::string CUIResourceMgr::BuildImfName(int job, int sex) {
  return std::string(ImfName(Slot(job))) + "_" + SexName(sex) + ".imf";
}

std::string CUIResourceMgr::BuildRobeName(int ext, int job, int sex, int robe, bool bodyStyle) {
  if (robe <= 0) return {};
  if (bodyStyle) job = CSessionIds::GetAltBodyJob(job);
  const char* name = nullptr;
  if (!SessionScripts().m_luaBridge ||
      !CallLuaFunction(SessionScripts().m_luaBridge, "ReqRobSprName", "d>s", robe, &name) || !name || !*name)
    return {};
  const std::string s = SexName(sex);
  return std::string(kRobeFolder) + name + "\\" + s + "\\" + BodyName(Slot(job)) + "_" + s + "." + Extension(ext);
}

std::string CUIResourceMgr::BuildShieldName(int ext, int job, int sex, int shield) {
  const std::string folder = std::string(kShieldFolder) + WeaponFolder(Slot(job)) + "_" + SexName(sex);
  if (shield >= 5 && CSessionIds::IsShieldShownForJob(job, shield)) {
    std::string own = folder + "_" + std::to_string(shield) + kShieldSuffix + "." + Extension(ext);
    if (ResourceExists(own)) return own;
  }
  const int view = CSessionIds::GetItemViewNumber(shield);
  if (In(view, 0, 4) && CSessionIds::IsShieldShownForJob(job, view)) {
    std::string byView = folder + ShieldSuffix(view) + "." + Extension(ext);
    if (ResourceExists(byView)) return byView;
  }
  return {};
}

std::string CUIResourceMgr::BuildWeaponName(int ext, int job, int sex, int weaponClass, int itemId) {
  return std::string(SlotRace(job)) + "\\" + WeaponFolder(Slot(job)) + "_" + SexName(sex) +
         WeaponItemOrClassName(weaponClass, itemId) + "." + Extension(ext);
}

std::string CUIResourceMgr::BuildWeaponGlowName(int ext, int job, int sex, int weaponClass, int itemId, int kind) {
  const char* glow = kind == 0 || kind == 1 ? kGlowSuffixes[kind] : "";
  return std::string(SlotRace(job)) + "\\" + WeaponFolder(Slot(job)) + "_" + SexName(sex) +
         WeaponItemOrClassName(weaponClass, itemId) + glow + "." + Extension(ext);
}
