// Directory, tree and path operations of a compound document.

#include <algorithm>
#include <cstring>

#include "tables/xls/byte_order.h"
#include "tables/xls/compound_document.h"
#include "tables/xls/text_convert.h"

namespace {

constexpr size_t kMaxNameLength = 31;
constexpr size_t kEntrySize = 128;
// A storage nested deeper than this is refused on opening: the tree is freed
// recursively, so its depth must stay modest.
constexpr size_t kMaxTreeDepth = 256;

std::u16string RootName() { return u"Root Entry"; }

}  // namespace

void DirectoryEntry::Read(const uint8_t* slot) {
  for (int i = 0; i < 32; ++i) name[i] = static_cast<char16_t>(plat::LoadLeU16(slot + 2 * i));
  nameSize = plat::LoadLeU16(slot + 64);
  type = slot[66];
  colour = slot[67];
  leftSibling = plat::LoadLeU32(slot + 68);
  rightSibling = plat::LoadLeU32(slot + 72);
  child = plat::LoadLeU32(slot + 76);
  for (int i = 0; i < 4; ++i) classId[i] = plat::LoadLeU32(slot + 80 + 4 * i);
  stateBits = plat::LoadLeU32(slot + 96);
  creationTime[0] = plat::LoadLeU32(slot + 100);
  creationTime[1] = plat::LoadLeU32(slot + 104);
  modificationTime[0] = plat::LoadLeU32(slot + 108);
  modificationTime[1] = plat::LoadLeU32(slot + 112);
  startSector = plat::LoadLeU32(slot + 116);
  size = plat::LoadLeU32(slot + 120);
}

void DirectoryEntry::Write(uint8_t* slot) const {
  for (int i = 0; i < 32; ++i) plat::StoreLeU16(slot + 2 * i, static_cast<uint16_t>(name[i]));
  plat::StoreLeU16(slot + 64, nameSize);
  slot[66] = type;
  slot[67] = colour;
  plat::StoreLeU32(slot + 68, leftSibling);
  plat::StoreLeU32(slot + 72, rightSibling);
  plat::StoreLeU32(slot + 76, child);
  for (int i = 0; i < 4; ++i) plat::StoreLeU32(slot + 80 + 4 * i, classId[i]);
  plat::StoreLeU32(slot + 96, stateBits);
  plat::StoreLeU32(slot + 100, creationTime[0]);
  plat::StoreLeU32(slot + 104, creationTime[1]);
  plat::StoreLeU32(slot + 108, modificationTime[0]);
  plat::StoreLeU32(slot + 112, modificationTime[1]);
  plat::StoreLeU32(slot + 116, startSector);
  plat::StoreLeU32(slot + 120, size);
}

std::u16string DirectoryEntry::Name() const {
  size_t n = 0;
  while (n < 32 && name[n] != 0) ++n;
  return std::u16string(name, n);
}

bool EntryNameNotAfter(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a <= b;  // char16_t compares as unsigned 16-bit units
}

CompoundDocument::CompoundDocument() : sectorBuffer(512, 0) {}

CompoundDocument::~CompoundDocument() { Close(); }

bool CompoundDocument::Create(std::u16string_view fileName) { return Create(YExcel::WideToNarrow(fileName)); }
bool CompoundDocument::Open(std::u16string_view fileName, int mode) {
  return Open(YExcel::WideToNarrow(fileName), mode);
}

bool CompoundDocument::Create(std::string_view fileName) {
  Close();
  file.Create(fileName);
  header = StorageHeader();
  SaveHeader();
  allocationTable.assign(128, FreeSector);
  allocationTable[0] = TableSector;
  allocationTable[1] = EndOfChain;
  SaveTables();
  auto rootEntry = std::make_unique<DirectoryEntry>();
  const std::u16string name = RootName();
  std::copy(name.begin(), name.end(), rootEntry->name);
  rootEntry->nameSize = static_cast<uint16_t>(2 * name.size() + 2);
  rootEntry->type = DirectoryEntry::TypeRoot;
  entries.push_back(std::move(rootEntry));
  SaveDirectory();
  root = std::make_unique<DirectoryNode>();
  root->entry = entries[0].get();
  currentDirectory = root.get();
  return true;
}

