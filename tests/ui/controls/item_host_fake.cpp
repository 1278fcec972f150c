#include "item_host_fake.h"

namespace ctest {
namespace {

FakeItemTable* g_table = nullptr;

bool Describe(const CItemData* item, UIItemLinkInfo* out) {
  if (!item || !out) return false;
  *out = UIItemLinkInfo{};
  out->name = item->m_name;
  out->index = item->m_index;
  out->equip = item->IsEquip();
  out->itemId = item->GetIdNumber();
  out->refine = item->m_refine;
  out->linkValue = item->m_listValue;
  for (int i = 0; i < kItemCardSlots; ++i) out->cards[i] = item->m_cards[i];
  const auto it = g_table->entries.find(out->itemId);
  out->slotCount = it == g_table->entries.end() ? 0 : it->second.slots;
  out->optionCount = item->m_optionCount;
  for (int i = 0; i < kItemOptionSlots && i < item->m_optionCount; ++i) {
    out->options[i] = {item->m_options[i].m_id, item->m_options[i].m_param, item->m_options[i].m_value};
  }
  out->identified = item->m_identified != 0;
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
  item->SetName(it->second.name.c_str());
  item->m_index = link.index;
  item->SetItemId(link.itemId);
  if (link.equip) item->m_type = 4;
  item->m_refine = link.refine;
  item->m_listValue = link.linkValue;
  for (int i = 0; i < link.cardCount && i < kItemCardSlots; ++i) item->m_cards[i] = link.cards[i];
  item->m_optionCount = link.optionCount;
  for (int i = 0; i < link.optionCount && i < kItemOptionSlots; ++i) {
    item->m_options[i].m_id = static_cast<uint16_t>(link.options[i].id);
    item->m_options[i].m_param = static_cast<uint8_t>(link.options[i].param);
    item->m_options[i].m_value = static_cast<uint16_t>(link.options[i].value);
  }
  item->m_identified = 1;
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
