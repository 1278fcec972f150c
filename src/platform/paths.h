#pragma once
// Game paths onto the host file system. Game paths use backslashes, any letter
// case and code-page bytes; relative ones are relative to the working folder.
// The mapper turns '\' into '/', resolves "." and ".." without touching the
// disk, converts names from the service code page to UTF-8, and matches every
// existing component without regard to letter case, so that a read, a write,
// an existence test or a folder creation never makes a second entry that
// differs only in case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Host path (UTF-8, '/') for a game path. Existing components are matched case-
// insensitively (an exact match wins); missing ones are kept as written
// (converted to UTF-8). A NUL ends the game path; an empty one maps to "".
std::string MapPath(std::string_view gamePath);

bool FileExists(std::string_view gamePath);  // a file or a folder
bool IsDirectory(std::string_view gamePath);
bool IsRegularFile(std::string_view gamePath);
// Size in bytes of a regular file, or -1.
int64_t GetFileSize(std::string_view gamePath);

// Creates one folder (its parent must exist). True when it exists afterwards.
bool CreateDirectory(std::string_view gamePath);
bool RemoveDirectory(std::string_view gamePath);  // empty folders only
bool DeleteFile(std::string_view gamePath);
// Moves a file or folder. As on Windows an existing target is not replaced
// (false); a change of letter case only renames the entry itself.
bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath);
// Puts a file in another's place in one step, replacing the target when it
// exists (a file written through a temporary one). False when the source is
// missing or the move fails; the target is then as it was.
bool ReplaceFile(std::string_view fromGamePath, std::string_view toGamePath);
// True when the path names a symbolic link itself (not followed).
bool IsSymlink(std::string_view gamePath);
// True when one of the existing folders between the working (program) folder
// and the named entry is a symbolic link; the entry itself is not judged
// (IsSymlink tells that). The program makes no links inside its folder, so
// one there was planted (a downloaded folder) and would lead a write or a
// load elsewhere. Only the part below the working folder is judged: where the
// player keeps that folder, through links or not, is the player's choice, and
// a path outside it is never judged.
bool HasFolderLink(std::string_view gamePath);
// True when anything has the name: a file, a folder or a link, dangling or
// not (FileExists follows a link and misses a dangling one).
bool IsNameTaken(std::string_view gamePath);
// Makes a file writable (clears the read-only state) before deletion.
bool MakeWritable(std::string_view gamePath);

struct DirEntry {
  std::string name;  // in the service code page
  bool isDirectory = false;
};
// Lists folder + pattern ("data\\*.*") with Windows wildcard rules ('*', '?',
// "*.*" also matches names without a dot), case-insensitively, including "."
// and "..", as FindFirstFile would. Returns false when the folder is missing.
// Sorted: "." and ".." first, then by name without regard to case. Names the
// service code page cannot hold are left out (the game could not open them).
bool ListDirectory(std::string_view gamePattern, std::vector<DirEntry>& out);

// Current working folder as a game path (service code page, backslashes).
std::string GetCurrentFolder();
// Full path of the running program as a game path (service code page,
// backslashes); empty when the system cannot tell.
std::string GetProgramPath();
// The same as a host path (UTF-8, '/'): for files that come with the program
// and are found beside it.
std::string GetProgramHostPath();

}  // namespace plat
