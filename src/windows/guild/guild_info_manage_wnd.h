#pragma once
// The guild's information page (window 60), the page the guild window opens
// on: the basic numbers, the emblem from the emblem cache, the tendency
// chart and the allied and hostile guilds. The master chooses a new emblem
// from the bitmaps in the program folder's "emblem" folder (uploaded
// compressed), breaks off relations from a right-click menu and starts
// disbanding. Main thread only.

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "windows/guild/guild_wnd.h"

class UIBitmapButton;

class UIGuildInfoManageWnd : public UIGuildWnd {
 public:
  static constexpr int kEmblemButtonId = 255;
  static constexpr int kDisbandButtonId = 426;
  static constexpr int kBreakRelation = 27;  // the menu's one action
  static constexpr int kEmblemSide = 24;

  UIGuildInfoManageWnd();
  ~UIGuildInfoManageWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 0; }

  void ListEmblemFiles();
  // The file compressed into the upload buffer when it is a 24 x 24 bitmap
  // that compresses into no more than its own size; else the buffer is empty.
  void PrepareEmblemUpload(const std::string& name);
  void UpdateEmblemName();

  const std::list<std::string>& EmblemFiles() const { return m_emblemFiles; }
  const std::vector<uint8_t>& EmblemUpload() const { return m_emblemUpload; }
  const std::string& EmblemName() const { return m_emblemName; }
  int SelectedAlly() const { return m_selectedAlly; }
  int SelectedEnemy() const { return m_selectedEnemy; }
  size_t MenuSize() const { return m_menu.size(); }
  UIBitmapButton* EmblemButton() const { return m_emblemButton; }
  UIBitmapButton* DisbandButton() const { return m_disbandButton; }

 private:
  bool PlayerIsMaster() const;
  void PlaceButtons();
  void OpenEmblemList();
  void ChooseEmblem(int index);
  void OpenMenu();
  void OnMenuChoice(int index);
  void Disband();

  UIBitmapButton* m_emblemButton = nullptr;
  UIBitmapButton* m_disbandButton = nullptr;
  std::list<std::string> m_emblemFiles;
  std::vector<int> m_menu;  // action codes
  std::string m_emblemName;
  std::vector<uint8_t> m_emblemUpload;
  int32_t m_guildId = 0;
  int32_t m_emblemVersion = 0;
  int m_selectedAlly = -1;
  int m_selectedEnemy = -1;
  int m_menuX = 0, m_menuY = 0;
  std::pair<int32_t, int> m_menuRelation{0, 0};  // guild id and kind the menu was opened on
};
