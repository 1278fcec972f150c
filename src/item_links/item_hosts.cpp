#include "item_links/item_hosts.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "item_links/item_link_record.h"
#include "platform/saved_hosts.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/item_tag_chat_links.h"
#include "ui/controls/slot_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

// What InstallItemHosts changed in the shared hosts, for ClearItemHosts.
SavedHosts g_saved;

UIItemTagChatLinks g_chatItemLinks;

const char* EntryResName(const CItemTableEntry& entry, bool identified) {
  return identified ? entry.m_identifiedResName : entry.m_unidentifiedResName;
}

// The tables answer an absent id with their default entry ("Unknown Item"):
// a link to such an id names no item. Neither does an entry without a name
// (the tables not loaded yet).
bool IsUnknownEntry(const CItemTableEntry& entry) {
  if (!entry.m_identifiedName) return true;
  std::string name = entry.m_identifiedName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("unknown item") != std::string::npos;
}

std::string PictureName(const char* resName) {
  if (!resName || !*resName) return std::string();
  return std::string(kUiFolder) + "item\\" + resName + ".bmp";
}

// --- UIControlsHost ---------------------------------------------------------

bool DescribeItem(const CItemData* item, UIItemLinkInfo* out) {
  if (!item || !out) return false;
  DescribeItemRecord(*item, out);
  return true;
}

CItemData* CopyItem(const CItemData* item) { return item ? new CItemData(*item) : nullptr; }

CItemData* ItemFromLink(const UIItemLinkInfo& link) {
  const CItemTableEntry& entry = GetItemTableEntry(link.itemId);
  if (IsUnknownEntry(entry)) return nullptr;
  auto* item = new CItemData();
  FillItemFromLink(link, entry.m_identifiedName, item);
  return item;
}

CItemData* NewItemWithId(const char* idText) {
  auto* item = new CItemData();
  item->m_itemId = idText ? idText : "";
  return item;
}

void DeleteItem(CItemData* item) { delete item; }

std::string ItemImageNameOfIdText(const char* idText) {
  return PictureName(EntryResName(GetItemTableEntry(ParseItemId(idText)), false));
}

// --- UISlotHost -------------------------------------------------------------

UISlotItem ToSlotItem(const CItemData& item) {
  UISlotItem out;
  out.itemId = item.GetIdNumber();
  out.identified = item.m_identified != 0;
  out.type = item.m_type;
  out.location = item.m_location;
  out.inventoryIndex = item.m_index;
  out.count = item.m_count;
  out.optionCount = item.m_optionCount;
  return out;
}

// The session answers a missing item with a cleared record (index 0).
bool FoundInInventory(const CItemData& item, UISlotItem* out) {
  if (item.m_index == 0 || !out) return false;
  *out = ToSlotItem(item);
  return true;
}

// The session's record of a slot item: the inventory's when it is there, else
// a record of the id alone.
CItemData SessionRecord(const UISlotItem& item) {
  if (item.inventoryIndex != 0) {
    CItemData record = SessionInventory().GetInventoryItemByIndex(item.inventoryIndex);
    if (record.m_index != 0) return record;
  }
  CItemData record;
  record.SetItemId(item.itemId);
  record.m_identified = item.identified ? 1 : 0;
  record.m_type = item.type;
  record.m_location = item.location;
  record.m_count = item.count;
  return record;
}

UISlotHost MakeSlotHost() {
  UISlotHost host;
  host.getInventoryItemByIndex = [](int index, UISlotItem* out) {
    return FoundInInventory(SessionInventory().GetInventoryItemByIndex(index), out);
  };
  host.getInventoryItemById = [](int itemId, UISlotItem* out) {
    return FoundInInventory(SessionInventory().GetInventoryItemById(itemId, false), out);
  };
  host.getItemImageName = [](int itemId, bool identified) {
    return PictureName(EntryResName(GetItemTableEntry(itemId), identified));
  };
  host.getResourceName = [](int itemId, bool identified) {
    const char* name = EntryResName(GetItemTableEntry(itemId), identified);
    return std::string(name ? name : "");
  };
  host.getBaseName = [](int itemId) {
    const char* name = GetItemTableEntry(itemId).m_identifiedName;
    return std::string(name ? name : " ");
  };
  host.getItemName = [](const UISlotItem& item) { return ItemShownName(SessionRecord(item)); };
  host.showItemInfo = [](const UISlotItem& item) {
    UIWindowMgr& mgr = WindowMgr();
    UIWindow* info = mgr.GetWindow(kWndItemInfo);
    if (!info) info = mgr.MakeWindow(kWndItemInfo);
    if (!info) return;
    const CItemData record = SessionRecord(item);
    info->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  };
  return host;
}

// --- UITextViewerHost ------------------------------------------------------

// An "<ITEM>" link of a text viewer: an identified item of the id text and
// type number, refine 0, in the item information window.
void ShowLinkedItem(const std::string& itemIdText, int typeNumber) {
  CItemData item;
  item.m_itemId = itemIdText;
  item.m_type = typeNumber;
  item.m_identified = 1;
  if (UIWindow* info = WindowMgr().MakeWindow(kWndItemInfo))
    info->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

}  // namespace

void InstallItemHosts() {
  g_saved.Edit(GetUIControlsHost, SetUIControlsHost, [](auto& edit) {
    edit(&UIControlsHost::describeItem, &DescribeItem);
    edit(&UIControlsHost::copyItem, &CopyItem);
    edit(&UIControlsHost::itemFromLink, &ItemFromLink);
    edit(&UIControlsHost::newItemWithId, &NewItemWithId);
    edit(&UIControlsHost::deleteItem, &DeleteItem);
    edit(&UIControlsHost::getItemImageName, &ItemImageNameOfIdText);
    edit(&UIControlsHost::findEquipSlotRecord,
         [](const CItemData* item) -> const CItemData* { return SessionEquipment().FindEquipSlotRecord(item); });
  });
  g_saved.Replace(GetUISlotHost, SetUISlotHost, MakeSlotHost());
  SetUIChatItemLinks(&g_chatItemLinks);
  g_saved.Edit(GetUITextViewerHost, SetUITextViewerHost,
               [](auto& edit) { edit(&UITextViewerHost::showLinkedItem, &ShowLinkedItem); });
}

void ClearItemHosts() {
  g_saved.Restore();
  SetUIChatItemLinks(nullptr);
}
