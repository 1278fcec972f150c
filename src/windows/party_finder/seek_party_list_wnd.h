#pragma once
// UISeekPartyListWnd (window 169): the party finder's board. The player sets
// a level, a region and map and a job, asks the server for fitting entries
// (packet 0x0804, ten at a time) and browses the answer five rows at a time;
// a row can be whispered to, and the last row of a page with more on the
// server asks for the next part. The entries live in the session's
// party-finder data (CPartyBookingData), which outlives the window; the
// window keeps its choices, its last request and its scrolling. Main thread
// only.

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
class UIScrollBar;
class UIStaticText;
class UITextButton;

class UISeekPartyListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 550;
  static constexpr int kHeight = 350;
  static constexpr int kRowsTop = 120;  // rows are picked from here, drawn from 5 below
  static constexpr int kRowHeight = 40;

  UISeekPartyListWnd();
  ~UISeekPartyListWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The entry index (in entry-id order) under a point, or -1.
  int RowAt(int x, int y) const;
  void UpdateScrollBar();
  void LoadRegionMapLists();
  void LoadJobLists();
  void SelectRegion(int region);
  void SelectJobClass(int jobClass);
  // The test of an entry announced after the search, by the last request.
  bool MatchesFilter(const CPartyBookingRecord& record) const;
  // The alarm for a fitting new entry, while the notification box is checked.
  void NotifyNewEntry();
  // The find button (342) or the next part of the answer (357).
  void Search(int control);
  // The whisper button (358) on the selected entry.
  void DirectChat();

  UIStaticText* m_title = nullptr;  // the summary of the last search
  UIComboBoxDefWnd* m_regionCombo = nullptr;
  UIComboBoxDefWnd* m_mapCombo = nullptr;
  UIComboBoxDefWnd* m_classCombo = nullptr;
  UIComboBoxDefWnd* m_jobCombo = nullptr;
  UICheckBox* m_alarmCheck = nullptr;
  UIBitmapButton* m_findButton = nullptr;
  UIBitmapButton* m_whisperButton = nullptr;
  UITextButton* m_registerButton = nullptr;
  UIEditCtrl* m_levelEdit = nullptr;
  UIScrollBar* m_scrollBar = nullptr;

  PartyRegionMaps m_regionMaps;                         // by region number
  std::array<std::vector<std::string>, 9> m_jobLabels;  // by job class
  int m_region = 0;                                     // index in the region box; 0 is any map
  int m_map = 0;                                        // index in the map box
  int m_jobClass = 0;                                   // 0 .. 8
  int m_job = 1;                                        // 1-based position in the job box

  int m_firstRow = 0;
  int m_selected = -1;
  int m_columns = 1;
  int m_visibleRows = 5;
  bool m_canScroll = false;
  int m_fullHeight = 0;
  bool m_minimised = false;
  // The last request sent; -5 before the first, so that it always goes out.
  int16_t m_lastLevel = -5, m_lastMap = -5, m_lastJob = -5;
  UILayoutRecord* m_info = nullptr;  // the manager's

 private:
  int ScrollBy(int rows);
  int EntryCount() const;
};
