#pragma once
// Modal message boxes. Texts arrive in the service code page and are shown in
// UTF-8. Headless (TOLV_HEADLESS=1) nothing is shown: the box is logged (and
// written to standard error) and answered at once: OK, or Cancel/No where the
// buttons offer it, so tests never start an update or a retry loop.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Error, Warning, Information, Question };
// Numeric values are the Windows dialog result codes the game compares with.
enum class MsgResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageBoxRecord {
  std::string caption;  // as given (service code page)
  std::string text;
  MsgButtons buttons = MsgButtons::Ok;
  MsgResult answer = MsgResult::Ok;
};

MsgResult ShowMessageBox(std::string_view caption, std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None);

// The boxes shown (or answered headless) since the last clear. Thread-safe.
std::vector<MessageBoxRecord> GetMessageBoxLog();
void ClearMessageBoxLog();

}  // namespace plat
