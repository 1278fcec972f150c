#include "app/globals.h"

#include "app/auto_reply.h"

bool g_isReplayMode = false;
bool g_useLoginToken = false;
std::string g_loginToken;
std::string g_launchAccountName;
std::string g_accountType;
bool g_isPcRoom = false;
int g_loginStartState = 0;
bool g_restartAtExit = false;
std::string g_programFolder;

int g_isVoodoo = 0;
std::string g_autoReplyText;
int g_showTipsAtStartup = 1;
int g_trilinearFilter = 0;
std::string g_deviceName;
SetupGuid g_guidDevice{};
SetupGuid g_guidDriver{};
int g_soundMode = 0;
int g_speakerType = 0;
int g_digitalRateType = 0;
int g_digitalBitsType = 0;
int g_numSampleType = 2;
std::string g_providerName;

void* g_hMainWnd = nullptr;
int g_appActive = 1;
int g_quitFlag = 0;
int g_needRestoreSurfaces = 0;

int g_serviceType = 0;
int g_serverType = 0;
int g_nameFontHeight = 13;
int g_nameFontBold = 1;
int g_nameLayoutFlag = 1;
std::string g_serverAddress;
std::string g_serverPort;
std::string g_serverDomain;
int g_clientVersion = 0;
std::string g_registrationWeb = kMakerHomepageUrl;
std::string g_homepageUrl;
bool g_hideAccountList = false;
bool g_passwordEncrypt = false;
bool g_passwordEncrypt2 = false;
bool g_readFolder = false;
std::vector<uint32_t> g_adminAIDs;
std::vector<uint32_t> g_yellowAIDs;
std::vector<std::string> g_loadingScreens;
int g_chatMode = 0;
std::vector<std::pair<std::string, std::string>> g_weatherTable;
// Language, code page and text settings start as service type 0 (the default
// service) would set them, so code that runs before the configuration is read
// sees a consistent set.
int g_languageGroup = 0;
int g_codePage = 949;
CLanguage* g_currentLanguage = nullptr;
bool g_multiLanguageText = false;
std::string g_programKey = "Software\\Meridox Soft\\Tolvaren";
std::string g_programName = "Tolvaren";
std::string g_eulaFile = "..\\licence.txt";
std::string g_programFile = "Tolvaren.exe";
std::string g_updateFile = "Patchup.exe";
int g_loginVariant = 0;
int g_textLineStep = 13;
bool g_textFlagA = true;
bool g_textFlagB = true;
