#pragma once
// What the player-shop windows share: their control ids and the requests
// they send, the saved-layout record with per-window minimum sizes,
// the message boxes they ask, reading a typed price, and the time-left line
// of a time-limited shop. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <vector>

#include "ui/window_layout.h"

class CItemData;
class UIItemBaseWnd;
class UIWindow;

// Control ids of the shop windows.
inline constexpr int kCtrlMerchantOk = 161;
inline constexpr int kCtrlMerchantCancel = 162;
inline constexpr int kCtrlMerchantCheck = 190;
inline constexpr int kCtrlShopInfo = 320;
inline constexpr int kCtrlPositionShopClose = 483;

// The requests of the shop windows to the game mode.
inline constexpr int kReqCloseOwnVending = 81;
inline constexpr int kReqCloseOwnBuyingStore = 269;
inline constexpr int kReqClosePositionShop = 300;

// A saved rectangle that is usable when at least minW x minH and on the
// screen; otherwise it takes its defaults.
class MerchantLayoutRecordMin : public UILayoutRecord {
 public:
  MerchantLayoutRecordMin(std::string name, const WindowLayoutRecord& defaults, int minW, int minH);
  void Validate(int sw, int sh) override;
  int m_minW, m_minH;
};

// The record handed with message 34, validated against the screen (null
// stays null).
UILayoutRecord* TakeMerchantLayout(intptr_t record);

// A one-button message box with the text.
void MerchantBox(const std::string& text);
void MerchantBoxMsg(int msgId);
// A yes/no message box; true for yes.
bool MerchantAsk(const std::string& text);

// A typed amount: commas removed, blanks allowed (as the session's numeric
// test); false when anything else is in it. The value is read as a 64-bit
// number, saturating, never wrapped.
bool ReadTypedAmount(const std::string& text, int64_t* value);

// The time a time-limited shop has left, in milliseconds (0: none or over):
// opened at openTime (the clock's milliseconds), lasting duration.
int64_t ShopTimeLeft(uint32_t openTime, int64_t duration);
// Message 2927 with the days, hours, minutes and seconds of the time left.
std::string ShopTimeLeftText(int64_t leftMs);
// The colour of that line: black above a minute, red within it.
uint32_t ShopTimeLeftColour(int64_t leftMs);

// Text cut to at most maxBytes at a character boundary of the service code
// page.
std::string CutAtCharBoundary(const std::string& text, size_t maxBytes);

// The name a character id has in the running game (empty when unknown or 0).
std::string MerchantCharName(uint32_t charId);
// The name of the account's actor in the running game (empty when unknown).
std::string MerchantActorName(int accountId);

// Walks a window's own snapshot (message 123): it must begin with a record
// of beginTag (whose length is not added); fn gets each whole record after
// it until one of endTag. True when the end record was reached; a record
// running past the bytes stops the walk.
bool WalkMerchantSnapshot(const uint8_t* bytes, size_t length, uint16_t beginTag, uint16_t endTag,
                          const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn);

// The bottom grip's sizes of the visited shop's list and basket: the width
// held to maxWidth, then 248 below 232, else 280 plus whole 32-pixel steps
// (toward zero); the height held to 336, then 120 plus whole steps (120 at
// least).
int MerchantGripWidth(int wanted, int maxWidth);
int MerchantGripHeight(int wanted);
// The price text of a shop row: " <first> " when both prices agree, else
// " <first> -> <second> " (the second with separators).
std::string MerchantPriceText(const CItemData& item);

// Takes the record handed with message 34 (validated against the screen)
// and, when there is one, sizes the window through its grip message (grip
// type gripType) and moves it to the record's place.
UILayoutRecord* ApplyMerchantLayout(UIWindow& wnd, intptr_t record, int gripType);
// The visited shop's list and basket show one record a row and grow with
// their list instead of scrolling. StartRowList sets the rows the height
// holds and answers the height the rows leave; FitRowsToList sizes the
// window to the list (four rows at the least) with that height; ResizeRowList
// follows the bottom grip (widths up to maxWidth).
int StartRowList(UIItemBaseWnd& wnd, int height);
void FitRowsToList(UIItemBaseWnd& wnd, int extraHeight);
void ResizeRowList(UIItemBaseWnd& wnd, int wantedWidth, int wantedHeight, int maxWidth);
// Copies of the records of a session list that have an index, in order.
void CopyIndexedRecords(const std::list<CItemData>& from, std::vector<CItemData>* to);
// The heights the corner grip gives the cart-like shop grids: 120 plus whole
// 32-pixel steps, at most 216.
int MerchantCornerGripHeight(int wanted);
// Follows that corner grip (widths as the item grid's grip snaps them) and
// lays the grid out again; false when the size stays.
bool ResizeMerchantGrid(UIItemBaseWnd& wnd, int wantedWidth, int wantedHeight);
