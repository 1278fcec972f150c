#include "app/client_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/language_factory.h"
#include "app/xml_node.h"
#include "platform/message_box.h"
#include "resource/file_mgr.h"
#include "support/temp_dir.h"

// The UI framework's language classes stand in as tags here.
class CLanguage {
 public:
  explicit CLanguage(LanguageKind k) : kind(k) {}
  LanguageKind kind;
};

namespace {

// "유저인터페이스\" in code page 949.
const std::string kUi = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

int g_languagesMade = 0;

class ClientInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<testsupport::ScopedWorkingFolder>(dir.Path());
    ASSERT_TRUE(CFileMgr::CreateInstance());
    LanguageFactory factory;
    factory.create = [](LanguageKind k) {
      ++g_languagesMade;
      return new CLanguage(k);
    };
    factory.destroy = [](CLanguage* l) { delete l; };
    factory.getLocalizedPath = [](CLanguage*, std::string_view p) { return std::string(p); };
    SetLanguageFactory(factory);
    g_languagesMade = 0;
    ClientInfo::Reset();
    ClientInfo::SetResourceExistsQuery([](const char* name) {
      const std::string n = name;
      return n.find("loading00") != std::string::npos || n.find("loading01") != std::string::npos ||
             n.find("loading02") != std::string::npos || n.find("loading05") != std::string::npos;
    });
    g_accountType.clear();
    plat::ClearMessageBoxLog();
  }
  void TearDown() override {
    ClientInfo::Reset();
    ClientInfo::SetResourceExistsQuery(nullptr);
    SetLanguageFactory(LanguageFactory{});
    CFileMgr::DestroyInstance();
  }
  void WriteData(const std::string& name, const std::string& text) {
    testsupport::WriteHostFile(dir.File("data/" + name), text);
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> texts;
    for (const auto& r : plat::GetMessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  LanguageKind Kind() { return g_currentLanguage ? g_currentLanguage->kind : LanguageKind::Default; }

  testsupport::TempDir dir;
  std::unique_ptr<testsupport::ScopedWorkingFolder> cwd;
};

const char kTwoConnections[] = R"(<?xml version="1.0" encoding="euc-kr" ?>
<clientinfo>
  <servicetype>korea</servicetype>
  <servertype>primary</servertype>
  <loading><image>a.jpg</image><image>b.jpg</image></loading>
  <connection>
    <address>10.0.0.1</address><port>7000</port><domain>dom</domain><version>55</version>
    <registrationweb>http://reg.example/?a=1&b=2</registrationweb>
    <aid><admin>30</admin><admin>10</admin><admin>20</admin></aid>
  </connection>
  <connection>
    <address>10.0.0.2</address><langtype>3</langtype>
    <aid><admin>5</admin></aid><yellow><admin>9</admin><admin>7</admin></yellow>
    <subconnection><address>10.0.0.3</address><domain>ignored</domain></subconnection>
  </connection>
</clientinfo>)";

TEST_F(ClientInfoTest, ThaiWithoutServerTypeComplainsOnceAndPicksThai) {
  WriteData("clientinfo.xml",
            "<clientinfo><servicetype>thai</servicetype><connection><address>x</address>"
            "</connection></clientinfo>");
  LoadClientInfo("clientinfo.xml");
  EXPECT_EQ(Errors(), std::vector<std::string>{"No ServerType !!"});
  EXPECT_EQ(g_serviceType, 5);
  EXPECT_EQ(g_codePage, 874);
  EXPECT_EQ(g_languageGroup, 5);
  EXPECT_EQ(Kind(), LanguageKind::TH);
  EXPECT_EQ(g_languagesMade, 4);
  ClientInfo::ReadConnection(0);  // later reads do not complain again
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(g_languagesMade, 4);
  EXPECT_EQ(g_textLineStep, 12);
  EXPECT_FALSE(g_textFlagA);
}

