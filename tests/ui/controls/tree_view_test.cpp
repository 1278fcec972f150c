#include "ui/controls/tree_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls_harness.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"

namespace ctest {
namespace {

class TreeViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // 9 x 9 expand buttons keep the row height at its 20-pixel default; the
    // text buttons are 14 high, so shown rows step by 19 pixels.
    WriteUiBitmap("basic_interface\\battle_option_b.bmp", 9, 9, 0xFF00FF00);
    WriteUiBitmap("basic_interface\\wnd_mini_b.bmp", 9, 9, 0xFF0000FF);
    host = MakeHost(5, 100, 100, 300, 200);
    tree = Add(host, 10, 10, 200, 100, new UITreeView());
  }

  STreeNode* Node(int id, STreeNode* parent = nullptr, const char* name = nullptr) {
    auto* node = new STreeNode();
    node->id = id;
    node->parent = parent;
    node->SetName(name ? name : ("node" + std::to_string(id)).c_str());
    return tree->AddNode(node, false);
  }

  std::vector<Msg> Sent(int message) const {
    std::vector<Msg> out;
    for (const Msg& m : host->msgs) {
      if (m.message == message) out.push_back(m);
    }
    return out;
  }

  // The screen point in the middle of a node's name, once laid out.
  std::pair<int, int> NamePoint(const STreeNode* node) const {
    const UIWindow* b = node->textButton;
    return {110 + b->m_x + 3, 110 + b->m_y + b->m_h / 2};
  }

  Host* host = nullptr;
  UITreeView* tree = nullptr;
};

TEST_F(TreeViewTest, SiblingWithTheSameKeysIsLinkedOnceAndTheParentGetsExpandButtons) {
  STreeNode* a = Node(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent, tree->GetRoot());
  EXPECT_NE(a->collapsedButton, nullptr);  // top-level nodes always have them
  STreeNode* child = Node(2, a);
  EXPECT_EQ(child->collapsedButton, nullptr);  // a child gets them with its first child

  auto* twin = new STreeNode();
  twin->id = 1;
  EXPECT_EQ(tree->AddNode(twin, false), nullptr);  // refused: still ours
  delete twin;
  auto* otherKey = new STreeNode();
  otherKey->id = 1;
  otherKey->secondKey = 7;
  EXPECT_EQ(tree->AddNode(otherKey, true), otherKey);
  ASSERT_EQ(tree->GetRoot()->children.size(), 2u);
  EXPECT_EQ(tree->GetRoot()->children.front(), otherKey);  // at the front
  EXPECT_EQ(tree->FindChild(nullptr, 1, 7), otherKey);
  EXPECT_EQ(tree->FindChild(a, 2, 0), child);
  EXPECT_EQ(tree->FindChild(a, 3, 0), nullptr);
}

TEST_F(TreeViewTest, NamesAreCutToTheirBytesAtACharacterBoundary) {
  STreeNode node;
  node.SetName(std::string(348, 'a') + Cp("가"));  // the double-byte character would pass byte 349
  EXPECT_EQ(node.name, std::string(348, 'a'));
}

TEST_F(TreeViewTest, ClickingANameExpandsAndCollapsesAndTheRowsFollow) {
  STreeNode* a = Node(1);
  Node(2);
  Node(10, a);
  Node(11, a);
  Frame(0, 0);
  EXPECT_EQ(tree->m_rowCount, 0);  // everything in view: no bar, count reset
  EXPECT_EQ(tree->m_barNeeded, 0);
  EXPECT_EQ(a->children.front()->textButton->m_x, -100);  // collapsed: children not shown

  const auto [x, y] = NamePoint(a);
  Click(x, y);
  EXPECT_EQ(a->expanded, 1);
  EXPECT_EQ(tree->GetSelected(), a);
  ASSERT_EQ(Sent(98).size(), 1u);
  EXPECT_EQ(Sent(98)[0].a, reinterpret_cast<intptr_t>(a));
  Frame(x, y);
  // The children follow their parent's row; their column starts after the
  // parent's expand button, and a leaf has no button of its own.
  const UIWindow* first = a->children.front()->textButton;
  EXPECT_EQ(first->m_y, a->textButton->m_y + 19);
  EXPECT_EQ(first->m_x, 9 + 3);
  EXPECT_EQ(a->expandedButton->m_x, 0);

  Click(x, y);
  EXPECT_EQ(a->expanded, 0);
  Frame(x, y);
  EXPECT_EQ(first->m_x, -100);
}

TEST_F(TreeViewTest, RowsBeyondTheViewGiveTheBarARangeAndScrollingIsClamped) {
  STreeNode* a = Node(1);
  a->expanded = 1;
  for (int i = 0; i < 6; ++i) Node(100 + i, a);
  Node(2);
  Frame(0, 0);
  // 8 rows, 5 in view (100 / 20).
  EXPECT_EQ(tree->m_rowCount, 8);
  EXPECT_EQ(tree->m_barNeeded, 1);
  EXPECT_EQ(tree->GetScrollBar()->GetPos(), 0);

  EXPECT_EQ(tree->SendMsg(tree->GetScrollBar(), 10), 3);  // 4 asked, 3 possible
  EXPECT_EQ(tree->m_topRow, 3);
  EXPECT_EQ(tree->GetScrollBar()->GetPos(), 3);
  Frame(0, 0);
  EXPECT_EQ(a->textButton->m_x, -100);                         // row 0 scrolled out
  EXPECT_EQ(a->children.back()->textButton->m_y, 2 + 3 * 19);  // row 6 is the fourth shown
  EXPECT_EQ(tree->SendMsg(nullptr, 7, -10), -3);
  tree->OnWheel(-120);
  EXPECT_EQ(tree->m_topRow, 3);
  tree->SendMsg(nullptr, 18);
  EXPECT_EQ(tree->m_topRow, 2);

  a->expanded = 0;  // collapsing takes the range back
  Frame(0, 0);
  EXPECT_EQ(tree->m_barNeeded, 0);
  EXPECT_EQ(tree->m_topRow, 0);
}

