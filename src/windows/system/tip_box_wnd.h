#pragma once
// The tip box (window 315, UITipboxWnd): the illustrated help book. The left
// half shows the page's picture with small animated effect icons, the right
// half the page's title, its text, page arrows with an n/total counter, a
// search field with a result list, a close button and the open-at-start check
// box it shares with the tip of the day. Its pages are a copy of the tip store
// (g_tipBoxStore) taken when the window opens. The window draws through
// render primitives (render mode 1). Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/tip_box_store.h"
#include "ui/frame_wnd.h"
#include "windows/server_window_ops.h"

class UIBitmapButton;
class UIEditCtrl;
class UIListBox;
class UIStaticText;
class UITextViewer;
class UIWindowMgr;

class UITipboxWnd : public UIFrameWnd, public ITipBoxWnd {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 365;
  // Pages numbered from here on are reached by search and by ShowPage only.
  static constexpr int kFirstUnlistedPage = 1000;
  static constexpr int kSearchId = 342;
  static constexpr int kResultListId = 161;
  static constexpr int kRightArrowId = 195;
  static constexpr int kLeftArrowId = 223;
  static constexpr int kCheckId = 190;
  static constexpr int kCloseId = 178;
  static constexpr int kShowPageId = 166;

  struct MovingIcon {
    float x = 0, y = 0;
    uint32_t created = 0, cycleStart = 0, blinkTime = 0;
    size_t record = 0;  // the page's effect record it animates
  };
  struct LightIcon {
    float x = 0, y = 0;
    uint8_t lit = 0;
  };

  UITipboxWnd();
  ~UITipboxWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Narrows the page list to the page of that number; a number the store
  // does not hold changes nothing.
  void ShowPage(int page) override;
  // Fills the page list and the result list with the listed pages whose
  // title holds the text (whole characters of the code page).
  void Search(const std::string& text);
  void ResetEffects();

  // The page the arrows work on; null when there is none (an empty list, or
  // the result list covers the page area).
  const CTipPage* CurrentPage() const;
  const std::vector<CTipPage>& GetPageList() const { return m_pageList; }
  std::string CounterText() const;  // "n/total"
  // Where a sprite picture of width x height stands when centred on (cx, cy)
  // at that scale: not left of 1 nor above 17, and pushed back inside 240 x
  // 341 when it runs over.
  static void SpritePictureSpot(double cx, double cy, double scale, int width, int height, int* x, int* y);
  bool IsLeftArrowOn() const { return m_leftOn != 0; }
  bool IsRightArrowOn() const { return m_rightOn != 0; }
  int GetShowAtStartup() const { return m_showAtStartup; }
  const std::vector<MovingIcon>& GetMovingIcons() const { return m_moving; }
  UIListBox* GetResultList() const { return m_results; }
  UIEditCtrl* GetSearchEdit() const { return m_edit; }
  UIStaticText* GetTitleLabel() const { return m_titleLabel; }
  UITextViewer* ShownViewer() const;

 private:
  void ShowSubPage();
  void UpdateCounters();
  void SetArrow(bool left, bool on);
  void ShowPageHeader();
  void DrawPicture(const CTipPage& page);
  // A picture that is not an interface bitmap: the first layer of the
  // sprite's first motion, centred on (cx, cy) and kept inside the picture
  // area.
  void DrawSpritePicture(const std::string& name, double cx, double cy, double scale);
  void DrawIcons();
  void Queue(int x, int y, const std::string& name);

  UIEditCtrl* m_edit = nullptr;  // child
  std::map<int32_t, CTipPage> m_store;
  std::vector<CTipPage> m_pageList;
  UIListBox* m_results = nullptr;  // child
  UITextViewer* m_viewerA = nullptr;
  UITextViewer* m_viewerB = nullptr;
  UIStaticText* m_titleLabel = nullptr;
  UIStaticText* m_counterN = nullptr;
  UIStaticText* m_counterTotal = nullptr;
  UIBitmapButton* m_leftArrow = nullptr;
  UIBitmapButton* m_rightArrow = nullptr;
  int32_t m_page = -1;
  int32_t m_subPage = 0;
  std::vector<MovingIcon> m_moving;
  std::vector<LightIcon> m_lights;
  double m_lastFrameTime = 0;
  uint32_t m_lightStepTime = 0;
  uint8_t m_leftOn = 0;
  uint8_t m_rightOn = 0;
  int32_t m_showAtStartup = 1;
  uint8_t m_firstDraw = 1;
};

// The tip box (315) and the tip of the day (38).
void RegisterTipWindows(UIWindowMgr& mgr);
