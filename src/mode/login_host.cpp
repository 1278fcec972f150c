#include "mode/login_host.h"

namespace {
// Per process, set at start-up.
LoginModeHost g_host;
}  // namespace

CLoginShared g_loginShared;

void SetLoginModeHost(LoginModeHost host) { g_host = std::move(host); }
const LoginModeHost& GetLoginModeHost() { return g_host; }

void ResetLoginShared() { g_loginShared = CLoginShared{}; }
