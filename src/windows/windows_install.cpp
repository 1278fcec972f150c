#include "windows/windows_install.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "platform/saved_hosts.h"
#include "session/guild_data.h"
#include "session/quest_records.h"
#include "session/session_hooks.h"
#include "session/session_ids.h"
#include "session/session_ops_host.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/web_browser.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_viewer.h"
#include "ui/markup.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_wnds.h"
#include "windows/captcha/macro_reporter_wnd.h"
#include "windows/captcha/sns_windows.h"
#include "windows/chat/battle_msg_option_wnd.h"
#include "windows/chat/buttons_of_basic_wnd.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/esc_option_wnd.h"
#include "windows/chat/hot_key_wnd.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/chat/navigation_help_wnd.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/quick_slot_wnd.h"
#include "windows/chat/rebirth_wnd.h"
#include "windows/chat/shortcut_wnd.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/emotion/emotion_wnds.h"
#include "windows/entry_queue_mgr.h"
#include "windows/equip/equip_windows.h"
#include "windows/equip/swap_equipment_wnd.h"
#include "windows/guild/guild_wnd.h"
#include "windows/hotkey_guide_wnd.h"
#include "windows/items/cash_shop_wnd.h"
#include "windows/items/crafting_windows.h"
#include "windows/items/exchange_shop_wnds.h"
#include "windows/items/item_collection_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_purchase_wnd.h"
#include "windows/items/item_sell_wnd.h"
#include "windows/items/item_shop_wnd.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/items/lapine_box_wnd.h"
#include "windows/items/merchant_item_wnd.h"
#include "windows/items/merge_item_wnd.h"
#include "windows/items/shop_layouts.h"
#include "windows/mail/mail_wnds.h"
#include "windows/menu_icon_wnd.h"
#include "windows/merchant/merchant_windows.h"
#include "windows/mileage_wnd.h"
#include "windows/npc/npc_windows.h"
#include "windows/party/messenger_group_wnd.h"
#include "windows/party/mini_party_wnd.h"
#include "windows/party/party_setting_wnd.h"
#include "windows/party_finder/party_finder_windows.h"
#include "windows/quest/quest_windows.h"
#include "windows/queue/entry_queue_wnds.h"
#include "windows/roulette/roullette_wnd.h"
#include "windows/settings/display_devices.h"
#include "windows/settings/graphic_setting_wnd.h"
#include "windows/skill/skill_windows.h"
#include "windows/social/camera_info_wnd.h"
#include "windows/social/companion_info_wnds.h"
#include "windows/social/mini_map_wnd.h"
#include "windows/social/pet_evolution_wnd.h"
#include "windows/social/picture_windows.h"
#include "windows/status/basic_info_wnd.h"
#include "windows/status/combo_box_wnd.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/item_param_change_wnd.h"
#include "windows/status/loading_wnd.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "windows/status/monster_display_wnd.h"
#include "windows/status/notify_wnds.h"
#include "windows/status/status_wnd.h"
#include "windows/status/talk_windows.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/system/book_wnd.h"
#include "windows/system/command_list_wnd.h"
#include "windows/system/input_boxes.h"
#include "windows/system/replay_rec_control_wnd.h"
#include "windows/system/tip_box_wnd.h"
#include "windows/system/tip_of_the_day_wnd.h"
#include "windows/system/value_windows.h"
#include "windows/trade/exchange_wnd.h"
#include "windows/trade/request_boxes.h"
#include "windows/window_class_of.h"
#include "windows/windows_host.h"

void PlaceSystemBox(int sw, int sh, int* x, int* y) {
  *x = CenterToScreenWidth(185);
  *y = ScaleToScreenHeight(300);
}

