#include "client/startup_steps.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "3dlib/model_env.h"
#include "app/error_msg.h"
#include "app/folder_util.h"
#include "app/globals.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace {

constexpr const char* kSetupKey = "Software\\Meridox Soft\\RenewSetup";
constexpr size_t kClientInfoNameMaxLen = 63;
constexpr size_t kRunProgramMaxLen = 255;

std::string Cut(std::string_view text, size_t maxLen) { return std::string(text.substr(0, maxLen)); }

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

int ReadInt(const plat::RegKey& key, const char* name, int current) {
  uint32_t value = 0;
  return key.GetDword(name, value) ? static_cast<int>(value) : current;
}

void ReadText(const plat::RegKey& key, const char* name, std::string& out, size_t maxLen) {
  std::string value;
  if (key.GetString(name, value)) out = Cut(value, maxLen);
}

void ReadGuid(const plat::RegKey& key, const char* name, SetupGuid& out) {
  std::vector<uint8_t> value;
  if (key.GetBinary(name, value) && value.size() == out.size()) std::copy(value.begin(), value.end(), out.begin());
}

}  // namespace

void ParseCommandLine(std::string_view cmdLine) {
  g_isReplayMode = Contains(cmdLine, "Replay");
  if (Contains(cmdLine, "3vb3")) g_accountType = "Dev";
  const size_t tokenAt = cmdLine.find("-t:");
  if (tokenAt != std::string_view::npos && !g_isReplayMode) {
    // "-t:<token> <account> <one character> <account type>": without all four
    // fields there is no token login at all.
    std::string_view rest = cmdLine.substr(tokenAt + 3);
    const size_t space1 = rest.find(' ');
    const size_t space2 = space1 == std::string_view::npos ? space1 : rest.find(' ', space1 + 1);
    if (space2 != std::string_view::npos && space2 + 3 <= rest.size()) {
      g_useLoginToken = true;
      g_loginToken = Cut(rest.substr(0, space1), kLoginTokenMaxLen);
      g_launchAccountName = Cut(rest.substr(space1 + 1, space2 - space1 - 1), kLaunchAccountNameMaxLen);
      const size_t typeAt = space2 + 3;  // the one-character field and its separator
      g_accountType = typeAt < rest.size() ? Cut(rest.substr(typeAt), kAccountTypeMaxLen) : std::string();
    }
  }
  g_isPcRoom = Contains(cmdLine, "pc");
}

std::string ClientInfoFileName(std::string_view cmdLine, bool* named) {
  const size_t at = cmdLine.find("/account:");
  if (named) *named = at != std::string_view::npos;
  if (at == std::string_view::npos) return "clientinfo.xml";
  std::string_view rest = cmdLine.substr(at + 9);
  const size_t end = rest.find_first_of(std::string_view("\0\t ", 3));
  return Cut(rest.substr(0, end), kClientInfoNameMaxLen);
}

bool ReadSetupOptions() {
  if (!plat::RegKey::Open(plat::RegRoot::LocalMachine, kSetupKey)) return false;
  std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
  if (!key) return false;
  g_isVoodoo = ReadInt(*key, "ISVOODOO", g_isVoodoo);
  // The model drawing reads the 3D-card flag from its own environment.
  g_modelEnv.isVoodoo = g_isVoodoo != 0;
  g_showTipsAtStartup = ReadInt(*key, "SHOWTIPSATSTARTUP", g_showTipsAtStartup);
  if (g_showTipsAtStartup != 0 && g_showTipsAtStartup != 1) g_showTipsAtStartup = 1;
  g_trilinearFilter = ReadInt(*key, "TRILINEARFILTER", 0);
  ReadText(*key, "DEVICENAME", g_deviceName, kDeviceNameMaxLen);
  ReadGuid(*key, "GUIDDEVICE", g_guidDevice);
  ReadGuid(*key, "GUIDDRIVER", g_guidDriver);
  std::optional<plat::RegKey> sound = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
  if (!sound) return true;
  g_soundMode = ReadInt(*sound, "SOUNDMODE", g_soundMode);
  g_speakerType = ReadInt(*sound, "SPEAKERTYPE", g_speakerType);
  g_digitalRateType = ReadInt(*sound, "DIGITALRATETYPE", g_digitalRateType);
  g_digitalBitsType = ReadInt(*sound, "DIGITALBITSTYPE", g_digitalBitsType);
  g_numSampleType = ReadInt(*sound, "NUMSAMPLETYPE", 2);
  ReadText(*sound, "PROVIDERNAME", g_providerName, kProviderNameMaxLen);
  return true;
}

bool CreateDefaultSetupOptions() {
  if (!plat::RegKey::Create(plat::RegRoot::LocalMachine, kSetupKey)) return false;
  std::optional<plat::RegKey> key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey);
  if (!key) return false;
  // Values the set-up program would write; the others are read as absent.
  return key->SetDword("ISVOODOO", 0) && key->SetDword("SHOWTIPSATSTARTUP", 1) && key->SetDword("TRILINEARFILTER", 0) &&
         key->SetDword("SOUNDMODE", 0) && key->SetDword("SPEAKERTYPE", 0) && key->SetDword("DIGITALRATETYPE", 0) &&
         key->SetDword("DIGITALBITSTYPE", 0) && key->SetDword("NUMSAMPLETYPE", 2);
}

