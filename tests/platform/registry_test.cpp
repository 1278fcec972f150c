#include "platform/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using plat::RegKey;
using plat::RegRoot;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

const char kGameKey[] = "Software\\Meridox Soft\\Tolvaren";

// Points the store at a fresh folder for each test.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    ::setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
    plat::ReloadRegistry();
  }
  void TearDown() override {
    plat::SetRegistryStopBeforeRenameForTests(false);
    if (m_hadOld)
      ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    plat::ReloadRegistry();
  }
  std::string StoreFile(const char* name) const { return m_dir.File(std::string("tolvaren/") + name); }

  testsupport::TempDir m_dir;
  std::string m_old;
  bool m_hadOld = false;
};

TEST_F(Registry, LivesUnderXdgConfigHome) {
  EXPECT_EQ(plat::RegistryFolder(), m_dir.Path() + "/tolvaren");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(plat::RegistryFolder(), home + "/.config/tolvaren");
  }
  ::setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
}

TEST_F(Registry, MissingKeyFailsToOpen) {
  EXPECT_FALSE(RegKey::Open(RegRoot::LocalMachine, kGameKey).has_value());
  EXPECT_FALSE(std::filesystem::exists(StoreFile("local_machine.json")));  // nothing saved by a read
  ASSERT_TRUE(RegKey::Create(RegRoot::LocalMachine, kGameKey).has_value());
  EXPECT_TRUE(RegKey::Open(RegRoot::LocalMachine, "software\\MERIDOX SOFT\\tolvaren\\").has_value());
  EXPECT_TRUE(RegKey::Open(RegRoot::LocalMachine, "Software\\Meridox Soft").has_value());  // parents made too
  EXPECT_FALSE(RegKey::Open(RegRoot::CurrentUser, kGameKey).has_value());                  // the other root is separate
}

TEST_F(Registry, EveryValueTypeRoundTripsThroughTheFile) {
  {
    auto key = RegKey::Create(RegRoot::CurrentUser, kGameKey);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SetDword("WIDTH", 0xFFFFFFFFu));
    EXPECT_TRUE(key->SetDword("zero", 0));
    EXPECT_TRUE(key->SetString("Name", "\xC7\xD1\xB1\xDB abc"));  // 949 text
    EXPECT_TRUE(key->SetString("", "default value"));
    const uint8_t bytes[] = {0x00, 0xFF, 0x10, 0xAB};
    EXPECT_TRUE(key->SetBinary("Blob", bytes, sizeof bytes));
    EXPECT_TRUE(key->SetBinary("Empty", nullptr, 0));
  }
  plat::ReloadRegistry();
  auto key = RegKey::Open(RegRoot::CurrentUser, kGameKey);
  ASSERT_TRUE(key);
  uint32_t d = 1;
  std::string s;
  std::vector<uint8_t> b;
  EXPECT_TRUE(key->GetDword("width", d));
  EXPECT_EQ(d, 0xFFFFFFFFu);
  EXPECT_TRUE(key->GetDword("ZERO", d));
  EXPECT_EQ(d, 0u);
  EXPECT_TRUE(key->GetString("name", s));
  EXPECT_EQ(s, "\xC7\xD1\xB1\xDB abc");
  EXPECT_TRUE(key->GetString("", s));
  EXPECT_EQ(s, "default value");
  EXPECT_TRUE(key->GetBinary("blob", b));
  EXPECT_EQ(b, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0xAB}));
  EXPECT_TRUE(key->GetBinary("Empty", b));
  EXPECT_TRUE(b.empty());
  // Wrong type or missing value fails.
  EXPECT_FALSE(key->GetDword("Name", d));
  EXPECT_FALSE(key->GetString("Blob", s));
  EXPECT_FALSE(key->GetBinary("WIDTH", b));
  EXPECT_FALSE(key->GetDword("missing", d));
  // Stored as UTF-8 text and hex.
  const std::string file = ReadHostFile(StoreFile("current_user.json"));
  EXPECT_NE(file.find("한글 abc"), std::string::npos);
  EXPECT_NE(file.find("00ff10ab"), std::string::npos);
  EXPECT_NE(file.find("4294967295"), std::string::npos);
}

