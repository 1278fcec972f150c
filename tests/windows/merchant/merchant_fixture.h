#pragma once
// The bench of the player-shop windows: the item windows' bench with every
// message text reading as its own number (a few with the placeholders the
// windows fill), a large screen and stand-ins for the windows the shop
// windows open but do not own.

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/item_data.h"

class UIEditCtrl;
class UIWindow;

namespace wtest {

class MerchantWindowsTest : public ItemWindowsTest {
 protected:
  void SetUp() override;

  // A record of a shop list with both prices.
  static CItemData Priced(int index, int id, int type, int count, int firstPrice, int secondPrice);
  // The texts of the message boxes shown so far.
  std::vector<std::string> BoxTexts() const;
  // Focuses the entry, lets a frame notice it, then types the text and lets
  // the window check it on the next frame.
  void TypeInto(UIEditCtrl* edit, const std::string& text);
  // A drag of the kind dropped on a window point.
  void DropOn(UIWindow* window, int x, int y, int kind, const CItemData& item, int count);
};

}  // namespace wtest
