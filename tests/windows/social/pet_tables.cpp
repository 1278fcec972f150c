#include "social/pet_tables.h"

#include "session/pet_evolution_mgr.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "support/temp_dir.h"
#include "ui/msg_str.h"

namespace wtest {

bool LoadPetTables(const testsupport::TempDir& dir, const std::string& recipeLines) {
  testsupport::WriteHostFile(dir.File("system/PetEvolutionCln_true.lub"),
                             "function main()\n" + recipeLines + "return true, 'good'\nend\n");
  CPetEvolutionMgr::DestroyInstance();
  if (!CPetEvolutionMgr::CreateInstance()) return false;
  if (!GiveSessionLua(SessionScripts(), R"(
      function GetPetJTID_by_PetEggITID(egg)
        if egg == 9001 then return 1002 elseif egg == 9100 then return 1003 end
        return -1
      end
      function GetPetString(id) if id == 1002 then return "Poring" end return "Drops" end
      function GetPetIllustName_V3(id, big) return nil end)"))
    return false;
  std::string table;
  for (int i = 0; i <= 2610; ++i) table += "m" + std::to_string(i) + "#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  return true;
}

}  // namespace wtest
