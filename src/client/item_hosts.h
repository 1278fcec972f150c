#pragma once
// The item side of the controls, answered from the session's item records
// and the item tables: the item callbacks of UIControlsHost (item links and
// pictures), the inventory look-ups of UISlotHost, the chat history's item
// links and the text viewer's "<ITEM>" links. InstallItemHosts keeps every
// other member of those hosts as it is; ClearItemHosts empties the item
// members again.
void InstallItemHosts();
void ClearItemHosts();

class CItemData;
struct UIItemLinkInfo;
// The link fields of an item record: its own name (else its table name), the
// table's card slot count, refine level, cards and options.
void DescribeItemRecord(const CItemData& item, UIItemLinkInfo* out);
// Fills a cleared record from a decoded link under the given name:
// identified, type 4 for equipment, the cards the link carried.
void FillItemFromLink(const UIItemLinkInfo& link, const char* name, CItemData* item);
