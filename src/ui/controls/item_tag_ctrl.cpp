#include "ui/controls/item_tag_ctrl.h"

#include <algorithm>

#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/item_tag_button.h"
#include "ui/language.h"
#include "ui/markup.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr std::string_view kSeparators = "!#$%&'()*+,-/";
constexpr size_t kCardSeparator = 6;    // "("
constexpr size_t kOptionSeparator = 8;  // "*"
constexpr int kCardField = 5;
constexpr int kMaxLinkCards = 4;
constexpr int kMaxLinkOptions = 5;
constexpr int kScrolledOff = 1000;
// The cards, the option count and the options of one link fit the field list.
static_assert(kCardField + 2 + kMaxLinkCards + kMaxLinkOptions * 3 <= static_cast<int>(kItemLinkFieldCount));

using editctrl::Width;

bool IsChatLineId(int id) {
  return id == kChatLineEditId || id == kMegaphoneEditId || id == kChatWndInputEditId || id == kChatWndSecondEditId;
}

// A tag button leaves while its line draws, and the frame's draw list may
// still name it: the manager deletes it at the next frame. A button that is
// no longer in a live window went with its window (or goes with a window the
// manager does not hold, which owns it): it is only forgotten.
void DestroyTagButton(UIWindow* button) {
  UIWindowMgr& mgr = WindowMgr();
  if (!mgr.IsWindowAlive(button)) return;
  UIWindow* parent = button->m_parent;
  mgr.PostDeleteWindow(button);
  if (parent && button->m_parent == parent) parent->RemoveChild(button, true);
}

UIEditCtrl* FocusedEdit() {
  UIWindow* focus = WindowMgr().GetFocus();
  return focus && focus->GetKind() == kEditKind ? static_cast<UIEditCtrl*>(focus) : nullptr;
}

}  // namespace

int FromBase62(std::string_view text) { return DecodeBase62(text); }