bool CompoundDocument::Open(std::string_view fileName, int mode) {
  Close();
  if (!file.Open(fileName, mode)) return false;
  if (!LoadHeader()) {
    Close();
    return false;
  }
  LoadTables();
  if (!LoadDirectory()) {
    Close();
    return false;
  }
  currentDirectory = root.get();
  return true;
}

bool CompoundDocument::Close() {
  allocationTable.clear();
  smallAllocationTable.clear();
  root.reset();
  entries.clear();
  savedDirectories.clear();
  currentDirectory = nullptr;
  file.Close();
  return true;
}

void CompoundDocument::Commit() {
  // The directory save can move sectors (a directory sector more or fewer),
  // which changes the header and the tables: save it first, then those two,
  // so the file is consistent after every commit.
  SaveDirectory();
  SaveHeader();
  SaveTables();
}

bool CompoundDocument::LoadDirectory() {
  std::vector<uint8_t> data;
  if (!ReadChain(header.firstDirectorySector, data, true)) return false;
  const size_t perSector = header.sectorSize / kEntrySize;
  for (size_t s = 0; s * header.sectorSize < data.size(); ++s) {
    for (size_t j = 0; j < perSector; ++j) {
      auto entry = std::make_unique<DirectoryEntry>();
      entry->Read(data.data() + s * header.sectorSize + j * kEntrySize);
      if (entry->name[0] == 0) break;
      entries.push_back(std::move(entry));
    }
  }
  // A directory without a root entry is not a document of ours to use.
  if (entries.empty()) return false;
  root = std::make_unique<DirectoryNode>();
  root->entry = entries[0].get();
  if (entries[0]->child == DirectoryEntry::NoEntry) return true;
  return BuildTree(root.get(), entries[0]->child);
}

// Builds the nodes below parent from the links, without recursion so that a
// long sibling chain cannot exhaust the stack. A link past the entries, a link
// back to the root or to an entry already placed (a cycle), or a tree deeper
// than kMaxTreeDepth makes the directory unusable.
bool CompoundDocument::BuildTree(DirectoryNode* parent, uint32_t index) {
  std::vector<bool> placed(entries.size(), false);
  placed[0] = true;
  struct Work {
    DirectoryNode* parent;
    uint32_t index;
    size_t depth;
  };
  std::vector<Work> work{{parent, index, 1}};
  std::vector<DirectoryNode*> storages{parent};
  while (!work.empty()) {
    const Work w = work.back();
    work.pop_back();
    if (w.index >= entries.size() || placed[w.index] || w.depth > kMaxTreeDepth) return false;
    placed[w.index] = true;
    auto node = std::make_unique<DirectoryNode>();
    node->parent = w.parent;
    node->entry = entries[w.index].get();
    node->index = w.index;
    DirectoryNode* raw = node.get();
    auto& siblings = w.parent->children;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c->index > w.index; });
    siblings.insert(at, std::move(node));
    const DirectoryEntry& e = *raw->entry;
    if (e.leftSibling != DirectoryEntry::NoEntry) work.push_back({w.parent, e.leftSibling, w.depth});
    if (e.rightSibling != DirectoryEntry::NoEntry) work.push_back({w.parent, e.rightSibling, w.depth});
    if (e.child != DirectoryEntry::NoEntry) {
      work.push_back({raw, e.child, w.depth + 1});
      storages.push_back(raw);
    }
  }
  for (DirectoryNode* storage : storages) RelinkChildren(storage);
  return true;
}