void LoadSetupOptions() {
  while (!ReadSetupOptions()) {
    if (plat::IsRegularFile("Setup.exe")) {
      const int pid = RunProgram("Setup.exe");
      if (pid > 0) {
        plat::WaitProcess(pid);
        continue;
      }
      ErrorMsg(plat::BoxText::Program("Setup.exe could not be started: " + ProgramFilePath("Setup.exe")));
    }
    // No set-up program here (or it cannot start): never wait for ever.
    TOLV_LOG(kInfo, "tolvaren", "no set-up options; writing the defaults");
    CreateDefaultSetupOptions();
    ReadSetupOptions();
    return;
  }
}

std::string ProgramFilePath(std::string_view name) {
  const std::string gamePath(name);
  if (!gamePath.empty() && (gamePath[0] == '\\' || gamePath[0] == '/')) return plat::MapPath(gamePath);
  const std::string folder = plat::GetCurrentFolder();
  if (folder.empty()) return {};
  return plat::MapPath(folder + "\\" + gamePath);
}

int RunProgram(const std::string& cmdLine) {
  const std::string line = cmdLine.substr(0, kRunProgramMaxLen);
  std::vector<std::string> words;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  if (words.empty()) return 0;
  // A full path: a bare name would be looked up on PATH and could start
  // another program of the same name instead of the one in the folder.
  const std::string program = ProgramFilePath(words.front());
  if (program.empty() || program[0] != '/') return 0;
  words.erase(words.begin());
  int pid = -1;
  if (!plat::SpawnProcess(program, words, &pid)) return 0;
  return pid > 0 ? pid : 0;
}

void ApplyAIPatch() {
  if (!plat::IsDirectory("AI_patch") || !plat::IsDirectory("AI")) return;
  // No recycle bin here: the old backup is deleted.
  if (plat::FileExists("AI_backup")) DeleteDirectory("AI_backup");
  if (!plat::RenameFile("AI", "AI_backup")) return;
  // Without the second rename there would be no "AI" at all: put it back.
  if (!plat::RenameFile("AI_patch", "AI")) plat::RenameFile("AI_backup", "AI");
}

bool ReplaceProgramFile(const std::string& programFile, const std::string& updateFile) {
  // The old program is kept until the update is in place, so a failed rename
  // never leaves the player without one.
  const std::string backup = programFile + ".bak";
  const bool hadProgram = plat::IsRegularFile(programFile);
  if (hadProgram) {
    plat::MakeWritable(programFile);
    if (plat::FileExists(backup)) plat::DeleteFile(backup);
    if (!plat::RenameFile(programFile, backup)) return false;
  }
  if (!plat::RenameFile(updateFile, programFile)) {
    if (hadProgram) plat::RenameFile(backup, programFile);
    return false;
  }
  if (hadProgram) plat::DeleteFile(backup);
  return true;
}

SelfUpdate CheckSelfUpdate(const std::string& programFile, const std::string& updateFile) {
  ApplyAIPatch();
  if (updateFile.empty() || !plat::IsRegularFile(updateFile)) return SelfUpdate::kNone;
  char text[512];
  std::snprintf(
      text, sizeof text,
      g_serviceType == 12 ? "%s foi modificada. Clique em Ok para continuar." : "%s is changed. Press ok to restart",
      programFile.c_str());
  if (plat::ShowMessageBox("Alert", text, plat::MsgButtons::OkCancel, plat::MsgIcon::Information) !=
      plat::MsgResult::Ok) {
    return SelfUpdate::kNone;
  }
  if (!ReplaceProgramFile(programFile, updateFile)) return SelfUpdate::kNone;
  return RestartProgram(programFile) ? SelfUpdate::kRestarted : SelfUpdate::kFailed;
}

bool RestartProgram(const std::string& programFile) {
  if (RunProgram(programFile) > 0) return true;
  ErrorMsg(plat::BoxText::Program("The updated program could not be started: " + ProgramFilePath(programFile)));
  return false;
}

int ChooseLoginStartState(int s, int t, bool replay) {
  int state = 0;
  if (s == 0) {
    state = 0;
  } else if (s == 4 || s == 8 || s == 9 || s == 12) {
    state = 1;
  } else if (s == 6) {
    state = t == 0 ? 1 : (t == 5 ? 2 : 0);
  } else {
    state = (t == 0 || s == 2 || t == 5 || s == 3 || s == 19) ? 2 : 0;
  }
  return replay ? 29 : state;
}

void CreateFolderIfMissing(const char* folder) {
  if (!plat::FileExists(folder)) plat::CreateDirectory(folder);
}
