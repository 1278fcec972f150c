#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/host_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

class Paths : public ::testing::Test {
 protected:
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};

  std::vector<std::string> Names(const std::string& pattern) {
    std::vector<plat::DirEntry> entries;
    EXPECT_TRUE(plat::ListDirectory(pattern, entries)) << pattern;
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(Paths, ResolvesSeparatorsAndDotsAsText) {
  struct Case {
    const char* game;
    const char* host;
  };
  const Case cases[] = {
      {"data\\..\\_tmpEmblem\\1.ebm", "_tmpEmblem/1.ebm"},  // no "data" folder exists
      {"a\\.\\b\\\\c\\", "a/b/c"},
      {"a/b\\..\\c", "a/c"},
      {"..\\x", "../x"},
      {"a\\..\\..\\x", "../x"},
      {"\\tmp\\..\\..\\etc", "/etc"},
      {"a\\..", "."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::MapPath(c.game), c.host) << c.game;
}

TEST_F(Paths, CreatingAFolderInOtherCaseReusesTheExistingOne) {
  ASSERT_EQ(mkdir("SAVEDATA", 0755), 0);
  EXPECT_TRUE(plat::CreateDirectory("savedata"));
  EXPECT_FALSE(std::filesystem::exists(m_dir.File("savedata")));

  plat::HostFile f;
  ASSERT_TRUE(f.Open("savedata\\OptionInfo.lua", plat::HostFile::Mode::Write));
  ASSERT_TRUE(f.Write("x = 1", 5));
  f.Close();
  EXPECT_EQ(ReadHostFile(m_dir.File("SAVEDATA/OptionInfo.lua")), "x = 1");

  // Writing again in yet another case replaces that file, no twin appears.
  ASSERT_TRUE(f.Open("SaveData\\optioninfo.LUA", plat::HostFile::Mode::Write));
  ASSERT_TRUE(f.Write("y", 1));
  f.Close();
  EXPECT_EQ(ReadHostFile(m_dir.File("SAVEDATA/OptionInfo.lua")), "y");
  EXPECT_EQ(Names("savedata\\*"), (std::vector<std::string>{".", "..", "OptionInfo.lua"}));
}

TEST_F(Paths, CaseInsensitiveReadsAndTests) {
  WriteHostFile(m_dir.File("Data/Texture/Ground.BMP"), "abc");
  EXPECT_TRUE(plat::FileExists("DATA\\texture\\ground.bmp"));
  EXPECT_TRUE(plat::IsRegularFile("data\\TEXTURE\\ground.bmp"));
  EXPECT_TRUE(plat::IsDirectory("data\\texture"));
  EXPECT_FALSE(plat::IsDirectory("data\\texture\\ground.bmp"));
  EXPECT_EQ(plat::GetFileSize("data\\texture\\GROUND.bmp"), 3);
  EXPECT_EQ(plat::GetFileSize("data\\texture"), -1);
  EXPECT_EQ(plat::GetFileSize("data\\missing"), -1);
  EXPECT_FALSE(plat::FileExists("data\\nothing\\ground.bmp"));
}

TEST_F(Paths, ExactCaseWinsOverOtherVariants) {
  WriteHostFile(m_dir.File("a.txt"), "lower");
  WriteHostFile(m_dir.File("A.txt"), "upper");
  EXPECT_EQ(plat::MapPath("A.txt"), "A.txt");
  EXPECT_EQ(plat::MapPath("a.txt"), "a.txt");
  EXPECT_EQ(plat::MapPath("a.TXT"), "A.txt");  // first in byte order, stable
}

TEST_F(Paths, CodePage949NameReachesItsUtf8File) {
  WriteHostFile(m_dir.File("한글.txt"), "hangul");
  EXPECT_EQ(plat::MapPath("\xC7\xD1\xB1\xDB.txt"), "한글.txt");
  plat::HostFile f;
  ASSERT_TRUE(f.Open("\xC7\xD1\xB1\xDB.TXT", plat::HostFile::Mode::Read));
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 6);
  EXPECT_EQ(std::string(buf), "hangul");
  EXPECT_EQ(Names("*.txt"), (std::vector<std::string>{"\xC7\xD1\xB1\xDB.txt"}));
}

TEST_F(Paths, ShiftJisTrailBackslashIsNotASeparator) {
  plat::SetServiceCodePage(932);
  const std::string mapped = plat::MapPath("\x95\x5C\\a.txt");  // U+8868 has 0x5C as its trail byte
  plat::SetServiceCodePage(949);
  EXPECT_EQ(mapped, "表/a.txt");
}

// Random bytes as game paths: the mapper never fails and its result is a
// clean relative path (no empty, "." or inner ".." components, no NUL).
TEST_F(Paths, FuzzMappingRandomBytes) {
  std::mt19937 rng(777);
  const char alphabet[] = {'\\', '/', '.', 'a', 'B', '\x81', '\x41', '\xC7', '\xFF', '\0', ' '};
  for (int round = 0; round < 500; ++round) {
    std::string path(rng() % 20, 'a');
    for (char& c : path) c = alphabet[rng() % sizeof alphabet];
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) path[0] = 'x';
    const std::string host = plat::MapPath(path);
    ASSERT_EQ(host.find('\0'), std::string::npos);
    if (host.empty() || host == ".") continue;
    ASSERT_NE(host[0], '/') << path;
    bool pastLeadingUps = false;
    size_t start = 0;
    while (start <= host.size()) {
      size_t end = host.find('/', start);
      if (end == std::string::npos) end = host.size();
      const std::string part = host.substr(start, end - start);
      ASSERT_FALSE(part.empty()) << host;
      ASSERT_NE(part, ".") << host;
      if (part == "..")
        ASSERT_FALSE(pastLeadingUps) << host;
      else
        pastLeadingUps = true;
      start = end + 1;
    }
  }
}

