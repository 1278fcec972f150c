#pragma once
// The player-shop windows as a group: their window classes, and the entry
// points the packet handlers reach through the game mode's item-window
// hooks (installed by the client's start-up). Main thread only.

#include <cstdint>

class UIWindow;
class UIWindowMgr;

// Windows 41 to 45, 174 to 179, 230, 257 and 258.
void RegisterMerchantWindows(UIWindowMgr& mgr);
// The shop-sign answers of the actor titles: whether the visited-shop window
// of a kind is open, and emptying the visited shop's lists.
void InstallMerchantHosts();
void ClearMerchantHosts();

// The hooks' bodies; each ignores a window of another class.
void MerchantPrintSaleList(UIWindow* setup);
void MerchantPrintBuyList(UIWindow* setup);
void MerchantMarkMirrorListReceived(UIWindow* setup);
void MerchantShowSetupAgain(UIWindow* setup);
void MerchantSetTimedForm(UIWindow* myShop);
// ms: the time the shop has left, from the packet, in milliseconds.
void MerchantSetOpenTime(UIWindow* shop, uint32_t ms);
