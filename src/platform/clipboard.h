#pragma once
// The system clipboard, text only, in UTF-8. Headless (tests) or before the
// video system runs, a process-local store stands in, so copy and paste work
// without a display. Main thread only.

#include <string>
#include <string_view>

namespace plat {

bool SetClipboardText(std::string_view utf8);
// Empty when the clipboard holds no text.
std::string GetClipboardText();

}  // namespace plat
