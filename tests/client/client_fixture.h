#pragma once
// A fresh registry store and working folder for each test, and the start-up
// globals back at their initial values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/globals.h"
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
