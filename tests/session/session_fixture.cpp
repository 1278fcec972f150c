#include "session/session_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

extern "C" {
#include <lauxlib.h>
}

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "resource/file_mgr.h"
#include "session/item_table.h"
#include "session/session_hooks.h"
#include "session/session_instance.h"
#include "session/session_ops_host.h"
#include "session/session_scripts.h"

SessionFolder::SessionFolder() {
  m_cwd = std::make_unique<testsupport::ScopedWorkingFolder>(m_dir.Path());
  std::filesystem::create_directories(m_dir.File("data"));
  std::filesystem::create_directories(m_dir.File("config"));
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_oldConfigHome = old;
  setenv("XDG_CONFIG_HOME", m_dir.File("config").c_str(), 1);
  plat::ReloadRegistry();
  CFileMgr::CreateInstance();
  plat::ClearMessageBoxLog();
  ResetLuaErrorBoxes();
  SetSessionHooks({});
  SetSessionOpsHost({});
  g_serviceType = 0;
  g_serverType = 0;
  g_quitFlag = 0;
}

SessionFolder::~SessionFolder() {
  DestroySession();
  ClearItemTables();
  CFileMgr::DestroyInstance();
  SetSessionHooks({});
  SetSessionOpsHost({});
  if (m_oldConfigHome.empty()) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
  }
  plat::ReloadRegistry();
  g_quitFlag = 0;
}

void SessionFolder::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = m_dir.File(relative);
  std::filesystem::create_directories(path.parent_path());
  testsupport::WriteHostFile(path.string(), bytes);
}

void MakeSessionWithLua(const char* source) {
  ASSERT_TRUE(CreateSession());
  SessionScripts().m_luaBridge = new CLuaBridge();
  SessionScripts().m_luaBridge->Create();
  ASSERT_EQ(luaL_dostring(SessionScripts().m_luaBridge->GetState(), source), 0);
}
