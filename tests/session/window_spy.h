#pragma once
// A window manager whose windows only record the messages they receive, as
// "<window id>:<message>:<a>", for checking which windows a session
// operation refreshes.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/ui_window.h"
#include "ui/window_mgr.h"

class WindowSpy {
 public:
  using Log = std::vector<std::string>;

  class SpyWindow : public UIWindow {
   public:
    SpyWindow(Log* log, int id) : m_log(log), m_id(id) {}
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
      m_log->push_back(std::to_string(m_id) + ":" + std::to_string(message) + ":" + std::to_string(a));
      return 0;
    }

   private:
    Log* m_log;
    int m_id;
  };

  // Creates the manager and opens a spy window for each id.
  explicit WindowSpy(std::initializer_list<int> ids) {
    UIWindowMgr::CreateInstance();
    for (int id : ids) {
      UIWindowClass cls;
      cls.construct = [this, id] { return std::make_unique<SpyWindow>(&m_log, id); };
      cls.width = cls.height = 10;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
      UIWindowMgr::GetInstance()->MakeWindow(id);
    }
    m_log.clear();
  }
  ~WindowSpy() { UIWindowMgr::DestroyInstance(); }
  WindowSpy(const WindowSpy&) = delete;
  WindowSpy& operator=(const WindowSpy&) = delete;

  Log Take() {
    Log out;
    out.swap(m_log);
    return out;
  }

 private:
  Log m_log;
};