bool LuaWindowRect(int windowId, int sw, int sh, int* x, int* y, int* w, int* h) {
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  int lx = 0, ly = 0, lw = 0, lh = 0;
  if (!lua || !CallLuaFunction(lua, "GetWindowInfo", "d>dddd", windowId, &lx, &ly, &lw, &lh) || lw <= 0 || lh <= 0) {
    return false;
  }
  if (x) *x = lx * sw / 1024;
  if (y) *y = ly * sh / 768;
  if (w) *w = lw;
  if (h) *h = lh;
  return true;
}

namespace {

// What InstallWindowsHosts changed in the shared hosts, for
// ClearWindowsHosts. The windows' host, the tab control's and the guild
// data's belong to the windows alone and go back whole; of the others only
// the fields set here go back.
SavedHosts g_saved;

// What the chat-room button refuses, as the "/chat" command does: while a
// shop is being set up nothing happens (bit 0); while the player's own street
// shop (bit 1) or buying store (bit 2) is open, a box says why.
int ChatRoomRefusal() {
  const UIWindowMgr& mgr = WindowMgr();
  int flags = 0;
  if (mgr.GetWindow(kWndShopMake) || mgr.GetWindow(kWndShopMakeExclusive)) flags |= 1;
  if (mgr.GetWindow(kWndMyVendShop)) flags |= 2;
  if (mgr.GetWindow(kWndMyBuyingStore)) flags |= 4;
  return flags;
}

// A text viewer's link: the window manager's browser, made at the size the
// link gives; without one (no display) the link does nothing.
void OpenLinkPage(const std::string& address, int width, int height, bool showAddressBar) {
  CWebBrowser* browser = WindowMgr().GetWebBrowser(width, height);
  if (!browser) return;
  browser->Navigate(address);
  if (showAddressBar) browser->ShowAddressBar(true);
}

std::string ConvertChatTextOfWindow(std::string_view text) {
  auto* chat = dynamic_cast<UINewChatWnd*>(WindowMgr().GetWindow(kWndChat));
  return chat ? chat->ConvertChatText(text) : std::string(text);
}

}  // namespace

