#include "ui/controls/controls_hosts.h"

#include "ui/controls/actor_titles.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/slot_host.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_viewer.h"
#include "ui/markup.h"

namespace {

template <class Member>
bool IsSet(const Member& member) {
  return static_cast<bool>(member);
}

}  // namespace

void ListControlsHosts(HostList& out) {
  const UIControlsHost& controls = GetUIControlsHost();
  out.push_back({"UIControlsHost.luaBridge", IsSet(controls.luaBridge)});
  out.push_back({"UIControlsHost.navi", IsSet(controls.navi)});
  out.push_back({"UIControlsHost.findEquipSlotRecord", IsSet(controls.findEquipSlotRecord)});
  out.push_back({"UIControlsHost.isItemCompareOn", IsSet(controls.isItemCompareOn)});
  out.push_back({"UIControlsHost.recordReplayEditTexts", IsSet(controls.recordReplayEditTexts)});
  out.push_back({"UIControlsHost.describeItem", IsSet(controls.describeItem)});
  out.push_back({"UIControlsHost.copyItem", IsSet(controls.copyItem)});
  out.push_back({"UIControlsHost.itemFromLink", IsSet(controls.itemFromLink)});
  out.push_back({"UIControlsHost.newItemWithId", IsSet(controls.newItemWithId)});
  out.push_back({"UIControlsHost.deleteItem", IsSet(controls.deleteItem)});
  out.push_back({"UIControlsHost.getItemImageName", IsSet(controls.getItemImageName)});
  out.push_back({"UIControlsHost.linkItemIntoWindow", IsSet(controls.linkItemIntoWindow)});
  const UISlotHost& slots = GetUISlotHost();
  out.push_back({"UISlotHost.getInventoryItemByIndex", IsSet(slots.getInventoryItemByIndex)});
  out.push_back({"UISlotHost.getInventoryItemById", IsSet(slots.getInventoryItemById)});
  out.push_back({"UISlotHost.getItemImageName", IsSet(slots.getItemImageName)});
  out.push_back({"UISlotHost.getResourceName", IsSet(slots.getResourceName)});
  out.push_back({"UISlotHost.getBaseName", IsSet(slots.getBaseName)});
  out.push_back({"UISlotHost.getItemName", IsSet(slots.getItemName)});
  out.push_back({"UISlotHost.showItemInfo", IsSet(slots.showItemInfo)});
  out.push_back({"UISlotHost.getSkillInfo", IsSet(slots.getSkillInfo)});
  const UITextViewerHost& viewer = GetUITextViewerHost();
  out.push_back({"ChatTextConverter", HasChatTextConverter()});
  out.push_back({"UITextViewerHost.openBrowser", IsSet(viewer.openBrowser)});
  out.push_back({"UITextViewerHost.startNavigation", IsSet(viewer.startNavigation)});
  out.push_back({"UITextViewerHost.requestNavigation", IsSet(viewer.requestNavigation)});
  out.push_back({"UITextViewerHost.showLinkedItem", IsSet(viewer.showLinkedItem)});
  out.push_back({"UITextViewerHost.showTipPage", IsSet(viewer.showTipPage)});
  const UIActorTitleHost& titles = GetUIActorTitleHost();
  out.push_back({"UIActorTitleHost.findActor", IsSet(titles.findActor)});
  out.push_back({"UIActorTitleHost.getEmblemFileName", IsSet(titles.getEmblemFileName)});
  out.push_back({"UIActorTitleHost.getMapFlagA", IsSet(titles.getMapFlagA)});
  out.push_back({"UIActorTitleHost.getMapFlagB", IsSet(titles.getMapFlagB)});
  out.push_back({"UIActorTitleHost.searchedShopOwnerId", IsSet(titles.searchedShopOwnerId)});
  out.push_back({"UIActorTitleHost.shopSignClickMode", IsSet(titles.shopSignClickMode)});
  out.push_back({"UIActorTitleHost.isShopWindowOpen", IsSet(titles.isShopWindowOpen)});
  out.push_back({"UIActorTitleHost.clearVendLists", IsSet(titles.clearVendLists)});
  const UIListBoxHost& lists = GetUIListBoxHost();
  out.push_back({"UIListBoxHost.isNewTitleId", IsSet(lists.isNewTitleId)});
  const UITabControlHost& tabs = GetUITabControlHost();
  out.push_back({"UITabControlHost.messageBox", IsSet(tabs.messageBox)});
  out.push_back({"UIChatItemLinks", GetUIChatItemLinks() != nullptr});
}