TEST_F(ClientInfoTest, ServiceZeroUsesBuiltInServersUnlessTheCommandLineNamedTheFile) {
  WriteData("clientinfo.xml", kTwoConnections);
  LoadClientInfo("clientinfo.xml");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(g_clientVersion, 19);
  EXPECT_EQ(g_serverAddress, "login.tolvaren.example");
  EXPECT_EQ(g_serverPort, "6900");
  EXPECT_EQ(g_serverDomain, "");
  EXPECT_EQ(g_adminAIDs.size(), 45u);
  EXPECT_EQ(g_yellowAIDs.size(), 48u);

  ClientInfo::Reset();
  LoadClientInfo("clientinfo.xml", true);
  EXPECT_EQ(g_serverAddress, "10.0.0.1");
  EXPECT_EQ(g_serverPort, "7000");
  EXPECT_EQ(g_serverDomain, "dom");
  EXPECT_EQ(g_clientVersion, 55);
  EXPECT_EQ(g_registrationWeb, "http://reg.example/?a=1&b=2");  // no entities in this element
  EXPECT_EQ(g_adminAIDs, (std::vector<uint32_t>{10, 20, 30}));
  EXPECT_EQ(g_yellowAIDs, g_adminAIDs);  // no "yellow": every admin is yellow
  EXPECT_TRUE(IsAdminAID(20));
  EXPECT_TRUE(IsYellowAID(30));
  EXPECT_FALSE(IsAdminAID(5));
  EXPECT_EQ(GetAIDChatColor(20), 0);
  EXPECT_EQ(g_loadingScreens, (std::vector<std::string>{kUi + "a.jpg", kUi + "b.jpg"}));
  EXPECT_EQ(g_codePage, 949);
  EXPECT_TRUE(g_textFlagA);
  EXPECT_EQ(g_textLineStep, 13);
}

TEST_F(ClientInfoTest, ConnectionWithLangtypeSwitchesServiceAndLanguage) {
  WriteData("clientinfo.xml", kTwoConnections);
  LoadClientInfo("clientinfo.xml", true);
  ClientInfo::ReadConnection(1);
  EXPECT_EQ(g_serviceType, 3);
  EXPECT_EQ(g_codePage, 936);
  EXPECT_EQ(Kind(), LanguageKind::TC);
  EXPECT_EQ(g_adminAIDs, (std::vector<uint32_t>{5}));
  EXPECT_EQ(g_yellowAIDs, (std::vector<uint32_t>{7, 9}));
  // The sub-connection leaves the domain alone.
  ClientInfo::ReadSubConnection(1, 0);
  EXPECT_EQ(g_serverAddress, "10.0.0.3");
  EXPECT_EQ(g_serverDomain, "dom");
  // Past the sub-connections only the language is chosen again; a connection
  // without any is read itself.
  ClientInfo::ReadSubConnection(1, 5);
  EXPECT_EQ(g_serverAddress, "10.0.0.3");
  ClientInfo::ReadSubConnection(0, 3);
  EXPECT_EQ(g_serverAddress, "10.0.0.1");
  ClientInfo::ReadConnection(7);  // nothing happens
  EXPECT_EQ(g_serverAddress, "10.0.0.1");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ClientInfoTest, EtcInfoReplacesLoadingScreensAndReadsWeather) {
  WriteData("clientinfo.xml", kTwoConnections);
  WriteData("etcinfo.txt", "loadingscreen#3#\r\nweather#PronTera#RAIN#\r\nweather#pronTERA#Snow#\r\nevent#1#\r\n");
  LoadClientInfo("clientinfo.xml", true);
  EXPECT_EQ(g_loadingScreens,
            (std::vector<std::string>{kUi + "loading00.jpg", kUi + "loading01.jpg", kUi + "loading02.jpg"}));
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(g_weatherTable, (std::vector<P>{{"prontera", "rain"}, {"prontera", "snow"}}));
}

