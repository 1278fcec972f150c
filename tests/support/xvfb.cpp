#include "support/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "support/temp_dir.h"

extern char** environ;

namespace testsupport {
namespace {

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string>& storage) {
  storage.clear();
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  return argv;
}

void Reap(int pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, int startTimeoutMs) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> storage;
  std::vector<char*> argv = Argv(
      "Xvfb", {"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, storage);
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv.data(), environ);
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    return;
  }
  m_pid = pid;
  // Xvfb writes its display number and a line end once it takes clients.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(startTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') {
      if (!number.empty()) m_display = ":" + number;
      break;
    }
    number += c;
  }
  close(fds[0]);
  if (m_display.empty()) {
    Reap(m_pid);
    m_pid = -1;
  }
}

XvfbServer::~XvfbServer() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) return;
    usleep(20000);
  }
  Reap(m_pid);
}

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// The program makes and destroys windows while the test looks: a window gone
// between the listing and the question about it is no error to end on (the
// library's own handler ends the process).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string WindowName(Display* dpy, ::Window window) {
  // SDL sets the UTF-8 title; the old property is the fallback.
  const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(dpy, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    name.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  if (name.empty()) {
    char* old = nullptr;
    if (XFetchName(dpy, window, &old) && old) {
      name = old;
      XFree(old);
    }
  }
  return name;
}

}  // namespace

XClient::XClient(const XvfbServer& server) {
  if (!server.IsRunning()) return;
  XSetErrorHandler(IgnoreXError);
  m_display = XOpenDisplay(server.Display().c_str());
  if (m_display) XSelectInput(Dpy(m_display), DefaultRootWindow(Dpy(m_display)), SubstructureNotifyMask);
}

XClient::~XClient() {
  if (m_display) XCloseDisplay(Dpy(m_display));
}

std::vector<XClient::Window> XClient::ShownWindows() {
  std::vector<Window> out;
  if (!m_display) return out;
  Display* dpy = Dpy(m_display);
  ::Window root = DefaultRootWindow(dpy), parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return out;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Window w;
    w.id = children[i];
    w.name = WindowName(dpy, children[i]);
    w.x = attributes.x;
    w.y = attributes.y;
    w.width = attributes.width;
    w.height = attributes.height;
    out.push_back(std::move(w));
  }
  if (children) XFree(children);
  return out;
}

void XClient::ReadEvents() {
  if (!m_display) return;
  Display* dpy = Dpy(m_display);
  const ::Window root = DefaultRootWindow(dpy);
  // The root's structure events name each child mapped on it, unmapped or
  // destroyed; they wait in the queue until read here.
  while (XPending(dpy) > 0) {
    XEvent event;
    XNextEvent(dpy, &event);
    if (event.type == MapNotify && event.xmap.event == root) m_mapped.push_back(event.xmap.window);
    if (event.type == UnmapNotify && event.xunmap.event == root) m_takenOff.push_back(event.xunmap.window);
    if (event.type == DestroyNotify && event.xdestroywindow.event == root)
      m_takenOff.push_back(event.xdestroywindow.window);
  }
}

std::vector<unsigned long> XClient::MappedWindows() {
  ReadEvents();
  return m_mapped;
}

