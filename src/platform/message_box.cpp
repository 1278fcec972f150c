#include "platform/message_box.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/log.h"
#include "platform/message_box_view.h"
#include "platform/window.h"

namespace plat {

BoxText::BoxText(const char* serviceText) : BoxText(std::string_view(serviceText ? serviceText : "")) {}
BoxText::BoxText(const std::string& serviceText) : BoxText(std::string_view(serviceText)) {}
BoxText::BoxText(std::string_view serviceText) {
  if (!serviceText.empty()) m_pieces.push_back(Piece{std::string(serviceText), false});
}

BoxText BoxText::Program(std::string_view utf8Literal) {
  BoxText text;
  if (!utf8Literal.empty()) text.m_pieces.push_back(Piece{std::string(utf8Literal), true});
  return text;
}

BoxText& BoxText::operator+=(const BoxText& more) {
  m_pieces.insert(m_pieces.end(), more.m_pieces.begin(), more.m_pieces.end());
  return *this;
}

std::string BoxText::Utf8() const {
  const int codePage = GetServiceCodePage();
  std::string out;
  // Converting a literal from UTF-8 to UTF-8 checks it.
  for (const Piece& p : m_pieces) out += ToUtf8(p.bytes, p.program ? 65001 : codePage);
  return out;
}

std::string BoxText::InServiceCodePage() const {
  const int codePage = GetServiceCodePage();
  std::string out;
  for (const Piece& p : m_pieces) out += p.program ? FromUtf8(p.bytes, codePage) : p.bytes;
  return out;
}

namespace {

// Boxes since the last clear, for tests and for the crash report. Bounded so a
// long session that keeps showing boxes does not grow it without end.
constexpr size_t kMaxLogged = 256;
std::mutex g_logMutex;
std::deque<MessageBoxRecord> g_log;

// Static objects are made on the thread that runs main: SDL's windows belong
// to it.
const std::thread::id g_mainThread = std::this_thread::get_id();

// The answer when nobody can be asked: the harmless choice, so that a box
// offering an update or a retry never starts one.
MsgResult DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return MsgResult::Ok;
    case MsgButtons::YesNo:
      return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
      return MsgResult::Cancel;
  }
  return MsgResult::Ok;
}

const char* AnswerName(MsgResult r) {
  switch (r) {
    case MsgResult::Ok:
      return "OK";
    case MsgResult::Cancel:
      return "Cancel";
    case MsgResult::Retry:
      return "Retry";
    case MsgResult::Yes:
      return "Yes";
    case MsgResult::No:
      return "No";
  }
  return "?";
}

// The buttons of each set, left to right; Enter starts on the first, Esc and
// closing the window answer the harmless choice.
BoxSpec SpecFor(MsgButtons buttons) {
  BoxSpec spec;
  auto add = [&spec](MsgResult r) { spec.buttons.push_back(BoxButton{AnswerName(r), static_cast<int>(r)}); };
  switch (buttons) {
    case MsgButtons::Ok:
      add(MsgResult::Ok);
      break;
    case MsgButtons::OkCancel:
      add(MsgResult::Ok);
      add(MsgResult::Cancel);
      break;
    case MsgButtons::YesNo:
      add(MsgResult::Yes);
      add(MsgResult::No);
      break;
    case MsgButtons::YesNoCancel:
      add(MsgResult::Yes);
      add(MsgResult::No);
      add(MsgResult::Cancel);
      break;
    case MsgButtons::RetryCancel:
      add(MsgResult::Retry);
      add(MsgResult::Cancel);
      break;
  }
  const int harmless = static_cast<int>(DefaultAnswer(buttons));
  for (size_t i = 0; i < spec.buttons.size(); ++i)
    if (spec.buttons[i].id == harmless) spec.escapeButton = i;
  return spec;
}

std::string ButtonsText(const BoxSpec& spec) {
  std::string out;
  for (const BoxButton& b : spec.buttons) out += (out.empty() ? "" : "/") + b.label;
  return out;
}

std::optional<BoxKey> KeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return BoxKey::Enter;
    case SDL_SCANCODE_SPACE:
      return BoxKey::Space;
    case SDL_SCANCODE_ESCAPE:
      return BoxKey::Escape;
    case SDL_SCANCODE_TAB:
      return (key.keysym.mod & KMOD_SHIFT) ? BoxKey::ShiftTab : BoxKey::Tab;
    case SDL_SCANCODE_LEFT:
      return BoxKey::Left;
    case SDL_SCANCODE_RIGHT:
      return BoxKey::Right;
    default:
      return std::nullopt;
  }
}

// SDL's video subsystem for the box's lifetime (SDL counts the users, so the
// main window's is left as it was).
class VideoUse {
 public:
  VideoUse() : m_ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoUse() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoUse(const VideoUse&) = delete;
  VideoUse& operator=(const VideoUse&) = delete;
  // Drivers without a screen would leave the box waiting for an answer
  // nobody can give.
  bool CanShow() const {
    if (!m_ok) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  }

 private:
  bool m_ok;
};