TEST_F(Registry, OverwriteChangesTypeAndDeleteValue) {
  auto key = RegKey::Create(RegRoot::LocalMachine, kGameKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->SetDword("Mode", 3));
  ASSERT_TRUE(key->SetString("MODE", "text"));
  uint32_t d = 0;
  std::string s;
  EXPECT_FALSE(key->GetDword("Mode", d));
  EXPECT_TRUE(key->GetString("mode", s));
  EXPECT_TRUE(key->DeleteValue("mode"));
  EXPECT_FALSE(key->DeleteValue("mode"));
  EXPECT_FALSE(key->GetString("mode", s));
}

TEST_F(Registry, DeleteKeyRefusesKeysWithSubkeys) {
  ASSERT_TRUE(RegKey::Create(RegRoot::LocalMachine, "A\\B"));
  ASSERT_TRUE(RegKey::Create(RegRoot::LocalMachine, "A C"));  // sorts between "a" and "a\\b"
  auto b = RegKey::Open(RegRoot::LocalMachine, "a\\b");
  ASSERT_TRUE(b);
  EXPECT_FALSE(RegKey::DeleteKey(RegRoot::LocalMachine, "a"));
  EXPECT_TRUE(RegKey::DeleteKey(RegRoot::LocalMachine, "A\\b"));
  EXPECT_FALSE(b->SetDword("x", 1));  // its key is gone
  EXPECT_TRUE(RegKey::DeleteKey(RegRoot::LocalMachine, "a"));
  EXPECT_TRUE(RegKey::Open(RegRoot::LocalMachine, "a c"));
  EXPECT_FALSE(RegKey::DeleteKey(RegRoot::LocalMachine, "a"));
  EXPECT_FALSE(RegKey::DeleteKey(RegRoot::LocalMachine, ""));
  plat::ReloadRegistry();
  EXPECT_FALSE(RegKey::Open(RegRoot::LocalMachine, "A"));
}

TEST_F(Registry, SaveInterruptedBeforeRenameKeepsTheOldFile) {
  auto key = RegKey::Create(RegRoot::LocalMachine, kGameKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->SetDword("Value", 1));
  const std::string before = ReadHostFile(StoreFile("local_machine.json"));

  plat::SetRegistryStopBeforeRenameForTests(true);
  EXPECT_FALSE(key->SetDword("Value", 2));
  plat::SetRegistryStopBeforeRenameForTests(false);

  EXPECT_EQ(ReadHostFile(StoreFile("local_machine.json")), before);
  // The temporary file holds the new state, as after a crash.
  const std::string temp = StoreFile("local_machine.json.") + std::to_string(getpid()) + ".tmp";
  EXPECT_TRUE(std::filesystem::exists(temp));
  uint32_t d = 0;
  EXPECT_TRUE(key->GetDword("Value", d));
  EXPECT_EQ(d, 1u);  // memory agrees with the file
  plat::ReloadRegistry();
  EXPECT_TRUE(key->GetDword("Value", d));
  EXPECT_EQ(d, 1u);
  // The next save goes through and replaces the leftover temporary file.
  EXPECT_TRUE(key->SetDword("Value", 3));
  EXPECT_FALSE(std::filesystem::exists(temp));
}