bool XClient::Close(unsigned long window) {
  if (!m_display) return false;
  Display* dpy = Dpy(m_display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(dpy, window, False, NoEventMask, &event) != 0;
  XFlush(dpy);
  return sent;
}

bool XClient::TakenOff(unsigned long window) {
  ReadEvents();
  return std::find(m_takenOff.begin(), m_takenOff.end(), window) != m_takenOff.end();
}

std::vector<uint32_t> XClient::ScreenPixels(int x, int y, int width, int height) {
  std::vector<uint32_t> out;
  if (!m_display || width <= 0 || height <= 0) return out;
  Display* dpy = Dpy(m_display);
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return out;
  out.reserve(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) out.push_back(static_cast<uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

bool XClient::SendKey(unsigned long window, unsigned long keySymbol) {
  if (!m_display) return false;
  Display* dpy = Dpy(m_display);
  XKeyEvent key{};
  key.display = dpy;
  key.window = window;
  key.root = DefaultRootWindow(dpy);
  key.subwindow = None;
  key.time = CurrentTime;
  key.x = key.y = key.x_root = key.y_root = 1;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(dpy, keySymbol);
  if (key.keycode == 0) return false;
  bool sent = true;
  for (int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XEvent event{};
    event.xkey = key;
    sent = XSendEvent(dpy, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event) != 0 && sent;
  }
  XFlush(dpy);
  return sent;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workFolder, const std::map<std::string, std::string>& environment,
                         const std::string& stderrFile) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
  }
  for (const auto& [name, value] : environment) {
    if (value.empty()) {
      env.erase(name);
    } else {
      env[name] = value;
    }
  }
  std::vector<std::string> envStorage;
  for (const auto& [name, value] : env) envStorage.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& s : envStorage) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> storage;
  std::vector<char*> argv = Argv(program, args, storage);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  if (!stderrFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  m_pid = pid;
  m_exitCode = -1;
  return true;
}

bool ChildProcess::Poll() {
  if (m_pid <= 0) return true;
  int status = 0;
  const pid_t done = waitpid(m_pid, &status, WNOHANG);
  if (done != m_pid) return false;
  m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  m_pid = -1;
  return true;
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds limit, const std::function<void()>& eachTurn) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!Poll()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      Kill();
      return false;
    }
    if (eachTurn) eachTurn();
    usleep(200);
  }
  return true;
}

unsigned long WaitForFirstFrame(XClient& screen, ChildProcess& client, const std::string& stderrFile,
                                std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline && !client.Poll()) {
    if (ReadHostFile(stderrFile).find(" first frame") != std::string::npos) {
      for (const XClient::Window& shown : screen.ShownWindows())
        if (shown.name == "Tolvaren") return shown.id;
    }
    usleep(5000);
  }
  return 0;
}

std::string MakeProgramFolder(const std::string& buildDir, const std::string& workFolder,
                              const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  const fs::path program = fs::path(workFolder) / "prog";
  fs::create_directories(program);
  for (const std::string& folder : folders)
    fs::copy(fs::path(buildDir) / folder, program / folder, fs::copy_options::recursive);
  return program.string();
}

std::vector<TimeMark> ProgramTimeMarks(const std::string& programErrors) {
  static constexpr std::string_view kMark = "tolv-time: ";
  std::vector<TimeMark> marks;
  std::istringstream lines(programErrors);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kMark, 0) != 0) continue;
    std::istringstream fields(line.substr(kMark.size()));
    TimeMark mark;
    if (fields >> mark.us && std::getline(fields >> std::ws, mark.name)) marks.push_back(std::move(mark));
  }
  return marks;
}

std::vector<std::string> MissingResources(const std::string& programErrors) {
  static constexpr std::string_view kMark = "resource: missing ";
  std::vector<std::string> names;
  size_t at = 0;
  while ((at = programErrors.find(kMark, at)) != std::string::npos) {
    const size_t begin = at + kMark.size();
    const size_t end = programErrors.find('\n', begin);
    names.push_back(programErrors.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    at = begin;
  }
  return names;
}

std::map<std::string, std::string> ProgramOnDisplay(const XvfbServer& display, const std::string& configFolder) {
  // clang-format off
  return {{"DISPLAY", display.Display()},
          {"TOLV_HEADLESS", ""},
          {"SDL_VIDEODRIVER", "x11"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"XDG_CONFIG_HOME", configFolder},
          {"ASAN_OPTIONS", "detect_leaks=0"}};
  // clang-format on
}

void ChildProcess::Kill() {
  if (m_pid <= 0) return;
  Reap(m_pid);
  m_pid = -1;
}

}  // namespace testsupport
