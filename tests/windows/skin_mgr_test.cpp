// Skins: the list of folder and packed skins, the saved choice, packed skins
// unpacked in-process on first use (a hostile entry refused), interface
// bitmaps taken from the current skin with the basic one as fallback, and the
// colour chip.

#include "windows/settings/skin_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls_harness.h"
#include "platform/paths.h"
#include "tools/picture_writer.h"
#include "tools/zip_writer.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

std::vector<uint8_t> Bmp(uint32_t argb) { return tools::WriteBmp24(2, 2, std::vector<uint32_t>(4, argb)); }

class SkinTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(plat::CreateDirectory(dir.File("skin")));
    ASSERT_TRUE(plat::CreateDirectory(dir.File("skin/Blue")));
    const std::vector<uint8_t> blue = Bmp(0xFF0000FF);
    testsupport::WriteHostFile(dir.File("skin/Blue/button.bmp"), std::string(blue.begin(), blue.end()));
    const std::vector<uint8_t> red = Bmp(0xFFFF0000);
    const std::vector<uint8_t> zip =
        tools::WriteZipArchive({{"button.bmp", red}, {"../outside.bmp", red}, {"colorchip.bmp", Bmp(0xFF102030)}});
    testsupport::WriteHostFile(dir.File("skin/Red.zip"), std::string(zip.begin(), zip.end()));
    testsupport::WriteHostFile(dir.File("skin/Green.ZIP"), "not opened here");
    testsupport::WriteHostFile(dir.File("skin/readme"), "no extension");
    testsupport::WriteHostFile(dir.File("skin/notes.txt"), "other extension");
  }
  std::string Ui(const char* name) const { return std::string(kUiFolder) + name; }
};

TEST_F(SkinTest, FoldersAndZipFilesAreSkinsAndTheSavedNameIsCurrent) {
  CSkinMgr skins;
  skins.SetSavedName("Red");
  skins.ScanSkins();
  ASSERT_EQ(skins.GetCount(), 3);
  std::vector<std::string> names;
  for (int i = 0; i < skins.GetCount(); ++i) names.push_back(skins.GetName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"Blue", "Green", "Red"}));
  EXPECT_EQ(skins.GetCurrentName(), "Red");
  EXPECT_TRUE(skins.IsPacked(2));
  EXPECT_FALSE(skins.IsPacked(0));
  EXPECT_EQ(skins.GetCurrentPath(), "..\\..\\_tmpskin_\\Red\\");
  EXPECT_EQ(skins.GetName(-1), kBasicSkinName);
  skins.SetSavedName("Gone");
  skins.ScanSkins();
  EXPECT_EQ(skins.GetCurrentIndex(), -1);
  EXPECT_EQ(skins.GetCurrentName(), kBasicSkinName);
}

TEST_F(SkinTest, APackedSkinIsUnpackedOnceOnFirstUseAndHostileEntriesStayOut) {
  {
    CSkinMgr skins;
    skins.SetSavedName("Red");
    skins.ScanSkins();
    EXPECT_EQ(skins.SkinnedPath(Ui("button.bmp")), "..\\..\\_tmpskin_\\Red\\button.bmp");
    EXPECT_TRUE(skins.IsUnpacked(2));
    EXPECT_TRUE(plat::IsRegularFile("_tmpskin_\\Red\\button.bmp"));
    EXPECT_FALSE(plat::FileExists("_tmpskin_\\outside.bmp"));
    // A bitmap the skin lacks: the basic one.
    EXPECT_EQ(skins.SkinnedPath(Ui("missing.bmp")), "");
    // Not an interface path: no skin.
    EXPECT_EQ(skins.SkinnedPath("texture\\button.bmp"), "");
    // The chart of the skin recolours the interface.
    int r = 0, g = 0, b = 0;
    SetUISkinResolver([](std::string_view) { return std::string("..\\..\\_tmpskin_\\Red\\colorchip.bmp"); });
    skins.GetColorChip(1, 1, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0x10, 0x20, 0x30}));
    skins.GetColorChip(-1, 0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0}));
    SetUISkinResolver(nullptr);
    skins.GetColorChip(1, 1, &r, &g, &b);  // no chart at all: black, no failure
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
  }
  // The unpacked copies go with the manager.
  EXPECT_FALSE(plat::FileExists("_tmpskin_"));
}

