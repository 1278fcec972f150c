#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/web_view.h"
#include "platform/web_view_module.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The variable as it was, put back at the end.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : m_name(name) {
    if (const char* value = std::getenv(name)) m_value = value;
  }
  ~SavedEnv() {
    if (m_value)
      setenv(m_name, m_value->c_str(), 1);
    else
      unsetenv(m_name);
  }
  SavedEnv(const SavedEnv&) = delete;
  SavedEnv& operator=(const SavedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_value;
};

// This test program has no web view module beside it, as a program folder
// whose module is missing: no view, without a display not even a look for
// the module, and with one a single log line that names it, however often a
// view is asked for. The end of the views then has nothing to end.
TEST(WebViewLoader, WithoutItsModuleThereIsNoViewAndOneLineSaysWhy) {
  const fs::path program = plat::GetProgramHostPath();
  ASSERT_FALSE(program.empty());
  ASSERT_FALSE(fs::exists(program.parent_path() / plat::kWebViewModuleFile));
  SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  testsupport::TempDir folder;
  const std::string log = folder.File("run.log");
  ASSERT_TRUE(plat::SetLogFile(log));

  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(plat::CreateWebView(320, 240), nullptr);
  plat::SetLogFile("");
  EXPECT_EQ(testsupport::ReadHostFile(log), "");

  ASSERT_TRUE(plat::SetLogFile(log));
  setenv("DISPLAY", ":99", 1);  // never opened: the module is not there to open it
  EXPECT_EQ(plat::CreateWebView(320, 240), nullptr);
  EXPECT_EQ(plat::CreateWebView(320, 240), nullptr);
  plat::ShutdownWebViews();
  plat::SetLogFile("");
  const std::string lines = testsupport::ReadHostFile(log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_NE(lines.find("browser: no web pages: " + (program.parent_path() / plat::kWebViewModuleFile).string()),
            std::string::npos)
      << lines;
}

}  // namespace
