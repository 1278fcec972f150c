#include "client/startup_steps.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "3dlib/model_env.h"
#include "client_fixture.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace {

using StartupSteps = ClientFixture;

void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct CommandLineCase {
  const char* line;
  bool replay, token, pcRoom;
  const char* loginToken;
  const char* account;
  const char* accountType;
};

TEST_F(StartupSteps, CommandLineTable) {
  const std::string longToken(600, 'k');
  const std::string longLine = "-t:" + longToken + " acc x T";
  const CommandLineCase cases[] = {
      {"", false, false, false, "", "", ""},
      {"Replay -t:tok acc 1 Type", true, false, false, "", "", ""},
      {"-t:tok acc 1 Type", false, true, false, "tok", "acc", "Type"},
      {"3vb3", false, false, false, "", "", "Dev"},
      {"3vb3 -t:tok acc 1 Other", false, true, false, "tok", "acc", "Other"},
      {"-t:tok acc", false, false, false, "", "", ""},  // fewer than four fields: no token login
      {"-t:tok", false, false, false, "", "", ""},
      {"-t:tok acc 1", false, false, false, "", "", ""},
      {"-t:tok acc 1 ", false, true, false, "tok", "acc", ""},
      {"pc", false, false, true, "", "", ""},
      {"-t:tok averyveryverylongaccountname123 1 averyveryverylongaccounttype", false, true, false, "tok",
       "averyveryverylongaccoun", "averyveryverylongaccoun"},
      {"replay", false, false, false, "", "", ""},  // words are case-sensitive
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    g_isReplayMode = g_useLoginToken = g_isPcRoom = false;
    g_loginToken.clear();
    g_launchAccountName.clear();
    g_accountType.clear();
    ParseCommandLine(c.line);
    EXPECT_EQ(g_isReplayMode, c.replay);
    EXPECT_EQ(g_useLoginToken, c.token);
    EXPECT_EQ(g_isPcRoom, c.pcRoom);
    EXPECT_EQ(g_loginToken, c.loginToken);
    EXPECT_EQ(g_launchAccountName, c.account);
    EXPECT_EQ(g_accountType, c.accountType);
  }
  g_loginToken.clear();
  ParseCommandLine(longLine);
  EXPECT_EQ(g_loginToken, longToken.substr(0, 499));
}

TEST_F(StartupSteps, ClientInfoFileNameFromAccountWord) {
  bool named = true;
  EXPECT_EQ(ClientInfoFileName("", &named), "clientinfo.xml");
  EXPECT_FALSE(named);
  EXPECT_EQ(ClientInfoFileName("/account:mine.xml more", &named), "mine.xml");
  EXPECT_TRUE(named);
  EXPECT_EQ(ClientInfoFileName("x /account:a.xml\tb"), "a.xml");
  EXPECT_EQ(ClientInfoFileName("/account:" + std::string(100, 'n')), std::string(63, 'n'));
}

TEST_F(StartupSteps, LoginStartStateTable) {
  struct Case {
    int s, t;
    bool replay;
    int expected;
  } const cases[] = {
      {0, 0, false, 0}, {0, 5, false, 0}, {4, 0, false, 1},  {8, 3, false, 1}, {9, 1, false, 1}, {12, 0, false, 1},
      {6, 0, false, 1}, {6, 5, false, 2}, {6, 1, false, 0},  {1, 0, false, 2}, {1, 5, false, 2}, {1, 1, false, 0},
      {2, 1, false, 2}, {3, 1, false, 2}, {19, 1, false, 2}, {7, 1, false, 0}, {0, 0, true, 29}, {6, 5, true, 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLoginStartState(c.s, c.t, c.replay), c.expected) << c.s << " " << c.t << " " << c.replay;
  }
}

TEST_F(StartupSteps, MissingSetupOptionsWithoutSetupProgramWriteDefaultsAndGoOn) {
  g_numSampleType = 0;
  EXPECT_FALSE(ReadSetupOptions());
  LoadSetupOptions();  // must return
  EXPECT_TRUE(ReadSetupOptions());
  EXPECT_EQ(g_numSampleType, 2);
  EXPECT_EQ(g_showTipsAtStartup, 1);
}

TEST_F(StartupSteps, SetupOptionsReadAndClamped) {
  ASSERT_TRUE(CreateDefaultSetupOptions());
  auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
  ASSERT_TRUE(key);
  key->SetDword("SHOWTIPSATSTARTUP", 7);
  key->SetString("DEVICENAME", std::string(60, 'd'));
  key->DeleteValue("NUMSAMPLETYPE");
  key->DeleteValue("TRILINEARFILTER");
  key->SetDword("ISVOODOO", 1);
  g_modelEnv.isVoodoo = false;
  g_trilinearFilter = 1;
  g_numSampleType = 5;
  ASSERT_TRUE(ReadSetupOptions());
  EXPECT_EQ(g_showTipsAtStartup, 1);
  EXPECT_EQ(g_deviceName, std::string(39, 'd'));
  EXPECT_EQ(g_numSampleType, 2);     // absent: 2
  EXPECT_EQ(g_trilinearFilter, 0);   // absent: 0
  EXPECT_TRUE(g_modelEnv.isVoodoo);  // the model drawing sees the 3D-card flag
  g_modelEnv.isVoodoo = false;
}