void CompoundDocument::RelinkChildren(DirectoryNode* node) {
  auto& c = node->children;
  const size_t n = c.size();
  if (n == 0) {
    node->entry->child = DirectoryEntry::NoEntry;
    return;
  }
  const size_t h = n / 2;
  node->entry->child = c[h]->index;
  for (size_t i = 0; i < n; ++i) {
    DirectoryEntry& e = *c[i]->entry;
    e.leftSibling = (i >= 1 && i <= h) ? c[i - 1]->index : DirectoryEntry::NoEntry;
    e.rightSibling = (i >= h && i + 1 < n) ? c[i + 1]->index : DirectoryEntry::NoEntry;
  }
}

void CompoundDocument::SaveDirectory() {
  if (entries.empty()) return;
  const size_t perSector = header.sectorSize / kEntrySize;
  const size_t sectors = (entries.size() + perSector - 1) / perSector;
  std::vector<uint8_t> data(sectors * header.sectorSize, 0);
  auto encode = [&] {
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->Write(data.data() + kEntrySize * i);
  };
  encode();
  const std::vector<uint8_t> first = data;
  header.firstDirectorySector =
      WriteChain(data.data(), static_cast<uint32_t>(data.size()), header.firstDirectorySector, true);
  // A directory sector fewer moves the sectors above it, among them stream
  // starts already encoded: write once more with the numbers as they are now
  // (same length, so nothing moves this time).
  encode();
  if (data != first)
    header.firstDirectorySector =
        WriteChain(data.data(), static_cast<uint32_t>(data.size()), header.firstDirectorySector, true);
}

void CompoundDocument::RenumberEntriesAfterInsertion(DirectoryNode* node, uint32_t index) {
  std::vector<DirectoryNode*> stack{node};
  while (!stack.empty()) {
    DirectoryNode* n = stack.back();
    stack.pop_back();
    if (n->index >= index && n != root.get()) ++n->index;
    DirectoryEntry& e = *n->entry;
    for (uint32_t* link : {&e.leftSibling, &e.rightSibling, &e.child})
      if (*link != DirectoryEntry::NoEntry && *link >= index) ++*link;
    for (auto& c : n->children) stack.push_back(c.get());
  }
}

void CompoundDocument::RenumberEntriesAfterRemoval(DirectoryNode* node, uint32_t index) {
  std::vector<DirectoryNode*> stack{node};
  while (!stack.empty()) {
    DirectoryNode* n = stack.back();
    stack.pop_back();
    if (n->index > index) --n->index;
    DirectoryEntry& e = *n->entry;
    for (uint32_t* link : {&e.leftSibling, &e.rightSibling, &e.child})
      if (*link != DirectoryEntry::NoEntry && *link > index) --*link;
    for (auto& c : n->children) stack.push_back(c.get());
  }
}

DirectoryNode* CompoundDocument::FindChild(DirectoryNode* node, std::u16string_view name) {
  if (node == nullptr || node->entry->child == DirectoryEntry::NoEntry) return nullptr;
  for (auto& c : node->children)
    if (c->entry->Name() == name) return c.get();
  return nullptr;
}

namespace {

struct SplitResult {
  bool hasDirectory = false;
  std::u16string directory;
  std::u16string last;
};

SplitResult SplitPath(std::u16string_view path) {
  SplitResult r;
  for (size_t p = path.size(); p-- > 1;) {
    if (path[p] == u'\\') {
      r.hasDirectory = true;
      r.directory = std::u16string(path.substr(0, p));
      r.last = std::u16string(path.substr(p + 1));
      return r;
    }
  }
  if (!path.empty() && path[0] == u'\\')
    r.last = std::u16string(path.substr(1));
  else
    r.last = std::u16string(path);
  return r;
}

}  // namespace

