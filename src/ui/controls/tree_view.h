#pragma once
// UITreeView: a scrollable tree of named nodes that the player expands and
// collapses, selects, renames in place and moves by dragging one node onto
// another. Each node is shown by child windows of the tree (a UITVTextButton
// for its name, two UITVBitmapButtons for collapsed and expanded) that report
// to the tree; only the rows in view are laid out, at every draw. Nodes are
// made by the owner and owned by the tree once added.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_window.h"

class UIEditCtrl2;
class UIScrollBar3;
class UITVBitmapButton;
class UITVTextButton;

inline constexpr size_t kTreeNodeNameSize = 350;  // bytes, with the terminator
inline constexpr int kTreeRenameMaxBytes = 246;

struct STreeNode {
  int id = 0;
  int expanded = 0;    // 0 collapsed, 1 expanded
  int iconIndex = -1;  // into iconNames; negative: no icon
  std::string name;    // at most kTreeNodeNameSize - 1 bytes (SetName)
  uint8_t draggable = 0;
  uint8_t container = 0;        // other nodes may be dropped into it
  int secondKey = 0;            // with the id, identifies the node among its siblings
  STreeNode* parent = nullptr;  // the root for top-level nodes once added
  UITVBitmapButton* collapsedButton = nullptr;
  UITVBitmapButton* expandedButton = nullptr;
  UITVTextButton* textButton = nullptr;
  std::list<STreeNode*> children;  // display order; owned by the tree
  std::vector<std::string> iconNames;

  // Cut at a character boundary to the bytes the name may hold.
  void SetName(std::string_view text);
};

class UITreeView : public UIWindow {
 public:
  UITreeView();
  ~UITreeView() override;

  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  virtual void UpdateScrollBar();

  // The window at width x height with its scroll bar and name edit control;
  // the owner places it with Move.
  void Create(int width, int height);
  // Links the node under its parent (the root when it has none) and makes its
  // buttons; the tree owns it from then on. Null when a sibling with the same
  // id and second key already exists: the node is not added and stays the
  // caller's.
  STreeNode* AddNode(STreeNode* node, bool atFront);
  void MakeExpandButtons(STreeNode* node, int id);
  void MakeTextButton(STreeNode* node, int id);
  STreeNode* FindChild(STreeNode* parent, int id, int secondKey) const;
  // Unlinks the child of that id (under the root for a null parent). Without
  // keep it is deleted with its subtree; with keep it stays alive for
  // re-linking. False when no such child exists.
  bool RemoveNode(STreeNode* parent, int id, bool keep);
  bool RemoveNodeOf(STreeNode* node, bool keep);
  void DeleteChildren(STreeNode* node);
  // A new empty root; every previous node is freed.
  void Clear();
  void HideAll();

  STreeNode* GetRoot() const { return m_root; }
  STreeNode* GetSelected() const { return m_selected; }
  UIScrollBar3* GetScrollBar() const { return m_scrollBar; }
  UIEditCtrl2* GetNameEdit() const { return m_nameEdit; }
  // True when the node is the root or lies below it.
  bool Contains(const STreeNode* node) const;

  UIScrollBar3* m_scrollBar = nullptr;
  int m_barNeeded = 0;
  STreeNode* m_root = nullptr;
  STreeNode* m_selected = nullptr;
  STreeNode* m_dragSource = nullptr;
  STreeNode* m_dropTarget = nullptr;
  STreeNode* m_editNode = nullptr;
  UIEditCtrl2* m_nameEdit = nullptr;
  int m_gap = 5;
  int m_rowHeight = 20;
  int m_rowCount = 0;
  int m_topRow = 0;
  uint8_t m_pointerInside = 0;
  // The text colour of the selected node and the fill behind the drop target
  // (and the nodes in it) during a drag; GDI order.
  uint32_t m_selectedColour = 0xFF0000;
  uint32_t m_dropMarkColour = 0xFBDFCA;

 private:
  static STreeNode* MakeRoot();
  void LayoutNodes(std::list<STreeNode*>& children, int x, int& y);
  void Unlink(STreeNode* node, bool keep);
  void DropExpandButtons(STreeNode* node);
  void DropTextButton(STreeNode* node);
  void DeleteTree(STreeNode* node);
  int Scroll(int newTop);
  void NotifyParent(int message, STreeNode* node, UIWindow* button, int reportedX);
  void EndRename(bool copy);
};
