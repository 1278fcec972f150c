#include "ui/controls/tree_view.h"

#include <algorithm>
#include <cstring>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kAway = -100;  // where hidden buttons and the idle edit control wait
constexpr int kEditWidth = 100;
constexpr int kEditHeight = 19;
constexpr int kBarInset = 10;  // the bar stands this far left of the right edge

void SetCursor(int type) {
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(type);
}

std::string InterfacePath(const char* name) { return std::string(kUiFolder) + "basic_interface\\" + name; }

STreeNode* NodeOf(intptr_t a) { return reinterpret_cast<STreeNode*>(a); }

}  // namespace

void STreeNode::SetName(std::string_view text) { name = CutTextToBytes(text, kTreeNodeNameSize - 1); }

UITreeView::UITreeView() : m_root(MakeRoot()) {}

UITreeView::~UITreeView() { DeleteTree(m_root); }

STreeNode* UITreeView::MakeRoot() {
  auto* root = new STreeNode();
  root->SetName("Root");
  return root;
}

void UITreeView::DeleteTree(STreeNode* node) {
  if (!node) return;
  for (STreeNode* child : node->children) DeleteTree(child);
  delete node;
}

void UITreeView::Create(int width, int height) {
  UIWindow::Create(width, height);
  UpdateScrollBar();
}

void UITreeView::OnCreate(int width, int height) {
  m_scrollBar = new UIScrollBar3();
  m_scrollBar->Create(width - kBarInset, 0, 1, height);
  AddChild(m_scrollBar);
  m_nameEdit = new UIEditCtrl2();
  m_nameEdit->Create(kEditWidth, kEditHeight);
  m_nameEdit->Move(kAway, kAway);
  AddChild(m_nameEdit);
}

void UITreeView::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (m_scrollBar) {
    m_scrollBar->Move(width - kBarInset, 0);
    m_scrollBar->Resize(m_scrollBar->m_w, height);
  }
  UpdateScrollBar();
}

bool UITreeView::Contains(const STreeNode* node) const {
  if (!node) return false;
  std::vector<const STreeNode*> stack{m_root};
  while (!stack.empty()) {
    const STreeNode* n = stack.back();
    stack.pop_back();
    if (n == node) return true;
    for (const STreeNode* child : n->children) stack.push_back(child);
  }
  return false;
}

STreeNode* UITreeView::AddNode(STreeNode* node, bool atFront) {
  if (!node) return nullptr;
  STreeNode* parent = node->parent ? node->parent : m_root;
  if (FindChild(parent, node->id, node->secondKey)) return nullptr;
  if (parent == m_root) {
    MakeExpandButtons(node, node->id);
  } else if (!parent->collapsedButton && !parent->expandedButton) {
    MakeExpandButtons(parent, parent->id);
  }
  MakeTextButton(node, node->id);
  node->parent = parent;
  if (atFront) {
    parent->children.push_front(node);
  } else {
    parent->children.push_back(node);
  }
  return node;
}

void UITreeView::MakeExpandButtons(STreeNode* node, int id) {
  if (!node || node == m_root) return;
  const auto make = [&](const char* name) {
    auto* button = new UITVBitmapButton();
    const std::string path = InterfacePath(name);
    for (int state = 0; state < 3; ++state) button->SetBitmapName(path.c_str(), state);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(kAway, kAway);
    button->m_id = id;
    button->SetNode(node);
    AddChild(button);
    m_rowHeight = std::max(m_rowHeight, m_gap + button->m_h);
    return button;
  };
  node->collapsedButton = make("battle_option_b.bmp");
  node->expandedButton = make("wnd_mini_b.bmp");
}

void UITreeView::MakeTextButton(STreeNode* node, int id) {
  if (!node || node == m_root) return;
  auto* button = new UITVTextButton();
  button->Create(1, 1);
  button->SetText(node->name);
  button->Move(kAway, kAway);
  button->m_id = id;
  button->SetNode(node);
  AddChild(button);
  node->textButton = button;
  m_rowHeight = std::max(m_rowHeight, m_gap + button->m_h);
}

STreeNode* UITreeView::FindChild(STreeNode* parent, int id, int secondKey) const {
  const STreeNode* p = parent ? parent : m_root;
  for (STreeNode* child : p->children) {
    if (child->id == id && child->secondKey == secondKey) return child;
  }
  return nullptr;
}