int CompoundDocument::ChangeDirectory(std::u16string_view path) {
  if (!root) return ResultPathNotFound;
  DirectoryNode* saved = currentDirectory;
  if (path == u".") return ResultOk;
  if (path == u"..") {
    if (currentDirectory->parent) currentDirectory = currentDirectory->parent;
    return ResultOk;
  }
  if (path == u"\\") {
    currentDirectory = root.get();
    return ResultOk;
  }
  size_t pos = 0;
  if (!path.empty() && path[0] == u'\\') {
    currentDirectory = root.get();
    pos = 1;
  }
  while (true) {
    const size_t end = std::min(path.find(u'\\', pos), path.size());
    DirectoryNode* next = FindChild(currentDirectory, path.substr(pos, end - pos));
    if (next == nullptr) {
      currentDirectory = saved;
      return ResultPathNotFound;
    }
    currentDirectory = next;
    if (end >= path.size() || end + 1 == path.size()) break;
    pos = end + 1;
  }
  return ResultOk;
}

DirectoryNode* CompoundDocument::FindEntry(std::u16string_view path) {
  if (!root) return nullptr;
  DirectoryNode* saved = currentDirectory;
  if (!path.empty() && path[0] == u'\\') currentDirectory = root.get();
  const SplitResult split = SplitPath(path);
  DirectoryNode* found = nullptr;
  if (!split.hasDirectory || ChangeDirectory(split.directory) == ResultOk)
    found = FindChild(currentDirectory, split.last);
  currentDirectory = saved;
  return found;
}

int CompoundDocument::CurrentPath(std::u16string& path) {
  path.clear();
  if (!currentDirectory) return ResultOk;
  std::u16string built;
  for (DirectoryNode* n = currentDirectory; n != nullptr; n = n->parent) built = u"\\" + n->entry->Name() + built;
  const size_t cut = 1 + RootName().size();
  path = built.size() > cut ? built.substr(cut) : u"\\";
  return ResultOk;
}

int CompoundDocument::CurrentPath(std::string& path) {
  std::u16string wide;
  CurrentPath(wide);
  path = YExcel::WideToNarrow(wide);
  return ResultOk;
}

int CompoundDocument::ListDirectory(std::vector<std::u16string>& names) {
  names.clear();
  if (!currentDirectory) return ResultPathNotFound;
  for (auto& c : currentDirectory->children) names.push_back(c->entry->Name());
  return ResultOk;
}

int CompoundDocument::ListDirectory(std::vector<std::u16string>& names, std::u16string_view path) {
  DirectoryNode* saved = currentDirectory;
  const int r = ChangeDirectory(path);
  if (r != ResultOk) return r;
  ListDirectory(names);
  currentDirectory = saved;
  return ResultOk;
}

int CompoundDocument::CreateEntry(std::u16string_view path, std::unique_ptr<DirectoryEntry> entry) {
  if (!path.empty() && path[0] == u'\\') currentDirectory = root.get();
  const SplitResult split = SplitPath(path);
  // An empty name would read back as the end of its directory sector.
  if (split.last.empty()) return ResultBadName;
  if (split.hasDirectory && ChangeDirectory(split.directory) != ResultOk) {
    const int made = MakeDirectory(split.directory);
    if (made != ResultOk) return made;
    ChangeDirectory(split.directory);
  }
  if (split.last.size() > kMaxNameLength) return ResultNameTooLong;
  std::fill(std::begin(entry->name), std::end(entry->name), u'\0');
  std::copy(split.last.begin(), split.last.end(), entry->name);
  entry->nameSize = static_cast<uint16_t>(2 * split.last.size() + 2);
  if (FindChild(currentDirectory, split.last) != nullptr) return ResultNameExists;
  auto i = static_cast<uint32_t>(entries.size());
  for (uint32_t k = 1; k < entries.size(); ++k) {
    if (EntryNameNotAfter(split.last, entries[k]->Name())) {
      i = k;
      break;
    }
  }
  if (i < entries.size()) RenumberEntriesAfterInsertion(root.get(), i);
  DirectoryEntry* raw = entry.get();
  entries.insert(entries.begin() + i, std::move(entry));
  auto node = std::make_unique<DirectoryNode>();
  node->parent = currentDirectory;
  node->entry = raw;
  node->index = i;
  auto& siblings = currentDirectory->children;
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c->index > i; });
  siblings.insert(at, std::move(node));
  RelinkChildren(currentDirectory);
  return ResultOk;
}

