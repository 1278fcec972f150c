#include "windows/quest/quest_windows.h"

#include <memory>

#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/quest/ach_book_wnd.h"
#include "windows/quest/ach_tracing_wnd.h"
#include "windows/quest/old_quest_wnd.h"
#include "windows/quest/quest_detail_wnd.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_wnd.h"

void RegisterQuestWindows(UIWindowMgr& mgr) {
  // The journal and the older list share one saved place.
  UILayoutRecord* place = mgr.AddLayoutRecord(std::make_unique<SQuestWndInfo>());
  // Opening either list answers the quest notice.
  const auto closeNotice = [](UIWindowMgr& m, UIWindow&) { m.DeleteWindow(kWndNotifyQuest); };

  UIWindowClass journal;
  journal.construct = [] { return std::make_unique<UINewQuestWnd>(); };
  journal.width = UINewQuestWnd::kWidth;
  journal.height = UINewQuestWnd::kHeight;
  journal.x = 0;
  journal.y = 120;
  journal.layout = place;
  journal.onOpen = closeNotice;
  mgr.RegisterWindowClass(kWndQuest, std::move(journal));

  UIWindowClass list;
  list.construct = [] { return std::make_unique<UIQuestWnd>(); };
  list.width = UINewQuestWnd::kWidth;
  list.height = UINewQuestWnd::kHeight;
  list.x = 0;
  list.y = 120;
  list.layout = place;
  list.onOpen = closeNotice;
  mgr.RegisterWindowClass(kWndOldQuest, std::move(list));

  UIWindowClass detail;
  detail.construct = [] { return std::make_unique<UIQuestDetailWnd>(); };
  detail.width = UIQuestDetailWnd::kWidth;
  detail.height = UIQuestDetailWnd::kHeight;
  detail.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(10);
    *y = ScaleToScreenHeight(50);
  };
  mgr.RegisterWindowClass(kWndQuestDetail, std::move(detail));

  UIWindowClass tracker;
  tracker.construct = [] { return std::make_unique<UIQuestDisplay>(); };
  tracker.width = UIQuestDisplay::kWidth;
  tracker.height = UIQuestDisplay::kHeight;
  tracker.place = [](int sw, int, int* x, int* y) {
    *x = sw - 320;
    *y = 150;
  };
  tracker.layout = mgr.AddLayoutRecord(std::make_unique<SQuestDisplayInfo>());
  mgr.RegisterWindowClass(kWndQuestDisplay, std::move(tracker));

  UIWindowClass tracing;
  tracing.construct = [] { return std::make_unique<UIAchTracingWnd>(); };
  tracing.width = UIAchTracingWnd::kWidth;
  tracing.height = UIAchTracingWnd::kHeight;
  tracing.place = SAchTracingWndInfo::DefaultPlace;
  tracing.layout = mgr.AddLayoutRecord(std::make_unique<SAchTracingWndInfo>());
  mgr.RegisterWindowClass(kWndAchTracing, std::move(tracing));

  RegisterAchievementBook(mgr);
}