// A dropped button stays a child of the tree (it may be the window whose
// message is being handled right now), out of sight and without its node.
void UITreeView::DropExpandButtons(STreeNode* node) {
  for (UITVBitmapButton** slot : {&node->collapsedButton, &node->expandedButton}) {
    if (!*slot) continue;
    (*slot)->Move(kAway, kAway);
    (*slot)->SetNode(nullptr);
    *slot = nullptr;
  }
}

void UITreeView::DropTextButton(STreeNode* node) {
  if (!node->textButton) return;
  node->textButton->Move(kAway, kAway);
  node->textButton->SetNode(nullptr);
  node->textButton = nullptr;
}

void UITreeView::DeleteChildren(STreeNode* node) {
  if (!node) return;
  for (STreeNode* child : node->children) {
    DeleteChildren(child);
    DropExpandButtons(child);
    DropTextButton(child);
    for (STreeNode** held : {&m_selected, &m_dragSource, &m_dropTarget, &m_editNode}) {
      if (*held == child) *held = nullptr;
    }
    delete child;
  }
  node->children.clear();
}

void UITreeView::Unlink(STreeNode* node, bool keep) {
  STreeNode* parent = node->parent ? node->parent : m_root;
  if (!keep) {
    DeleteChildren(node);
    DropExpandButtons(node);
    DropTextButton(node);
  } else if (node->textButton) {
    node->textButton->Move(kAway, kAway);  // kept with the node, given back on re-linking
  }
  parent->children.remove(node);
  if (!keep) {
    for (STreeNode** held : {&m_selected, &m_dragSource, &m_dropTarget, &m_editNode}) {
      if (*held == node) *held = nullptr;
    }
    delete node;
  }
  if (parent->children.empty()) DropExpandButtons(parent);
}

bool UITreeView::RemoveNode(STreeNode* parent, int id, bool keep) {
  const STreeNode* p = parent ? parent : m_root;
  const auto it = std::find_if(p->children.begin(), p->children.end(), [id](STreeNode* c) { return c->id == id; });
  if (it == p->children.end()) return false;
  Unlink(*it, keep);
  return true;
}

// The node itself, not the first child of its parent with its id: siblings may
// share an id and differ by their second key.
bool UITreeView::RemoveNodeOf(STreeNode* node, bool keep) {
  if (!node || node == m_root || !Contains(node)) return false;
  Unlink(node, keep);
  return true;
}

void UITreeView::Clear() {
  HideAll();
  m_selected = m_dragSource = m_dropTarget = m_editNode = nullptr;
  DeleteChildren(m_root);
  DeleteTree(m_root);
  m_root = MakeRoot();
  UpdateScrollBar();
}

void UITreeView::HideAll() {
  std::vector<STreeNode*> stack(m_root->children.begin(), m_root->children.end());
  while (!stack.empty()) {
    STreeNode* node = stack.back();
    stack.pop_back();
    for (UIWindow* button :
         std::initializer_list<UIWindow*>{node->collapsedButton, node->expandedButton, node->textButton}) {
      if (button) button->Move(kAway, kAway);
    }
    stack.insert(stack.end(), node->children.begin(), node->children.end());
  }
}

void UITreeView::OnDraw() {
  ClearDC(kColorKey);
  if (m_parent) m_parent->Invalidate();
  HideAll();
  m_rowCount = 0;
  int y = 0;
  LayoutNodes(m_root->children, 0, y);
  UpdateScrollBar();
}

