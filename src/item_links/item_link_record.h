#pragma once
// An item record as an item link sees it, and back: what the controls show of
// an item (its name, refine, cards and options) and the record a decoded link
// stands for.

#include <string>

class CItemData;
struct UIItemLinkInfo;

// The name an item is shown under: its display name (refine, maker, cards),
// else the record's own, else its table name as identified or not.
std::string ItemShownName(const CItemData& item);
// The link fields of an item record: its shown name, the table's card slot
// count, refine level, cards and options.
void DescribeItemRecord(const CItemData& item, UIItemLinkInfo* out);
// Fills a cleared record from a decoded link under the given name:
// identified, type 4 for equipment, the cards the link carried.
void FillItemFromLink(const UIItemLinkInfo& link, const char* name, CItemData* item);
