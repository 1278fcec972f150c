#pragma once
// The party finder's registration side and help:
// - UISeekPartyMBWnd (168): the player's own entry is written (level, region
//   and map, up to six wanted jobs from eight job groups) and registered with
//   packet 0x086A;
// - UISeekPartyWnd (164): the active own entry, with an animated picture and
//   the time since registration; cancels it (0x0806) or opens the job list;
// - UIJobListWnd (170): the own entry's jobs chosen again (0x0808);
// - UIPartyBookingHelpWnd (173): the party finder's help text from Lua.
// The own entry's jobs are a process-wide set (PartyJobSet), refilled when a
// registration succeeds. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/party_booking_data.h"
#include "ui/frame_wnd.h"
#include "windows/party_finder/party_finder_common.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UILayoutRecord;
class UIStaticText;
class UITextViewer;

// The own entry's jobs: job code -> selected.
std::map<int, bool>& PartyJobSet();
// The level of the last registration (the own entry's title shows it).
int& PartyLastRegisteredLevel();

class UISeekPartyMBWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 350;
  static constexpr int kGroupCount = 8;  // job classes 1 to 8

  UISeekPartyMBWnd();
  ~UISeekPartyMBWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void CreateJobCheckBoxes();
  void LoadClassList();
  void LoadRegionMapLists();
  void SelectRegion(int region);
  void ShowJobClass(int groupIndex);
  // The OK button: checks the form and sends 0x086A.
  void Register();

  UIStaticText* m_title = nullptr;
  UIEditCtrl* m_levelEdit = nullptr;
  UIComboBoxDefWnd* m_regionCombo = nullptr;
  UIComboBoxDefWnd* m_mapCombo = nullptr;
  UIComboBoxDefWnd* m_classCombo = nullptr;
  // One group per job class 1 .. 8: job code -> its box (children).
  std::array<std::map<int, UICheckBox*>, kGroupCount> m_groups;
  PartyRegionMaps m_regionMaps;  // by region number, from 2
  int m_shownGroup = -1;
  int m_region = 0;  // index in the region box; index 0 is region 2
  int m_map = 0;
  // The six job codes of the last registration built (-1 where none); the
  // own entry takes them when the server accepts.
  std::array<int16_t, 6> m_codes{-1, -1, -1, -1, -1, -1};
  bool m_minimised = false;
  int m_fullHeight = 0;
  UILayoutRecord* m_info = nullptr;  // the manager's
};

class UISeekPartyWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 152;
  static constexpr int kHeight = 199;
  static constexpr int kPictureCount = 5;

  UISeekPartyWnd();
  ~UISeekPartyWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Refills the job set from up to six codes, stopping at the first negative.
  static void SetJobs(const int16_t* codes, size_t count);

  UIStaticText* m_title = nullptr;
  UIBitmapButton* m_cancelButton = nullptr;
  UIBitmapButton* m_rewriteButton = nullptr;
  int m_frame = 1;
  int m_picture = 0;
  uint32_t m_frameTime = 1000;
  uint32_t m_elapsed = 0;  // milliseconds since the registration
  uint32_t m_sinceLast = 0;
  uint32_t m_lastTick = 0;
  int m_fullHeight = 0;
  bool m_minimised = false;
  UILayoutRecord* m_info = nullptr;  // the manager's
};

class UIJobListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 152;
  static constexpr int kHeight = 199;

  UIJobListWnd();
  ~UIJobListWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // One box per job of the job set, in code order, checked as selected.
  void BuildJobCheckBoxes();

  std::array<UICheckBox*, 6> m_boxes{};  // children
  UILayoutRecord* m_info = nullptr;      // the manager's
};

class UIPartyBookingHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 199;

  UIPartyBookingHelpWnd();
  ~UIPartyBookingHelpWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UITextViewer* m_viewer = nullptr;
};
