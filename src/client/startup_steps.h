#pragma once
// The pieces of the start-up routine that need no window: the command line,
// the set-up options in the registry, the self-update and the AI-folder swap,
// starting a program, and the login mode's first sub-state. Main thread.
#include <string>
#include <string_view>

// Reads the command line into g_isReplayMode, g_accountType, g_useLoginToken,
// g_loginToken, g_launchAccountName and g_isPcRoom (steps 2 to 5 of start-up,
// without the replay manager). Every word is a case-sensitive substring.
void ParseCommandLine(std::string_view cmdLine);
// The client-information file the command line names ("/account:" up to the
// first NUL, tab or space, at most 63 characters), or "clientinfo.xml".
std::string ClientInfoFileName(std::string_view cmdLine, bool* named = nullptr);

// Reads the set-up options into their globals; false when the set-up program
// has never run (one of its two keys is missing).
bool ReadSetupOptions();
// Creates both set-up keys with the defaults (used when the options are
// missing and there is no set-up program). False when the store refuses.
bool CreateDefaultSetupOptions();
// Step 10: reads the options, running "Setup.exe" while they are missing; with
// no set-up program the default keys are created and start-up goes on.
void LoadSetupOptions();

// The host path of a program file named by a game path: relative names are
// taken in the program folder (the working folder, where the game's files
// are), so the result is always a full path. Empty when the folder is unknown.
std::string ProgramFilePath(std::string_view name);
// Starts a program of the program folder by its full path (command line cut
// to 255 characters: the program and its words, split at spaces, never
// through a shell, never looked up on PATH). Its process id, or 0 when it
// could not be started.
int RunProgram(const std::string& cmdLine);

// Swaps "AI_patch" in for "AI", keeping the old one as "AI_backup".
void ApplyAIPatch();
// Puts the update in the program's place, keeping the old program as
// "<program>.bak" until the rename succeeded and putting it back when it
// failed. False when the program is not replaced.
bool ReplaceProgramFile(const std::string& programFile, const std::string& updateFile);
// Starts the updated program in this one's place; when it cannot start, the
// error box names it and the result is false.
bool RestartProgram(const std::string& programFile);
// Whether an update was put in place: kRestarted when the updated program
// was started (this one must end), kFailed when it was put in place but
// could not be started (shown in the error box), kNone otherwise.
enum class SelfUpdate { kNone, kRestarted, kFailed };
SelfUpdate CheckSelfUpdate(const std::string& programFile, const std::string& updateFile);

// The login mode's first sub-state for service type S and server type T.
int ChooseLoginStartState(int serviceType, int serverType, bool replay);

// Creates folder (a game path) when a search for it finds nothing.
void CreateFolderIfMissing(const char* folder);
