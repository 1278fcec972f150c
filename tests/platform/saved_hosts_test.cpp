#include "platform/saved_hosts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Host {
  std::function<int()> call;
  int (*pointer)() = nullptr;
  int number = 0;
};

Host g_host;
int g_sets = 0;

const Host& GetHost() { return g_host; }
void SetHost(const Host& host) {
  g_host = host;
  ++g_sets;
}

int One() { return 1; }
int Two() { return 2; }

class SavedHostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_host = Host{};
    g_sets = 0;
  }
};

// An installer's fields go back to what they held, and a field another
// library set in the meantime stays.
TEST_F(SavedHostsTest, EditPutsBackOnlyTheFieldsItSet) {
  g_host.pointer = Two;  // set by a library installed earlier
  SavedHosts saved;
  saved.Edit(GetHost, SetHost, [](auto& edit) {
    edit(&Host::call, [] { return 7; });
    edit(&Host::pointer, One);
  });
  EXPECT_EQ(g_sets, 1);
  ASSERT_TRUE(g_host.call);
  EXPECT_EQ(g_host.call(), 7);
  EXPECT_EQ(g_host.pointer, One);

  g_host.number = 5;  // set by a library installed later
  saved.Restore();
  EXPECT_FALSE(g_host.call);
  EXPECT_EQ(g_host.pointer, Two);
  EXPECT_EQ(g_host.number, 5);
  EXPECT_EQ(g_sets, 2);

  saved.Restore();  // nothing left to undo
  EXPECT_EQ(g_sets, 2);
  EXPECT_EQ(g_host.pointer, Two);
}

TEST_F(SavedHostsTest, ReplacePutsBackTheWholeHost) {
  g_host.number = 3;
  SavedHosts saved;
  Host mine;
  mine.pointer = One;
  saved.Replace(GetHost, SetHost, mine);
  EXPECT_EQ(g_host.pointer, One);
  EXPECT_EQ(g_host.number, 0);
  g_host.call = [] { return 9; };  // someone's recorder, gone with the host
  saved.Restore();
  EXPECT_FALSE(g_host.call);
  EXPECT_EQ(g_host.pointer, nullptr);
  EXPECT_EQ(g_host.number, 3);
}

// Installing twice and clearing once leaves the host as it was at first; a
// host held in a variable is edited in place.
TEST_F(SavedHostsTest, ChangesGoBackLastFirst) {
  Host local;
  SavedHosts saved;
  for (int round = 1; round <= 2; ++round) {
    saved.Edit(GetHost, SetHost, [round](auto& edit) { edit(&Host::number, round); });
    saved.Edit(local, [round](auto& edit) { edit(&Host::number, 10 * round); });
  }
  EXPECT_EQ(g_host.number, 2);
  EXPECT_EQ(local.number, 20);
  saved.Restore();
  EXPECT_EQ(g_host.number, 0);
  EXPECT_EQ(local.number, 0);
}

}  // namespace