TEST_F(Paths, WindowsWildcardListing) {
  WriteHostFile(m_dir.File("d/README"), "");
  WriteHostFile(m_dir.File("d/a.txt"), "");
  WriteHostFile(m_dir.File("d/B.TXT"), "");
  WriteHostFile(m_dir.File("d/ab.lua"), "");
  WriteHostFile(m_dir.File("d/abc"), "");
  ASSERT_EQ(mkdir(m_dir.File("d/Sub").c_str(), 0755), 0);
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"d\\*.*", {".", "..", "a.txt", "ab.lua", "abc", "B.TXT", "README", "Sub"}},
      {"d\\*", {".", "..", "a.txt", "ab.lua", "abc", "B.TXT", "README", "Sub"}},
      {"D\\*.txt", {"a.txt", "B.TXT"}},
      {"d\\?.txt", {"a.txt", "B.TXT"}},
      {"d\\abc.*", {"abc"}},
      {"d\\a*", {"a.txt", "ab.lua", "abc"}},
      {"d\\readme", {"README"}},
      {"d\\..\\d\\*.lua", {"ab.lua"}},
      {"d\\*.bmp", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.pattern), c.names) << c.pattern;
  std::vector<plat::DirEntry> entries;
  ASSERT_TRUE(plat::ListDirectory("d\\sub*", entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].isDirectory);
  EXPECT_FALSE(plat::ListDirectory("missing\\*.*", entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(Paths, DeletingNeverFollowsSymbolicLinks) {
  testsupport::TempDir outside;
  WriteHostFile(outside.File("precious.txt"), "keep");
  ASSERT_EQ(symlink(outside.File("precious.txt").c_str(), "link.txt"), 0);
  ASSERT_EQ(symlink(outside.Path().c_str(), "linkdir"), 0);
  EXPECT_TRUE(plat::DeleteFile("LINK.txt"));
  EXPECT_EQ(ReadHostFile(outside.File("precious.txt")), "keep");
  EXPECT_FALSE(plat::RemoveDirectory("linkdir"));
  EXPECT_TRUE(std::filesystem::exists(outside.File("precious.txt")));
  // MakeWritable refuses a link rather than changing its target.
  ASSERT_EQ(chmod(outside.File("precious.txt").c_str(), 0444), 0);
  ASSERT_EQ(symlink(outside.File("precious.txt").c_str(), "ro.txt"), 0);
  EXPECT_FALSE(plat::MakeWritable("ro.txt"));
  struct stat st;
  ASSERT_EQ(stat(outside.File("precious.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// A folder the player unpacks can hold links where the program writes: no
// open that may write follows one, asked to or not, nor writes a file that
// has a second name (a hard link), so the link's target (or where a dangling
// link points, or the other name) is left untouched, and only a plain file is
// ever emptied.
TEST_F(Paths, WritesNeverGoThroughALink) {
  testsupport::TempDir outside;
  WriteHostFile(outside.File("precious.txt"), "keep");
  ASSERT_EQ(symlink(outside.File("precious.txt").c_str(), "link.txt"), 0);
  ASSERT_EQ(symlink(outside.File("made.txt").c_str(), "dangling.txt"), 0);
  ASSERT_EQ(link(outside.File("precious.txt").c_str(), "hard.txt"), 0);
  using M = plat::HostFile::Mode;
  using L = plat::HostFile::Links;
  const M modes[] = {M::Write, M::Append, M::ReadWrite, M::CreateNew};
  for (M mode : modes) {
    for (L links : {L::Follow, L::Refuse}) {
      SCOPED_TRACE(static_cast<int>(mode) * 10 + static_cast<int>(links));
      plat::HostFile f;
      EXPECT_FALSE(f.Open("link.txt", mode, links));
      EXPECT_FALSE(f.Open("dangling.txt", mode, links));
      EXPECT_FALSE(f.OpenHost(m_dir.File("link.txt").c_str(), mode, links));
      EXPECT_FALSE(f.Open("HARD.txt", mode, links));
      EXPECT_FALSE(f.OpenHost(m_dir.File("hard.txt").c_str(), mode, links));
    }
  }
  EXPECT_EQ(ReadHostFile(outside.File("precious.txt")), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside.File("made.txt")));
  // A read follows a link unless told not to, and reads a hard link.
  plat::HostFile f;
  EXPECT_TRUE(f.Open("link.txt", M::Read));
  EXPECT_FALSE(f.Open("link.txt", M::Read, L::Refuse));
  EXPECT_TRUE(f.Open("hard.txt", M::Read, L::Refuse));
  // A file saved through a temporary one still takes a hard link's place:
  // the rename replaces the name, the other name keeps its content.
  WriteHostFile(m_dir.File("hard.txt.tmp"), "saved");
  EXPECT_TRUE(plat::ReplaceFile("hard.txt.tmp", "hard.txt"));
  EXPECT_EQ(ReadHostFile(m_dir.File("hard.txt")), "saved");
  EXPECT_EQ(ReadHostFile(outside.File("precious.txt")), "keep");
  ASSERT_TRUE(f.Open("hard.txt", M::Append));  // now a file of its own

  // A plain file is emptied and written; a FIFO is refused and left as it is.
  WriteHostFile(m_dir.File("plain.txt"), "old text");
  ASSERT_TRUE(f.Open("plain.txt", M::Write));
  ASSERT_TRUE(f.Write("new", 3));
  f.Close();
  EXPECT_EQ(ReadHostFile(m_dir.File("plain.txt")), "new");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_FALSE(f.Open("pipe", M::Write));
  struct stat st;
  ASSERT_EQ(lstat("pipe", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A folder inside the program folder made a link to another (Chat to a
// folder outside) never takes a write there, by a relative name or by one
// that spells out the program folder; the link itself, a path outside the
// program folder and real folders are not judged.
TEST_F(Paths, WritesNeverGoThroughAFolderLinkInsideTheProgramFolder) {
  testsupport::TempDir outside;
  WriteHostFile(outside.File("old.txt"), "keep");
  ASSERT_EQ(symlink(outside.Path().c_str(), "Chat"), 0);
  ASSERT_TRUE(plat::CreateDirectory("real"));
  ASSERT_EQ(symlink(outside.Path().c_str(), "real/Linked"), 0);
  testsupport::TempDir elsewhere;  // a player's folder reached through a link
  ASSERT_EQ(symlink(outside.Path().c_str(), elsewhere.File("hop").c_str()), 0);
  const std::string here = plat::GetCurrentFolder();
  struct Case {
    std::string path;
    bool throughLink;
  };
  const Case cases[] = {
      {"chat\\new.txt", true},
      {"CHAT\\old.txt", true},
      {here + "\\Chat\\new.txt", true},
      {"real\\linked\\new.txt", true},
      {"real\\Linked\\deeper\\new.txt", true},
      {"real\\new.txt", false},
      {here + "\\real\\new2.txt", false},
      {"missing\\deeper\\new.txt", false},
      {"Chat", false},  // the entry itself: IsSymlink's to tell
      {elsewhere.File("hop/new.txt"), false},
  };
  using M = plat::HostFile::Mode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plat::HasFolderLink(c.path), c.throughLink);
    if (!c.throughLink) continue;
    for (M mode : {M::Write, M::Append, M::ReadWrite, M::CreateNew}) {
      plat::HostFile f;
      EXPECT_FALSE(f.Open(c.path, mode)) << static_cast<int>(mode);
    }
    EXPECT_EQ(plat::WriteNewFile(c.path, "bytes"), plat::NewFile::kFailed);
  }
  std::vector<std::string> outsideFiles;
  for (const auto& entry : std::filesystem::directory_iterator(outside.Path()))
    outsideFiles.push_back(entry.path().filename().string());
  EXPECT_EQ(outsideFiles, std::vector<std::string>{"old.txt"});
  EXPECT_EQ(ReadHostFile(outside.File("old.txt")), "keep");
  // Reads still follow; real folders and paths outside the program folder take writes.
  plat::HostFile f;
  EXPECT_TRUE(f.Open("chat\\old.txt", M::Read));
  EXPECT_EQ(plat::WriteNewFile("real\\new.txt", "a"), plat::NewFile::kWritten);
  EXPECT_EQ(plat::WriteNewFile(here + "\\real\\new2.txt", "b"), plat::NewFile::kWritten);
  EXPECT_EQ(plat::WriteNewFile(elsewhere.File("hop/new.txt"), "c"), plat::NewFile::kWritten);
  EXPECT_EQ(ReadHostFile(outside.File("new.txt")), "c");
}

// A new file is made for its bytes or not at all: a name anything has (a
// file, a folder, a link, a dangling link) is taken and left as it is.
TEST_F(Paths, NewFilesNeverReplaceOrFollowWhatHasTheirName) {
  testsupport::TempDir outside;
  WriteHostFile(m_dir.File("old.txt"), "old");
  ASSERT_EQ(symlink(outside.File("made.txt").c_str(), "dangling.txt"), 0);
  ASSERT_EQ(symlink(m_dir.File("old.txt").c_str(), "link.txt"), 0);
  ASSERT_TRUE(plat::CreateDirectory("folder"));
  struct Case {
    const char* name;
    plat::NewFile result;
  };
  const Case cases[] = {{"new.txt", plat::NewFile::kWritten},    {"OLD.TXT", plat::NewFile::kTaken},
                        {"dangling.txt", plat::NewFile::kTaken}, {"link.txt", plat::NewFile::kTaken},
                        {"folder", plat::NewFile::kTaken},       {"missing\\new.txt", plat::NewFile::kFailed}};
  for (const Case& c : cases) {
    EXPECT_EQ(plat::WriteNewFile(c.name, "bytes"), c.result) << c.name;
    EXPECT_EQ(plat::IsNameTaken(c.name), c.result != plat::NewFile::kFailed) << c.name;
  }
  EXPECT_EQ(ReadHostFile(m_dir.File("new.txt")), "bytes");
  EXPECT_EQ(ReadHostFile(m_dir.File("old.txt")), "old");
  EXPECT_FALSE(std::filesystem::exists(outside.File("made.txt")));
  EXPECT_FALSE(plat::FileExists("dangling.txt"));  // what FileExists misses
}

TEST_F(Paths, FolderAndFileOperations) {
  EXPECT_FALSE(plat::CreateDirectory("a\\b"));  // parent missing
  EXPECT_TRUE(plat::CreateDirectory("a"));
  EXPECT_TRUE(plat::CreateDirectory("A\\b"));
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.File("a/b")));
  WriteHostFile(m_dir.File("a/b/f.txt"), "1");
  EXPECT_FALSE(plat::CreateDirectory("a\\b\\F.TXT"));  // a file is in the way
  EXPECT_FALSE(plat::RemoveDirectory("a\\b"));         // not empty
  EXPECT_FALSE(plat::DeleteFile("a\\b"));              // a folder
  ASSERT_EQ(chmod(m_dir.File("a/b/f.txt").c_str(), 0444), 0);
  EXPECT_TRUE(plat::MakeWritable("a\\B\\f.txt"));
  struct stat st;
  ASSERT_EQ(stat(m_dir.File("a/b/f.txt").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_TRUE(plat::DeleteFile("A\\B\\F.txt"));
  EXPECT_FALSE(plat::FileExists("a\\b\\f.txt"));
  EXPECT_TRUE(plat::RemoveDirectory("A\\B"));
  EXPECT_FALSE(plat::IsDirectory("a\\b"));
}

TEST_F(Paths, RenameKeepsAnExistingTargetAndAllowsACaseChange) {
  WriteHostFile(m_dir.File("one.txt"), "1");
  WriteHostFile(m_dir.File("two.txt"), "2");
  EXPECT_FALSE(plat::RenameFile("one.txt", "TWO.txt"));
  EXPECT_EQ(ReadHostFile(m_dir.File("two.txt")), "2");
  EXPECT_TRUE(plat::RenameFile("ONE.txt", "three.txt"));
  EXPECT_EQ(ReadHostFile(m_dir.File("three.txt")), "1");
  EXPECT_TRUE(plat::RenameFile("three.txt", "Three.TXT"));
  EXPECT_EQ(Names("*.txt"), (std::vector<std::string>{"Three.TXT", "two.txt"}));
  EXPECT_FALSE(plat::RenameFile("missing.txt", "x.txt"));
}

TEST_F(Paths, ReplaceTakesTheTargetsPlaceInAnyCase) {
  WriteHostFile(m_dir.File("opt.tmp"), "new");
  WriteHostFile(m_dir.File("Opt.lua"), "old");
  EXPECT_TRUE(plat::ReplaceFile("OPT.TMP", "opt.LUA"));
  EXPECT_EQ(Names("*.*"), (std::vector<std::string>{".", "..", "Opt.lua"}));
  EXPECT_EQ(ReadHostFile(m_dir.File("Opt.lua")), "new");
  WriteHostFile(m_dir.File("first.tmp"), "1");
  EXPECT_TRUE(plat::ReplaceFile("first.tmp", "first.lua"));  // no target yet
  EXPECT_EQ(ReadHostFile(m_dir.File("first.lua")), "1");
  EXPECT_FALSE(plat::ReplaceFile("missing.tmp", "first.lua"));
  EXPECT_EQ(ReadHostFile(m_dir.File("first.lua")), "1");
}

TEST_F(Paths, SymlinksAreToldApartWithoutFollowingThem) {
  testsupport::TempDir outside;
  ASSERT_EQ(symlink(outside.Path().c_str(), "LinkDir"), 0);
  ASSERT_TRUE(plat::CreateDirectory("real"));
  EXPECT_TRUE(plat::IsSymlink("linkdir"));
  EXPECT_FALSE(plat::IsSymlink("real"));
  EXPECT_FALSE(plat::IsSymlink("missing"));
}

TEST_F(Paths, CurrentFolderIsAGamePath) {
  std::string cwd = plat::GetCurrentFolder();
  EXPECT_EQ(cwd.find('/'), std::string::npos);
  EXPECT_EQ(plat::MapPath(cwd), m_dir.Path());
}

TEST_F(Paths, HostFileModesAndPositions) {
  plat::HostFile f;
  EXPECT_FALSE(f.Open("missing.bin", plat::HostFile::Mode::Read));
  ASSERT_TRUE(f.Open("f.bin", plat::HostFile::Mode::Write));
  ASSERT_TRUE(f.Write("hello", 5));
  EXPECT_EQ(f.Tell(), 5);
  ASSERT_TRUE(f.Open("F.BIN", plat::HostFile::Mode::Append));
  ASSERT_TRUE(f.Write("!", 1));
  ASSERT_TRUE(f.Open("f.bin", plat::HostFile::Mode::ReadWrite));
  EXPECT_EQ(f.Size(), 6);
  ASSERT_TRUE(f.Seek(1, 0));
  ASSERT_TRUE(f.Write("E", 1));
  ASSERT_TRUE(f.Seek(-2, 2));
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf), "o!");
  EXPECT_EQ(f.Read(buf, sizeof buf), 0);
  EXPECT_FALSE(f.Seek(-100, 0));
  EXPECT_FALSE(f.Seek(0, 7));
  EXPECT_TRUE(f.Flush());
  plat::HostFile moved = std::move(f);
  EXPECT_FALSE(f.IsOpen());  // NOLINT(bugprone-use-after-move): a moved-from file is closed
  EXPECT_TRUE(moved.IsOpen());
  moved.Close();
  EXPECT_EQ(ReadHostFile(m_dir.File("f.bin")), "hEllo!");
  // A folder or a FIFO is not a file to open.
  ASSERT_EQ(mkdir("folder", 0755), 0);
  EXPECT_FALSE(f.Open("folder", plat::HostFile::Mode::Read));
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  EXPECT_FALSE(f.Open("pipe", plat::HostFile::Mode::Read));
  EXPECT_EQ(f.Read(buf, 1), -1);
  EXPECT_FALSE(f.Write("x", 1));
}

TEST_F(Paths, MappedFileViewsTheWholeFile) {
  WriteHostFile(m_dir.File("Data/Arc.hpf"), std::string("\x01\x02\x03", 3));
  WriteHostFile(m_dir.File("empty.bin"), "");
  plat::MappedFile m;
  ASSERT_TRUE(m.Open("data\\arc.HPF"));
  ASSERT_EQ(m.Size(), 3u);
  ASSERT_NE(m.Data(), nullptr);
  EXPECT_EQ(m.Data()[2], 3);
  ASSERT_TRUE(m.Open("empty.bin"));
  EXPECT_EQ(m.Size(), 0u);
  EXPECT_EQ(m.Data(), nullptr);
  EXPECT_FALSE(m.Open("missing.bin"));
  EXPECT_FALSE(m.Open("data"));
  EXPECT_EQ(m.Data(), nullptr);
}

}  // namespace
