#include "windows/equip/equip_windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "session/quest_records.h"
#include "session/session_ops_host.h"
#include "ui/controls/list_box_variants.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/equip/equip_wnd.h"
#include "windows/equip/preview_equip_wnd.h"
#include "windows/equip/render_target_wnd.h"
#include "windows/equip/swap_equipment_wnd.h"

void RegisterEquipWindows(UIWindowMgr& mgr) {
  RegisterEquipWindow(mgr);
  UIWindowClass target;
  target.construct = [] { return std::make_unique<UIRenderTargetWnd>(); };
  target.size = [](int sw, int sh, int* w, int* h) {
    *w = sw / 4;
    *h = sh / 4;
  };
  target.policy = UIOpenPolicy::NullWhenOpen;
  mgr.RegisterWindowClass(kWndRenderTarget, std::move(target));

  auto* info = static_cast<SPreviewEquipWndInfo*>(mgr.AddLayoutRecord(std::make_unique<SPreviewEquipWndInfo>()));
  UIWindowClass preview;
  preview.construct = [] { return std::make_unique<UIPreviewEquipWnd>(); };
  preview.size = [](int, int, int* w, int* h) { UIPreviewEquipWnd::ChooseSize(w, h); };
  preview.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185) - 125;
    *y = ScaleToScreenHeight(300);
  };
  preview.layout = info;
  mgr.RegisterWindowClass(kWndPreviewEquip, std::move(preview));
}

void InstallEquipWindowHosts() {
  SessionOpsHost host = GetSessionOpsHost();
  host.refreshSwapEquipWindow = [] {
    if (UISwapEquipmentWnd* swap = FindSwapEquipmentWnd()) swap->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
  };
  SetSessionOpsHost(host);
  // The title list marks the titles finished since the equipment window was
  // last closed.
  UIListBoxHost lists = GetUIListBoxHost();
  lists.isNewTitleId = [](int id) {
    const std::vector<int32_t>& fresh = SessionQuestData().newAchievements;
    return std::find(fresh.begin(), fresh.end(), id) != fresh.end();
  };
  SetUIListBoxHost(lists);
}

void ClearEquipWindowHosts() {
  SessionOpsHost host = GetSessionOpsHost();
  host.refreshSwapEquipWindow = nullptr;
  SetSessionOpsHost(host);
  UIListBoxHost lists = GetUIListBoxHost();
  lists.isNewTitleId = nullptr;
  SetUIListBoxHost(lists);
}
