#pragma once
// JsonInfoMgr: carries the per-account settings that live on the web service
// (today the whisper block list) to and from it: one load after login, one
// save when the player leaves. Both are blocking HTTP form posts of at most
// 3 seconds each. The session owns the list; this object only moves it.
//
// The save sends the account's web authentication token in a form field over
// plain HTTP, because that is what the service accepts. The token is never
// logged. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Json {
class Value;
}

// What the service needs of the session (set once at start-up; every empty
// callback answers "nothing": account 0, empty texts, an empty list, no adds).
// Texts are in the service code page.
struct UserConfigSession {
  std::function<uint32_t()> accountId;     // CSession::m_accountId
  std::function<std::string()> worldName;  // the game world the player chose
  std::function<std::string()> authToken;  // web token from the account server
  std::function<std::vector<std::string>()> getWhisperBlockList;
  std::function<bool(const std::string& name)> isWhisperBlocked;
  std::function<void(const std::string& name)> addWhisperBlock;
};

// Where the service runs; a setting. The host is chosen by g_serverType and
// g_accountType; the port is 3000 (tests move it to a loopback server's).
struct UserConfigEndpoints {
  std::string liveHost = "userconfig.meridox.example";
  std::string devHost = "userconfig-dev.meridox.example";
  std::string internalHost = "127.0.0.1";
  int port = 3000;
};

class JsonInfoMgr {
 public:
  static constexpr int kTimeoutSec = 3;
  // Answers are capped: the service sends a short document.
  static constexpr size_t kMaxAnswerBytes = 1u << 20;

  // False when one exists already or it cannot be made.
  static bool CreateInstance();
  static JsonInfoMgr* GetInstance() { return s_instance; }
  // Deletes the object and unloads the HTTP library.
  static void DestroyInstance();

  static void SetSession(UserConfigSession session);
  static const UserConfigSession& GetSession();
  static void SetEndpoints(UserConfigEndpoints endpoints);

  virtual ~JsonInfoMgr();
  JsonInfoMgr(const JsonInfoMgr&) = delete;
  JsonInfoMgr& operator=(const JsonInfoMgr&) = delete;

  // At most once per run; a failed transfer or an answer of "Type" 3 leaves
  // the list unloaded, and then it is never saved.
  void LoadUserConfig();
  // At most once per run, and only after a successful load.
  void SaveUserConfig();

  // Adds each text of value["WhisperBlockList"] (UTF-8) that the session does
  // not block yet, in order; anything that is not an object, an array or a
  // text is skipped.
  void ReadWhisperBlockList(const Json::Value& value);
  // value["WhisperBlockList"] = the session's list in UTF-8, or null when empty.
  void WriteWhisperBlockList(Json::Value& value);

  // The URL for a path, or "" when the server type has no service.
  static std::string GetServiceUrl(const char* path);

  bool IsLoaded() const { return m_bLoaded; }
  bool IsSavePending() const { return m_bSavePending; }

 private:
  JsonInfoMgr() = default;

  static JsonInfoMgr* s_instance;

  bool m_bReady = true;
  bool m_bLoaded = false;
  bool m_bLoadPending = true;
  bool m_bSavePending = true;
};

// Service code page to UTF-8 and back.
std::string AnsiToUTF8(const std::string& text);
std::string UTF8ToAnsi(const std::string& text);