void RegisterGameWindows(UIWindowMgr& mgr) {
  auto* basicLayout =
      static_cast<BasicInfoLayoutRecord*>(mgr.AddLayoutRecord(std::make_unique<BasicInfoLayoutRecord>()));
  auto* chatLayout = static_cast<ChatLayoutRecord*>(mgr.AddLayoutRecord(std::make_unique<ChatLayoutRecord>()));

  UIWindowClass basic = ClassOf<UIBasicInfoWnd>(UIBasicInfoWnd::kWidth, UIBasicInfoWnd::kCompactHeight);
  basic.layout = basicLayout;
  // The menu-icon window comes with it, just below (and below the button
  // row when the full layout shows one).
  basic.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    if (UIWindow* icons = m.MakeWindow(kWndMenuIcon)) icons->Move(window.m_x, window.m_y + window.m_h);
    if (auto* info = dynamic_cast<UIBasicInfoWnd*>(&window)) info->GlueWindowsBelow(false);
  };
  mgr.RegisterWindowClass(kWndBasicInfo, std::move(basic));
  RegisterMenuIconWindow(mgr);
  RegisterHotkeyGuideWindow(mgr);
  RegisterMileageWindows(mgr);
  RegisterReplayRecControlWindow(mgr);

  UIWindowClass chat = ClassOf<UINewChatWnd>(UINewChatWnd::kWidth, chatLayout->rect.h);
  chat.size = [chatLayout](int sw, int sh, int* w, int* h) {
    *w = UINewChatWnd::kWidth;
    *h = chatLayout->rect.h;
  };
  chat.place = [chatLayout](int sw, int sh, int* x, int* y) {
    *x = 0;
    *y = sh - chatLayout->rect.h;
  };
  chat.layout = chatLayout;
  mgr.RegisterWindowClass(kWndChat, std::move(chat));

  UIWindowClass loading = ClassOf<UILoadingWnd>(UILoadingWnd::kWidth, UILoadingWnd::kHeight);
  loading.place = [](int sw, int sh, int* x, int* y) {
    *x = sw / 2 - 100;
    *y = sh / 2 + 160;
  };
  mgr.RegisterWindowClass(kWndLoading, std::move(loading));

  for (const int id : {kWndQuit, kWndRestart}) {
    UIWindowClass box = id == kWndQuit ? ClassOf<UIQuitWnd>(280, 120) : ClassOf<UIRestartWnd>(280, 120);
    box.place = PlaceSystemBox;
    mgr.RegisterWindowClass(id, std::move(box));
  }

  UIWindowClass rebirth = ClassOf<UIRebirthWnd>(UIRebirthWnd::kWidth, UIRebirthWnd::kHeight);
  rebirth.place = PlaceSystemBox;
  mgr.RegisterWindowClass(kWndRebirth, std::move(rebirth));

  UIWindowClass esc = ClassOf<UIEscOptionWnd>(UIEscOptionWnd::kWidth, UIEscOptionWnd::kHeight);
  esc.place = PlaceSystemBox;
  esc.canOpen = [](UIWindowMgr& m) { return m.GetWindow(kWndMacroDetector) == nullptr; };
  mgr.RegisterWindowClass(kWndEscOption, std::move(esc));

  // The bar keeps its place and its row count (the saved height) across runs.
  // Its first place is at the top, right of the basic information window,
  // which stands at the top left: the bar covers neither its title nor its
  // lines.
  UIWindowClass shortcut = ClassOf<UIShortCutWnd>(UIShortCutWnd::kWidth, 34);
  shortcut.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "SHORTCUTWNDINFO",
      WindowLayoutRecord{UIBasicInfoWnd::kWidth, 0, UIShortCutWnd::kWidth, UIShortCutWnd::kRowHeight}, false));
  mgr.RegisterWindowClass(kWndShortcut, std::move(shortcut));
  UIWindowClass quick = ClassOf<UIQuikSlotWnd>(UIQuikSlotWnd::kWidth, UIQuikSlotWnd::kHeight);
  quick.size = [](int sw, int sh, int* w, int* h) { LuaWindowRect(kWndQuickSlot, sw, sh, nullptr, nullptr, w, h); };
  quick.place = [](int sw, int sh, int* x, int* y) { LuaWindowRect(kWndQuickSlot, sw, sh, x, y, nullptr, nullptr); };
  mgr.RegisterWindowClass(kWndQuickSlot, std::move(quick));

  // The hot-key editor: the script's rectangle, else centred at its own size.
  UIWindowClass hotKeys = ClassOf<UIHotKeyWnd>(UIHotKeyWnd::kWidth, UIHotKeyWnd::kHeight);
  hotKeys.size = [](int sw, int sh, int* w, int* h) { LuaWindowRect(kWndHotKey, sw, sh, nullptr, nullptr, w, h); };
  hotKeys.place = [](int sw, int sh, int* x, int* y) {
    if (!LuaWindowRect(kWndHotKey, sw, sh, x, y, nullptr, nullptr)) {
      *x = (sw - UIHotKeyWnd::kWidth) / 2;
      *y = (sh - UIHotKeyWnd::kHeight) / 2;
    }
  };
  mgr.RegisterWindowClass(kWndHotKey, std::move(hotKeys));

  UIWindowClass memorial = ClassOf<UIMemorialDunWnd>(UIMemorialDunWnd::kWidth, UIMemorialDunWnd::kHeight);
  UILayoutRecord* memorialPlace = mgr.AddLayoutRecord(UIMemorialDunWnd::NewLayoutRecord());
  memorial.layout = memorialPlace;
  memorial.place = [memorialPlace](int, int, int* x, int* y) {
    UIMemorialDunWnd::PlaceFromRecord(memorialPlace, x, y);
  };
  memorial.canOpen = [](UIWindowMgr&) { return !SessionQuestData().dungeonName.empty(); };
  memorial.onOpen = [](UIWindowMgr&, UIWindow&) { SetMemorialDungeonMarked(true); };
  memorial.onClose = [](UIWindowMgr&, UIWindow& window) {
    if (auto* dungeon = dynamic_cast<UIMemorialDunWnd*>(&window)) dungeon->ResetDungeonRecord();
    SetMemorialDungeonMarked(false);
  };
  mgr.RegisterWindowClass(kWndMemorialDun, std::move(memorial));

  UIWindowClass buttons = ClassOf<UIButtonsOfBasicWnd>(UIBasicInfoWnd::kWidth, 20);
  buttons.size = [](int sw, int sh, int* w, int* h) {
    LuaWindowRect(kWndButtonsOfBasic, sw, sh, nullptr, nullptr, w, h);
  };
  buttons.place = [](int sw, int sh, int* x, int* y) {
    if (!LuaWindowRect(kWndButtonsOfBasic, sw, sh, x, y, nullptr, nullptr)) {
      *x = 0;
      *y = UIBasicInfoWnd::kFullHeight;
    }
  };
  mgr.RegisterWindowClass(kWndButtonsOfBasic, std::move(buttons));

  UIWindowClass monster = ClassOf<UIMonsterDisplayWnd>(UIMonsterDisplayWnd::kWidth, UIMonsterDisplayWnd::kHeight);
  monster.place = [](int sw, int sh, int* x, int* y) {
    *x = CenterToScreenWidth(0);
    *y = ScaleToScreenHeight(0);
  };
  mgr.RegisterWindowClass(kWndMonsterDisplay, std::move(monster));

  UIWindowClass zoom = ClassOf<UIMinimapZoomWnd>(UIMinimapZoomWnd::kWidth, UIMinimapZoomWnd::kHeight);
  zoom.place = [](int sw, int sh, int* x, int* y) {
    *x = sw - 145;
    *y = 17;
  };
  // Its buttons only change how the map's picture is shown (and open the
  // map windows that take clicks then too): they work while a replay plays.
  zoom.infoFlags = 1 << 3;
  mgr.RegisterWindowClass(kWndMinimapZoom, std::move(zoom));

  UIWindowClass help = ClassOf<UINavigationHelpWnd>(UINavigationHelpWnd::kWidth, UINavigationHelpWnd::kHeight);
  help.x = 100;
  help.y = 100;
  mgr.RegisterWindowClass(kWndNaviHelp, std::move(help));
  RegisterEquipWindows(mgr);
  RegisterChatTabWindows(mgr);

  UIWindowClass minimap = ClassOf<UIMiniMapWnd>(UIMiniMapWnd::kWidth, UIMiniMapWnd::kHeight);
  // One record, which the memo window also reads: kept when already there.
  auto* minimapLayout = dynamic_cast<SMiniMapWndInfo*>(mgr.FindLayoutRecord(SMiniMapWndInfo::kName));
  if (!minimapLayout)
    minimapLayout = static_cast<SMiniMapWndInfo*>(mgr.AddLayoutRecord(std::make_unique<SMiniMapWndInfo>()));
  minimap.layout = minimapLayout;
  // Made with the record's size; it opens where it was left, as it was left.
  minimap.size = [minimapLayout](int sw, int sh, int* w, int* h) {
    minimapLayout->Validate(sw, sh);
    *w = minimapLayout->rect.w;
    *h = minimapLayout->rect.h;
  };
  minimap.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  mgr.RegisterWindowClass(kWndMinimap, std::move(minimap));
  mgr.RegisterWindowClass(kWndMemoEdit, ClassOf<UIEditctrlWnd>(UIEditctrlWnd::kWidth, UIEditctrlWnd::kHeight));
  mgr.RegisterWindowClass(kWndCameraInfo, CameraInfoWindowClass());
  RegisterNpcWindows(mgr);
  RegisterItemWindows(mgr);
  RegisterGuildWindows(mgr);
  RegisterMessengerWindows(mgr);
  RegisterItemParamChangeWindow(mgr);
  RegisterTradeWindows(mgr);
  RegisterPartySettingWindows(mgr);
  RegisterMailWindows(mgr);
  RegisterSkillWindows(mgr);
  RegisterQuestWindows(mgr);
  RegisterEntryQueueWindows(mgr);
  RegisterEmotionWindows(mgr);
  RegisterRoulletteWindow(mgr);
  RegisterStylingWindows(mgr);
  RegisterPictureWindows(mgr);
  RegisterPetEvolutionWindow(mgr);
  RegisterCompanionInfoWindows(mgr);
  RegisterStatusWindow(mgr);
  RegisterNotifyWindows(mgr);
  RegisterTalkWindows(mgr);
  RegisterBookWindow(mgr);
  RegisterInputBoxes(mgr);
  RegisterValueWindows(mgr);
  RegisterTipWindows(mgr);
  RegisterCommandListWindow(mgr);
  RegisterGraphicSettingWindow(mgr);
  RegisterPartyFinderWindows(mgr);
}