void UITreeView::LayoutNodes(std::list<STreeNode*>& children, int x, int& y) {
  const int visible = m_h / m_rowHeight;
  const int g = m_gap - 2;
  for (STreeNode* child : children) {
    const int row = m_rowCount++;
    bool inView = row >= m_topRow && row < m_topRow + visible;
    int textX = x + (child->expandedButton ? child->expandedButton->m_w + g : 0);
    int h = m_rowHeight;
    if (inView && child->iconIndex >= 0 && static_cast<size_t>(child->iconIndex) < child->iconNames.size()) {
      UIBitmapView icon;
      if (GetUiBitmap(ResolveUiPath(child->iconNames[static_cast<size_t>(child->iconIndex)]), &icon)) {
        DrawBitmap(textX, y, &icon, true);
        // An icon that would pass the bottom edge ends what this row shows.
        if (y + icon.height >= m_h) {
          inView = false;
        } else {
          textX += icon.width + g;
        }
      }
    }
    if (inView && child->textButton) {
      UITVTextButton* button = child->textButton;
      button->SetHighlight(false, 0);
      button->m_background = 0;
      if (child == m_selected) button->SetHighlight(true, static_cast<int>(m_selectedColour));
      const bool parentMarked = child->parent && child->parent->textButton && child->parent->textButton->m_background;
      if (m_pointerInside && m_dragSource && (child == m_dropTarget || parentMarked)) {
        button->m_background = 1;
        button->m_fill = 1;
        button->m_fillColour = m_dropMarkColour;
      }
      button->Move(textX, y + 2);
      const int width = m_w - textX - 2 - (m_barNeeded && m_scrollBar ? m_scrollBar->m_w : 0);
      button->SetWidth(width, button->m_h);
      if (child == m_editNode && m_nameEdit) {
        m_nameEdit->Resize(button->m_w, button->m_h);
        m_nameEdit->Move(button->m_x, button->m_y);
        button->Move(kAway, kAway);
      }
      m_rowHeight = std::max(m_rowHeight, button->m_h + m_gap);
      h = button->m_h + m_gap;
    }
    UITVBitmapButton* shown = child->expanded ? child->expandedButton : child->collapsedButton;
    if (inView) {
      if (shown) shown->Move(x, y + 4);
      y += h;
    }
    // Rows of an expanded node count whether or not they are in view, so the
    // range stays the same wherever the view stands.
    if (child->expanded && !child->children.empty()) {
      LayoutNodes(child->children, x + (child->expandedButton ? child->expandedButton->m_w : 0) + g, y);
    }
  }
}

void UITreeView::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int visible = m_h / m_rowHeight;
  int excess = m_rowCount - visible;
  if (excess < 0) {
    m_barNeeded = 0;
    excess = 0;
  } else {
    m_barNeeded = m_rowCount != visible;
  }
  m_scrollBar->SetRange(m_barNeeded ? excess : 0, visible, m_rowCount);
  if (!m_barNeeded) {
    m_topRow = 0;
    m_rowCount = 0;
  }
  m_scrollBar->Invalidate();
}

int UITreeView::Scroll(int newTop) {
  HideAll();
  const int visible = m_h / m_rowHeight;
  const int old = m_topRow;
  // Lowered to the last page first, then raised to 0: the other order leaves a
  // negative top row when every row fits, and then no row is in view.
  m_topRow = std::max(0, std::min(newTop, m_rowCount - visible));
  if (m_scrollBar) {
    m_scrollBar->SetPos(m_topRow);
    m_scrollBar->Invalidate();
  }
  Invalidate();
  if (m_parent) m_parent->Invalidate();
  return m_topRow - old;
}

void UITreeView::NotifyParent(int message, STreeNode* node, UIWindow* button, int reportedX) {
  if (!m_parent) return;
  const int x = button ? button->m_x + reportedX : reportedX;
  const int middle = button ? button->m_y + button->m_h / 2 : 0;
  m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(node), x, middle, 0);
}

void UITreeView::EndRename(bool copy) {
  if (!m_nameEdit) return;
  const int editX = m_nameEdit->m_x, editY = m_nameEdit->m_y;
  m_nameEdit->Move(kAway, kAway);
  if (m_editNode) {
    if (copy) {
      m_editNode->SetName(m_nameEdit->GetText());
      if (m_editNode->textButton) m_editNode->textButton->SetText(m_editNode->name);
    }
    if (m_editNode->textButton) m_editNode->textButton->Move(editX, editY);
  }
  m_editNode = nullptr;
}