TEST_F(StartupSteps, AIPatchSwap) {
  // Without "AI_patch" nothing moves.
  plat::CreateDirectory("AI");
  Touch(WorkPath() + "/AI/old.lua", "old");
  ApplyAIPatch();
  EXPECT_EQ(Slurp(WorkPath() + "/AI/old.lua"), "old");
  // With a patch and an old backup: the backup goes, AI becomes the backup.
  plat::CreateDirectory("AI_patch");
  Touch(WorkPath() + "/AI_patch/new.lua", "new");
  plat::CreateDirectory("AI_backup");
  Touch(WorkPath() + "/AI_backup/older.lua", "older");
  ApplyAIPatch();
  EXPECT_EQ(Slurp(WorkPath() + "/AI/new.lua"), "new");
  EXPECT_EQ(Slurp(WorkPath() + "/AI_backup/old.lua"), "old");
  EXPECT_FALSE(plat::FileExists("AI_backup/older.lua"));
  EXPECT_FALSE(plat::FileExists("AI_patch"));
}

TEST_F(StartupSteps, SelfUpdateIsDeclinedHeadlessAndLeavesTheProgram) {
  Touch(WorkPath() + "/Tolvaren.exe", "old program");
  Touch(WorkPath() + "/Patchup.exe", "new program");
  // Headless boxes answer Cancel to OK/Cancel: the update does not start.
  EXPECT_EQ(CheckSelfUpdate("Tolvaren.exe", "Patchup.exe"), SelfUpdate::kNone);
  auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "Alert");
  EXPECT_EQ(log[0].text, "Tolvaren.exe is changed. Press ok to restart");
  EXPECT_EQ(Slurp(WorkPath() + "/Tolvaren.exe"), "old program");
  // No update file: no box.
  plat::ClearMessageBoxLog();
  EXPECT_EQ(CheckSelfUpdate("Tolvaren.exe", "Missing.exe"), SelfUpdate::kNone);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  g_serviceType = 12;
  EXPECT_EQ(CheckSelfUpdate("Tolvaren.exe", "Patchup.exe"), SelfUpdate::kNone);
  EXPECT_EQ(plat::GetMessageBoxLog().at(0).text, "Tolvaren.exe foi modificada. Clique em Ok para continuar.");
}

// The program started after an update is the file in the program folder,
// never another of the same name found on PATH; when it cannot start, that
// is said, and nothing else runs in its place.
TEST_F(StartupSteps, TheRestartedProgramIsTheOneInTheProgramFolder) {
  testsupport::TempDir elsewhere;
  const std::string marker = WorkPath() + "/started.txt";
  auto writeProgram = [&](const std::string& path, const char* who) {
    Touch(path, std::string("#!/bin/sh\necho ") + who + " > '" + marker + "'\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  };
  writeProgram(elsewhere.File("Tolvaren.exe"), "path");
  writeProgram(WorkPath() + "/Tolvaren.exe", "folder");
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (elsewhere.Path() + ":" + savedPath).c_str(), 1);

  const std::string program = ProgramFilePath("Tolvaren.exe");
  ASSERT_EQ(program.front(), '/');
  EXPECT_TRUE(std::filesystem::equivalent(program, WorkPath() + "/Tolvaren.exe"));
  const int pid = RunProgram("Tolvaren.exe");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(plat::WaitProcess(pid), 0);
  EXPECT_EQ(Slurp(marker), "folder\n");

  // Not in the folder (or not executable): a failure with its box, and the
  // program on PATH never runs.
  std::filesystem::remove(marker);
  std::filesystem::permissions(WorkPath() + "/Tolvaren.exe", std::filesystem::perms::owner_read);
  EXPECT_FALSE(RestartProgram("Tolvaren.exe"));
  std::filesystem::remove(WorkPath() + "/Tolvaren.exe");
  EXPECT_FALSE(RestartProgram("Tolvaren.exe"));
  EXPECT_EQ(RunProgram("Setup.exe"), 0);
  setenv("PATH", savedPath.c_str(), 1);
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].textUtf8, "The updated program could not be started: " + program);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(StartupSteps, ReplacingTheProgramRestoresItWhenTheUpdateCannotMove) {
  Touch(WorkPath() + "/Tolvaren.exe", "old program");
  Touch(WorkPath() + "/Patchup.exe", "new program");
  ASSERT_TRUE(ReplaceProgramFile("Tolvaren.exe", "Patchup.exe"));
  EXPECT_EQ(Slurp(WorkPath() + "/Tolvaren.exe"), "new program");
  EXPECT_FALSE(plat::FileExists("Patchup.exe"));
  EXPECT_FALSE(plat::FileExists("Tolvaren.exe.bak"));
  // A folder cannot move into itself: the rename of the update fails and the
  // old program is back in place.
  plat::CreateDirectory("up");
  Touch(WorkPath() + "/up/prog", "old program");
  EXPECT_FALSE(ReplaceProgramFile("up\\prog", "up"));
  EXPECT_EQ(Slurp(WorkPath() + "/up/prog"), "old program");
  EXPECT_FALSE(plat::FileExists("up\\prog.bak"));
}

TEST_F(StartupSteps, CreateFolderOnlyWhenMissing) {
  plat::CreateDirectory("replay");  // any letter case counts as found
  CreateFolderIfMissing("Replay");
  CreateFolderIfMissing("Navigationdata");
  EXPECT_TRUE(plat::IsDirectory("Navigationdata"));
  std::vector<plat::DirEntry> entries;
  ASSERT_TRUE(plat::ListDirectory("*", entries));
  size_t folders = 0;
  for (const auto& entry : entries) folders += entry.name != "." && entry.name != "..";
  EXPECT_EQ(folders, 2u);
}

}  // namespace