void RegisterChatTabWindows(UIWindowMgr& mgr) {
  // The drop-down lists: the opener sizes and places them.
  const auto placeDrop = [](int sw, int sh, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(300);
  };
  UIWindowClass drop = ClassOf<UIComboBoxWnd>(16, 16);
  drop.place = placeDrop;
  mgr.RegisterWindowClass(kWndComboDrop, std::move(drop));
  UIWindowClass dropId = ClassOf<UIComboBoxIDWnd>(16, 16);
  dropId.place = placeDrop;
  mgr.RegisterWindowClass(kWndComboDropID, std::move(dropId));

  mgr.RegisterWindowClass(kWndBattleMsgOption,
                          ClassOf<UIBattleMsgOptionWnd>(UIBattleMsgOptionWnd::kWidth, UIBattleMsgOptionWnd::kHeight));
  mgr.RegisterWindowClass(kWndSubChatMini, ClassOf<UISubChatMiniWnd>(5, 5));
  InstallSubChatWndMaker(mgr);
}

void RegisterTradeWindows(UIWindowMgr& mgr) {
  UIWindowClass trade = ClassOf<UIExchangeWnd>(UIExchangeWnd::kWidth, UIExchangeWnd::kHeight);
  trade.place = [](int sw, int sh, int* x, int* y) {
    *x = CenterToScreenWidth(100);
    *y = ScaleToScreenHeight(100);
  };
  // The money field takes the keyboard once the window is on the screen.
  trade.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    auto* wnd = dynamic_cast<UIExchangeWnd*>(&window);
    if (!wnd || !wnd->m_moneyEdit) return;
    m.SetFocus(wnd->m_moneyEdit);
    wnd->m_moneyEdit->SelectAll();
  };
  mgr.RegisterWindowClass(kWndTrade, std::move(trade));
  RegisterRequestBoxes(mgr);
}

