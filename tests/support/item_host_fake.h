#pragma once
// The session side of the controls' item callbacks for the tests (the
// program's field mapping over a fake table instead of the item tables): real
// CItemData records, a tiny item table (id -> name, card slots) and a log of
// the records the controls made and deleted.

#include <map>
#include <string>

#include "session/item_data.h"
#include "ui/controls/controls_host.h"

namespace ctest {

struct FakeItemTable {
  struct Entry {
    std::string name;
    int slots = 0;
  };
  std::map<int, Entry> entries;  // an id missing here is an "unknown item"
  std::map<int, std::string> images;
  int live = 0;  // records made through the host and not yet deleted
};

// Installs the item callbacks over the table (keeps the other host members).
void InstallFakeItemHost(FakeItemTable* table);

// An identified item record of the table's id.
CItemData MakeItem(int id, const std::string& name, int index, int type = 0);

}  // namespace ctest
