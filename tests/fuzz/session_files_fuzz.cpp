// The session's saved files, as a start-up reads them: the chat prohibition
// log, the mini-party file and the options script (run as source with the
// game's option scripts, then read into the options and written back);
// picked by the first byte.

#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <string>

#include "app/lua_bridge.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "resource/file_mgr.h"
#include "session/session.h"
#include "sound/sound_mgr.h"
#include "support/temp_dir.h"
#include "tools/session_data_writer.h"

namespace {

// A script from the input may loop or grow without end; the harness stops it
// after a budget of instructions (a Lua error, as any failed script).
void StopRunaway(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

struct Folder {
  Folder() : cwd(fuzz::ScratchFolder()) {
    const std::string root = fuzz::ScratchFolder();
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    plat::CreateDirectory("config");
    plat::CreateDirectory("savedata");
    plat::ReloadRegistry();
    std::string error;
    tools::WriteSessionDefaultData(root + "/data", root, &error);
    CFileMgr::CreateInstance();
    CSoundMgr::CreateInstance();
    CSession::CreateInstance();
    std::strncpy(g_session->m_charName, "Bob", sizeof g_session->m_charName - 1);
    g_session->LoadLuaFiles();
    g_session->BuildChatCommandTable();
    g_session->ResetCharacterState();
  }
  testsupport::ScopedWorkingFolder cwd;
};

void Write(const char* relative, std::span<const uint8_t> bytes) {
  testsupport::WriteHostFile(fuzz::ScratchFolder() + "/" + relative,
                             std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static Folder folder;
  fuzz::Input in(data, size);
  switch (in.Select(3)) {
    case 0:
      Write("ProhibitionLog.gd", in.Rest());
      g_session->m_prohibitionLog.clear();
      g_session->LoadProhibitionLog();
      break;
    case 1:
      Write("savedata/MiniPartyInfo.lua", in.Rest());
      g_session->MiniPartyInfo().clear();
      g_session->LoadMiniPartyInfo();
      break;
    default: {
      Write("SaveData/OptionInfo.lua", in.Rest());
      lua_State* L = g_session->m_luaBridge->GetState();
      lua_sethook(L, &StopRunaway, LUA_MASKCOUNT, 1000000);
      (void)g_session->m_luaBridge->LoadScript("SaveData\\OptionInfo", false, true, true);
      lua_sethook(L, nullptr, 0, 0);
      lua_settop(L, 0);
      g_session->LoadOptions();
      g_session->SaveOptions();
      break;
    }
  }
  fuzz::EndInput();
  return 0;
}