void RegisterItemWindows(UIWindowMgr& mgr) {
  auto* itemLayout = static_cast<ItemWndLayoutRecord*>(mgr.AddLayoutRecord(std::make_unique<ItemWndLayoutRecord>()));
  UIWindowClass item = ClassOf<UIItemWnd>(UIItemWnd::kWidth, UIItemWnd::kHeight);
  item.layout = itemLayout;
  item.x = 0;
  item.y = 120;
  // Closing the inventory forgets which items were new.
  item.onClose = [](UIWindowMgr&, UIWindow& window) {
    if (auto* inventory = dynamic_cast<UIItemWnd*>(&window)) inventory->ClearNewMarks(0);
  };
  mgr.RegisterWindowClass(kWndItem, std::move(item));

  UIWindowClass amount = ClassOf<UIItemDropCntWnd>(UIItemDropCntWnd::kWidth, UIItemDropCntWnd::kHeight);
  amount.place = [](int sw, int sh, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(200);
  };
  mgr.RegisterWindowClass(kWndItemDropCnt, std::move(amount));

  UILayoutRecord* shopLayout = mgr.AddLayoutRecord(NewShopListLayout());
  UIWindowClass shop = ClassOf<UIItemShopWnd>(UIItemShopWnd::kWidth, UIItemShopWnd::kHeight);
  shop.layout = shopLayout;
  shop.x = 0;
  shop.y = 200;
  mgr.RegisterWindowClass(kWndItemShop, std::move(shop));

  UIWindowClass purchase = ClassOf<UIItemPurchaseWnd>(UIItemPurchaseWnd::kWidth, UIItemPurchaseWnd::kHeight);
  UILayoutRecord* purchaseLayout = mgr.AddLayoutRecord(NewPurchaseLayout());
  purchase.layout = purchaseLayout;
  purchase.x = 300;
  purchase.y = 200;
  // The item parameter window comes with the basket, and a basket made again
  // while open comes back into view.
  purchase.onOpen = [](UIWindowMgr& m, UIWindow&) { m.MakeWindow(kWndItemParam); };
  purchase.onMakeOpen = [](UIWindowMgr& m, UIWindow& basket) {
    basket.SetShow(true);
    basket.Invalidate();
    m.MakeWindow(kWndItemParam);
  };
  mgr.RegisterWindowClass(kWndItemPurchase, std::move(purchase));

  UIWindowClass sell = ClassOf<UIItemSellWnd>(UIItemSellWnd::kWidth, UIItemSellWnd::kHeight);
  UILayoutRecord* sellLayout = mgr.AddLayoutRecord(NewSellLayout());
  sell.layout = sellLayout;
  sell.x = 300;
  sell.y = 200;
  mgr.RegisterWindowClass(kWndItemSell, std::move(sell));
  RegisterExchangeShopWindows(mgr, shopLayout, purchaseLayout, sellLayout);
  RegisterCashShopWindows(mgr);
  RegisterItemInfoWindows(mgr);
  RegisterStorageWindows(mgr);
  RegisterCartWindow(mgr);
  RegisterMergeItemWindow(mgr);
  RegisterCraftingWindows(mgr);
  RegisterLapineWindows(mgr);
  RegisterMerchantWindows(mgr);
  RegisterCaptchaWindows(mgr);
  RegisterMacroReporterWindows(mgr);
  RegisterSnsWindows(mgr);
}

