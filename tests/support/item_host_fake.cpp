#include "support/item_host_fake.h"

#include "item_links/item_link_record.h"

namespace ctest {
namespace {

FakeItemTable* g_table = nullptr;

bool Describe(const CItemData* item, UIItemLinkInfo* out) {
  if (!item || !out) return false;
  DescribeItemRecord(*item, out);
  // Name and slots from the fake table rather than the item tables.
  out->name = item->m_name;
  const auto it = g_table->entries.find(out->itemId);
  out->slotCount = it == g_table->entries.end() ? 0 : it->second.slots;
  return true;
}

CItemData* Copy(const CItemData* item) {
  ++g_table->live;
  return new CItemData(*item);
}

CItemData* FromLink(const UIItemLinkInfo& link) {
  const auto it = g_table->entries.find(link.itemId);
  if (it == g_table->entries.end()) return nullptr;
  auto* item = new CItemData();
  ++g_table->live;
  FillItemFromLink(link, it->second.name.c_str(), item);
  return item;
}

CItemData* WithId(const char* idText) {
  auto* item = new CItemData();
  ++g_table->live;
  item->m_itemId = idText ? idText : "";
  return item;
}

void Delete(CItemData* item) {
  --g_table->live;
  delete item;
}

std::string ImageName(const char* idText) {
  const auto it = g_table->images.find(ParseItemId(idText));
  return it == g_table->images.end() ? std::string() : it->second;
}

}  // namespace

void InstallFakeItemHost(FakeItemTable* table) {
  g_table = table;
  UIControlsHost host = GetUIControlsHost();
  host.describeItem = &Describe;
  host.copyItem = &Copy;
  host.itemFromLink = &FromLink;
  host.newItemWithId = &WithId;
  host.deleteItem = &Delete;
  host.getItemImageName = &ImageName;
  SetUIControlsHost(host);
}

CItemData MakeItem(int id, const std::string& name, int index, int type) {
  CItemData item;
  item.SetItemId(id);
  item.SetName(name.c_str());
  item.m_index = index;
  item.m_type = type;
  item.m_identified = 1;
  return item;
}

}  // namespace ctest