TEST_F(TreeViewTest, DraggingANodeOntoAContainerMovesItWithItsSubtree) {
  STreeNode* a = Node(1);
  STreeNode* b = Node(2);
  STreeNode* c = Node(3);
  a->draggable = 1;
  b->container = 1;
  Node(10, a);  // a's subtree goes with it
  Frame(0, 0);

  const auto [ax, ay] = NamePoint(a);
  const auto [bx, by] = NamePoint(b);
  Frame(ax, ay);
  Frame(ax, ay, true);
  Frame(bx, by);  // over b during the drag
  EXPECT_EQ(b->expanded, 1);
  Frame(bx, by, false, true);

  ASSERT_EQ(Sent(kMsgTreeNodeMoved).size(), 1u);
  const Msg moved = Sent(kMsgTreeNodeMoved)[0];
  EXPECT_EQ(moved.a, reinterpret_cast<intptr_t>(a));
  EXPECT_EQ(moved.b, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(moved.c, 0);  // from the top level
  EXPECT_EQ(a->parent, b);
  EXPECT_EQ(b->children, std::list<STreeNode*>{a});
  EXPECT_EQ(a->children.size(), 1u);
  EXPECT_EQ(tree->GetRoot()->children, (std::list<STreeNode*>{b, c}));
  EXPECT_EQ(tree->GetSelected(), nullptr);
  Frame(0, 0);
  EXPECT_NE(a->textButton->m_x, -100);  // shown again under b
}

TEST_F(TreeViewTest, DropsOntoTheOwnParentTheOwnChildOrBelowItselfChangeNothing) {
  STreeNode* a = Node(1);
  STreeNode* child = Node(10, a);
  STreeNode* grandChild = Node(20, child);
  a->draggable = child->draggable = 1;
  a->container = child->container = grandChild->container = 1;
  struct Case {
    STreeNode* source;
    STreeNode* target;
  };
  const Case cases[] = {{child, a}, {a, child}, {a, grandChild}, {a, a}};
  for (const Case& k : cases) {
    tree->SendMsg(k.source->textButton, kMsgNodePress, reinterpret_cast<intptr_t>(k.source));
    tree->SendMsg(k.target->textButton, kMsgNodeHover, reinterpret_cast<intptr_t>(k.target));
    tree->SendMsg(k.target->textButton, kMsgTreeNodeMoved, reinterpret_cast<intptr_t>(k.target));
    EXPECT_EQ(child->parent, a);
    EXPECT_EQ(grandChild->parent, child);
    EXPECT_EQ(a->parent, tree->GetRoot());
  }
  EXPECT_TRUE(Sent(kMsgTreeNodeMoved).empty());
  Frame(0, 0);  // the tree still lays out and ends
}

TEST_F(TreeViewTest, RenamingEditsInPlaceCommitsWithEnterAndCopiesTheName) {
  STreeNode* a = Node(1, nullptr, "old");
  Frame(0, 0);
  tree->SendMsg(host, kMsgTreeRename, 0, 0, reinterpret_cast<intptr_t>(a), 300);
  UIEditCtrl2* edit = tree->GetNameEdit();
  EXPECT_EQ(mgr->GetFocus(), edit);
  EXPECT_EQ(edit->m_maxLength, kTreeRenameMaxBytes);
  EXPECT_STREQ(edit->GetText(), "old");
  Frame(0, 0);
  EXPECT_EQ(a->textButton->m_x, -100);  // the edit control takes the name's place
  EXPECT_EQ(edit->m_x, 12);

  Key(35);  // End: the focus selected the whole name
  Chars("er");
  Key(13);
  const auto commits = Sent(kMsgTreeRename);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(commits[0].a), "older");
  EXPECT_EQ(commits[0].b, 6);

  tree->SendMsg(host, kMsgTreeRename, 0, 2, 0, 1);
  EXPECT_EQ(a->name, "older");
  EXPECT_EQ(a->textButton->GetCaption(), "older");
  EXPECT_EQ(edit->m_x, -100);
  EXPECT_EQ(a->textButton->m_x, 12);
}

TEST_F(TreeViewTest, RemovingNodesFreesThemAndTheLastChildTakesTheParentsButtons) {
  STreeNode* a = Node(1);
  STreeNode* child = Node(10, a);
  Node(20, child);
  EXPECT_NE(a->collapsedButton, nullptr);
  tree->SendMsg(child->textButton, kMsgNodeDblClk, reinterpret_cast<intptr_t>(child));
  EXPECT_EQ(tree->GetSelected(), child);
  EXPECT_FALSE(tree->RemoveNode(a, 99, false));
  EXPECT_TRUE(tree->RemoveNode(a, 10, false));  // with its child
  EXPECT_TRUE(a->children.empty());
  EXPECT_EQ(a->collapsedButton, nullptr);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_TRUE(tree->RemoveNodeOf(a, false));
  EXPECT_TRUE(tree->GetRoot()->children.empty());

  Node(2);
  tree->Clear();
  EXPECT_TRUE(tree->GetRoot()->children.empty());
  EXPECT_EQ(tree->GetRoot()->name, "Root");
  Frame(0, 0);
}

}  // namespace
}  // namespace ctest
