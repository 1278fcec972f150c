#pragma once
// The steps the vending and buying-store packets share (defined with the
// vending packets). Main thread only.

#include <cstdint>
#include <initializer_list>

class CGameModeState;
class CItemData;
class UIWindow;

// A set-up permission: refused while an item is dragged (the close request
// goes to the server) or while one of the blocking windows is open (a box
// says why, then the close request); otherwise the slot count is stored
// held to [low, high], the set-up list emptied and the set-up window made.
// The set-up window, or null when refused.
UIWindow* AllowMerchantSetup(CGameModeState& game, int closeRequest, int setupWindow,
                             std::initializer_list<int> blockingWindows, int32_t& slotCount, int slots, int low,
                             int high);
// The chat window raised, then the message text's line in the colour.
void MerchantLine(int msgId, uint32_t colour);
// A sale or purchase in the log window: the record, the other player's
// character id and the time.
void LogMerchantSale(int logWindow, const CItemData& record, uint32_t otherId, uint32_t time);
// The sale sound at the listener, when the session's switch is on.
void PlaySaleSound();
