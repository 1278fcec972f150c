// The pet and monster lines of "PetTalkTable.xml" and "MonsterTalkTable.xml"
// and the monster skill actions of "MonsterSkillInfo.xml": parsed once at
// start-up, answered by walking element names.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/xml_node.h"
#include "platform/rand.h"
#include "resource/file.h"
#include "resource/res_mgr.h"
#include "session/session_companions.h"
#include "session/session_groups.h"
#include "session/session_name_tables.h"
#include "session/session_talk_tables.h"
#include "session/session_world.h"
#include "ui/language.h"
#include "ui/msg_str.h"

namespace {

constexpr const char* kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";  // 몬스터\ (CP949)

struct PetName {
  int petClass;
  const char* name;
};

constexpr PetName kPetNames[] = {
    {1010, "wilow"},
    {1011, "chonchon"},
    {1014, "spore"},
    {1019, "pecopeco"},
    {1023, "ork_warrior"},
    {1026, "munak"},
    {1029, "isis"},
    {1031, "poporing"},
    {1035, "hunter_fly"},
    {1040, "GOLEM"},
    {1041, "mummy"},
    {1042, "steel_chonchon"},
    {1049, "picky"},
    {1052, "rocker"},
    {1056, "smokie"},
    {1057, "yoyo"},
    {1058, "metaller"},
    {1063, "lunatic"},
    {1077, "poison_spore"},
    {1090, "mastering"},
    {1096, "angeling"},
    {1101, "baphomet_j"},
    {1107, "desert_wolf_babe"},
    {1109, "deviruchi"},
    {1110, "dokebi"},
    {1113, "drops"},
    {1122, "goblin_1"},
    {1123, "goblin_2"},
    {1125, "goblin_4"},
    {1143, "MARIONETTE"},
    {1148, "MEDUSA"},
    {1150, "moonlight"},
    {1155, "petit"},
    {1159, "phreeoni"},
    {1166, "savage"},
    {1167, "savage_babe"},
    {1170, "sohee"},
    {1179, "WHISPER"},
    {1180, "nine_tail"},
    {1188, "bon_gun"},
    {1200, "zherlthsh"},
    {1208, "wander_man"},
    {1213, "high_orc"},
    {1214, "choco"},
    {1242, "MARIN"},
    {1245, "gobline_xmas"},
    {1275, "alice"},
    {1297, "ancient_mummy"},
    {1299, "GOBLIN_LEADER"},
    {1301, "am_mut"},
    {1307, "cat_o_nine_tail"},
    {1369, "grand_peco"},
    {1370, "SUCCUBUS"},
    {1374, "INCUBUS"},
    {1379, "NIGHTMARE_TERROR"},
    {1382, "diabolic"},
    {1385, "deleter_"},
    {1401, "SHINOBI"},
    {1404, "MIYABI_NINGYO"},
    {1416, "WICKED_NYMPH"},
    {1495, "STONE_SHOOTER"},
    {1504, "DULLAHAN"},
    {1505, "LOLI_RURI"},
    {1512, "hyegun"},
    {1513, "CIVIL_SERVANT"},
    {1519, "CHUNG_E"},
    {1586, "LEAF_CAT"},
    {1622, "teddy_bear"},
    {1630, "BACSOJIN_"},
    {1631, "CHUNG_E"},
    {1632, "gremlin"},
    {1773, "hodremlin"},
    {1782, "roween"},
    {1815, "event_ricecake"},
    {1837, "IMP"},
    {1879, "ECLIPSE_P"},
    {1963, "P_CHUNG_E"},
    {2200, "J_TAINI"},
    {2210, "XMAS_LUNATIC"},
    {2313, "TIKBALANG"},
    {2336, "DOMOVOI"},
    {2398, "LITTLE_RURURE"},
    {2995, "xm_teddy_bear"},
    {3257, "male_rurure"},
    {3258, "female_rurure"},
    {3261, "BLUE_UNICORN"},
    {3495, "dr_eggring"},
    {3496, "dr_lunatic"},
    {3636, "LITTLE_ISIS"},
    {3669, "diabolic2"},
    {3670, "deleter_2"},
    {3731, "scatleton"},
    {3790, "sweets_drops"},
    {3971, "skelion"},
};

// Address words swapped for a listener of the other sex (CP949): 아빠 엄마,
// 형님 누님, 오빠 언니, 도련님 아가씨, 형씨 아가씨, 도련님은 아가씨는,
// 도련님을 아가씨를, 도련님과 아가씨와, then 아빠 엄마 five more times.
constexpr std::pair<const char*, const char*> kAddressWords[] = {
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
    {"\xC7\xFC\xB4\xD4", "\xB4\xA9\xB4\xD4"},
    {"\xBF\xC0\xBA\xFC", "\xBE\xF0\xB4\xCF"},
    {"\xB5\xB5\xB7\xC3\xB4\xD4", "\xBE\xC6\xB0\xA1\xBE\xBE"},
    {"\xC7\xFC\xBE\xBE", "\xBE\xC6\xB0\xA1\xBE\xBE"},
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xC0\xBA", "\xBE\xC6\xB0\xA1\xBE\xBE\xB4\xC2"},
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xC0\xBB", "\xBE\xC6\xB0\xA1\xBE\xBE\xB8\xA6"},
    {"\xB5\xB5\xB7\xC3\xB4\xD4\xB0\xFA", "\xBE\xC6\xB0\xA1\xBE\xBE\xBF\xCD"},
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
    {"\xBE\xC6\xBA\xFC", "\xBE\xF6\xB8\xB6"},
};

// Element names and texts as the program uses them (the stored form may be
// scrambled for the Korean service).
std::string Plain(std::string text) {
  UnscrambleText(text.data());
  return text;
}

CXmlNode* Child(CXmlNode* node, const std::string& name) {
  return node ? node->GetChild(Plain(name).c_str()) : nullptr;
}

// The texts of node and of its later siblings of the same name.
std::vector<std::string> Candidates(CXmlNode* node) {
  std::vector<std::string> texts;
  for (CXmlNode* n = node; n; n = n->GetNextSibling(n->GetName())) texts.push_back(Plain(n->GetText()));
  return texts;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void ParseFile(const char* name, CXmlNode& document) {
  CFile file;
  if (!file.Open(name, 0, true, false)) return;
  const uint32_t size = file.GetLength();
  const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
  if (!bytes) return;
  const char* begin = reinterpret_cast<const char*>(bytes);
  document.Parse(begin, begin + size);
}

const char* PickOne(const std::vector<std::string>& texts) {
  if (texts.empty()) return nullptr;
  return texts[static_cast<size_t>(plat::Rand()) % texts.size()].c_str();
}

}  // namespace

const char* CSessionTalkTables::GetPetTalkName(int petClass) {
  for (const PetName& pet : kPetNames) {
    if (pet.petClass == petClass) return pet.name;
  }
  return "rurure";
}

const char* CSessionTalkTables::GetPetFullnessWord(int band) {
  static constexpr const char* kWords[5] = {"hungry", "bit_hungry", "noting", "full", "so_full"};
  return band >= 0 && band < 5 ? kWords[band] : "hungry";
}

const char* CSessionTalkTables::GetPetTalkEventWord(int event) {
  static constexpr const char* kWords[11] = {"feeding", "hunting",  "danger",   "dead",     "stand",  "perfor_s",
                                             "levelup", "perfor_1", "perfor_2", "perfor_3", "connect"};
  return event >= 0 && event < 11 ? kWords[event] : "normal";
}

const char* CSessionTalkTables::GetMonsterTalkEventWord(int event) {
  static constexpr const char* kWords[7] = {"attack", "castskill", "useskill", "skillattacked", "hp50", "hp25", "dead"};
  return event >= 0 && event < 7 ? kWords[event] : nullptr;
}

void CSessionTalkTables::LoadXmlTables() {
  // The pet lines come from the language's own copy when it has one.
  const char kPetTalk[] = "PetTalkTable.xml";
  ParseFile(g_currentLanguage ? g_currentLanguage->GetLocalizedPath(kPetTalk).c_str() : kPetTalk, m_xmlDoc1);
  ParseFile("MonsterSkillInfo.xml", m_xmlDoc2);
  ParseFile("MonsterTalkTable.xml", m_xmlDoc3);
}

void CSessionTalkTables::GetPetTalkText(int petClass, int fullnessBand, int event, std::string& out) {
  out.clear();
  CXmlNode* node = Child(&m_xmlDoc1, "monster_talk_table");
  node = Child(node, GetPetTalkName(petClass));
  node = Child(node, GetPetFullnessWord(fullnessBand));
  node = Child(node, GetPetTalkEventWord(event));
  const std::vector<std::string> candidates = Candidates(node);
  if (const char* line = PickOne(candidates)) out = line;
}

void CSessionTalkTables::GetMonsterTalkText(int monsterClass, int event, int skillId, std::string& out, int actorId) {
  out.clear();
  const char* eventWord = GetMonsterTalkEventWord(event);
  const std::vector<const char*>& names = SameSession<CSessionNameTables>(*this).JobNameTable();
  if (!eventWord || monsterClass < 0 || static_cast<size_t>(monsterClass) >= names.size() || !names[monsterClass]) {
    return;
  }
  CXmlNode* node = Child(&m_xmlDoc3, "enemy_monster_talk_table");
  node = Child(node, LowerAscii(names[monsterClass]));
  node = Child(node, eventWord);
  if (event >= 1 && event <= 3) node = Child(node, std::to_string(skillId));
  const std::vector<std::string> candidates = Candidates(node);
  if (const char* line = PickOne(candidates)) FormatTalkText(line, out, actorId, false);
}

void CSessionTalkTables::GetMonsterActionInfo(const char* monsterName, int skillId, int* action, int* loopType) {
  if (action) *action = -1;
  CXmlNode* node = Child(&m_xmlDoc2, "Monster_Action_Table");
  node = Child(node, LowerAscii(monsterName ? monsterName : ""));
  node = Child(node, "_" + std::to_string(skillId));
  if (!node) return;
  CXmlNode* actionNode = Child(node, "action");
  CXmlNode* loopNode = Child(node, "loopType");
  if (!actionNode || !loopNode) {
    if (action) *action = 0;
    if (loopType) *loopType = 0;
    return;
  }
  if (action) *action = std::atoi(Plain(actionNode->GetText()).c_str());
  if (loopType) *loopType = std::atoi(Plain(loopNode->GetText()).c_str());
}

void CSessionTalkTables::FormatTalkText(const char* line, std::string& out, int actorId, bool swapAddress) {
  std::string text = line ? line : "";
  if (!text.empty() && text[0] == '\t') text.erase(0, 1);
  if (swapAddress) {
    size_t from = 0;
    for (bool replaced = true; replaced;) {
      replaced = false;
      for (const auto& [word, replacement] : kAddressWords) {
        const size_t at = text.find(word, from);
        if (at == std::string::npos) continue;
        const size_t wordLength = std::char_traits<char>::length(word);
        text.replace(at, wordLength, replacement);
        from = at + std::char_traits<char>::length(replacement);
        replaced = true;
        break;
      }
    }
  }
  const CSessionCompanions& companions = SameSession<CSessionCompanions>(*this);
  std::string speaker = SameSession<CSessionWorld>(*this).ActorName(actorId);
  if (speaker.empty()) {
    if (actorId != companions.m_petId) {
      out.clear();
      return;
    }
    speaker.assign(companions.OwnPetName(), strnlen(companions.OwnPetName(), sizeof companions.OwnPetName()));
  }
  out = speaker + " : " + text;
  if (!out.empty() && out.back() == '\t') out.pop_back();
}

std::string CSessionTalkTables::GetMonsterActName(int monsterClass) const {
  return MonsterSpriteFile(monsterClass, ".act");
}
std::string CSessionTalkTables::GetMonsterSprName(int monsterClass) const {
  return MonsterSpriteFile(monsterClass, ".spr");
}

std::string CSessionTalkTables::MonsterSpriteFile(int monsterClass, const char* extension) const {
  const std::vector<const char*>& names = SameSession<CSessionNameTables>(*this).JobNameTable();
  if (monsterClass < 0 || static_cast<size_t>(monsterClass) >= names.size() || !names[monsterClass]) return {};
  std::string name = std::string(kMonsterFolder) + names[monsterClass] + extension;
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && mgr->IsExist(name.c_str()) ? name : std::string();
}