int CompoundDocument::MakeDirectory(std::u16string_view path) {
  if (!root) return ResultPathNotFound;
  DirectoryNode* saved = currentDirectory;
  auto entry = std::make_unique<DirectoryEntry>();
  entry->type = DirectoryEntry::TypeStorage;
  const int r = CreateEntry(path, std::move(entry));
  currentDirectory = saved;
  Commit();
  return r;
}

int CompoundDocument::MakeFile(std::u16string_view path) {
  if (!root) return ResultPathNotFound;
  DirectoryNode* saved = currentDirectory;
  auto entry = std::make_unique<DirectoryEntry>();
  entry->type = DirectoryEntry::TypeStream;
  const int r = CreateEntry(path, std::move(entry));
  currentDirectory = saved;
  Commit();
  return r;
}

void CompoundDocument::RemoveEntry(DirectoryNode* node) {
  const uint32_t k = node->index;
  DirectoryNode* parent = node->parent;
  // The current directory must never point at a node that goes away: a
  // removal at or above it moves it to the parent of what is removed.
  for (DirectoryNode* n = currentDirectory; n != nullptr; n = n->parent)
    if (n == node) currentDirectory = parent;
  RenumberEntriesAfterRemoval(root.get(), k);
  entries.erase(entries.begin() + k);
  auto& siblings = parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == node; });
  if (it != siblings.end()) siblings.erase(it);
  RelinkChildren(parent);
}

int CompoundDocument::RemoveDirectory(std::u16string_view path) {
  DirectoryNode* node = FindEntry(path);
  if (node == nullptr) return ResultPathNotFound;
  if (!node->children.empty()) return ResultNotEmpty;
  RemoveEntry(node);
  Commit();
  return ResultOk;
}

int CompoundDocument::RemoveFile(std::u16string_view path) {
  DirectoryNode* node = FindEntry(path);
  if (node == nullptr) return ResultEntryNotFound;
  // A storage with children would leave entries that nothing reaches.
  if (!node->children.empty()) return ResultNotEmpty;
  DirectoryEntry& e = *node->entry;
  if (e.size >= kSmallStreamLimit) e.startSector = WriteChain(nullptr, 0, e.startSector, true);
  e.startSector = WriteChain(nullptr, 0, e.startSector, false);
  e.size = 0;
  Commit();
  RemoveEntry(FindEntry(path));
  Commit();
  return ResultOk;
}

int CompoundDocument::DeleteTree(std::u16string_view path) {
  DirectoryNode* saved = currentDirectory;
  DirectoryNode* node = FindEntry(path);
  if (node == nullptr) return ResultPathNotFound;
  // Work on absolute paths: removals renumber and move nodes.
  std::u16string absolute;
  currentDirectory = node;
  CurrentPath(absolute);
  currentDirectory = saved;
  const bool isStorage = node->entry->type != DirectoryEntry::TypeStream;
  std::vector<std::pair<std::u16string, bool>> children;
  for (auto& c : node->children)
    children.emplace_back(absolute + u"\\" + c->entry->Name(), c->entry->type != DirectoryEntry::TypeStream);
  for (const auto& [childPath, childIsStorage] : children) {
    if (childIsStorage)
      DeleteTree(childPath);
    else
      RemoveFile(childPath);
  }
  if (isStorage)
    RemoveDirectory(absolute);
  else
    RemoveFile(absolute);
  return ResultOk;
}

int CompoundDocument::FileSize(std::u16string_view path, uint32_t& size) {
  if (!root) return ResultEntryNotFound;
  if (path == u"\\") {
    size = entries[0]->size;
    return ResultOk;
  }
  DirectoryNode* node = FindEntry(path);
  if (node == nullptr) return ResultEntryNotFound;
  size = node->entry->size;
  return ResultOk;
}

