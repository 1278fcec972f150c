#include "windows/skill/skill_windows.h"

#include <memory>

#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/skill/companion_skill_list_wnd.h"
#include "windows/skill/skill_describe_wnd.h"
#include "windows/skill/skill_list_wnd.h"

void RegisterSkillWindows(UIWindowMgr& mgr) {
  UIWindowClass list;
  list.construct = [] { return std::make_unique<UINewSkillListWnd>(); };
  list.width = UINewSkillListWnd::kTreeWidth;
  list.height = UINewSkillListWnd::kTreeHeight;
  list.x = 50;
  list.y = 50;
  list.layout = mgr.AddLayoutRecord(std::make_unique<SSkillListWndInfo>());
  // The job-level notice gives way to the window it points at.
  list.onOpen = [](UIWindowMgr& m, UIWindow&) { m.DeleteWindow(kWndNotifyJobLevelUp); };
  mgr.RegisterWindowClass(kWndSkillList, std::move(list));

  UIWindowClass describe;
  describe.construct = [] { return std::make_unique<UISkillDescribeWnd>(); };
  describe.width = UISkillDescribeWnd::kWidth;
  describe.height = UISkillDescribeWnd::kHeight;
  describe.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185);
    *y = ScaleToScreenHeight(300) - UISkillDescribeWnd::kHeight;
  };
  mgr.RegisterWindowClass(kWndSkillDesc, std::move(describe));

  // The companions' skill lists, each with a saved rectangle of its own.
  const struct {
    int windowId;
    int kind;
    const char* layoutName;
  } kCompanionLists[] = {{kWndHomunSkillList, UISkillListWnd::kHomun, "HOMUNSKILLLISTWNDINFO"},
                         {kWndMercSkillList, UISkillListWnd::kMerc, "MERCSKILLLISTWNDINFO"}};
  for (const auto& list : kCompanionLists) {
    UIWindowClass companion;
    companion.construct = [kind = list.kind] { return std::make_unique<UISkillListWnd>(kind); };
    companion.width = UISkillListWnd::kWidth;
    companion.height = UISkillListWnd::kHeight;
    companion.x = 200;
    companion.y = 200;
    companion.layout = mgr.AddLayoutRecord(std::make_unique<SSkillListWndInfo>(list.layoutName));
    mgr.RegisterWindowClass(list.windowId, std::move(companion));
  }
}
