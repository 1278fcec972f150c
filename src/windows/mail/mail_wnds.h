#pragma once
// The mail windows: the inbox (window 263) lists the three mailboxes six
// mails a page, the reading window (265) shows the mail the mail data names
// as current with its attachments, and the compose window (264) writes a
// mail to a receiver the server has confirmed. They read the mail data
// (CMailDataMgr), send their requests through the game mode or as packets
// they build themselves, and learn what the server answers from the mail
// packets. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIBmpRadioBtn;
class UICheckBox;
class UIEditCtrl;
class UIEditCtrl_Custom;
class UIEditCtrl_Currency;
class UIRadioBtn;
class UIStaticText;
class UITextButton;
class UIItemTagOnMail;
class UITqdexEditCtrl3;
class UIWindowMgr;

// Control ids of the mail windows (a push reaches the window as message 6).
enum MailControl : int {
  kMailCtrlReceiveItems = 166,
  kMailCtrlReceiveZizu = 167,
  kMailCtrlClose = 178,
  kMailCtrlDelete = 188,
  kMailCtrlCheckName = 190,
  kMailCtrlTab = 192,
  kMailCtrlWrite = 282,  // the inbox's write and the reading window's reply
  kMailCtrlPrevPage = 293,
  kMailCtrlNextPage = 294,
  kMailCtrlSearch = 298,  // also the value of the two search-kind radio buttons
  kMailCtrlSender = 299,
  kMailCtrlTitle = 300,
  kMailCtrlSend = 322,
  kMailCtrlRefresh = 392,
  kMailCtrlBody = 468,
  kMailCtrlReadBody = 481,
};

// Window messages of the mail windows.
enum MailMsg : int {
  kMailMsgRefresh = 23,   // the list is complete (inbox); the pending items changed (reading, compose)
  kMailMsgChanged = 60,   // a mail changed (inbox)
  kMailMsgItemLink = 98,  // inbox: a row's text button was pressed (a = the row's id); compose: an item link
  kMailMsgNoReply = 106,  // reading window: grey the reply button
};

// The sent packets of the inbox: open (0x0AC0) and refresh (0x0AC1), each with
// the lowest id held in the default, return and admin boxes, in that order.
std::vector<uint8_t> MakeMailboxRequest(uint16_t id);

struct MailSearchResult {
  int32_t tab = 0;
  int64_t id = 0;
};

class UITqdexInboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 309;
  static constexpr int kHeight = 416;
  static constexpr int kRows = 6;

  UITqdexInboxWnd();
  ~UITqdexInboxWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // 1 disables the previous, next, refresh, delete and write buttons, 0
  // enables them.
  void EnableButtons(int flag);
  void ResetPage();
  void NextPage();
  void SearchTitle(const std::string& text);
  void SearchSender(const std::string& text);
  void DeleteMail(int tab, int64_t id);

  int m_page = 0;
  bool m_searchMode = false;
  std::vector<MailSearchResult> m_results;
  // The row controls (owned as children). Each row's id (the low 32 bits of
  // its mail id, -1 a removed mail, 0 an empty row) is kept beside its check
  // box rather than as the box's control id, so that no mail id can pass for
  // one of the window's buttons when the box reports a click.
  int m_rowIds[kRows] = {};
  UICheckBox* m_checks[kRows] = {};
  UITextButton* m_senders[kRows] = {};
  UITextButton* m_titles[kRows] = {};
  UIBmpRadioBtn* m_tabs[4] = {};  // admin, default, return, search
  UIBitmapButton* m_refresh = nullptr;
  UIBitmapButton* m_write = nullptr;
  UIBitmapButton* m_delete = nullptr;
  UIBitmapButton* m_prev = nullptr;
  UIBitmapButton* m_next = nullptr;
  UIRadioBtn* m_byTitle = nullptr;
  UIRadioBtn* m_bySender = nullptr;
  UIEditCtrl* m_searchText = nullptr;

 private:
  bool IsBlocked() const;
  void Search(const std::string& text, bool bySender);
  size_t ShownCount() const;
  void ClearChecks();
  void EmptyRow(int row);
  void DrawStatusIcons(int row, uint8_t flags, bool read, bool returned);
  bool DrawExpiry(int row, int32_t expiry, bool returned);  // false: expired
  void FillRow(int row, int64_t id, const std::string& sender, const std::string& title, bool read, bool removed);
  void SelectTab(UIWindow* tab);
  void DeleteChecked();
};

class UITqdexContentsWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 400;

  static constexpr int kBodyMax = 500;

  UITqdexContentsWnd();
  ~UITqdexContentsWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void SetMail(const std::string& sender, const std::string& title, const std::string& text, uint8_t itemCount,
               int64_t zizu, uint8_t flags);
  void SetItemButtonDisabled(bool disabled);
  void SetZizuButtonDisabled(bool disabled);
  void OnItemsReceived();
  void OnZizuReceived();
  CItemData GetItemAt(int x, int y);

  UITqdexEditCtrl3* m_body = nullptr;
  std::string m_sender, m_title;
  int64_t m_zizu = 0;
  std::vector<CItemData> m_items;
  int m_hoveredSlot = 0;
  UIBitmapButton* m_itemButton = nullptr;
  UIBitmapButton* m_zizuButton = nullptr;
  UIBitmapButton* m_deleteButton = nullptr;
  UIBitmapButton* m_replyButton = nullptr;
  bool m_noReply = false;
};

// What the compose window hands to the game mode to send a mail (request 193).
struct MailSendRecord {
  int32_t receiverId = 0;
  std::string receiverName;
  std::string title;
  std::string text;
  int32_t zizu = 0;
};

class UITqdexComposeWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 400;
  static constexpr int kBodyMax = 500;

  UITqdexComposeWnd();
  ~UITqdexComposeWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void SetReceiverName(const std::string& name);
  void SetReceiverInfo(int32_t charId, uint16_t job, uint16_t level, const std::string& name);
  int64_t GetZizuAmount() const;
  CItemData GetItemAt(int x, int y);
  // An item link for the body (a Shift-click on an item while the body has
  // the keyboard): the body gets the item's name in brackets and the link
  // goes out with the text; at most three.
  void InsertItemLink(const CItemData* item);

  UIEditCtrl_Custom* m_nameBox = nullptr;
  UIEditCtrl_Custom* m_receiverBox = nullptr;
  UIBitmapButton* m_checkButton = nullptr;
  UIStaticText* m_levelText = nullptr;
  UIStaticText* m_jobText = nullptr;
  UIStaticText* m_codeText = nullptr;
  std::string m_code;  // the confirmed receiver's character code text; empty: none confirmed
  int32_t m_receiverId = 0;
  UIEditCtrl_Custom* m_titleBox = nullptr;
  UITqdexEditCtrl3* m_body = nullptr;
  UIBitmapButton* m_sendButton = nullptr;
  UIEditCtrl_Currency* m_zizuBox = nullptr;
  std::vector<CItemData> m_items;
  int m_hoveredSlot = 0;
  int64_t m_fee = 0;
  std::unique_ptr<UIItemTagOnMail> m_tags;  // while the body holds an item link

 private:
  void CheckName();
  void Send();
};

// The item slot under a window point of the reading and compose windows
// (x 30..190, y 309..333, slot k strictly between 30 + 34k and 54 + 34k);
// -1 when none.
int MailItemSlotAt(int x, int y, size_t itemCount);
// True when a text holds an item or map-position link tag.
bool HasMailLinkTag(const std::string& text);

// Registers windows 263, 264 and 265 with the window manager.
void RegisterMailWindows(UIWindowMgr& mgr);
