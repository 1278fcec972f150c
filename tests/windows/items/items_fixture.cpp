#include "items_fixture.h"

#include "platform/byte_reader.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "ui/balloon_text.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/replay_drag_record.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_wnd.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"

namespace wtest {

namespace {

struct Kind {
  int id;
  const char* name;
  const char* resName;
  const char* unknownName;
  int slots;
  uint32_t colour;
};

const Kind kKinds[] = {
    {kPotion, "Red Potion", "red_potion", "Potion", 0, 0xFFD03030},
    {kApple, "Apple", "apple", "Fruit", 0, 0xFFD06030},
    {kJellopy, "Jellopy", "jellopy", "Jelly", 0, 0xFF80C0E0},
    {kKnife, "Knife", "knife", "Dagger", 3, 0xFF909090},
    {kShirt, "Cotton Shirt", "shirt", "Clothes", 1, 0xFFE0E0C0},
    {kCard, "Poring Card", "card", "Card", 0, 0xFFE0A0E0},
    {kArrow, "Arrow", "arrow", "Arrow", 0, 0xFF806040},
    {kBoxItem, "Old Box", "box", "Box", 0, 0xFFA07040},
    {kEgg, "Egg", "egg", "Egg", 0, 0xFFF0F0D0},
};

// Message texts the item windows show (short tab captions keep the inventory small).
const std::pair<int, const char*> kTexts[] = {
    {54, "Sold."},
    {55, "Not enough zeny."},
    {57, "Could not sell."},
    {106, "Inventory"},
    {119, "Only one of these."},
    {166, "Buy list"},
    {167, "Shop"},
    {168, "Sell list"},
    {183, "%s: %d ea"},
    {185, "Sell"},
    {186, "Buy"},
    {295, "Quick move"},
    {588, "ea"},
    {657, "In use."},
    {1069, "Nothing found."},
    {1226, "Use %s?"},
    {1253, "Buy for %d?"},
    {1254, "Not enough cash."},
    {1294, "Read the book"},
    {1295, "Read it aloud"},
    {1312, "Pay %d and %d points?"},
    {1329, "Cash is short."},
    {1465, "Item"},
    {1471, "Etc"},
    {1584, "Exchange these?"},
    {1704, "At most %d."},
    {1860, "Too many free points."},
    {2050, "Equip"},
    {2051, "Fav"},
    {2373, "Open the box?"},
    {2523, "Sold out."},
    {2524, "Only %d left."},
    {2531, "Not that many left."},
    {2536, "Too heavy."},
    {2551, "%s (%d options): %d ea"},
    {2735, "No magnifier."},
    {3043, "Exchange failed."},
};

}  // namespace

void ItemWindowsTest::SetUp() {
  WindowsTest::SetUp();
  WithoutChatWindow();
  std::vector<std::string> texts(3100);
  for (const auto& [id, text] : kTexts) texts[static_cast<size_t>(id)] = text;
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  LoadItemTables();  // none in the data folder: only the default entry ("Unknown Item")
  for (const Kind& kind : kKinds) {
    CItemTableEntry& entry = GetOrAddItemTableEntry(kind.id);
    entry.m_identifiedName = kind.name;
    entry.m_identifiedResName = kind.resName;
    entry.m_unidentifiedName = kind.unknownName;
    entry.m_unidentifiedResName = kind.resName;
    entry.m_slotCount = kind.slots;
    WriteUiBitmap(std::string("item\\") + kind.resName + ".bmp", 24, 24, kind.colour);
  }
  g_itemDropLock = g_itemCompare = g_itemDealLock = g_favoritesSorted = 0;
}

void ItemWindowsTest::TearDown() {
  g_itemDropLock = g_itemCompare = g_itemDealLock = g_favoritesSorted = 0;
  WindowsTest::TearDown();
  ClearItemTables();
  ClearMsgStringTable();
}

CItemData ItemWindowsTest::Item(int index, int id, int type, int count, bool identified) {
  CItemData item;
  item.m_index = index;
  item.SetItemId(id);
  item.m_type = type;
  item.m_count = count;
  item.m_identified = identified ? 1 : 0;
  return item;
}

CItemData ItemWindowsTest::AddInventory(int index, int id, int type, int count, bool identified) {
  CItemData item = Item(index, id, type, count, identified);
  SessionInventory().UpdateInventoryItem(item, true);
  return item;
}

std::pair<int, int> ItemWindowsTest::ScreenOf(UIWindow* window, int x, int y) {
  window->LocalToScreen(&x, &y);
  return {x, y};
}

void ItemWindowsTest::PressAt(UIWindow* window, int x, int y) {
  const auto [sx, sy] = ScreenOf(window, x, y);
  Frame(sx, sy);
  Frame(sx, sy, true);
}

void ItemWindowsTest::ReleaseAt(UIWindow* window, int x, int y) {
  const auto [sx, sy] = ScreenOf(window, x, y);
  Frame(sx, sy);
  Frame(sx, sy, false, true);
  if (game.Drag().m_drag.sourceKind != 0) game.DropDragAt(sx, sy);
}

void ItemWindowsTest::DragBetween(UIWindow* from, int fx, int fy, UIWindow* to, int tx, int ty) {
  PressAt(from, fx, fy);
  ReleaseAt(to, tx, ty);
}

void ItemWindowsTest::TypeAmount(const std::string& digits) {
  auto* box = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->m_show);
  box->m_countEdit->SetText(digits.c_str());
  box->SendMsg(nullptr, 0);  // Enter presses OK
}