int CompoundDocument::ReadFile(std::u16string_view path, std::vector<uint8_t>& data) {
  data.clear();
  if (!root) return ResultEntryNotFound;
  const DirectoryEntry* e = nullptr;
  bool big = true;
  if (path == u"\\") {
    e = entries[0].get();
  } else {
    DirectoryNode* node = FindEntry(path);
    if (node == nullptr) return ResultEntryNotFound;
    e = node->entry;
    big = e->size >= kSmallStreamLimit;
  }
  if (e->size == 0) return ResultOk;
  if (!ReadChain(e->startSector, data, big) || data.size() < e->size) {
    data.clear();
    return ResultCorrupt;
  }
  data.resize(e->size);
  return ResultOk;
}

int CompoundDocument::WriteFile(std::u16string_view path, const uint8_t* data, uint32_t size) {
  DirectoryNode* node = FindEntry(path);
  if (node == nullptr) return ResultEntryNotFound;
  DirectoryEntry& e = *node->entry;
  bool big = e.size >= kSmallStreamLimit;
  std::vector<uint32_t> chain;
  if (!GetChain(e.startSector, chain, big)) return ResultCorrupt;
  file.writeFailed = false;
  const bool newBig = size >= kSmallStreamLimit;
  if (big != newBig) {
    e.startSector = WriteChain(nullptr, 0, e.startSector, big);
    big = newBig;
  }
  // The entry counts as big while its sectors are written, so that the
  // renumbering passes keep its start in step.
  e.size = big ? size : 0;
  e.startSector = WriteChain(data, size, e.startSector, big);
  e.size = size;
  Commit();
  return file.writeFailed ? ResultWriteFailed : ResultOk;
}

int CompoundDocument::WriteFile(std::u16string_view path, const std::vector<uint8_t>& data, uint32_t size) {
  if (size > data.size()) return ResultCorrupt;
  return WriteFile(path, data.data(), size);
}

DirectoryNode* CompoundDocument::FindNodeByIndex(uint32_t index) {
  if (!root) return nullptr;
  std::vector<DirectoryNode*> stack{root.get()};
  while (!stack.empty()) {
    DirectoryNode* n = stack.back();
    stack.pop_back();
    if (n->index == index) return n;
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

// Narrow forms: the path is converted from the service code page.
int CompoundDocument::ChangeDirectory(std::string_view p) { return ChangeDirectory(YExcel::NarrowToWide(p)); }
int CompoundDocument::MakeDirectory(std::string_view p) { return MakeDirectory(YExcel::NarrowToWide(p)); }
int CompoundDocument::MakeFile(std::string_view p) { return MakeFile(YExcel::NarrowToWide(p)); }
int CompoundDocument::RemoveDirectory(std::string_view p) { return RemoveDirectory(YExcel::NarrowToWide(p)); }
int CompoundDocument::RemoveFile(std::string_view p) { return RemoveFile(YExcel::NarrowToWide(p)); }
int CompoundDocument::DeleteTree(std::string_view p) { return DeleteTree(YExcel::NarrowToWide(p)); }
int CompoundDocument::FileSize(std::string_view p, uint32_t& size) { return FileSize(YExcel::NarrowToWide(p), size); }
int CompoundDocument::ReadFile(std::string_view p, std::vector<uint8_t>& data) {
  return ReadFile(YExcel::NarrowToWide(p), data);
}
int CompoundDocument::WriteFile(std::string_view p, const uint8_t* data, uint32_t size) {
  return WriteFile(YExcel::NarrowToWide(p), data, size);
}
int CompoundDocument::WriteFile(std::string_view p, const std::vector<uint8_t>& data, uint32_t size) {
  return WriteFile(YExcel::NarrowToWide(p), data, size);
}