// Whatever holds the temporary file's name when a save begins (a hard link
// or a symbolic link to another file) is never written through: the save
// makes a file of its own and the other file keeps its content.
TEST_F(Registry, ASaveNeverWritesThroughWhatHoldsTheTemporaryName) {
  auto key = RegKey::Create(RegRoot::LocalMachine, kGameKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->SetDword("Value", 1));
  testsupport::TempDir outside;
  WriteHostFile(outside.File("precious.txt"), "keep");
  const std::string temp = StoreFile("local_machine.json.") + std::to_string(getpid()) + ".tmp";
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    if (hard) {
      ASSERT_EQ(link(outside.File("precious.txt").c_str(), temp.c_str()), 0);
    } else {
      ASSERT_EQ(symlink(outside.File("precious.txt").c_str(), temp.c_str()), 0);
    }
    const uint32_t value = hard ? 2 : 3;
    EXPECT_TRUE(key->SetDword("Value", value));
    EXPECT_EQ(ReadHostFile(outside.File("precious.txt")), "keep");
    EXPECT_FALSE(std::filesystem::exists(temp));
    plat::ReloadRegistry();
    uint32_t d = 0;
    EXPECT_TRUE(key->GetDword("Value", d));
    EXPECT_EQ(d, value);
  }
}

// Saves that cannot finish report failure, so they show whether a save ran.
TEST_F(Registry, SettingTheValueAValueHoldsSavesNothing) {
  auto key = RegKey::Create(RegRoot::CurrentUser, kGameKey);
  ASSERT_TRUE(key);
  const uint8_t bytes[2] = {1, 2};
  ASSERT_TRUE(key->SetDword("Width", 1024));
  ASSERT_TRUE(key->SetString("Name", "abc"));
  ASSERT_TRUE(key->SetBinary("Blob", bytes, 2));
  plat::SetRegistryStopBeforeRenameForTests(true);
  EXPECT_TRUE(key->SetDword("WIDTH", 1024));
  EXPECT_TRUE(key->SetString("Name", "abc"));
  EXPECT_TRUE(key->SetBinary("Blob", bytes, 2));
  EXPECT_FALSE(key->SetDword("Width", 800));
  EXPECT_FALSE(key->SetString("Width", "1024"));  // another type is a change
  EXPECT_FALSE(key->SetBinary("Blob", bytes, 1));
  EXPECT_FALSE(key->SetDword("New", 0));
  plat::SetRegistryStopBeforeRenameForTests(false);
  uint32_t d = 0;
  EXPECT_TRUE(key->GetDword("Width", d));
  EXPECT_EQ(d, 1024u);
}

// A batch holds back the saves of its changes (saves that cannot finish show
// whether one ran) and saves them together when the last open batch ends.
TEST_F(Registry, ABatchSavesItsChangesOnceWhenTheLastOpenBatchEnds) {
  auto key = RegKey::Create(RegRoot::LocalMachine, kGameKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->SetDword("Kept", 1));
  const std::string before = ReadHostFile(StoreFile("local_machine.json"));
  {
    plat::RegBatch outer;
    plat::SetRegistryStopBeforeRenameForTests(true);
    EXPECT_TRUE(key->SetDword("Width", 800));
    EXPECT_TRUE(key->SetString("Name", "abc"));
    EXPECT_TRUE(key->DeleteValue("Kept"));
    {
      plat::RegBatch inner;
      auto sub = RegKey::Create(RegRoot::LocalMachine, std::string(kGameKey) + "\\Layout");
      ASSERT_TRUE(sub);
      EXPECT_TRUE(sub->SetDword("X", 5));
      EXPECT_TRUE(inner.Commit());  // the outer batch is still open: nothing saved
    }
    plat::SetRegistryStopBeforeRenameForTests(false);
    EXPECT_EQ(ReadHostFile(StoreFile("local_machine.json")), before);
    uint32_t d = 0;
    EXPECT_TRUE(key->GetDword("Width", d));  // the changes are there to read meanwhile
    EXPECT_EQ(d, 800u);
  }
  EXPECT_NE(ReadHostFile(StoreFile("local_machine.json")), before);
  plat::ReloadRegistry();
  uint32_t d = 0;
  std::string s;
  EXPECT_TRUE(key->GetDword("width", d));
  EXPECT_EQ(d, 800u);
  EXPECT_TRUE(key->GetString("Name", s));
  EXPECT_FALSE(key->GetDword("Kept", d));
  auto sub = RegKey::Open(RegRoot::LocalMachine, std::string(kGameKey) + "\\Layout");
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->GetDword("X", d));
  EXPECT_EQ(d, 5u);
  // With no batch open every change saves at once again.
  plat::SetRegistryStopBeforeRenameForTests(true);
  EXPECT_FALSE(key->SetDword("Width", 640));
}

