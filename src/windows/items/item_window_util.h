#pragma once
// What the item windows share beside their base class: item pictures and
// slot backgrounds, the game mode's item drag (its state, starting it, ending
// it and turning it back into an item record), red warning lines in the chat
// window, money texts and the item information window. Main thread only.

#include <cstdint>
#include <string>

// DrawSysBoxBorder and DrawItemIcon, which the item windows share with the rest.
#include "windows/status/frame_helpers.h"

class CGameModeState;
class CItemData;
class UIResizer;
class UIWindow;
struct DragState;

// Source kinds of an item drag: the window the item comes from.
enum ItemDragKind : int {
  kDragFromInventory = 1,
  kDragFromEquip = 2,
  kDragFromShopList = 3,
  kDragFromPurchase = 4,
  kDragFromSell = 5,
  kDragFromStorage = 6,
  kDragFromShortcut = 7,
  kDragFromSkillList = 8,  // a skill dragged out of the skill window
  kDragFromCart = 9,
  kDragFromShopMake = 10,
  kDragFromMirror = 11,
  kDragFromVendShop = 12,
  kDragFromVendBasket = 13,
  kDragFromMaterial = 14,
  kDragFromMailCompose = 15,
  kDragFromQuickSlot = 16,
  kDragFromSwapSet1 = 17,
  kDragFromSwapSet2 = 18,
  kDragFromShopMake2 = 19,
  kDragFromMirror2 = 20,
  kDragFromVendBasket2 = 21,
  kDragFromMirror3 = 22,
  kDragFromEquipPage2 = 24,
  kDragFromCard = 25,
  kDragFromLapineBox = 26,
  kDragFromIngredients = 27,
  kDragFromRefining = 28,
  // A party row carried out of the messenger window to make a panel: no
  // item, drawn without an icon.
  kDragMessengerRow = 29,
  // A cash shop catalogue entry: a kind of its own, so that no other window
  // takes the entry for an item it holds (nor a messenger row for an entry).
  kDragFromCashCatalogue = 30,
};

// The resize grips' types of the item windows: the bottom edge and the corner.
inline constexpr int kGripBottom = 3;
inline constexpr int kGripCorner = 7;
inline constexpr int kMaxBasketAmount = 30000;
inline constexpr int kMsgAmountCapped = 1704;

// The running game mode's drag; null outside a map.
DragState* ItemDrag();
// A request to the running game mode; 0 outside a map.
int ItemGameRequest(int code, intptr_t a = 0, intptr_t b = 0);
// CGameModeState::BeginItemDrag of the running game mode; nothing outside a map.
void BeginItemDrag(int kind, const CItemData& item, int count, int slot);
// Request 18: the drag ends and the amount box hides.
void EndItemDrag();
// The item record the drag carries (the shop windows put it into their lists).
CItemData ItemFromDrag(const DragState& drag);

// The empty cell picture "basic_interface\itemwin_mid.bmp" at (x, y).
void DrawItemSlotBg(UIWindow& wnd, int x, int y);
// The picture, then a non-zero amount in black with a white rim.
void DrawItemIconWithCount(UIWindow& wnd, int x, int y, const CItemData& item);

// Raises the chat window, then shows the line in red: the item windows' refusals.
void ShowRedChatLine(const std::string& text);
// The resize grip of that type in the bottom right corner of an item window
// of that size.
UIResizer* AddResizeGrip(UIWindow& wnd, int gripType, int width, int height);
// Message text id formatted with one number ("%d").
std::string MsgWithNumber(int msgId, int64_t value);
// Thousands-separated money text of any 64-bit amount.
std::string MoneyText(int64_t amount);

// The amount box (window 15) shown and told who asks and for what purpose.
void AskItemAmount(UIWindow* from, int purpose);
// The item information window (12) made and sent message 24 with the item;
// with always 0 a second request for the shown item closes it.
void ShowItemInfo(const CItemData& item, int always);
// The modifier keys.
bool IsShiftHeld();
bool IsCtrlHeld();
bool IsAltHeld();
// A replay is being played back: item presses start no drags.
bool IsReplayPlaying();
// The mouse point of a window turned into screen coordinates, and the
// current mode's tooltip balloon there in the ARGB colour.
void ShowItemBalloon(UIWindow& wnd, int x, int y, const std::string& text, uint32_t argb);