std::vector<int> ParseItemLinkBody(std::string_view body) {
  if (body.size() <= 4) return {};
  std::vector<int> fields(kItemLinkFieldCount, 0);
  fields[kCardField] = -1;
  fields[0] = FromBase62(body.substr(0, 5));
  fields[1] = FromBase62(body.substr(5, 1));
  std::vector<int> cards;
  bool cardBlock = false;
  std::vector<int> options;  // id, parameter, value per option
  size_t current = 2;
  std::string value;
  size_t pos = 6;
  const auto store = [&](size_t field) {
    // Field 5 is the card count, which only a card block sets.
    if (!value.empty() && field < kSeparators.size() && field != static_cast<size_t>(kCardField))
      fields[field] = FromBase62(value);
    value.clear();
  };
  // Reads the value that follows a separator at pos (pos moves to the next
  // separator or the end).
  const auto readValue = [&]() {
    std::string v;
    for (++pos; pos < body.size(); ++pos) {
      const char c = body[pos];
      if (kSeparators.find(c) != std::string_view::npos || c == '\0') break;
      if (static_cast<unsigned char>(c) >= '0') v += c;
    }
    return FromBase62(v);
  };
  while (pos < body.size() && body[pos] != '\0') {
    const char c = body[pos];
    const size_t sep = kSeparators.find(c);
    if (sep == std::string_view::npos) {
      if (static_cast<unsigned char>(c) >= '0') value += c;
      ++pos;
      continue;
    }
    store(current);
    if (sep == kCardSeparator) {
      cardBlock = true;
      while (pos < body.size() && body[pos] == '(') {
        const int card = readValue();
        // An item has four card slots, however many blocks carry them: more
        // from outside are dropped, so the options always fit the fields.
        if (cards.size() < static_cast<size_t>(kMaxLinkCards)) cards.push_back(card);
      }
      current = sep;
      continue;
    }
    if (sep == kOptionSeparator) {
      const int id = readValue();
      int param = 0, v = 0;
      if (pos < body.size() && body[pos] == '+') param = readValue();
      if (pos < body.size() && body[pos] == ',') v = readValue();
      if (options.size() < static_cast<size_t>(kMaxLinkOptions) * 3) options.insert(options.end(), {id, param, v});
      current = sep;
      continue;
    }
    current = sep;
    ++pos;
  }
  store(current);
  if (cardBlock) {
    fields[kCardField] = static_cast<int>(cards.size());
    std::copy(cards.begin(), cards.end(), fields.begin() + kCardField + 1);
  }
  if (!options.empty()) {
    const size_t at = static_cast<size_t>(fields[kCardField] + 7);
    fields[at] = static_cast<int>(options.size() / 3);
    std::copy(options.begin(), options.end(), fields.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  }
  return fields;
}

UIItemPtr ItemFromLinkFields(const std::vector<int>& fields) {
  const UIControlsHost& host = GetUIControlsHost();
  if (fields.size() < kItemLinkFieldCount || !host.itemFromLink || !host.deleteItem) return nullptr;
  UIItemLinkInfo link;
  link.index = fields[0];
  link.equip = fields[1] != 0;
  link.itemId = fields[2];
  link.refine = fields[3];
  link.linkValue = fields[4];
  link.cardCount = fields[kCardField];
  // Without a card block the link carries neither cards nor options.
  if (link.cardCount >= 0 && link.cardCount <= kMaxLinkCards) {
    for (int i = 0; i < link.cardCount; ++i) link.cards[i] = fields[static_cast<size_t>(6 + i)];
    const size_t at = static_cast<size_t>(link.cardCount + 7);
    link.optionCount = std::clamp(fields[at], 0, kMaxLinkOptions);
    for (int i = 0; i < link.optionCount; ++i) {
      const size_t o = at + 1 + static_cast<size_t>(i) * 3;
      link.options[i] = {fields[o], fields[o + 1], fields[o + 2]};
    }
  } else {
    link.cardCount = -1;
  }
  link.identified = true;
  return UIItemPtr(host.itemFromLink(link));
}

UIItemPtr UIEditCtrl::DecodeItemLink(std::string_view body, std::string* name) {
  UIItemPtr item = ItemFromLinkFields(ParseItemLinkBody(body));
  if (!item) return nullptr;
  const UIControlsHost& host = GetUIControlsHost();
  UIItemLinkInfo info;
  if (name && host.describeItem && host.describeItem(item.get(), &info)) *name = info.name;
  return item;
}

void UIItemTagCtrl::ToBase62(std::string& out, int value) { out = EncodeBase62(value); }

std::string UIItemTagCtrl::EncodeBody(const UIItemLinkInfo& item) {
  std::string body = EncodeBase62(item.index);
  if (body.size() < 5) body.insert(0, 5 - body.size(), '0');
  body += item.equip ? "1" : "0";
  body += EncodeBase62(item.itemId);
  if (item.refine != 0) body += "%" + EncodeBase62(item.refine);
  body += "&" + EncodeBase62(item.linkValue);
  const bool anyCard = std::any_of(std::begin(item.cards), std::end(item.cards), [](int c) { return c != 0; });
  const int cards = anyCard || item.slotCount == 0 ? kMaxLinkCards : std::clamp(item.slotCount, 0, kMaxLinkCards);
  for (int i = 0; i < cards; ++i) body += "(" + EncodeBase62(item.cards[i]);
  // Option ids and values are signed 16-bit numbers: they travel as their
  // 16-bit patterns, which base 62 can write.
  for (int i = 0; i < std::clamp(item.optionCount, 0, kMaxLinkOptions); ++i) {
    const UIItemLinkInfo::Option& o = item.options[i];
    body +=
        "*" + EncodeBase62(o.id & 0xFFFF) + "+" + EncodeBase62(o.param & 0xFF) + "," + EncodeBase62(o.value & 0xFFFF);
  }
  return body;
}

UIItemTagCtrl::~UIItemTagCtrl() { ClearTags(); }

std::string UIItemTagCtrl::ShortName(std::string_view name) const {
  std::string shortened;
  GetShortenedText(shortened, name, m_tagWidth / 2);
  return shortened;
}

std::string UIItemTagCtrl::ShownName(std::string_view name) const { return "<" + ShortName(name) + ">"; }

void UIItemTagCtrl::SetTagText(std::string_view text, int width) {
  m_tagText = std::string(text);
  m_tagWidth = width;
}

const std::string& UIItemTagCtrl::MakeItemTagText(std::string* out, const std::string& name) {
  m_tagText += ShownName(name);
  if (out) *out = m_tagText;
  return m_tagText;
}

bool UIItemTagCtrl::CanAddTag(const std::string& name, int width) { return true; }

void UIItemTagCtrl::AddTagButton(UIItemTagButton* button) {
  if (UIWindow* focus = WindowMgr().GetFocus()) focus->AddChild(button);
}

void UIItemTagCtrl::RemoveTagButton(UIItemTagButton* button) {
  // The button leaves the window it stands on, wherever the focus is now.
  if (button) DestroyTagButton(button);
}

bool UIItemTagCtrl::EncodeItemLink(const CItemData* item, uint32_t colour) {
  const UIControlsHost& host = GetUIControlsHost();
  UIItemLinkInfo info;
  if (!item || !host.describeItem || !host.describeItem(item, &info)) return false;
  auto* button = new UIItemTagButton();
  button->SetText(ShownName(info.name).c_str(), static_cast<int>(colour), 0, 12, false, false);
  button->SetToolTip(("<" + info.name + ">").c_str());
  button->m_id = kItemLinkControlId;
  button->Move(0, 0);
  button->SetItem(CopyUiItem(item));
  UIItemTagRecord record;
  record.button = button;
  record.idCode = EncodeBase62(info.itemId);
  record.name = info.name;
  record.body = EncodeBody(info);
  AddTagButton(button);
  if (!button->m_parent) {  // no window to stand on: no tag
    delete button;
    return false;
  }
  m_tags.push_back(std::move(record));
  return true;
}

void UIItemTagCtrl::RemoveTag(std::list<UIItemTagRecord>::iterator& it) {
  UIItemTagButton* button = it->button;
  it = m_tags.erase(it);
  RemoveTagButton(button);
}

void UIItemTagCtrl::ClearTags() {
  while (!m_tags.empty()) {
    auto it = m_tags.begin();
    RemoveTag(it);
  }
}

void UIItemTagCtrl::ReorderTags() {
  std::list<UIItemTagRecord> ordered;
  int count = 0;
  for (size_t open = m_tagText.find('<'); open != std::string::npos && !m_tags.empty();
       open = m_tagText.find('<', open + 1)) {
    const size_t close = m_tagText.find('>', open);
    if (close == std::string::npos) continue;
    const std::string_view span = std::string_view(m_tagText).substr(open, close - open + 1);
    for (auto it = m_tags.begin(); it != m_tags.end(); ++it) {
      if (span.find(ShortName(it->name)) == std::string_view::npos) continue;
      it->order = count++;
      ordered.splice(ordered.end(), m_tags, it);
      break;
    }
  }
  ClearTags();  // the tags no span names
  m_tags.swap(ordered);
}

bool UIItemTagCtrl::CheckTag(std::list<UIItemTagRecord>::iterator& it) {
  const std::string name = ShortName(it->name);
  const size_t length = name.size();
  if (name.empty() || m_tagText.find(name) == std::string::npos) {
    RemoveTag(it);
    return true;
  }
  UIEditCtrl* owner = TagOwner();
  CLanguage* lang = editctrl::Input();
  const bool focused = owner && lang && owner->IsFocused();
  int caret = -1;
  if (focused) lang->GetSelection(nullptr, &caret);
  const bool blocked = editctrl::MailComposeBlocksSnapping();
  int intact = 0;
  for (size_t p = m_tagText.find(name); p != std::string::npos; p = m_tagText.find(name, p + 1)) {
    const bool open = p > 0 && m_tagText[p - 1] == '<';
    const bool close = p + length < m_tagText.size() && m_tagText[p + length] == '>';
    if (open && close) {
      if (intact++ == it->order) return false;
      continue;
    }
    if (open == close || !focused || blocked) continue;
    if (caret != static_cast<int>(open ? p + length : p)) continue;
    // One bracket was deleted at the caret: the rest of the tag goes too.
    const size_t from = open ? p - 1 : p;
    const size_t to = close ? p + length + 1 : p + length;
    m_tagText = m_tagText.substr(0, from) + m_tagText.substr(to);
    lang->ClearInput();
    lang->InsertText(m_tagText);
    owner->SyncFromInput();
    RemoveTag(it);
    return true;
  }
  return false;
}

void UIItemTagCtrl::KeepCaretOutOfTag(const std::string& prefix, int nameLength) {
  UIEditCtrl* owner = TagOwner();
  CLanguage* lang = editctrl::Input();
  // Only the focus owns the global text input.
  if (!owner || !lang || !owner->IsFocused() || editctrl::MailComposeBlocksSnapping()) return;
  const int n = static_cast<int>(prefix.size());
  int caret = 0;
  lang->GetSelection(nullptr, &caret);
  if (n < caret && caret < n + nameLength + 2) {
    const int m = caret < n + nameLength / 2 + 1 ? n + nameLength + 2 : n;
    lang->SetSelection(m, m);
  }
}

void UIItemTagCtrl::SyncTags() {
  m_tagSendText.clear();
  if (static_cast<int>(m_tags.size()) != m_knownTagCount) {
    ReorderTags();
    m_knownTagCount = static_cast<int>(m_tags.size());
  }
  std::string rest = m_tagText;
  std::string prefix;
  UIEditCtrl* focus = FocusedEdit();
  for (auto it = m_tags.begin(); it != m_tags.end();) {
    if (CheckTag(it)) break;
    const std::string shown = ShownName(it->name);
    const size_t at = rest.find(shown);
    if (at == std::string::npos) {
      ++it;
      continue;
    }
    const std::string before = rest.substr(0, at);
    prefix += before;
    m_tagSendText += before;
    int xOverride = 0;
    size_t shownFrom = 0;
    if (focus && IsChatLineId(focus->m_id)) {
      const int first = focus->m_firstVisible;
      if (first != 0 && first >= static_cast<int>(prefix.size())) xOverride = kScrolledOff;
      shownFrom = std::min(prefix.size(), static_cast<size_t>(std::max(first, 0)));
    }
    PlaceTagButton(it->button, prefix.substr(shownFrom), xOverride);
    KeepCaretOutOfTag(prefix, static_cast<int>(shown.size()) - 2);
    m_tagSendText += "<ITEML>" + it->body + "</ITEML>";
    rest = rest.substr(at + shown.size());
    prefix += shown;
    ++it;
  }
  m_tagSendText += rest;
}

bool UIItemTagOnChat::CanAddTag(const std::string& name, int width) {
  UIEditCtrl* focus = FocusedEdit();
  const bool chatFocused = focus && (focus->m_id == kChatLineEditId || focus->m_id == kChatWndSecondEditId);
  if (!chatFocused && !IsChatInputActive()) {
    ClearTags();
    return false;
  }
  if (m_tags.size() >= kMaxItemTags) return false;
  m_tagWidth = width;
  const std::string shown = ShownName(name);
  UIEditCtrl* target = focus ? focus : m_line;
  if (!target) return false;
  return static_cast<size_t>(target->GetTextLength()) + shown.size() <=
         static_cast<size_t>(std::max(target->m_maxLength, 0));
}

void UIItemTagOnChat::AddTagButton(UIItemTagButton* button) {
  // On the line whose text holds the tag (the focused chat line when linked).
  if (m_line) {
    m_line->AddChild(button);
  } else {
    UIItemTagCtrl::AddTagButton(button);
  }
}

void UIItemTagOnChat::PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {
  if (!button || !m_line) return;
  const int x = xOverride != 0 ? xOverride : editctrl::Width(before, before.size()) + 2;
  button->Move(x, m_line->m_textY - 1);
}

namespace {

// The edit control of a window: its descendant with the id, or with any id
// when id is 0.
UIEditCtrl* FindEdit(UIWindow* window, int id) {
  if (!window) return nullptr;
  for (UIWindow* child : window->m_children) {
    if (child->GetKind() == kEditKind && (id == 0 || child->m_id == id)) return static_cast<UIEditCtrl*>(child);
    if (UIEditCtrl* found = FindEdit(child, id)) return found;
  }
  return nullptr;
}

UIWindow* OpenWindow(int id) { return WindowMgr().GetWindow(id); }

bool FitsIn(const UIEditCtrl* edit, size_t extra) {
  return edit &&
         static_cast<size_t>(edit->GetTextLength()) + extra <= static_cast<size_t>(std::max(edit->m_maxLength, 0));
}

}  // namespace

bool InsertItemLinkInto(UIItemTagCtrl& tags, UIEditCtrl& edit, const CItemData* item, uint32_t colour) {
  const UIControlsHost& host = GetUIControlsHost();
  UIItemLinkInfo info;
  if (!item || !host.describeItem || !host.describeItem(item, &info)) return false;
  if (!tags.CanAddTag(info.name, edit.m_w)) return false;
  tags.SetTagText(edit.GetText(), edit.m_w);
  std::string text;
  tags.MakeItemTagText(&text, info.name);
  edit.SetText(text.c_str());
  edit.MoveCaretToEnd();
  return tags.EncodeItemLink(item, colour);
}

UIItemTagOnMail::~UIItemTagOnMail() { m_lines.clear(); }

UIEditCtrl* UIItemTagOnMail::TagOwner() const { return FindEdit(OpenWindow(kWndMailCompose), kMailBodyEditId); }

int UIItemTagOnMail::SetLines(const std::vector<std::string>& lines) {
  m_lines = lines;
  return static_cast<int>(m_lines.size());
}

bool UIItemTagOnMail::CanAddTag(const std::string& name, int width) {
  if (m_tags.size() >= kMaxItemTags) return false;
  m_tagWidth = width;
  return FitsIn(TagOwner(), ShownName(name).size());
}

void UIItemTagOnMail::AddTagButton(UIItemTagButton* button) {
  if (UIWindow* mail = OpenWindow(kWndMailCompose)) mail->AddChild(button);
}

void UIItemTagOnMail::PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {
  auto* box = dynamic_cast<UIEditCtrl3*>(TagOwner());
  if (!button || !box) return;
  // The line of the tag: whole lines are taken off the text before it.
  size_t rest = before.size();
  int line = 0, summed = 0;
  for (const std::string& text : m_lines) {
    if (rest < text.size()) break;
    rest -= text.size();
    summed += Width(text, text.size());
    ++line;
  }
  const int lineHeight = std::max(box->GetLineHeight(), 1);
  const int first = box->m_firstVisibleLine;
  if (line < first || line > first + box->m_h / lineHeight - 1) {
    button->Move(1000, 1000);
    return;
  }
  button->Move(box->m_x + Width(before, before.size()) - summed + 2, box->m_y + (line - first) * lineHeight);
}

UIEditCtrl* UIItemTagOnMegaPhone::TagOwner() const { return FindEdit(OpenWindow(kWndNpcTextInput), 0); }

bool UIItemTagOnMegaPhone::CanAddTag(const std::string& name, int width) {
  if (m_tags.size() >= kMaxItemTags) return false;
  m_tagWidth = width;
  const std::string shown = ShownName(name);
  m_shownNameWidth = Width(shown, shown.size());
  return FitsIn(TagOwner(), shown.size());
}

void UIItemTagOnMegaPhone::AddTagButton(UIItemTagButton* button) {
  if (UIWindow* window = OpenWindow(kWndNpcTextInput)) window->AddChild(button);
}

void UIItemTagOnMegaPhone::PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {
  UIEditCtrl* edit = TagOwner();
  if (!button || !edit || edit->m_id != kMegaphoneEditId) return;
  const int beforeWidth = Width(before, before.size());
  int x;
  if (edit->m_w < beforeWidth + m_shownNameWidth) {
    x = kScrolledOff;
  } else if (xOverride != 0) {
    x = xOverride;
  } else {
    x = edit->m_x + beforeWidth + 2;
  }
  button->Move(x, edit->m_y + 1);
}