TEST_F(Registry, ABatchWhoseSaveFailsTakesBackAllItsChanges) {
  auto key = RegKey::Create(RegRoot::CurrentUser, kGameKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->SetDword("Width", 1024));
  const std::string before = ReadHostFile(StoreFile("current_user.json"));
  plat::RegBatch batch;
  EXPECT_TRUE(key->SetDword("Width", 800));
  EXPECT_TRUE(key->SetDword("Height", 600));
  ASSERT_TRUE(RegKey::Create(RegRoot::CurrentUser, "Other"));
  plat::SetRegistryStopBeforeRenameForTests(true);
  EXPECT_FALSE(batch.Commit());
  plat::SetRegistryStopBeforeRenameForTests(false);
  EXPECT_TRUE(batch.Commit());  // ended already: nothing more to save
  // Memory agrees with the file: as before the batch.
  uint32_t d = 0;
  EXPECT_TRUE(key->GetDword("Width", d));
  EXPECT_EQ(d, 1024u);
  EXPECT_FALSE(key->GetDword("Height", d));
  EXPECT_FALSE(RegKey::Open(RegRoot::CurrentUser, "Other"));
  EXPECT_EQ(ReadHostFile(StoreFile("current_user.json")), before);
}

TEST_F(Registry, DamagedOrOddFilesDoNotBreakTheStore) {
  struct Case {
    const char* name;
    std::string content;
    bool keyExists;
  };
  const Case cases[] = {
      {"truncated", "{\"keys\": {\"K\": {\"v\": {\"type\": \"dword\", \"da", false},
      {"not an object", "[1,2,3]", false},
      {"binary junk", std::string("\x00\xFF\xFE", 3), false},
      {"bad entries skipped", R"({"keys": {"K": {"v": {"type": "dword", "data": -1},
         "h": {"type": "binary", "data": "abc"}, "w": {"type": "binary", "data": "zz"},
         "big": {"type": "dword", "data": 4294967296}, "ok": {"type": "dword", "data": 7}}}})",
       true},
  };
  for (const Case& c : cases) {
    WriteHostFile(StoreFile("current_user.json"), c.content);
    plat::ReloadRegistry();
    auto key = RegKey::Open(RegRoot::CurrentUser, "K");
    EXPECT_EQ(key.has_value(), c.keyExists) << c.name;
    if (key) {
      uint32_t d = 0;
      std::vector<uint8_t> b;
      EXPECT_FALSE(key->GetDword("v", d));
      EXPECT_FALSE(key->GetDword("big", d));
      EXPECT_FALSE(key->GetBinary("h", b));
      EXPECT_FALSE(key->GetBinary("w", b));
      EXPECT_TRUE(key->GetDword("ok", d));
      EXPECT_EQ(d, 7u);
    } else {
      EXPECT_EQ(ReadHostFile(StoreFile("current_user.json.bad")), c.content) << c.name;
      EXPECT_TRUE(RegKey::Create(RegRoot::CurrentUser, "Fresh")) << c.name;
    }
  }
}

TEST_F(Registry, ConcurrentWritersAllLand) {
  auto key = RegKey::Create(RegRoot::CurrentUser, kGameKey);
  ASSERT_TRUE(key);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, k = *key]() mutable {
      for (int i = 0; i < 10; ++i) k.SetDword("T" + std::to_string(t) + "_" + std::to_string(i), i);
    });
  for (auto& th : threads) th.join();
  plat::ReloadRegistry();
  uint32_t d = 0;
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(key->GetDword("t" + std::to_string(t) + "_" + std::to_string(i), d));
      EXPECT_EQ(d, static_cast<uint32_t>(i));
    }
}

}  // namespace
