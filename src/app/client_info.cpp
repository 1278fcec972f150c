#include "app/client_info.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/error_msg.h"
#include "app/globals.h"
#include "app/language_factory.h"
#include "app/text_table.h"
#include "app/text_util.h"
#include "app/xml_node.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resource/file.h"
#include "resource/file_mgr.h"

namespace {

// Error texts, each written once.
const char kNoServiceType[] = "No ServiceType !!";
const char kServiceTypeError[] = "ServiceType Error !!";
const char kNoServerType[] = "No ServerType !!";
const char kServerTypeError[] = "ServerType Error !!";
const char kUnknownServiceType[] = "Unknown ServiceType !!!";
const char kNoLanguageSetting[] = "no language setting !!!";
const char kNoEulaText[] = "No EULA text file. (licence.txt)";

// "유저인터페이스\" in code page 949: the interface picture folder.
const char kInterfaceFolder[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

struct NamedValue {
  const char* text;
  int value;
};

const NamedValue kServiceTypes[] = {
    {"korea", 0},    {"america", 1},   {"japan", 2},      {"china", 3},      {"taiwan", 4},
    {"thai", 5},     {"indonesia", 6}, {"philippine", 7}, {"malaysia", 8},   {"singapore", 9},
    {"germany", 10}, {"india", 11},    {"brazil", 12},    {"australia", 13}, {"russia", 14},
    {"vietnam", 15}, {"chile", 17},    {"france", 18},    {"uae", 19},
};

const NamedValue kServerTypes[] = {{"primary", 0}, {"pellum", 1}, {"local", 2}, {"pk", 5}};

// Built-in servers: settings with these defaults, not secrets.
const char kDefaultPort[] = "6900";
const char kPrimaryServer[] = "login.tolvaren.example";
const char kPrimaryDevServer[] = "dev-login.tolvaren.example";
const char kTestServer[] = "test-login.tolvaren.example";
const char kTestQmServer[] = "qm-test-login.tolvaren.example";
const char kLocalServer[] = "192.168.0.10";
const char kGuildServer[] = "guild-login.tolvaren.example";

// The built-in administrator (45) and yellow (48) account ids.
std::vector<uint32_t> BuiltInAdminIds() {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < 45; ++i) ids.push_back(2000001 + i);
  return ids;
}
std::vector<uint32_t> BuiltInYellowIds() {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < 48; ++i) ids.push_back(2100001 + i);
  return ids;
}

// Per-process state of the configuration, reset only by ClientInfo::Reset.
struct State {
  std::unique_ptr<CXmlNode> document = std::make_unique<CXmlNode>();
  bool firstSettingsRead = true;
  bool languagesMade = false;
  std::array<CLanguage*, 4> languages{};
  ClientInfo::ResourceExistsQuery resourceExists = nullptr;
  bool namedOnCommandLine = false;  // "/account:" named the file
  bool eulaRead = false;
  std::string eulaText;
} g_state;

bool Lookup(const NamedValue* table, size_t count, const std::string& text, int& value) {
  for (size_t i = 0; i < count; ++i) {
    if (text == table[i].text) {
      value = table[i].value;
      return true;
    }
  }
  return false;
}

bool IsKnownServiceType(int type) { return type >= 0 && type <= 19 && type != 16; }

// Decimal value of a text (sign and digits), saturated to 32 bits.
int64_t ParseNumber(const std::string& text) {
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  return v;
}