std::vector<Request> ItemWindowsTest::RequestsOf(int code) const {
  std::vector<Request> out;
  for (const Request& r : game.requests)
    if (r.message == code) out.push_back(r);
  return out;
}

std::vector<UIPendingChatLine> ItemWindowsTest::ChatSinceMark() const {
  const auto& lines = mgr->GetPendingChatLines();
  if (chatMark >= lines.size()) return {};
  return std::vector<UIPendingChatLine>(lines.begin() + static_cast<long>(chatMark), lines.end());
}

std::string ItemWindowsTest::BalloonText() const {
  for (auto it = mgr->GetTopWindows().rbegin(); it != mgr->GetTopWindows().rend(); ++it) {
    if (auto* balloon = dynamic_cast<UITransBalloonText*>(it->get())) {
      std::string text;
      for (const std::string& line : balloon->GetLines()) text += line;
      return text;
    }
  }
  return "";
}

void ItemWindowsTest::DoubleClickCell(UIWindow* wnd, int k) { DoubleClickAt(wnd, CellX(k), CellY(k)); }

void ItemWindowsTest::DoubleClickAt(UIWindow* window, int wx, int wy) {
  const auto [x, y] = ScreenOf(window, wx, wy);
  Frame(x, y);
  UIMouseInput in;
  in.x = x;
  in.y = y;
  in.lDblClk = true;
  mgr->OnProcess(in);
}

void ItemWindowsTest::ChooseTab(UIItemWnd* wnd, int tab) {
  UITabControl* tabs = wnd->m_tabControl;
  const auto [x, y] = ScreenOf(tabs, 5, tabs->GetTabOffset(tab) + 3);
  Click(x, y);
}

std::vector<ItemWindowsTest::RecordedDrop> ItemWindowsTest::RecordedDrops(
    const std::vector<std::vector<uint8_t>>& records) {
  std::vector<RecordedDrop> drops;
  for (const std::vector<uint8_t>& record : records) {
    plat::ByteReader r(record.data(), record.size());
    const uint16_t id = r.U16(), event = r.U16(), length = r.U16();
    if (!r.Ok() || id != 0x08AE || event != 901 || length != record.size()) continue;
    RecordedDrop drop;
    drop.window = r.I32();
    drop.x = r.I32();
    drop.y = r.I32();
    if (ReadReplayDragRecord(r, &drop.drag, &drop.item) && r.Remaining() == 0) drops.push_back(drop);
  }
  return drops;
}

}  // namespace wtest