// The box's window. The window surface may be kept by a renderer of SDL's
// own (on Wayland), which makes its GL context current: the caller's context
// is made current again when the box goes.
class BoxWindow {
 public:
  BoxWindow(const BoxSpec& spec, SDL_Window* owner)
      : m_glWindow(SDL_GL_GetCurrentWindow()), m_glContext(SDL_GL_GetCurrentContext()), m_owner(owner) {
    SDL_Rect usable{0, 0, 1024, 768};
    const int display = owner ? SDL_GetWindowDisplayIndex(owner) : 0;
    SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
    m_view = MessageBoxView::Create(spec, usable.w - 40, usable.h - 80);
    if (!m_view) return;
    int x = SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display);
    int y = x;
    if (owner) {
      int ox = 0, oy = 0, ow = 0, oh = 0;
      SDL_GetWindowPosition(owner, &ox, &oy);
      SDL_GetWindowSize(owner, &ow, &oh);
      x = ox + (ow - m_view->Width()) / 2;
      y = oy + (oh - m_view->Height()) / 2;
    }
    m_window = SDL_CreateWindow(spec.caption.c_str(), x, y, m_view->Width(), m_view->Height(),
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!m_window) return;
    // SDL may make the window again, with a new id, the first time its
    // surface is asked for. That happens now, while it is hidden: done after
    // it is shown, a player (or a test watching the screen) would see one
    // box flash and a second one take its place, and the modal link below
    // would be lost with the first window.
    SDL_GetWindowSurface(m_window);
    if (owner) SDL_SetWindowModalFor(m_window, owner);
    m_pixels.assign(static_cast<size_t>(m_view->Width()) * m_view->Height(), 0);
  }
  ~BoxWindow() {
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_glContext) SDL_GL_MakeCurrent(m_glWindow, m_glContext);
    // The box took the focus; it goes back to the owner, as it does when a
    // modal box closes. Left to the window manager, a desktop without one
    // would leave no window with the focus, and the game does not draw
    // while it is inactive.
    if (m_window && m_owner) {
      SDL_RaiseWindow(m_owner);
      SDL_SetWindowInputFocus(m_owner);
    }
  }
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  bool Made() const { return m_window != nullptr; }
  Uint32 Id() const { return SDL_GetWindowID(m_window); }
  MessageBoxView& View() { return *m_view; }

  void Show() {
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
  }

  // Copies the view's pixels to the window; false when the window has no
  // surface to draw on.
  bool Paint() {
    m_view->Draw(m_pixels.data(), m_view->Width());
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target) return false;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.data(), m_view->Width(), m_view->Height(), 32,
                                                             m_view->Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    return SDL_UpdateWindowSurface(m_window) == 0;
  }

 private:
  SDL_Window* m_glWindow;
  SDL_GLContext m_glContext;
  SDL_Window* m_owner;
  std::unique_ptr<MessageBoxView> m_view;
  SDL_Window* m_window = nullptr;
  std::vector<uint32_t> m_pixels;
};

// The box's own event loop. Keys answer it wherever the keyboard is (the
// box is modal: the windows under it take no input); the mouse only over the
// box. Other windows' events that are not input are handed back to the
// queue afterwards, so the main window still sees its focus and exposure
// changes, and a quit request ends the box (with its escape choice) and then
// the program.
int RunBox(BoxWindow& box) {
  const Uint32 id = box.Id();
  MessageBoxView& view = box.View();
  std::vector<SDL_Event> later;
  bool closedByUs = false;
  bool quit = false;
  bool dirty = true;
  std::optional<int> answer;
  box.Show();
  while (!answer) {
    if (dirty) {
      box.Paint();
      dirty = false;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    switch (e.type) {
      case SDL_QUIT:
        // Closing the only window makes SDL ask to quit as well.
        if (closedByUs) break;
        quit = true;
        answer = view.EscapeId();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) {
          if (e.window.event != SDL_WINDOWEVENT_CLOSE) later.push_back(e);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closedByUs = true;
          answer = view.EscapeId();
        } else {
          dirty = true;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (const std::optional<BoxKey> key = KeyOf(e.key)) {
          answer = view.Key(*key);
          dirty = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          view.MouseDown(e.button.x, e.button.y);
          dirty = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          answer = view.MouseUp(e.button.x, e.button.y);
          dirty = true;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID == id && view.MouseMove(e.motion.x, e.motion.y)) dirty = true;
        break;
      default:
        break;
    }
  }
  for (SDL_Event& e : later) SDL_PushEvent(&e);
  if (quit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  return *answer;
}

void Log(MessageBoxRecord record) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_log.size() >= kMaxLogged) g_log.pop_front();
  g_log.push_back(std::move(record));
}

}  // namespace

std::optional<int> ShowBoxWindow(const BoxSpec& spec) {
  if (IsHeadless() || spec.buttons.empty() || std::this_thread::get_id() != g_mainThread) return std::nullopt;
  VideoUse video;
  if (!video.CanShow()) return std::nullopt;
  BoxWindow box(spec, static_cast<SDL_Window*>(GetMainWindowHandle()));
  if (!box.Made()) return std::nullopt;
  return RunBox(box);
}

MsgResult ShowMessageBox(const BoxText& caption, const BoxText& text, MsgButtons buttons, MsgIcon icon) {
  BoxSpec spec = SpecFor(buttons);
  spec.caption = caption.Utf8();
  spec.text = text.Utf8();
  spec.icon = icon;
  MsgResult answer = DefaultAnswer(buttons);
  const std::optional<int> chosen = ShowBoxWindow(spec);
  if (chosen) {
    answer = static_cast<MsgResult>(*chosen);
  } else {
    TOLV_LOG(kInfo, "message box", "%s: %s [%s] -> %s", spec.caption.c_str(), spec.text.c_str(),
             ButtonsText(spec).c_str(), AnswerName(answer));
  }
  Log(MessageBoxRecord{caption.InServiceCodePage(), text.InServiceCodePage(), spec.text, buttons, answer,
                       chosen.has_value(), icon});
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
