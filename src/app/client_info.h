#pragma once
// The client information: "clientinfo.xml" (which service and server edition,
// the account-server connections, service options) and its companion
// "etcinfo.txt" (loading screens, the event archive, per-map weather). Read at
// start-up into the process-wide values of app/globals.h; the login mode reads
// another connection when the player picks a server. Main thread only.
//
// Problems are shown with ErrorMsg and the program goes on with what it has.

#include <cstdint>
#include <string>

class CXmlNode;

// Reads and applies the file (through CFile, archives or data folder; a
// missing file leaves an empty document and the built-in values).
// namedOnCommandLine: "/account:" named this file, so service type 0 keeps the
// file's connection instead of the built-in servers.
void LoadClientInfo(const char* fileName, bool namedOnCommandLine = false);
// The same on text already in memory ("etcinfo.txt" is still read through CFile).
void LoadClientInfoFromText(const std::string& text, bool namedOnCommandLine = false);

namespace ClientInfo {

// The "clientinfo" element, or null. Valid for the rest of the run.
CXmlNode* GetRoot();
void ReadSettings(CXmlNode* element);
void ReadGlobalSettings();
void ApplyConnection();
// The index-th "connection" of the root (nothing when there are fewer).
void ReadConnection(int index);
// The j-th "subconnection" of the i-th connection (see the .cpp for the fallbacks).
void ReadSubConnection(int connection, int sub);
// Language group, code page and language object by service type.
void SelectLanguage();
// For service types 0, 6, 10 and 12 only.
void SetTextFlags(int a, int b);
// The built-in servers and id lists.
void SetDefaults();

// Asks whether a resource exists (the resource manager, set at start-up);
// null means: the file exists in the archives or the data folder.
using ResourceExistsQuery = bool (*)(const char* name);
void SetResourceExistsQuery(ResourceExistsQuery query);
ResourceExistsQuery GetResourceExistsQuery();

// Forgets the document, the language objects and every value set here (tests).
void Reset();

}  // namespace ClientInfo

// Appends the numbered loading screens that exist (count 0: the service's default).
void SetLoadingScreens(int count);
bool IsAdminAID(uint32_t accountId);
bool IsYellowAID(uint32_t accountId);
int GetAIDChatColor(uint32_t accountId);
// The licence text, read once from g_eulaFile.
const std::string& GetEulaText();
