#pragma once
// Folder helpers on game paths (backslashes, any letter case, code-page
// names), through the platform's path mapper.

#include <list>
#include <string>
#include <vector>

// Lists folder + pattern (joined as they are, e.g. "AI\\" and "*.lua") and
// appends every name found, files and folders alike, except "." and "..".
void GetFileList(std::list<std::string>& names, const std::string& folder, const std::string& pattern);
void GetFileListV(std::vector<std::string>& names, const std::string& folder, const std::string& pattern);

// Creates every missing folder along path ("a\\b\\c"). False for an empty path
// or as soon as one creation fails.
bool MakeDirectoryPath(const std::string& path);

// Deletes the folder tree at path: its files (made writable first), its
// sub-folders recursively, then the folder. Symbolic links are removed as
// links and never followed, so nothing outside the tree is touched. A folder
// that cannot be listed is only removed, which fails when it is not empty.
void DeleteDirectory(const std::string& path);
