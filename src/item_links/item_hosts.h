#pragma once
// The item side of the controls, answered from the session's item records
// and the item tables: the item callbacks of UIControlsHost (item links and
// pictures), the inventory look-ups of UISlotHost, the chat history's item
// links and the text viewer's "<ITEM>" links. InstallItemHosts keeps every
// other member of those hosts as it is; ClearItemHosts empties the item
// members again. The link fields of a record are item_links/item_link_record.h.
void InstallItemHosts();
void ClearItemHosts();
