#pragma once
// Process-wide values of the client: what the command line, the set-up
// options, the main window and the client-information file decide once and
// every part of the program reads. Plain globals, owned by start-up, the main
// window and the configuration loader; main thread only unless a comment says
// otherwise. Texts that the game keeps in fixed buffers are std::string here;
// the writers cut them to the length given next to each.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CLanguage;

// --- Start-up: command line and set-up options (set once, before the modes run) ---

inline constexpr size_t kLoginTokenMaxLen = 499;
inline constexpr size_t kLaunchAccountNameMaxLen = 23;
inline constexpr size_t kAccountTypeMaxLen = 23;
inline constexpr size_t kProgramFolderMaxLen = 127;

extern bool g_isReplayMode;              // the command line holds "Replay"
extern bool g_useLoginToken;             // log in with the launcher's token
extern std::string g_loginToken;         // at most kLoginTokenMaxLen
extern std::string g_launchAccountName;  // at most kLaunchAccountNameMaxLen
extern std::string g_accountType;        // at most kAccountTypeMaxLen; "Dev" picks developer servers
extern bool g_isPcRoom;                  // the command line holds "pc"
extern int g_loginStartState;            // sub-state the login mode starts in
extern bool g_restartAtExit;             // a new display mode needs a restart at the very end
// Current folder when the main window was created; screenshots and logs live
// under it. At most kProgramFolderMaxLen. Some callers know it as g_workingFolder.
extern std::string g_programFolder;

// Set-up options, written by the separate set-up program into the registry
// and read at start-up; each keeps its value here when the registry lacks it.
using SetupGuid = std::array<uint8_t, 16>;
inline constexpr size_t kDeviceNameMaxLen = 39;
inline constexpr size_t kProviderNameMaxLen = 1023;

extern int g_isVoodoo;              // "ISVOODOO"
extern int g_showTipsAtStartup;     // "SHOWTIPSATSTARTUP", 0 or 1
extern int g_trilinearFilter;       // "TRILINEARFILTER"
extern std::string g_deviceName;    // "DEVICENAME", at most kDeviceNameMaxLen
extern SetupGuid g_guidDevice;      // "GUIDDEVICE": the 3D device to use
extern SetupGuid g_guidDriver;      // "GUIDDRIVER": the display driver to use
extern int g_soundMode;             // "SOUNDMODE"
extern int g_speakerType;           // "SPEAKERTYPE"
extern int g_digitalRateType;       // "DIGITALRATETYPE"
extern int g_digitalBitsType;       // "DIGITALBITSTYPE"
extern int g_numSampleType;         // "NUMSAMPLETYPE"
extern std::string g_providerName;  // "PROVIDERNAME", at most kProviderNameMaxLen

// --- Main window (set by the window procedure while the program runs) ---

// The platform's main window, opaque to game code; null until it exists.
// Owner of the program's message boxes.
extern void* g_hMainWnd;
extern int g_appActive;  // the program is in the foreground
// Set by closing the main window; the mode manager and every mode loop stop
// when they see it. Some callers know it as g_bQuitProgram.
extern int g_quitFlag;
// Set when the program comes back to the foreground and the display surfaces
// must be restored; the mode frames clear it. Some callers know it as g_bSurfacesLost.
extern int g_needRestoreSurfaces;

// --- Client information (loaded at start-up; the login mode may pick another connection) ---

inline constexpr size_t kHomepageUrlMaxLen = 255;
// Sign-up and information pages of the maker; a setting, not a secret.
inline constexpr const char* kMakerHomepageUrl = "https://www.meridox.example/";

extern int g_serviceType;  // country of the service, 0-19 (16 is never valid)
extern int g_serverType;   // 0 primary, 1 test, 2 local, 3 guild edition, 5 pk
// Actor names: font height (13 for the service types 0 and 6, else 12), bold
// flag and compact layout (the fourth name text above the name, nothing else;
// both 1 for the service types 0 and 6). Set when the client information is
// read; the game may change the last two.
extern int g_nameFontHeight;
extern int g_nameFontBold;
extern int g_nameLayoutFlag;
extern std::string g_serverAddress;  // account server of the chosen connection
extern std::string g_serverPort;     // as text
extern std::string g_serverDomain;
extern int g_clientVersion;  // sent in the account login request
extern std::string g_registrationWeb;
extern std::string g_homepageUrl;  // "viewhomepage", at most kHomepageUrlMaxLen; opened at exit
extern bool g_hideAccountList;
extern bool g_passwordEncrypt;
extern bool g_passwordEncrypt2;
extern bool g_readFolder;                   // the data folder is read before the archives
extern std::vector<uint32_t> g_adminAIDs;   // sorted ascending
extern std::vector<uint32_t> g_yellowAIDs;  // sorted ascending
extern std::vector<std::string> g_loadingScreens;
// The chat mode plain typed lines go out in: 0 normal, 1 party, 2 guild, 3
// clan; chosen in the chat window's list, read by the game mode.
extern int g_chatMode;
// (lower-cased map name, lower-cased weather name) in file order; a map may repeat.
extern std::vector<std::pair<std::string, std::string>> g_weatherTable;
extern int g_languageGroup;           // selects the fonts
extern int g_codePage;                // code page of in-program text
extern CLanguage* g_currentLanguage;  // input-method object; lives to the end of the process
extern bool g_multiLanguageText;      // honour character-set markers inside texts
// The program's registry key (local machine). Some callers know it as g_programRegKey.
extern std::string g_programKey;
extern std::string g_programName;  // main window class name and caption
extern std::string g_eulaFile;
extern std::string g_programFile;  // self-update pair: the program ...
extern std::string g_updateFile;   // ... and the downloaded update that replaces it
extern int g_loginVariant;         // 0-3, from the second of the start-up time
extern int g_textLineStep;
extern bool g_textFlagA;
extern bool g_textFlagB;
