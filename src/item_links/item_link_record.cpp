#include "item_links/item_link_record.h"

#include <algorithm>
#include <iterator>

#include "session/item_data.h"
#include "session/item_table.h"
#include "ui/controls/controls_host.h"

namespace {

constexpr int kLinkEquipType = 4;  // the record type of an equipment link

}  // namespace

std::string ItemShownName(const CItemData& item) {
  std::string display = item.GetItemName();
  if (!display.empty()) return display;
  if (!item.m_name.empty()) return item.m_name;
  const CItemTableEntry& entry = item.GetTableEntry();
  const char* name = item.m_identified != 0 ? entry.m_identifiedName : entry.m_unidentifiedName;
  return name ? name : "";
}

void DescribeItemRecord(const CItemData& item, UIItemLinkInfo* out) {
  *out = UIItemLinkInfo{};
  out->name = ItemShownName(item);
  out->index = item.m_index;
  out->equip = item.IsEquip();
  out->itemId = item.GetIdNumber();
  out->refine = item.m_refine;
  out->linkValue = item.m_listValue;
  std::copy(std::begin(item.m_cards), std::end(item.m_cards), out->cards);
  out->slotCount = item.GetSlotCount();
  out->optionCount = std::clamp(item.m_optionCount, 0, kItemOptionSlots);
  for (int i = 0; i < out->optionCount; ++i) {
    out->options[i] = {item.m_options[i].m_id, item.m_options[i].m_param, item.m_options[i].m_value};
  }
  out->identified = item.m_identified != 0;
}

void FillItemFromLink(const UIItemLinkInfo& link, const char* name, CItemData* item) {
  item->SetName(name);
  item->m_index = link.index;
  item->SetItemId(link.itemId);
  if (link.equip) item->m_type = kLinkEquipType;
  item->m_refine = link.refine;
  item->m_listValue = link.linkValue;
  for (int slot = 0; slot < std::min(link.cardCount, kItemCardSlots); ++slot) item->SetCard(&link.cards[slot], &slot);
  item->m_optionCount = std::clamp(link.optionCount, 0, kItemOptionSlots);
  for (int i = 0; i < item->m_optionCount; ++i) {
    item->m_options[i].m_id = static_cast<uint16_t>(link.options[i].id);
    item->m_options[i].m_param = static_cast<uint8_t>(link.options[i].param);
    item->m_options[i].m_value = static_cast<uint16_t>(link.options[i].value);
  }
  item->m_identified = 1;
}
