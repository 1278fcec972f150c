#pragma once
// A fresh registry store and working folder for each test, and the start-up
// globals back at their initial values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/globals.h"
#include "client/managers.h"
#include "client/startup_trace.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
    plat::ReloadRegistry();
    m_folder = std::make_unique<testsupport::ScopedWorkingFolder>(m_work.Path());
    plat::ClearMessageBoxLog();
    plat::ClearOpenedUrlLog();
    g_isReplayMode = g_useLoginToken = g_isPcRoom = false;
    g_loginToken.clear();
    g_launchAccountName.clear();
    g_accountType.clear();
    g_serviceType = 0;
    g_quitFlag = 0;
    g_appActive = 1;
  }
  void TearDown() override {
    m_folder.reset();
    plat::ReloadRegistry();
  }
  const std::string& WorkPath() const { return m_work.Path(); }

  testsupport::TempDir m_config;
  testsupport::TempDir m_work;
  std::unique_ptr<testsupport::ScopedWorkingFolder> m_folder;
};

// The whole client in a copy of the generated program folder, on the manual
// clock, closing after five frames unless a test says otherwise.
class ProgramFolderFixture : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    for (const char* folder : {"data", "System"}) {
      std::filesystem::copy(std::filesystem::path(TOLV_BUILD_DIR) / folder, std::filesystem::path(WorkPath()) / folder,
                            std::filesystem::copy_options::recursive);
    }
    setenv("TOLV_MANUAL_CLOCK", "1", 1);
    setenv("TOLV_CLOSE_AFTER_FRAMES", "5", 1);
  }
  void TearDown() override {
    SetStartupStepHook(nullptr);
    unsetenv("TOLV_MANUAL_CLOCK");
    unsetenv("TOLV_CLOSE_AFTER_FRAMES");
    DestroyManagers();
    ClientFixture::TearDown();
  }
};
