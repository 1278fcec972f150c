#include "app/folder_util.h"

#include "platform/paths.h"

namespace {

template <class Container>
void AppendFileNames(Container& names, const std::string& folder, const std::string& pattern) {
  std::vector<plat::DirEntry> entries;
  if (!plat::ListDirectory(folder + pattern, entries)) return;
  for (plat::DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    names.push_back(std::move(entry.name));
  }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void GetFileList(std::list<std::string>& names, const std::string& folder, const std::string& pattern) {
  AppendFileNames(names, folder, pattern);
}

void GetFileListV(std::vector<std::string>& names, const std::string& folder, const std::string& pattern) {
  AppendFileNames(names, folder, pattern);
}

bool MakeDirectoryPath(const std::string& path) {
  if (path.empty()) return false;
  for (size_t i = 1; i < path.size(); ++i) {
    if (!IsSeparator(path[i]) || IsSeparator(path[i - 1])) continue;
    const std::string prefix = path.substr(0, i);
    if (!plat::FileExists(prefix) && !plat::CreateDirectory(prefix)) return false;
  }
  return plat::FileExists(path) || plat::CreateDirectory(path);
}

void DeleteDirectory(const std::string& path) {
  // The folder listing reports a link to a folder as a folder; deleting through
  // it would empty a folder outside the tree, so links are looked at on their own.
  if (plat::IsSymlink(path)) {
    plat::DeleteFile(path);
    return;
  }
  std::vector<plat::DirEntry> entries;
  if (plat::ListDirectory(path + "\\*.*", entries)) {
    std::vector<std::string> folders;
    for (const plat::DirEntry& entry : entries) {
      if (entry.name == "." || entry.name == "..") continue;
      const std::string child = path + "\\" + entry.name;
      if (entry.isDirectory && !plat::IsSymlink(child)) {
        folders.push_back(child);
      } else {
        if (!plat::IsSymlink(child)) plat::MakeWritable(child);
        plat::DeleteFile(child);
      }
    }
    for (const std::string& folder : folders) DeleteDirectory(folder);
  }
  plat::RemoveDirectory(path);
}