intptr_t UITreeView::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int visible = m_h / m_rowHeight;
  switch (message) {
    case kMsgEnter:
      if (sender && sender == m_nameEdit && m_editNode) SendMsg(this, kMsgTreeRename, 0, 1, 0, 0);
      return 0;
    case kMsgScrollV:
      return Scroll(m_topRow + static_cast<int>(a));
    case kMsgPageUp:
      return Scroll(m_topRow + 1 - visible);
    case kMsgPageDown:
      return Scroll(m_topRow + visible - 1);
    case kMsgUp:
    case kMsgDown:
      if (m_barNeeded) SendMsg(m_scrollBar, kMsgScrollV, message == kMsgUp ? -1 : 1, 0, 0, 0);
      return 0;
    case kMsgNodeDblClk: {
      STreeNode* node = NodeOf(a);
      if (!node) return 0;
      m_selected = node;
      NotifyParent(kMsgNodeDblClk, node, sender, static_cast<int>(b));
      return 0;
    }
    case kMsgTextButtonClick:
    case kMsgTextButtonRightClick:
    case kMsgBitmapButton2Click: {
      STreeNode* node = NodeOf(a);
      if (!node) return 0;
      m_dragSource = m_dropTarget = nullptr;
      m_selected = node;
      if (message == kMsgTextButtonRightClick) {
        NotifyParent(message, node, sender, static_cast<int>(b));
        return 0;
      }
      if (!node->children.empty()) {
        HideAll();
        node->expanded = node->expanded ? 0 : 1;
        UITVBitmapButton* now = node->expanded ? node->expandedButton : node->collapsedButton;
        if (now && sender) now->Move(sender->m_x, message == kMsgTextButtonClick ? sender->m_y - 6 : sender->m_y);
        Invalidate();
      }
      if (message == kMsgTextButtonClick) NotifyParent(message, node, sender, static_cast<int>(b));
      return 0;
    }
    case kMsgNodePress: {
      STreeNode* node = NodeOf(a);
      if (!node) return 0;
      m_selected = node;
      if (node->draggable) m_dragSource = node;
      return 0;
    }
    case kMsgNodeHover: {
      STreeNode* node = NodeOf(a);
      SetCursor(0);
      // The dragged node itself is no target.
      if (!node || !m_dragSource || node == m_dragSource) return 0;
      m_dropTarget = node->container ? node : node->parent;
      if (m_dropTarget) m_dropTarget->expanded = 1;
      Invalidate();
      return 0;
    }
    case kMsgTreeNodeMoved: {
      STreeNode* source = m_dragSource;
      STreeNode* target = sender && sender == m_parent ? nullptr : m_dropTarget;
      if (!target) target = m_root;
      // A node never goes into itself or below itself: that would cut its
      // subtree off the tree.
      bool refused = !source || target == source->parent || source == target->parent;
      for (const STreeNode* n = target; !refused && n; n = n->parent) refused = n == source;
      if (!refused) {
        SetCursor(2);
        STreeNode* oldParent = source->parent;
        Unlink(source, true);  // the source itself (see RemoveNodeOf)
        source->parent = target;
        // As in AddNode: a node gets its expand buttons with its first child.
        if (target != m_root && !target->collapsedButton && !target->expandedButton)
          MakeExpandButtons(target, target->id);
        target->children.push_back(source);
        if (m_parent) {
          m_parent->SendMsg(this, kMsgTreeNodeMoved, reinterpret_cast<intptr_t>(source),
                            reinterpret_cast<intptr_t>(target == m_root ? nullptr : target),
                            reinterpret_cast<intptr_t>(oldParent == m_root ? nullptr : oldParent), 0);
        }
        HideAll();
      }
      m_selected = m_dragSource = m_dropTarget = nullptr;
      Invalidate();
      return 0;
    }
    case kMsgTreeRename:
      if (b == 0) {
        STreeNode* node = NodeOf(c);
        if (!node || node == m_root || !Contains(node) || !m_nameEdit) return 0;
        m_nameEdit->SetMaxLength(std::clamp(static_cast<int>(d), 0, kTreeRenameMaxBytes));
        m_nameEdit->SetText(node->name.c_str());
        m_editNode = node;
        WindowMgr().SetFocus(m_nameEdit);
        Invalidate();
      } else if (b == 1) {
        if (m_nameEdit && WindowMgr().GetFocus() == m_nameEdit && m_parent) {
          const char* text = m_nameEdit->GetText();
          m_parent->SendMsg(this, kMsgTreeRename, reinterpret_cast<intptr_t>(text),
                            static_cast<intptr_t>(std::strlen(text)) + 1, 0, 0);
        }
      } else {
        EndRename(d != 0);
      }
      return 0;
    default:
      return 0;
  }
}

void UITreeView::OnLBtnDown(int x, int y) {
  if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UITreeView::OnMouseMove(int x, int y) { m_pointerInside = x >= 0 && y >= 0 && x < m_w && y < m_h; }

void UITreeView::OnLBtnUp(int x, int y) {
  if (x >= 0 && y >= 0 && x < m_w && y < m_h) m_selected = nullptr;
  m_dragSource = m_dropTarget = nullptr;
  m_pointerInside = 0;
  Invalidate();
  if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}

void UITreeView::OnWheel(int delta) {
  if (m_barNeeded) SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? 3 : -3, 0, 0, 0);
}
