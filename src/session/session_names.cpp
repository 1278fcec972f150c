// The tables that turn a class id, a weapon class or an accessory id into a
// display name, a resource-name component or a sound file name. Filled once
// at start-up; the armour sounds before the Lua scripts, the rest after them
// because the scripts answer the names of monsters, weapons and accessories.

#include <lua.hpp>
#include <span>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "session/session_groups.h"
#include "session/session_name_data.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"

namespace {

// "초보자" and "초보자\초보자" in code page 949.
const char kNovice[] = "\xC3\xCA\xBA\xB8\xC0\xDA";
const char kNoviceFolder[] = "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA";
// "_병아리모자": the accessory of an id the scripts do not name.
const char kDefaultAccessory[] = "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA";

// A missing function fails every call the same way: the bridge reports the
// first call, and the rest would only repeat the failure tens of thousands of
// times, so they are skipped.
bool LuaFunctionExists(CLuaBridge* bridge, const char* name) {
  lua_State* L = bridge ? bridge->GetState() : nullptr;
  if (!L) return false;
  lua_getglobal(L, name);
  const bool isFunction = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return isFunction;
}

// Calls "name" ("d>s") for every id of [first, last]; store gets each id with
// the text of a call that succeeded (null when the answer was no text).
template <class Store>
void AskNames(CLuaBridge* bridge, const char* name, int first, int last, Store&& store) {
  if (!LuaFunctionExists(bridge, name)) {
    const char* text = nullptr;
    CallLuaFunction(bridge, name, "d>s", first, &text);  // reports the failure once
    return;
  }
  for (int id = first; id <= last; ++id) {
    const char* text = nullptr;
    if (CallLuaFunction(bridge, name, "d>s", id, &text)) store(id, text);
  }
}

void SetRun(std::vector<const char*>& table, int first, int last, const char* name) {
  for (int slot = first; slot <= last; ++slot) table[static_cast<size_t>(slot)] = name;
}

void FillSlots(std::vector<const char*>& table, const char* fallback, std::span<const CSlotName> entries) {
  table.assign(CSessionNameTables::kClassSlotCount, fallback);
  for (const CSlotName& entry : entries) SetRun(table, entry.first, entry.last, entry.name);
}

// The 36 palette slots whose name depends on the service type: the class's
// own palette for service type 0, its base class's palette for the others.
struct CServicePalette {
  int slot;
  const char* own;
  const char* base;
};

// 크루, 몽크, 세이지, 로그, 연금술사, 바드, 댄서, 페코페코_크루, 건너, 닌자, 로드나이트,
// 하이프리스트, 하이위저드, 화이트스미스, 스나이퍼, 어세신크로스, 페코로나, 팔라딘, 챔피온,
// 프로페서, 스토커, 크리에이터, 크라운, 집시, 페코팔라, 권성, 소울링커.
const char kCru[] = "\xC5\xA9\xB7\xE7";
const char kMonk[] = "\xB8\xF9\xC5\xA9";
const char kSage[] = "\xBC\xBC\xC0\xCC\xC1\xF6";
const char kRogue[] = "\xB7\xCE\xB1\xD7";
const char kAlchemist[] = "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7";
const char kBard[] = "\xB9\xD9\xB5\xE5";
const char kDancer[] = "\xB4\xED\xBC\xAD";
const char kPecoCru[] = "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xC5\xA9\xB7\xE7";
const char kGunner[] = "\xB0\xC7\xB3\xCA";
const char kNinja[] = "\xB4\xD1\xC0\xDA";
const char kLordKnight[] = "\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE";
const char kHighPriest[] = "\xC7\xCF\xC0\xCC\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE";
const char kHighWizard[] = "\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5";
const char kWhitesmith[] = "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBA\xB9\xCC\xBD\xBA";
const char kSniper[] = "\xBD\xBA\xB3\xAA\xC0\xCC\xC6\xDB";
const char kAssassinCross[] = "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA";
const char kPecoLord[] = "\xC6\xE4\xC4\xDA\xB7\xCE\xB3\xAA";
const char kPaladin[] = "\xC6\xC8\xB6\xF3\xB5\xF2";
const char kChampion[] = "\xC3\xA8\xC7\xC7\xBF\xC2";
const char kProfessor[] = "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD";
const char kStalker[] = "\xBD\xBA\xC5\xE4\xC4\xBF";
const char kCreator[] = "\xC5\xA9\xB8\xAE\xBF\xA1\xC0\xCC\xC5\xCD";
const char kClown[] = "\xC5\xA9\xB6\xF3\xBF\xEE";
const char kGypsy[] = "\xC1\xFD\xBD\xC3";
const char kPecoPala[] = "\xC6\xE4\xC4\xDA\xC6\xC8\xB6\xF3";
const char kStarGladiator[] = "\xB1\xC7\xBC\xBA";
const char kSoulLinker[] = "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF";
// 기사, 프리스트, 위저드, 어세신, 제철공, 헌터, 페코페코_기사, 태권소년.
const char kKnight[] = "\xB1\xE2\xBB\xE7";
const char kPriest[] = "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE";
const char kWizard[] = "\xC0\xA7\xC0\xFA\xB5\xE5";
const char kAssassin[] = "\xBE\xEE\xBC\xBC\xBD\xC5";
const char kBlacksmith[] = "\xC1\xA6\xC3\xB6\xB0\xF8";
const char kHunter[] = "\xC7\xE5\xC5\xCD";
const char kPecoKnight[] = "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7";
const char kTaekwon[] = "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2";

const CServicePalette kServicePalettes[] = {
    {14, kCru, kKnight},
    {15, kMonk, kPriest},
    {16, kSage, kWizard},
    {17, kRogue, kAssassin},
    {18, kAlchemist, kBlacksmith},
    {19, kBard, kHunter},
    {20, kDancer, kHunter},
    {21, kPecoCru, kPecoKnight},
    {24, kGunner, kNovice},
    {25, kNinja, kNovice},
    {58, kLordKnight, kKnight},
    {59, kHighPriest, kPriest},
    {60, kHighWizard, kWizard},
    {61, kWhitesmith, kBlacksmith},
    {62, kSniper, kHunter},
    {63, kAssassinCross, kAssassin},
    {64, kPecoLord, kPecoKnight},
    {65, kPaladin, kKnight},
    {66, kChampion, kPriest},
    {67, kProfessor, kWizard},
    {68, kStalker, kKnight},
    {69, kCreator, kBlacksmith},
    {70, kClown, kHunter},
    {71, kGypsy, kHunter},
    {72, kPecoPala, kPecoKnight},
    {87, kCru, kKnight},
    {88, kMonk, kPriest},
    {89, kSage, kWizard},
    {90, kRogue, kAssassin},
    {91, kAlchemist, kBlacksmith},
    {92, kBard, kHunter},
    {93, kDancer, kHunter},
    {94, kPecoCru, kPecoKnight},
    {97, kStarGladiator, kTaekwon},
    {98, kStarGladiator, kTaekwon},
    {99, kSoulLinker, kTaekwon},
};

// Slots whose palette is that of another slot: {slot, source slot}.
const int kPaletteCopies[][2] = {{223, 183}, {224, 179}, {225, 190}, {226, 182}, {227, 198}, {228, 201}, {229, 177},
                                 {230, 170}, {232, 193}, {255, 247}, {256, 248}, {258, 251}, {259, 252}};

const char* const kNumberTexts[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                                    "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};

std::vector<const char*> HairNumbers(std::initializer_list<int> firstThirteen) {
  std::vector<const char*> table;
  for (int number : firstThirteen) table.push_back(kNumberTexts[number]);
  for (int style = 13; style < 30; ++style) table.push_back(kNumberTexts[style]);
  return table;
}

struct CJobName {
  int first;
  int last;
  const char* name;
};

const CJobName kJobNames[] = {
    {0, 0, "Novice"},
    {1, 1, "Swordman"},
    {2, 2, "Magician"},
    {3, 3, "Archer"},
    {4, 4, "Acolyte"},
    {5, 5, "Merchant"},
    {6, 6, "Thief"},
    {7, 7, "Knight"},
    {8, 8, "Priest"},
    {9, 9, "Wizard"},
    {10, 10, "Blacksmith"},
    {11, 11, "Hunter"},
    {12, 12, "Assassin"},
    {13, 13, "Knight"},
    {14, 14, "Crusader"},
    {15, 15, "Monk"},
    {16, 16, "Sage"},
    {17, 17, "Rogue"},
    {18, 18, "Alchemist"},
    {19, 19, "Bard"},
    {20, 20, "Dancer"},
    {21, 21, "Crusader"},
    {23, 23, "Super Novice"},
    {24, 24, "Gunslinger"},
    {25, 25, "Ninja"},
    {4001, 4001, "Novice High"},
    {4002, 4002, "Swordman High"},
    {4003, 4003, "Magician High"},
    {4004, 4004, "Archer High"},
    {4005, 4005, "Acolyte High"},
    {4006, 4006, "Merchant High"},
    {4007, 4007, "Thief High"},
    {4008, 4008, "Lord Knight"},
    {4009, 4009, "High Priest"},
    {4010, 4010, "High Wizard"},
    {4011, 4011, "Whitesmith"},
    {4012, 4012, "Sniper"},
    {4013, 4013, "Assassin Cross"},
    {4014, 4014, "Lord Knight"},
    {4015, 4015, "Paladin"},
    {4016, 4016, "Champion"},
    {4017, 4017, "Professor"},
    {4018, 4018, "Stalker"},
    {4019, 4019, "Creator"},
    {4020, 4020, "Clown"},
    {4021, 4021, "Gypsy"},
    {4022, 4022, "Paladin"},
    {4023, 4023, "Baby"},
    {4024, 4024, "Baby Swordman"},
    {4025, 4025, "Baby Magician"},
    {4026, 4026, "Baby Archer"},
    {4027, 4027, "Baby Acolyte"},
    {4028, 4028, "Baby Merchant"},
    {4029, 4029, "Baby Thief"},
    {4030, 4030, "Baby Knight"},
    {4031, 4031, "Baby Priest"},
    {4032, 4032, "Baby Wizard"},
    {4033, 4033, "Baby Blacksmith"},
    {4034, 4034, "Baby Hunter"},
    {4035, 4035, "Baby Assassin"},
    {4036, 4036, "Baby Knight"},
    {4037, 4037, "Baby Crusader"},
    {4038, 4038, "Baby Monk"},
    {4039, 4039, "Baby Sage"},
    {4040, 4040, "Baby Rogue"},
    {4041, 4041, "Baby Alchemist"},
    {4042, 4042, "Baby Bard"},
    {4043, 4043, "Baby Dancer"},
    {4044, 4044, "Baby Crusader"},
    {4045, 4045, "Super Baby"},
    {4046, 4046, "TaeKwon Boy"},
    {4047, 4048, "Star Gladiator"},
    {4049, 4049, "Soul Linker"},
    {4050, 4050, "Munak"},
    {4051, 4051, "Death Knight"},
    {4052, 4052, "Dark Collector"},
    {4054, 4054, "Rune Knight"},
    {4060, 4060, "Rune Knight"},
    {4080, 4081, "Rune Knight"},
    {4088, 4095, "Rune Knight"},
    {4055, 4055, "Warlock"},
    {4061, 4061, "Warlock"},
    {4056, 4056, "Ranger"},
    {4062, 4062, "Ranger"},
    {4084, 4085, "Ranger"},
    {4057, 4057, "Arch Bishop"},
    {4063, 4063, "Arch Bishop"},
    {4058, 4058, "Mechanic"},
    {4064, 4064, "Mechanic"},
    {4086, 4087, "Mechanic"},
    {4059, 4059, "Glt. Cross"},
    {4065, 4065, "Glt. Cross"},
    {4066, 4066, "Royal Guard"},
    {4073, 4073, "Royal Guard"},
    {4082, 4083, "Royal Guard"},
    {4067, 4067, "Sorcerer"},
    {4074, 4074, "Sorcerer"},
    {4068, 4068, "Minstrel"},
    {4075, 4075, "Minstrel"},
    {4069, 4069, "Wanderer"},
    {4076, 4076, "Wanderer"},
    {4070, 4070, "Sura"},
    {4077, 4077, "Sura"},
    {4071, 4071, "Genetic"},
    {4078, 4078, "Genetic"},
    {4072, 4072, "Shadow Chaser"},
    {4079, 4079, "Shadow Chaser"},
    {4096, 4096, "Baby Rune"},
    {4109, 4109, "Baby Rune"},
    {4097, 4097, "Baby Warlock"},
    {4098, 4098, "Baby Ranger"},
    {4111, 4111, "Baby Ranger"},
    {4099, 4099, "Baby Bishop"},
    {4100, 4100, "Baby Mechanic"},
    {4112, 4112, "Baby Mechanic"},
    {4101, 4101, "Baby Cross"},
    {4102, 4102, "Baby Guard"},
    {4110, 4110, "Baby Guard"},
    {4103, 4103, "Baby Sorcerer"},
    {4104, 4104, "Baby Minstrel"},
    {4105, 4105, "Baby Wanderer"},
    {4106, 4106, "Baby Sura"},
    {4107, 4107, "Baby Genetic"},
    {4108, 4108, "Baby Chaser"},
    {4190, 4190, "Super Novice"},
    {4191, 4191, "Super Baby"},
    {4211, 4211, "Kagerou"},
    {4212, 4212, "Oboro"},
};

// Names every service type gets after its own variants.
const CJobName kLateJobNames[] = {
    {4215, 4215, "Rebellion"},           {4218, 4218, "Summoner"},
    {4220, 4220, "Baby Summoner"},       {4222, 4222, "Baby Ninja"},
    {4223, 4223, "Baby Kagerou"},        {4224, 4224, "Baby Oboro"},
    {4225, 4225, "Baby TaeKwon"},        {4226, 4226, "Baby Star Gladiator"},
    {4238, 4238, "Baby Star Gladiator"}, {4227, 4227, "Baby Soul Linker"},
    {4228, 4228, "Baby Gunslinger"},     {4229, 4229, "Baby Rebellion"},
};

const CJobName kServiceSevenNames[] = {
    {4011, 4011, "Mastersmith"}, {4017, 4017, "Scholar"}, {4019, 4019, "Biochemist"}, {4020, 4020, "Minstrel"}};

// The monster and NPC ranges the scripts name.
const int kScriptJobRanges[][2] = {{45, 125}, {400, 999}, {1001, 3998}, {10000, 19998}, {20021, 31999}};

const CJobName kCompanionNames[] = {
    {6001, 6001, "LIF"},
    {6002, 6002, "AMISTR"},
    {6003, 6003, "FILIR"},
    {6004, 6004, "VANILMIRTH"},
    {6005, 6005, "LIF2"},
    {6006, 6006, "AMISTR2"},
    {6007, 6007, "FILIR2"},
    {6008, 6008, "VANILMIRTH2"},
    {6009, 6009, "LIF_H"},
    {6010, 6010, "AMISTR_H"},
    {6011, 6011, "FILIR_H"},
    {6012, 6012, "VANILMIRTH_H"},
    {6013, 6013, "LIF_H2"},
    {6014, 6014, "AMISTR_H2"},
    {6015, 6015, "FILIR_H2"},
    {6016, 6016, "VANILMIRTH_H2"},
    {6048, 6048, "MER_EIRA"},
    {6049, 6049, "MER_BAYERI"},
    {6050, 6050, "MER_SERA"},
    {6051, 6051, "MER_DIETER"},
    {6052, 6052, "MER_ELEANOR"},
    // The mercenary sprites' resource folders: "여\활용병", "남\창용병", "남\검용병".
    {6017, 6026, "\xBF\xA9\\\xC8\xB0\xBF\xEB\xBA\xB4"},
    {6027, 6036, "\xB3\xB2\\\xC3\xA2\xBF\xEB\xBA\xB4"},
    {6037, 6046, "\xB3\xB2\\\xB0\xCB\xBF\xEB\xBA\xB4"},
};

template <size_t N>
void SetJobNames(std::vector<const char*>& table, const CJobName (&names)[N]) {
  for (const CJobName& entry : names) SetRun(table, entry.first, entry.last, entry.name);
}

}  // namespace

void CSessionNameTables::LoadArmorSoundTable() {
  static constexpr int kMetal[] = {1,  7,  14,  15,  52,  58,  65,  66,  74,  80,  87, 88,
                                   97, 98, 101, 104, 110, 116, 120, 123, 127, 276, 288};
  static constexpr int kWooden[] = {3,   6,   11,  12,  17,  19,  20,  24,  25,  54,  57,  62,  63,  68,  70,
                                    71,  76,  79,  84,  85,  90,  92,  93,  96,  100, 106, 109, 112, 115, 118,
                                    119, 122, 125, 126, 129, 261, 262, 272, 273, 274, 275, 278, 279};
  m_armorSoundTable.clear();
  m_armorSoundTable.resize(kClassSlotCount, "player_clothes.wav");
  for (int slot : kMetal) m_armorSoundTable[slot] = "player_metal.wav";
  for (int slot : kWooden) m_armorSoundTable[slot] = "player_wooden_male.wav";
}

void CSessionNameTables::LoadNameAndSoundTables() {
  LoadWeaponSwingSoundTable();
  LoadWeaponHitSoundTable();
  LoadSpriteNameTables();
  LoadJobNameTable();
  LoadShadowFactorTable();
}

void CSessionNameTables::LoadWeaponSwingSoundTable() {
  m_weaponSwingSoundTable.assign(kWeaponClassCount, "_attack_mace.wav");
  auto set = [this](std::initializer_list<int> classes, const char* name) {
    for (int weaponClass : classes) m_weaponSwingSoundTable[static_cast<size_t>(weaponClass)] = name;
  };
  set({1, 2, 3}, "_attack_sword.wav");
  set({4, 5}, "_attack_spear.wav");
  set({6, 7}, "_attack_axe.wav");
  set({8, 9}, "_attack_mace.wav");
  set({10, 23}, "_attack_rod.wav");
  set({11}, "_attack_bow.wav");
}

void CSessionNameTables::LoadWeaponHitSoundTable() {
  m_weaponHitSoundTable.assign(kWeaponClassCount, "_hit_mace.wav");
  AskNames(SameSession<CSessionScripts>(*this).m_luaBridge, "ReqWeaponHitWaveName", 0, kWeaponClassCount - 1,
           [this](int id, const char* text) {
             if (text && *text) m_weaponHitSoundTable[static_cast<size_t>(id)] = text;
           });
}

void CSessionNameTables::LoadSpriteNameTables() {
  FillSlots(m_bodySpriteNames, kNovice, BodySpriteNameEntries());
  FillSlots(m_jobSpriteNames, kNovice, JobSpriteNameEntries());
  m_sexSpriteNames = {"\xBF\xA9", "\xB3\xB2"};  // "여", "남"
  m_hairNumberTableA = HairNumbers({2, 2, 1, 7, 5, 4, 3, 6, 8, 9, 10, 12, 11});
  m_hairNumberTableB = HairNumbers({2, 2, 4, 7, 1, 5, 3, 6, 12, 10, 9, 11, 8});
  m_hairNumberTableC = {"1", "1", "2", "3", "4", "5", "6"};
  m_hairNumberTableD = m_hairNumberTableC;

  m_accessoryNames.assign(kAccessoryCount, kDefaultAccessory);
  m_accessoryNames[0] = "";
  AskNames(SameSession<CSessionScripts>(*this).m_luaBridge, "ReqAccName", 1, kAccessoryCount - 1,
           [this](int id, const char* text) {
             if (text) m_accessoryNames[static_cast<size_t>(id)] = text;
           });

  FillSlots(m_weaponFolderNames, kNoviceFolder, WeaponFolderNameEntries());
  m_sexSuffixes = {"f", ""};

  m_weaponNames.assign(kWeaponClassCount, "");
  AskNames(SameSession<CSessionScripts>(*this).m_luaBridge, "ReqWeaponName", 0, kWeaponClassCount - 1,
           [this](int id, const char* text) {
             if (text) m_weaponNames[static_cast<size_t>(id)] = text;
           });

  FillSlots(m_bodyPaletteNames, kNovice, BodyPaletteNameEntries());
  for (const CServicePalette& entry : kServicePalettes) {
    m_bodyPaletteNames[static_cast<size_t>(entry.slot)] = g_serviceType == 0 ? entry.own : entry.base;
  }
  for (const auto& [slot, source] : kPaletteCopies) m_bodyPaletteNames[slot] = m_bodyPaletteNames[source];

  // "_가드", "_버클러", "_쉴드", "_미러쉴드".
  m_shieldSuffixes = {"", "_\xB0\xA1\xB5\xE5", "_\xB9\xF6\xC5\xAC\xB7\xAF", "_\xBD\xAF\xB5\xE5",
                      "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5"};
}

void CSessionNameTables::LoadJobNameTable() {
  m_jobNameTable.assign(kJobNameCount, "Rurure");
  SetJobNames(m_jobNameTable, kJobNames);
  if (g_serviceType == 1) m_jobNameTable[2] = "Mage";
  if (g_serviceType == 2) m_jobNameTable[4018] = "Chaser";
  if (g_serviceType == 6) {
    m_jobNameTable[14] = m_jobNameTable[21] = "Defender";
    m_jobNameTable[4037] = m_jobNameTable[4044] = "Baby Defender";
  }
  if (g_serviceType == 7) SetJobNames(m_jobNameTable, kServiceSevenNames);
  if (g_serviceType == 1) {
    static const CJobName kHighNames[] = {{4001, 4001, "High Novice"},  {4002, 4002, "High Swordman"},
                                          {4003, 4003, "High Mage"},    {4004, 4004, "High Archer"},
                                          {4005, 4005, "High Acolyte"}, {4006, 4006, "High Merchant"},
                                          {4007, 4007, "High Thief"},   {4047, 4048, "Taekwon Master"}};
    SetJobNames(m_jobNameTable, kHighNames);
    SetJobNames(m_jobNameTable, kServiceSevenNames);
  }
  SetJobNames(m_jobNameTable, kLateJobNames);

  for (const auto& [first, last] : kScriptJobRanges) {
    AskNames(SameSession<CSessionScripts>(*this).m_luaBridge, "ReqJobName", first, last,
             [this](int id, const char* text) {
               if (text) m_jobNameTable[static_cast<size_t>(id)] = text;
             });
  }
  SetJobNames(m_jobNameTable, kCompanionNames);
  m_sexNameTable = {"F", "M"};

  SameSession<CSessionSkills>(*this).SizeSkillUseLevelTables();
}

void CSessionNameTables::LoadShadowFactorTable() {
  m_shadowFactorTable.clear();
  static constexpr const char* kName = "ReqshadowFactor";
  if (!LuaFunctionExists(SameSession<CSessionScripts>(*this).m_luaBridge, kName)) {
    double factor = 0.0;
    CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, kName, "d>l", 0,
                    &factor);  // reports the failure once
    return;
  }
  for (int id = 0; id < kJobNameCount; ++id) {
    double factor = 0.0;
    if (CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, kName, "d>l", id, &factor) && factor >= 0.0) {
      m_shadowFactorTable.emplace(id, static_cast<float>(factor));
    }
  }
}