TEST_F(ClientInfoTest, EtcInfoKeyAsLastTokenStopsAtTheEnd) {
  const char* const kFiles[] = {"weather#a#\r\n",
                                "weather#\r\n",
                                "loadingscreen#\r\n",
                                "event#\r\n",
                                "weather#a#b#\r\nloadingscreen#\r\n",
                                "#\r\n",
                                "loadingscreen#-4#\r\n"};
  for (const char* file : kFiles) {
    ClientInfo::Reset();
    WriteData("etcinfo.txt", file);
    LoadClientInfoFromText(
        "<clientinfo><servicetype>japan</servicetype><servertype>primary</servertype>"
        "</clientinfo>");
    EXPECT_LE(g_weatherTable.size(), 1u) << file;
    // Nothing taken from the list: the service's default count (1 for japan) applies.
    EXPECT_EQ(g_loadingScreens, std::vector<std::string>{kUi + "loading00.jpg"}) << file;
  }
}

TEST_F(ClientInfoTest, DefaultLoadingScreensByServiceType) {
  LoadClientInfoFromText(
      "<clientinfo><servicetype>indonesia</servicetype><servertype>primary</servertype>"
      "</clientinfo>");
  // Nine for indonesia, of which 00, 01, 02 and 05 exist.
  EXPECT_EQ(g_loadingScreens.size(), 4u);
  EXPECT_EQ(g_loadingScreens.back(), kUi + "loading05.jpg");
}

TEST_F(ClientInfoTest, BadTextsShowTheirErrorAndKeepTheValue) {
  LoadClientInfoFromText(
      "<clientinfo><servicetype>atlantis</servicetype><servertype>guild</servertype>"
      "<hideaccountlist/><passwordencrypt2/><readfolder/>"
      "<viewhomepage>" +
      std::string(300, 'h') + "</viewhomepage></clientinfo>");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ServiceType Error !!", "ServerType Error !!"}));
  EXPECT_EQ(g_serviceType, 0);
  EXPECT_TRUE(g_hideAccountList);
  EXPECT_TRUE(g_passwordEncrypt);
  EXPECT_TRUE(g_passwordEncrypt2);
  EXPECT_TRUE(g_readFolder);
  EXPECT_TRUE(CFileMgr::GetInstance()->GetReadFolder());
  EXPECT_EQ(g_homepageUrl.size(), 255u);
}

TEST_F(ClientInfoTest, MissingFileIsSilentAndUsesBuiltInServiceZero) {
  LoadClientInfo("nothere.xml");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(g_serviceType, 0);
  EXPECT_EQ(g_clientVersion, 19);
  ClientInfo::Reset();
  LoadClientInfo("nothere.xml", true);
  EXPECT_EQ(g_serverAddress, "");
  EXPECT_EQ(g_serverPort, "");
  EXPECT_EQ(g_registrationWeb, "");
  EXPECT_EQ(g_clientVersion, 0);
  EXPECT_EQ(ClientInfo::GetRoot(), nullptr);
}

struct LanguageCase {
  int langtype;
  int group;
  int codePage;
  LanguageKind kind;
  bool error;
};

const LanguageCase kLanguageCases[] = {
    {0, 0, 949, LanguageKind::Default, false},   {2, 2, 932, LanguageKind::Default, false},
    {4, 4, 950, LanguageKind::TC, false},        {10, 1, 0, LanguageKind::Default, false},
    {12, 6, 1252, LanguageKind::Default, false}, {14, 1, 1251, LanguageKind::Default, false},
    {15, 7, 1258, LanguageKind::Default, false}, {17, 1, 1145, LanguageKind::Default, false},
    {19, 11, 1256, LanguageKind::ARB, false},    {13, 1, 0, LanguageKind::Default, false},
    {16, 1, 0, LanguageKind::Default, true},     {20, 1, 0, LanguageKind::Default, true},
    {-5, 1, 0, LanguageKind::Default, true},     {99999, 1, 0, LanguageKind::Default, true},
};