// A skin picture asked for before the archive is unpacked is remembered as
// missing; unpacking puts it in the folders, so the next draw finds it.
TEST_F(SkinTest, APictureMissingBeforeTheUnpackingIsFoundAfterIt) {
  CSkinMgr skins;
  skins.SetSavedName("Red");
  skins.ScanSkins();
  const std::string chip = "..\\..\\_tmpskin_\\Red\\colorchip.bmp";
  UIBitmapView view;
  EXPECT_FALSE(GetUiBitmap(chip, &view));
  EXPECT_FALSE(GetUiBitmap(chip, &view));  // remembered: not searched again
  skins.UnpackCurrent();
  ASSERT_TRUE(plat::IsRegularFile("_tmpskin_\\Red\\colorchip.bmp"));
  ASSERT_TRUE(GetUiBitmap(chip, &view));
  EXPECT_EQ(view.width, 2);
}

// "_tmpskin_" goes at shutdown whoever left it (a run that ended abnormally
// included), so a replaced archive is unpacked again; a link inside it, or
// the folder itself being a link, never takes anything outside with it.
TEST_F(SkinTest, TheUnpackFolderGoesAtShutdownWhoeverLeftItAndLinksAreNotFollowed) {
  testsupport::TempDir outside;
  testsupport::WriteHostFile(outside.File("precious.bmp"), "keep");
  for (const bool folderIsLink : {false, true}) {
    SCOPED_TRACE(folderIsLink);
    if (folderIsLink) {
      std::filesystem::create_directory_symlink(outside.Path(), dir.File("_tmpskin_"));
    } else {
      ASSERT_TRUE(plat::CreateDirectory("_tmpskin_"));
      ASSERT_TRUE(plat::CreateDirectory("_tmpskin_\\Red"));
      testsupport::WriteHostFile(dir.File("_tmpskin_/Red/button.bmp"), "stale");
      std::filesystem::create_directory_symlink(outside.Path(), dir.File("_tmpskin_/Red/out"));
    }
    CSkinMgr skins;  // unpacks nothing in this run
    skins.ScanSkins();
    skins.RemoveUnpacked();
    EXPECT_FALSE(plat::FileExists("_tmpskin_"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("_tmpskin_")));
    EXPECT_EQ(testsupport::ReadHostFile(outside.File("precious.bmp")), "keep");
  }
  // A later run unpacks the archive afresh.
  CSkinMgr skins;
  skins.SetSavedName("Red");
  skins.ScanSkins();
  EXPECT_EQ(skins.SkinnedPath(Ui("button.bmp")), "..\\..\\_tmpskin_\\Red\\button.bmp");
  EXPECT_TRUE(skins.IsUnpacked(2));
}

// An archive far larger unpacked than its file (eight entries declaring 60
// MiB each) is refused whole with the reason logged: nothing is written, no
// half skin stays, and the interface is the basic one.
TEST_F(SkinTest, ASkinArchiveTooLargeAsAWholeIsRefusedAndNothingIsUnpacked) {
  std::vector<tools::ZipEntry> entries = {{"button.bmp", Bmp(0xFFFF0000)}};
  for (int i = 0; i < 8; ++i) entries.push_back({"big" + std::to_string(i) + ".bmp", {'x'}, 60 << 20, true});
  const std::vector<uint8_t> zip = tools::WriteZipArchive(entries);
  testsupport::WriteHostFile(dir.File("skin/Huge.zip"), std::string(zip.begin(), zip.end()));
  CSkinMgr skins;
  skins.SetSavedName("Huge");
  skins.ScanSkins();
  ASSERT_EQ(skins.GetCurrentName(), "Huge");
  testing::internal::CaptureStderr();
  EXPECT_EQ(skins.SkinnedPath(Ui("button.bmp")), "");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Huge not unpacked: archive refused"), std::string::npos) << log;
  EXPECT_TRUE(skins.IsUnpacked(skins.GetCurrentIndex()));  // tried once in this run
  EXPECT_FALSE(plat::FileExists("_tmpskin_\\Huge"));
  EXPECT_FALSE(plat::FileExists("_tmpskin_\\Huge\\button.bmp"));
}

TEST_F(SkinTest, AFolderSkinIsUsedDirectlyAndSkinsApplyOnlyInTheGameMode) {
  CSkinMgr skins;
  skins.SetSavedName("Blue");
  skins.ScanSkins();
  EXPECT_EQ(skins.SkinnedPath(Ui("button.bmp")), "..\\..\\skin\\Blue\\button.bmp");
  EXPECT_FALSE(plat::FileExists("_tmpskin_"));
  skins.SelectSkin(-1);
  EXPECT_EQ(skins.SkinnedPath(Ui("button.bmp")), "");
  skins.SelectSkin(7);  // out of range: the basic interface
  EXPECT_EQ(skins.GetCurrentIndex(), -1);
  // No mode runs here: the login screens and this test draw the basic interface.
  g_skinMgr.SetSavedName("Blue");
  g_skinMgr.ScanSkins();
  EXPECT_EQ(ResolveSkinPath(Ui("button.bmp")), "");
  g_skinMgr.SelectSkin(-1);
}

}  // namespace
}  // namespace ctest
