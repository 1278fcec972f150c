#include "app/json_info_mgr.h"

#include <json/json.h>

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "app/error_msg.h"
#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/http_client.h"
#include "platform/log.h"

namespace {

UserConfigSession g_session;
UserConfigEndpoints g_endpoints;

constexpr const char* kLoadPath = "/userconfig/load";
constexpr const char* kSavePath = "/userconfig/save";
constexpr int kTypeApply = 1;
constexpr int kTypeRefused = 3;

std::string AccountIdText() {
  const uint32_t aid = g_session.accountId ? g_session.accountId() : 0;
  return std::to_string(aid);
}

std::string WorldNameUtf8() { return AnsiToUTF8(g_session.worldName ? g_session.worldName() : std::string()); }

}  // namespace

JsonInfoMgr* JsonInfoMgr::s_instance = nullptr;

std::string AnsiToUTF8(const std::string& text) { return plat::ToUtf8(text, plat::GetServiceCodePage()); }

std::string UTF8ToAnsi(const std::string& text) { return plat::FromUtf8(text, plat::GetServiceCodePage()); }

bool JsonInfoMgr::CreateInstance() {
  if (s_instance) return false;
  std::unique_ptr<JsonInfoMgr> mgr(new (std::nothrow) JsonInfoMgr());
  if (!mgr || !mgr->m_bReady) return false;
  s_instance = mgr.release();
  return true;
}

void JsonInfoMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
  plat::HttpShutdown();
}

void JsonInfoMgr::SetSession(UserConfigSession session) { g_session = std::move(session); }

const UserConfigSession& JsonInfoMgr::GetSession() { return g_session; }

void JsonInfoMgr::SetEndpoints(UserConfigEndpoints endpoints) { g_endpoints = std::move(endpoints); }

JsonInfoMgr::~JsonInfoMgr() = default;

std::string JsonInfoMgr::GetServiceUrl(const char* path) {
  const std::string* host = nullptr;
  switch (g_serverType) {
    case 0:
      host = g_accountType.find("Dev") != std::string::npos ? &g_endpoints.devHost : &g_endpoints.liveHost;
      break;
    case 1:
      host = g_accountType.find("QmPellum") != std::string::npos ? &g_endpoints.devHost : &g_endpoints.liveHost;
      break;
    case 2:
      host = &g_endpoints.internalHost;
      break;
    default:
      return {};
  }
  if (host->empty()) return {};
  return "http://" + *host + ":" + std::to_string(g_endpoints.port) + path;
}

void JsonInfoMgr::LoadUserConfig() {
  if (!m_bLoadPending) return;
  m_bLoadPending = false;
  if (!plat::HttpLoadLibrary()) return;  // no library: play on without the list

  const std::string url = GetServiceUrl(kLoadPath);
  plat::HttpPostResult answer;
  if (!url.empty()) {
    answer = plat::HttpPostForm(url, {{"AID", AccountIdText()}, {"WorldName", WorldNameUtf8()}}, kTimeoutSec,
                                kMaxAnswerBytes);
  }
  if (!answer.ok) {
    m_bLoaded = false;
    if (!url.empty()) TOLV_LOG(kWarning, "userconfig", "load failed: %s", answer.error.c_str());
    return;
  }
  m_bLoaded = true;

  // Parsed as UTF-8, and each text converted afterwards: converted first, a
  // double-byte trail byte of 0x5C would read as a JSON escape.
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  const char* begin = answer.body.data();
  const bool parsed = reader->parse(begin, begin + answer.body.size(), &root, &errors);
  int type = 0;
  if (parsed && root.isObject() && root["Type"].isInt()) type = root["Type"].asInt();
  if (type == kTypeApply) {
    ReadWhisperBlockList(root["data"]);
  } else if (type == kTypeRefused) {
    m_bLoaded = false;
  }
}

void JsonInfoMgr::SaveUserConfig() {
  if (!m_bSavePending || !m_bLoaded) return;
  m_bSavePending = false;
  if (!plat::HttpLoadLibrary()) {
    ErrorMsg("libcurl.dll Load failed");
    return;
  }
  Json::Value document;
  WriteWhisperBlockList(document);
  const std::string text = Json::StyledWriter().write(document);

  const std::string url = GetServiceUrl(kSavePath);
  if (url.empty()) return;
  const std::string token = g_session.authToken ? g_session.authToken() : std::string();
  const plat::HttpPostResult answer = plat::HttpPostForm(
      url, {{"AID", AccountIdText()}, {"AuthToken", token}, {"WorldName", WorldNameUtf8()}, {"data", text}},
      kTimeoutSec, kMaxAnswerBytes);
  // The answer carries nothing the client uses.
  if (!answer.ok) TOLV_LOG(kWarning, "userconfig", "save failed: %s", answer.error.c_str());
}

void JsonInfoMgr::ReadWhisperBlockList(const Json::Value& value) {
  if (!value.isObject()) return;
  const Json::Value& list = value["WhisperBlockList"];
  if (!list.isArray()) return;
  for (const Json::Value& item : list) {
    if (!item.isString()) continue;
    const std::string name = UTF8ToAnsi(item.asString());
    if (g_session.isWhisperBlocked && g_session.isWhisperBlocked(name)) continue;
    if (g_session.addWhisperBlock) g_session.addWhisperBlock(name);
  }
}

void JsonInfoMgr::WriteWhisperBlockList(Json::Value& value) {
  const std::vector<std::string> names =
      g_session.getWhisperBlockList ? g_session.getWhisperBlockList() : std::vector<std::string>{};
  if (names.empty()) {
    value["WhisperBlockList"] = Json::Value(Json::nullValue);
    return;
  }
  Json::Value list(Json::arrayValue);
  for (const std::string& name : names) list.append(AnsiToUTF8(name));
  value["WhisperBlockList"] = list;
}