int32_t ParseInt(const std::string& text) {
  const int64_t v = ParseNumber(text);
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool HasChild(CXmlNode* element, const char* name) { return element && element->GetChild(name); }

std::string ChildText(CXmlNode* element, const char* name) {
  CXmlNode* child = element ? element->GetChild(name) : nullptr;
  return child ? child->GetText() : std::string();
}

// Every "admin" child's number, sorted.
std::vector<uint32_t> ReadIds(CXmlNode* list) {
  std::vector<uint32_t> ids;
  if (!list) return ids;
  for (CXmlNode* a = list->GetChild("admin"); a; a = a->GetNextSibling("admin")) {
    ids.push_back(static_cast<uint32_t>(ParseNumber(a->GetText())));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Reads a connection or sub-connection element.
void ReadConnectionElement(CXmlNode* element, bool withDomain) {
  ClientInfo::ReadSettings(element);
  if (HasChild(element, "address")) g_serverAddress = ChildText(element, "address");
  if (HasChild(element, "port")) g_serverPort = ChildText(element, "port");
  if (withDomain && HasChild(element, "domain")) g_serverDomain = ChildText(element, "domain");
  if (HasChild(element, "version")) g_clientVersion = ParseInt(ChildText(element, "version"));
  if (HasChild(element, "langtype")) g_serviceType = ParseInt(ChildText(element, "langtype"));
  if (HasChild(element, "registrationweb")) g_registrationWeb = ChildText(element, "registrationweb");
  g_adminAIDs = ReadIds(element->GetChild("aid"));
  if (CXmlNode* yellow = element->GetChild("yellow")) {
    g_yellowAIDs = ReadIds(yellow);
  } else {
    g_yellowAIDs = g_adminAIDs;
  }
  ClientInfo::SelectLanguage();
}

CXmlNode* NthChild(CXmlNode* parent, const char* name, int index) {
  if (!parent || index < 0) return nullptr;
  CXmlNode* node = parent->GetChild(name);
  for (int i = 0; node && i < index; ++i) node = node->GetNextSibling(name);
  return node;
}

std::string LowerAscii(const char* text) {
  std::string s = text ? text : "";
  StrLowerMB(s);
  return s;
}

void ReadEtcInfo() {
  if (!CFile::IsExist("etcinfo.txt", false)) return;
  g_loadingScreens.clear();
  TableBufferList buffers;
  std::vector<const char*> tokens;
  ReadHashTable(buffers, tokens, "etcinfo.txt", 1);
  const size_t n = tokens.size();
  // A key needs its values: one missing at the end of the list stops the walk.
  auto value = [&](size_t i) { return tokens[i] ? ParseInt(tokens[i]) : 0; };
  for (size_t i = 0; i < n; ++i) {
    const char* key = tokens[i];
    if (!key) continue;
    if (std::strcmp(key, "loadingscreen") == 0) {
      if (i + 1 >= n) break;
      const int count = value(++i);
      if (count > 0) SetLoadingScreens(count);
    } else if (std::strcmp(key, "event") == 0) {
      if (i + 1 >= n) break;
      if (value(++i) > 0 && CFileMgr::GetInstance()) CFileMgr::GetInstance()->AddPak("event.hpf");
    } else if (std::strcmp(key, "weather") == 0) {
      if (i + 2 >= n) break;
      g_weatherTable.emplace_back(LowerAscii(tokens[i + 1]), LowerAscii(tokens[i + 2]));
      i += 2;
    }
  }
}

void FinishLoad() {
  const bool textService = g_serviceType == 0 || g_serviceType == 6;
  g_textFlagA = textService;
  g_textFlagB = textService;
  g_textLineStep = textService ? 13 : 12;
  g_loginVariant = plat::ToLocalTime(plat::GetTimeSeconds()).second % 4;
  g_eulaFile = "..\\licence.txt";
  g_programKey = "Software\\Meridox Soft\\Tolvaren";
  g_programName = "Tolvaren";
  switch (g_serverType) {
    case 1:
      g_programFile = "pellum.exe";
      g_updateFile = "Pelup.exe";
      break;
    case 2:
      g_programFile = "TolvIndoor.exe";
      g_updateFile = "Indoorup.exe";
      break;
    case 3:
      g_programFile = "TolvGuild.exe";
      g_updateFile = "Guildup.exe";
      break;
    default:
      if (g_accountType.find("Dev") != std::string::npos) {
        g_programFile = "TolvarenQM.exe";
        g_updateFile = "PatchupQM.exe";
      } else {
        g_programFile = "Tolvaren.exe";
        g_updateFile = "Patchup.exe";
      }
      break;
  }
}

void LoadDocument(const char* begin, const char* end, bool namedOnCommandLine) {
  g_state.document->Parse(begin, end);
  ClientInfo::ReadGlobalSettings();
  if (namedOnCommandLine && !ClientInfo::GetRoot()) {
    // "/account:" named a file that is missing: no built-in server either.
    g_serverAddress.clear();
    g_serverPort.clear();
    g_serverDomain.clear();
    g_registrationWeb.clear();
    g_clientVersion = 0;
  }
  g_state.namedOnCommandLine = namedOnCommandLine;
  ClientInfo::ApplyConnection();
  FinishLoad();
}

}  // namespace

void LoadClientInfo(const char* fileName, bool namedOnCommandLine) {
  CFile file;
  std::vector<char> text;
  if (fileName && file.Open(fileName, 0, true, false)) {
    const uint32_t size = file.GetLength();
    const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
    if (bytes) text.assign(bytes, bytes + size);
    file.Close();
  }
  LoadDocument(text.data(), text.data() + text.size(), namedOnCommandLine);
}

void LoadClientInfoFromText(const std::string& text, bool namedOnCommandLine) {
  LoadDocument(text.data(), text.data() + text.size(), namedOnCommandLine);
}

namespace ClientInfo {

CXmlNode* GetRoot() { return g_state.document->GetChild("clientinfo"); }

void ReadSettings(CXmlNode* element) {
  if (!element) return;
  const bool first = g_state.firstSettingsRead;
  g_state.firstSettingsRead = false;
  int value = 0;
  if (CXmlNode* node = element->GetChild("servicetype")) {
    if (Lookup(kServiceTypes, std::size(kServiceTypes), node->GetText(), value)) {
      g_serviceType = value;
    } else {
      ErrorMsg(kServiceTypeError);
    }
  } else if (first) {
    ErrorMsg(kNoServiceType);
  }
  if (CXmlNode* node = element->GetChild("servertype")) {
    if (Lookup(kServerTypes, std::size(kServerTypes), node->GetText(), value)) {
      g_serverType = value;
    } else {
      ErrorMsg(kServerTypeError);
    }
  } else if (first) {
    ErrorMsg(kNoServerType);
  }
  if (HasChild(element, "hideaccountlist")) g_hideAccountList = true;
  if (HasChild(element, "passwordencrypt")) g_passwordEncrypt = true;
  if (HasChild(element, "passwordencrypt2")) g_passwordEncrypt = g_passwordEncrypt2 = true;
  if (HasChild(element, "readfolder")) {
    g_readFolder = true;
    if (CFileMgr* mgr = CFileMgr::GetInstance()) mgr->SetReadFolder(true);
  }
  if (CXmlNode* loading = element->GetChild("loading")) {
    for (CXmlNode* image = loading->GetChild("image"); image; image = image->GetNextSibling("image")) {
      g_loadingScreens.push_back(kInterfaceFolder + image->GetText());
    }
  }
  if (HasChild(element, "viewhomepage"))
    g_homepageUrl = ChildText(element, "viewhomepage").substr(0, kHomepageUrlMaxLen);
}

void ReadGlobalSettings() {
  if (CXmlNode* root = GetRoot()) ReadSettings(root);
  ReadEtcInfo();
  if (g_loadingScreens.empty()) SetLoadingScreens(0);
}

void ApplyConnection() {
  if (g_serviceType == 0) {
    if (GetRoot()) ReadConnection(0);
    // Service type 0 uses its built-in servers unless the command line named the file.
    if (!g_state.namedOnCommandLine) SetDefaults();
  } else if (!IsKnownServiceType(g_serviceType)) {
    ErrorMsg(kUnknownServiceType);
  } else {
    ReadConnection(0);
  }
  SelectLanguage();
}

void ReadConnection(int index) {
  CXmlNode* connection = NthChild(GetRoot(), "connection", index);
  if (connection) ReadConnectionElement(connection, true);
}

void ReadSubConnection(int connectionIndex, int sub) {
  CXmlNode* connection = NthChild(GetRoot(), "connection", connectionIndex);
  if (!connection) return;
  if (!connection->GetChild("subconnection")) {
    ReadConnectionElement(connection, false);
    return;
  }
  if (CXmlNode* element = NthChild(connection, "subconnection", sub)) {
    ReadConnectionElement(element, false);
  } else {
    SelectLanguage();
  }
}

void SelectLanguage() {
  const LanguageFactory& factory = GetLanguageFactory();
  if (!g_state.languagesMade && factory.create) {
    g_state.languagesMade = true;
    g_state.languages = {factory.create(LanguageKind::Default), factory.create(LanguageKind::TC),
                         factory.create(LanguageKind::TH), factory.create(LanguageKind::ARB)};
  }
  LanguageKind kind = LanguageKind::Default;
  int group = 1;
  int codePage = 0;
  switch (g_serviceType) {
    case 0:
      group = 0;
      codePage = 949;
      break;
    case 2:
      group = 2;
      codePage = 932;
      break;
    case 3:
      group = 3;
      codePage = 936;
      kind = LanguageKind::TC;
      break;
    case 4:
      group = 4;
      codePage = 950;
      kind = LanguageKind::TC;
      break;
    case 5:
      group = 5;
      codePage = 874;
      kind = LanguageKind::TH;
      break;
    case 10:
      g_multiLanguageText = true;
      break;
    case 11:
      g_multiLanguageText = false;
      break;
    case 12:
    case 18:
      group = 6;
      codePage = 1252;
      g_multiLanguageText = false;
      break;
    case 14:
      codePage = 1251;
      g_multiLanguageText = false;
      break;
    case 15:
      group = 7;
      codePage = 1258;
      g_multiLanguageText = false;
      break;
    case 17:
      codePage = 1145;
      g_multiLanguageText = false;
      break;
    case 19:
      group = 11;
      codePage = 1256;
      kind = LanguageKind::ARB;
      break;
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
      break;
    default:
      ErrorMsg(kNoLanguageSetting);
      break;
  }
  g_languageGroup = group;
  g_codePage = codePage;
  g_currentLanguage = g_state.languages[static_cast<size_t>(kind)];
  if (g_serverType == 3) g_multiLanguageText = true;
  // Code page 0 is the system's own on the original platform: Western Latin here.
  plat::SetServiceCodePage(codePage ? codePage : 1252);
}

void SetTextFlags(int a, int b) {
  if (g_serviceType == 0 || g_serviceType == 6 || g_serviceType == 10 || g_serviceType == 12) {
    g_textFlagA = a != 0;
    g_textFlagB = b != 0;
  }
}

void SetDefaults() {
  g_serverPort = kDefaultPort;
  g_registrationWeb = kMakerHomepageUrl;
  g_serverDomain.clear();
  g_adminAIDs.clear();
  g_yellowAIDs.clear();
  const bool dev = g_accountType.find("Dev") != std::string::npos;
  switch (g_serverType) {
    case 0:
      g_clientVersion = 19;
      g_serverAddress = dev ? kPrimaryDevServer : kPrimaryServer;
      break;
    case 1:
      g_clientVersion = 29;
      g_serverAddress = g_accountType.find("QmPellum") != std::string::npos ? kTestQmServer : kTestServer;
      break;
    case 2:
      g_clientVersion = 14;
      g_serverAddress = kLocalServer;
      return;
    case 3:
      g_clientVersion = 29;
      g_serverAddress = kGuildServer;
      g_serverPort = kDefaultPort;
      break;
    default:
      return;
  }
  g_adminAIDs = BuiltInAdminIds();
  g_yellowAIDs = BuiltInYellowIds();
}

void SetResourceExistsQuery(ResourceExistsQuery query) { g_state.resourceExists = query; }
ResourceExistsQuery GetResourceExistsQuery() { return g_state.resourceExists; }

void Reset() {
  const LanguageFactory& factory = GetLanguageFactory();
  if (factory.destroy) {
    for (CLanguage* language : g_state.languages) {
      if (language) factory.destroy(language);
    }
  }
  const ResourceExistsQuery query = g_state.resourceExists;
  g_state = State{};
  g_state.resourceExists = query;
  g_serviceType = 0;
  g_serverType = 0;
  g_serverAddress.clear();
  g_serverPort.clear();
  g_serverDomain.clear();
  g_clientVersion = 0;
  g_registrationWeb = kMakerHomepageUrl;
  g_homepageUrl.clear();
  g_hideAccountList = g_passwordEncrypt = g_passwordEncrypt2 = g_readFolder = false;
  g_adminAIDs.clear();
  g_yellowAIDs.clear();
  g_loadingScreens.clear();
  g_weatherTable.clear();
  g_languageGroup = 0;
  g_codePage = 949;
  g_currentLanguage = nullptr;
  g_multiLanguageText = false;
  plat::SetServiceCodePage(949);
}

}  // namespace ClientInfo

void SetLoadingScreens(int count) {
  if (count == 0) {
    switch (g_serviceType) {
      case 0:
        count = 7;
        break;
      case 1:
        count = 12;
        break;
      case 3:
        count = 4;
        break;
      case 5:
      case 7:
        count = 8;
        break;
      case 6:
        count = 9;
        break;
      default:
        count = 1;
        break;
    }
  }
  // Two-digit names: more than 100 screens cannot be named.
  count = std::min(count, 100);
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "%sloading%02d.jpg", kInterfaceFolder, i);
    const bool exists = g_state.resourceExists ? g_state.resourceExists(name) : CFile::IsExist(name, false);
    if (exists) g_loadingScreens.push_back(name);
  }
}

bool IsAdminAID(uint32_t accountId) {
  return std::find(g_adminAIDs.begin(), g_adminAIDs.end(), accountId) != g_adminAIDs.end();
}

bool IsYellowAID(uint32_t accountId) {
  return std::find(g_yellowAIDs.begin(), g_yellowAIDs.end(), accountId) != g_yellowAIDs.end();
}

int GetAIDChatColor(uint32_t) { return 0; }

const std::string& GetEulaText() {
  if (!g_state.eulaRead) {
    g_state.eulaRead = true;
    CFile file;
    if (file.Open(g_eulaFile, 0, true, false)) {
      const uint32_t size = file.GetLength();
      const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
      g_state.eulaText.assign(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    } else {
      g_state.eulaText = kNoEulaText;
    }
  }
  return g_state.eulaText;
}
