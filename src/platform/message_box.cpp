#include "platform/message_box.h"

#include "platform/codepage.h"
#include "platform/env.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <mutex>

namespace plat {
namespace {

// Boxes since the last clear, for tests and for the crash report. Bounded so a
// long session that keeps showing boxes does not grow it without end.
constexpr size_t kMaxLogged = 256;
std::mutex g_logMutex;
std::deque<MessageBoxRecord> g_log;

// The answer when nobody can be asked: the harmless choice, so that a box
// offering an update or a retry never starts one.
MsgResult DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
  }
  return MsgResult::Ok;
}

const char* ButtonsName(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return "OK";
    case MsgButtons::OkCancel: return "OK/Cancel";
    case MsgButtons::YesNo: return "Yes/No";
    case MsgButtons::YesNoCancel: return "Yes/No/Cancel";
    case MsgButtons::RetryCancel: return "Retry/Cancel";
  }
  return "?";
}

const char* AnswerName(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return "OK";
    case MsgResult::Cancel: return "Cancel";
    case MsgResult::Retry: return "Retry";
    case MsgResult::Yes: return "Yes";
    case MsgResult::No: return "No";
  }
  return "?";
}

struct ButtonSet {
  SDL_MessageBoxButtonData data[3];
  int count = 0;
  void Add(MsgResult r, const char* text, Uint32 flags = 0) {
    data[count].flags = flags;
    data[count].buttonid = static_cast<int>(r);
    data[count].text = text;
    ++count;
  }
};

ButtonSet MakeButtons(MsgButtons buttons) {
  constexpr Uint32 kEnter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  constexpr Uint32 kEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  ButtonSet set;
  switch (buttons) {
    case MsgButtons::Ok: set.Add(MsgResult::Ok, "OK", kEnter | kEscape); break;
    case MsgButtons::OkCancel:
      set.Add(MsgResult::Ok, "OK", kEnter);
      set.Add(MsgResult::Cancel, "Cancel", kEscape);
      break;
    case MsgButtons::YesNo:
      set.Add(MsgResult::Yes, "Yes", kEnter);
      set.Add(MsgResult::No, "No", kEscape);
      break;
    case MsgButtons::YesNoCancel:
      set.Add(MsgResult::Yes, "Yes", kEnter);
      set.Add(MsgResult::No, "No");
      set.Add(MsgResult::Cancel, "Cancel", kEscape);
      break;
    case MsgButtons::RetryCancel:
      set.Add(MsgResult::Retry, "Retry", kEnter);
      set.Add(MsgResult::Cancel, "Cancel", kEscape);
      break;
  }
  return set;
}

Uint32 IconFlags(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case MsgIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case MsgIcon::Information:
    case MsgIcon::Question: return SDL_MESSAGEBOX_INFORMATION;
    case MsgIcon::None: return 0;
  }
  return 0;
}

// Shows the box through SDL; false when there is no display to show it on.
bool ShowWithSdl(const std::string& caption, const std::string& text, MsgButtons buttons, MsgIcon icon,
                 MsgResult& answer) {
  ButtonSet set = MakeButtons(buttons);
  SDL_MessageBoxData data{};
  data.flags = IconFlags(icon);
  data.window = nullptr;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = set.count;
  data.buttons = set.data;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  // Closing the box without a button counts as its escape choice.
  answer = pressed < 0 ? DefaultAnswer(buttons) : static_cast<MsgResult>(pressed);
  return true;
}

}  // namespace

MsgResult ShowMessageBox(std::string_view caption, std::string_view text, MsgButtons buttons, MsgIcon icon) {
  const int codePage = GetServiceCodePage();
  const std::string captionUtf8 = ToUtf8(caption, codePage);
  const std::string textUtf8 = ToUtf8(text, codePage);
  MsgResult answer = DefaultAnswer(buttons);
  bool shown = false;
  // Headless, SDL is not touched at all: no video subsystem, no display.
  if (!IsHeadless()) shown = ShowWithSdl(captionUtf8, textUtf8, buttons, icon, answer);
  if (!shown) {
    std::fprintf(stderr, "[message box] %s: %s [%s] -> %s\n", captionUtf8.c_str(), textUtf8.c_str(),
                 ButtonsName(buttons), AnswerName(answer));
  }
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_log.size() >= kMaxLogged) g_log.pop_front();
  g_log.push_back(MessageBoxRecord{std::string(caption), std::string(text), buttons, answer});
  return answer;
}

std::vector<MessageBoxRecord> GetMessageBoxLog() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  return {g_log.begin(), g_log.end()};
}

void ClearMessageBoxLog() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_log.clear();
}

}  // namespace plat