TEST_F(ClientInfoTest, LangtypeSelectsTheLanguageAndNeverIndexesOutsideTheTable) {
  for (const LanguageCase& c : kLanguageCases) {
    ClientInfo::Reset();
    plat::ClearMessageBoxLog();
    LoadClientInfoFromText(
        "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
        "<connection><langtype>" +
            std::to_string(c.langtype) +
            "</langtype></connection>"
            "</clientinfo>",
        true);
    EXPECT_EQ(g_serviceType, c.langtype);
    EXPECT_EQ(g_languageGroup, c.group) << c.langtype;
    EXPECT_EQ(g_codePage, c.codePage) << c.langtype;
    EXPECT_EQ(Kind(), c.kind) << c.langtype;
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "no language setting !!!") > 0, c.error) << c.langtype;
  }
  EXPECT_TRUE(g_multiLanguageText == false);
}

TEST_F(ClientInfoTest, UnknownServiceTypeAtLoadAndGuildEditionText) {
  LoadClientInfoFromText(
      "<clientinfo><servicetype>korea</servicetype><servertype>pk</servertype>"
      "<connection><langtype>16</langtype></connection></clientinfo>",
      true);
  ClientInfo::ApplyConnection();
  const std::vector<std::string> errors = Errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Unknown ServiceType !!!"), errors.end());
  EXPECT_EQ(g_serverType, 5);
}

struct UpdateCase {
  int serverType;
  const char* accountType;
  const char* program;
  const char* update;
};

const UpdateCase kUpdateCases[] = {
    {1, "", "pellum.exe", "Pelup.exe"},         {2, "", "TolvIndoor.exe", "Indoorup.exe"},
    {3, "Dev", "TolvGuild.exe", "Guildup.exe"}, {0, "xDevx", "TolvarenQM.exe", "PatchupQM.exe"},
    {5, "", "Tolvaren.exe", "Patchup.exe"},
};

TEST_F(ClientInfoTest, SelfUpdatePairByServerType) {
  const char* const kServerTexts[] = {"primary", "pellum", "local", "", "", "pk"};
  for (const UpdateCase& c : kUpdateCases) {
    ClientInfo::Reset();
    g_accountType = c.accountType;
    std::string xml = "<clientinfo><servicetype>america</servicetype>";
    if (c.serverType != 3) xml += std::string("<servertype>") + kServerTexts[c.serverType] + "</servertype>";
    xml += "</clientinfo>";
    if (c.serverType == 3) g_serverType = 3;  // the guild edition has no text of its own
    LoadClientInfoFromText(xml);
    EXPECT_EQ(g_programFile, c.program) << c.serverType;
    EXPECT_EQ(g_updateFile, c.update) << c.serverType;
  }
}

TEST_F(ClientInfoTest, TextFlagsOnlyForSomeServices) {
  g_serviceType = 1;
  g_textFlagA = g_textFlagB = false;
  ClientInfo::SetTextFlags(1, 1);
  EXPECT_FALSE(g_textFlagA);
  g_serviceType = 10;
  ClientInfo::SetTextFlags(1, 0);
  EXPECT_TRUE(g_textFlagA);
  EXPECT_FALSE(g_textFlagB);
}

TEST_F(ClientInfoTest, EulaTextIsReadOnceOrReportedMissing) {
  EXPECT_EQ(GetEulaText(), "No EULA text file. (licence.txt)");
  ClientInfo::Reset();
  testsupport::WriteHostFile(dir.File("licence.txt"), "terms");
  EXPECT_EQ(GetEulaText(), "terms");
  testsupport::WriteHostFile(dir.File("licence.txt"), "changed");
  EXPECT_EQ(GetEulaText(), "terms");
}

}  // namespace