void InstallWindowsHosts() {
  CGuildDataHost guild;
  guild.refreshGuildWindows = UpdateGuildWindows;
  guild.invalidateGuildWindow = [] {
    if (UIWindow* page = WindowMgr().GetOpenGuildWindow()) page->Invalidate();
  };
  guild.ownCharId = [] { return SessionStatus().m_charStatus.charId; };
  g_saved.Replace(CGuildData::GetHost, CGuildData::SetHost, guild);

  g_saved.Edit(GetLuaBridgeHost, SetLuaBridgeHost, [](auto& edit) {
    edit(&LuaBridgeHost::subChatTabs, &GetChatTabs());
    edit(&LuaBridgeHost::addEntryQueue, [](const EntryQueueRecord& record) {
      if (CEntryQueueMgr* mgr = CEntryQueueMgr::GetInstance()) mgr->AddEntryQueue(record);
    });
    edit(&LuaBridgeHost::addIngredient, AddLapineIngredient);
  });

  g_saved.Edit(GetSessionOpsHost, SetSessionOpsHost, [](auto& edit) {
    edit(&SessionOpsHost::reapplyBasicInfoLayout, [] {
      if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(WindowMgr().GetWindow(kWndBasicInfo)))
        basic->SetLayout(basic->m_h);
    });
    edit(&SessionOpsHost::rebuildMiniPartyWindows, MakeMiniPartyWindows);
  });

  SetChatTextConverter(ConvertChatTextOfWindow);
  g_saved.Edit(GetUITextViewerHost, SetUITextViewerHost, [](auto& edit) {
    edit(&UITextViewerHost::openBrowser, OpenLinkPage);
    edit(&UITextViewerHost::showTipPage, [](int page) {
      if (auto* tips = dynamic_cast<UITipboxWnd*>(WindowMgr().MakeWindow(kWndTipBox))) tips->ShowPage(page);
    });
  });
  InstallEquipWindowHosts();
  InstallDisplayDeviceHooks();
  InstallMerchantHosts();
  InstallPartyFinderHosts();

  // The windows' boxes are the window manager's modal box: OK and Cancel are
  // its Yes (164) and No (165).
  UIWindowsHost windows = GetUIWindowsHost();
  windows.messageBox = [](const char* text, const char* caption, bool okCancel, int w, int h) {
    return WindowMgr().MessageBox(text ? text : "", okCancel ? kBoxKindYesNo : kBoxKindOk, 0, caption ? caption : "", w,
                                  h);
  };
  windows.hasStatusIcon = CSessionIds::HasStatusIcon;
  windows.isPartyLeader = [] { return SessionSocial().IsPartyLeader(); };
  windows.chatRoomFlags = ChatRoomRefusal;
  windows.isSwapEquipmentShown = [] {
    auto* equip = dynamic_cast<UISwapEquipmentOwner*>(WindowMgr().GetWindow(kWndEquip));
    return equip && equip->GetSwapPanel().IsShown();
  };
  g_saved.Replace(GetUIWindowsHost, SetUIWindowsHost, windows);

  // So are the session's and the tab control's one-button boxes.
  g_saved.Edit(GetSessionOpsHost, SetSessionOpsHost, [](auto& edit) {
    edit(&SessionOpsHost::messageBox, [](const char* text, const char* caption, int w, int h) {
      WindowMgr().MessageBox(text ? text : "", kBoxKindOk, 0, caption ? caption : "", w, h);
    });
  });
  UITabControlHost tabs = GetUITabControlHost();
  tabs.messageBox = [](const char* text, const char* title, int w, int h) {
    return WindowMgr().MessageBox(text ? text : "", kBoxKindOk, 0, title ? title : "", w, h);
  };
  g_saved.Replace(GetUITabControlHost, SetUITabControlHost, tabs);

  // The mail body (468) and the megaphone line (469) link through their windows.
  g_saved.Edit(GetUIControlsHost, SetUIControlsHost, [](auto& edit) {
    // The inventory's compare box: item links also show the worn item.
    edit(&UIControlsHost::isItemCompareOn, [] { return g_itemCompare != 0; });
    edit(&UIControlsHost::linkItemIntoWindow, [](int controlId, const CItemData* item) {
      if (controlId == kMegaphoneEditId) LinkItemIntoNpcTextInput(item);
      if (controlId == kMailBodyEditId) {
        if (auto* mail = dynamic_cast<UITqdexComposeWnd*>(WindowMgr().GetWindow(kWndMailCompose)))
          mail->InsertItemLink(item);
      }
    });
  });

  // The screenshot-sharing manager lives as long as the session; the lines
  // the session's chat commands store ("/hi", the invitations) are the chat
  // line the chat requests read.
  g_saved.Edit(GetSessionHooks, SetSessionHooks, [](auto& edit) {
    edit(&CSessionHooks::connectSnsMgr, {CSnsShotMgr::CreateInstance, CSnsShotMgr::DestroyInstance});
    edit(&CSessionHooks::setChatMsg, [](const char* text) { WindowMgr().SetChatMsg(text ? text : ""); });
  });
  CWebBrowser::SetSignInHook(OnSnsSignInResult);
}

void ClearWindowsHosts() {
  g_saved.Restore();
  CWebBrowser::SetSignInHook(nullptr);
  SetChatTextConverter(nullptr);
  ClearEquipWindowHosts();
  ClearDisplayDeviceHooks();
  ClearMerchantHosts();
  ClearPartyFinderHosts();
}
