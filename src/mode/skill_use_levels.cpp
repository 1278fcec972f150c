#include "mode/skill_use_levels.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/globals.h"
#include "platform/registry.h"
#include "session/login_records.h"
#include "session/session_skills.h"

namespace {

// The skill id ranges of the three level tables.
struct IdRange {
  int first, last;
  int (CSessionSkills::*get)(int) const;
  void (CSessionSkills::*set)(int, int);
};
constexpr IdRange kRanges[] = {
    {1, 5070, &CSessionSkills::GetSkillUseLevel, &CSessionSkills::SetSkillUseLevel},
    {8000, 8044, &CSessionSkills::GetHomunSkillUseLevel, &CSessionSkills::SetHomunSkillUseLevel},
    {8200, 8442, &CSessionSkills::GetMercSkillUseLevel, &CSessionSkills::SetMercSkillUseLevel},
};

}  // namespace

std::string SkillUseLevelKeyPath() {
  std::string server = SessionLoginData().serverName;
  // The server list names the server: it never reaches another key.
  std::replace(server.begin(), server.end(), '\\', '_');
  std::replace(server.begin(), server.end(), '/', '_');
  return g_programKey + "\\SkillUseLevelInfo\\" + server + "_" + std::to_string(SessionCharacterData().selectedSlot);
}

bool SaveSkillUseLevels() {
  const std::string path = SkillUseLevelKeyPath();
  // Levels set back to 0 since the last save go with the old key.
  plat::RegKey::DeleteKey(plat::RegRoot::LocalMachine, path);
  std::optional<plat::RegKey> key = plat::RegKey::Create(plat::RegRoot::LocalMachine, path);
  if (!key) return false;
  const CSessionSkills& skills = SessionSkills();
  bool ok = true;
  for (const IdRange& range : kRanges) {
    for (int id = range.first; id <= range.last; ++id) {
      const int level = (skills.*range.get)(id);
      if (level != 0) ok = key->SetDword(std::to_string(id), static_cast<uint32_t>(level)) && ok;
    }
  }
  return ok;
}

void LoadSkillUseLevels() {
  const std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::LocalMachine, SkillUseLevelKeyPath());
  if (!key) return;
  CSessionSkills& skills = SessionSkills();
  for (const IdRange& range : kRanges) {
    for (int id = range.first; id <= range.last; ++id) {
      uint32_t level = 0;
      if (key->GetDword(std::to_string(id), level)) (skills.*range.set)(id, static_cast<int>(level));
    }
  }
}
