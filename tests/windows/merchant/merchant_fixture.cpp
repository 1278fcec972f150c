#include "merchant_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"

namespace wtest {

namespace {

// The texts the tests read in full; every other message is its own number.
const std::pair<int, const char*> kTexts[] = {
    {55, "Not enough zizu."},
    {119, "Only one of these."},
    {183, "%s: %d ea"},
    {588, "ea"},
    {1704, "At most %d."},
    {1705, "No more than %d."},
    {1706, "Only %d left."},
    {1725, "%s needs a price."},
    {1735, "Limit %s"},
    {2473, "Sell %s for"},
    {2474, "100000000"},
    {2475, " %d hundred million"},
    {2476, "10000"},
    // Check-box labels, shorter than their boxes are made.
    {2479, "Price warning"},
    {2642, "Sale sound"},
    {2698, "Buy sound"},
    {2477, " %d ten thousand"},
    {2478, " zizu?"},
    {2927, "%dd %dh %dm %ds"},
    {3222, "Net"},
};

}  // namespace

void MerchantWindowsTest::SetUp() {
  ItemWindowsTest::SetUp();
  RegisterStandIns({kWndItemInfo, kWndTrade, kWndChatRoom, kWndChatRoomMake});
  std::vector<std::string> texts(3300);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string(i);
  for (const auto& [id, text] : kTexts) texts[static_cast<size_t>(id)] = text;
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  mgr->SetScreenSize(1024, 768);
}

CItemData MerchantWindowsTest::Priced(int index, int id, int type, int count, int firstPrice, int secondPrice) {
  CItemData item = Item(index, id, type, count);
  item.m_basePrice = firstPrice;
  item.m_price = secondPrice;
  return item;
}

std::vector<std::string> MerchantWindowsTest::BoxTexts() const {
  std::vector<std::string> out;
  for (const Box& box : boxes) out.push_back(box.text);
  return out;
}

void MerchantWindowsTest::TypeInto(UIEditCtrl* edit, const std::string& text) {
  mgr->SetFocus(edit);
  Frame(0, 0);
  edit->SetText(text.c_str());
  Frame(0, 0);
}

void MerchantWindowsTest::DropOn(UIWindow* window, int x, int y, int kind, const CItemData& item, int count) {
  BeginItemDrag(kind, item, count, -1);
  const auto [sx, sy] = ScreenOf(window, x, y);
  game.DropDragAt(sx, sy);
}

}  // namespace wtest
