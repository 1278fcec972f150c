#pragma once
// Item tags: links to the player's items typed into a text. In the edit
// control a link shows as "<" + the item's name + ">" with a UIItemTagButton
// over it; in the text that is sent it is "<ITEML>" + an encoded body +
// "</ITEML>", from which the receivers rebuild the item. UIItemTagCtrl keeps
// the tags of one edit control in step with what the player types: it makes
// the shown names and bodies, places the buttons every frame, drops a tag
// whose brackets the player damages (its text as a whole when the damage is
// at the caret) and rebuilds the send text. UIItemTagOnChat serves the chat
// lines; the mail body and the megaphone windows derive their own.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"

class UIItemTagButton;

inline constexpr size_t kMaxItemTags = 3;
inline constexpr uint32_t kChatTagColour = 0x12B8A4;
inline constexpr uint32_t kMailTagColour = 0xD630A9;
inline constexpr size_t kItemLinkFieldCount = 260;

struct UIItemTagRecord {
  UIItemTagButton* button = nullptr;
  std::string idCode;  // the item id in base 62
  std::string name;    // the full display name
  std::string body;    // the encoded link body
  int order = 0;       // position among the tags in text order
};

class UIItemTagCtrl : public UIEditCtrl {
 public:
  ~UIItemTagCtrl() override;

  virtual bool CanAddTag(const std::string& name, int width);
  // The base puts the button on the focused window.
  virtual void AddTagButton(UIItemTagButton* button);
  virtual void RemoveTagButton(UIItemTagButton* button);
  virtual void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {}

  void SetTagText(std::string_view text, int width);
  // Appends the shown name of the item to the tag text; returns the tag text.
  const std::string& MakeItemTagText(std::string* out, const std::string& name);
  // Makes the tag's button and record for the item; false when the item
  // cannot be described.
  bool EncodeItemLink(const CItemData* item, uint32_t colour);
  // Once per frame after SetTagText: re-orders, checks and places the tags
  // and rebuilds the send text.
  void SyncTags();
  void ClearTags();
  // Forgets the tags without touching their buttons (the buttons' parent is
  // being destroyed and takes them along).
  void ForgetTags() { m_tags.clear(); }
  static void ToBase62(std::string& out, int value);
  void KeepCaretOutOfTag(const std::string& prefix, int nameLength);
  std::string ShownName(std::string_view name) const;
  std::string ShortName(std::string_view name) const;
  // The encoded body of an item link.
  static std::string EncodeBody(const UIItemLinkInfo& item);

  const std::list<UIItemTagRecord>& GetTags() const { return m_tags; }
  const std::string& GetTagSendText() const { return m_tagSendText; }

 protected:
  // The edit control whose text the tags stand in (for the caret rules).
  virtual UIEditCtrl* TagOwner() const { return nullptr; }
  void ReorderTags();
  // True when it removed the tag (the iterator then names the next one).
  bool CheckTag(std::list<UIItemTagRecord>::iterator& it);
  void RemoveTag(std::list<UIItemTagRecord>::iterator& it);

  int m_knownTagCount = 0;
  std::list<UIItemTagRecord> m_tags;
  std::string m_tagText;
  std::string m_tagSendText;
  int m_tagWidth = 0;
};

// The tags of a chat line (control ids 467, 470 and 471); the buttons stand
// on that line.
class UIItemTagOnChat : public UIItemTagCtrl {
 public:
  explicit UIItemTagOnChat(UIEditCtrl* line) : m_line(line) {}
  bool CanAddTag(const std::string& name, int width) override;
  void AddTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;

 protected:
  UIEditCtrl* TagOwner() const override { return m_line; }

 private:
  UIEditCtrl* m_line;
};

// The tags of the mail compose window's body box (window 264, control id 468);
// the buttons stand on the mail window, placed by the box's wrapped lines.
class UIItemTagOnMail : public UIItemTagCtrl {
 public:
  ~UIItemTagOnMail() override;
  bool CanAddTag(const std::string& name, int width) override;
  void AddTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;
  // Copies the body box's wrapped lines; returns their count.
  int SetLines(const std::vector<std::string>& lines);

  std::vector<std::string> m_lines;

 protected:
  UIEditCtrl* TagOwner() const override;
};

// The tags of the megaphone input: the NPC text input window (window 100)
// with its edit control of id 469; the buttons stand on that window.
class UIItemTagOnMegaPhone : public UIItemTagCtrl {
 public:
  bool CanAddTag(const std::string& name, int width) override;
  void AddTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;

  int m_shownNameWidth = 0;

 protected:
  UIEditCtrl* TagOwner() const override;
};

// The insertion steps of the mail and megaphone owners: within the tag
// limits, the edit control's text gets the item's shown name (caret at the
// end) and the tag its button and body. False when refused.
bool InsertItemLinkInto(UIItemTagCtrl& tags, UIEditCtrl& edit, const CItemData* item, uint32_t colour);

// The decoding of a link body: 260 fields, all 0 but field 5 (-1 until a card
// block is read); empty for a body of 4 bytes or fewer.
std::vector<int> ParseItemLinkBody(std::string_view body);
// The record of the fields through the session (null without fields or for an
// id the item table does not know).
UIItemPtr ItemFromLinkFields(const std::vector<int>& fields);
int FromBase62(std::string_view text);
