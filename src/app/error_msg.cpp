#include "app/error_msg.h"

#include <string>

#include "platform/message_box.h"

namespace {

ErrorMsgHook g_errorMsgHook = nullptr;

}  // namespace

void SetErrorMsgHook(ErrorMsgHook hook) { g_errorMsgHook = hook; }
ErrorMsgHook GetErrorMsgHook() { return g_errorMsgHook; }

void ErrorMsg(const plat::BoxText& text) {
  if (g_errorMsgHook) g_errorMsgHook();
  plat::ShowMessageBox("Error", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
}

void ErrorMsgNumber(int n) { ErrorMsg(std::to_string(n) + "\n"); }
