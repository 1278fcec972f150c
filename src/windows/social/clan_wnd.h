#pragma once
// The clan window (237): what the client knows of the player's clan (name,
// master, member numbers, home map, illustration and emblem, allied and
// hostile clans), read from the clan store whenever it draws. UIClanWnd is
// the frame (one tab, the body, the saved place); UIClanInfoManageWnd its
// information page. It sends nothing. Main thread only.

#include <string>

#include "ui/frame_wnd.h"

class UILayoutRecord;
class UIStaticText;

class UIClanWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 317;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UILayoutRecord* m_info = nullptr;    // the manager's
  UIStaticText* m_tabLabel = nullptr;  // child
};

class UIClanInfoManageWnd : public UIClanWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The emblem bitmap of the clan store's emblem number (the first emblem
  // when that one is missing); empty without a clan.
  void LoadEmblem();

  int m_selectedAlly = -1;
  int m_selectedHostile = -1;
  std::string m_emblem;  // the emblem bitmap's path, empty for none
};
