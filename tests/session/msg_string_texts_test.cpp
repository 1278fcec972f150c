#include "tools/msg_string_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/login_data_writer.h"

namespace {

// The texts of the generated message table by id, split at the '#' that ends
// each entry (followed by a line break).
std::vector<std::string> GeneratedTexts() {
  const std::string table = tools::MakeMsgStringTable();
  std::vector<std::string> texts;
  size_t start = 0;
  for (size_t end; (end = table.find("#\r\n", start)) != std::string::npos; start = end + 3)
    texts.push_back(table.substr(start, end - start));
  EXPECT_EQ(start, table.size()) << "bytes after the last entry";
  return texts;
}

// The conversion letters of a text, read as the table formatters read it:
// "%%" is a percent sign; flags, width, precision and 'l'/'h' come before the
// letter. A '%' that starts no conversion gives '?'.
std::string Conversions(const std::string& text) {
  std::string letters;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && (std::string_view("-+ #0.").find(text[j]) != std::string_view::npos ||
                               std::isdigit(static_cast<unsigned char>(text[j]))))
      ++j;
    while (j < text.size() && (text[j] == 'l' || text[j] == 'h')) ++j;
    letters += j < text.size() && std::string_view("sdiu").find(text[j]) != std::string_view::npos ? text[j] : '?';
    i = j;
  }
  return letters;
}

// The texts the program formats, with the conversions their call sites pass
// in order: 's' for a name or other text (and for amounts already grouped by
// commas), 'd' for a number. A text with too few conversions drops values, one
// with too many shows the raw conversion; the formatters never read past
// their values, but the line reads wrong.
const std::map<int, std::string> kFormatted = {
    {153, "sd"},      {178, "d"},    {179, "s"},     {180, "s"},        {181, "s"},       {182, "d"},
    {183, "sd"},      {184, "ssd"},  {229, "ss"},    {231, "sd"},       {240, "sd"},      {281, "sd"},
    {284, "d"},       {364, "s"},    {365, "s"},     {367, "s"},        {370, "s"},       {371, "s"},
    {382, "s"},       {387, "s"},    {391, "s"},     {392, "s"},        {449, "s"},       {458, "s"},
    {485, "s"},       {486, "s"},    {534, "ddd"},   {536, "ddd"},      {537, "ddd"},     {538, "ddd"},
    {582, "sd"},      {583, "sd"},   {591, "s"},     {664, "d"},        {677, "ddd"},     {679, "dd"},
    {696, "d"},       {713, "d"},    {726, "ddddd"}, {809, "s"},        {810, "s"},       {818, "s"},
    {820, "s"},       {821, "s"},    {822, "s"},     {823, "s"},        {836, "ss"},      {837, "ss"},
    {838, "ss"},      {839, "ss"},   {840, "ss"},    {841, "ss"},       {842, "ss"},      {843, "ss"},
    {844, "ss"},      {845, "ss"},   {846, "ss"},    {847, "ss"},       {848, "ss"},      {887, "s"},
    {901, "dd"},      {902, "dd"},   {911, "s"},     {926, "dd"},       {927, "sd"},      {953, "dd"},
    {1033, ""},       {1041, "s"},   {1042, "s"},    {1190, "s"},       {1210, "sd"},     {1213, "s"},
    {1224, "sdd"},    {1225, "s"},   {1226, "s"},    {1251, ""},        {1253, "d"},      {1255, "s"},
    {1256, "sd"},     {1257, "s"},   {1258, "s"},    {1261, "s"},       {1265, "s"},      {1270, "sd"},
    {1271, "ddd"},    {1275, "s"},   {1276, "ss"},   {1290, "sd"},      {1300, "s"},      {1301, "ss"},
    {1305, "sd"},     {1312, "dd"},  {1328, "s"},    {1337, "s"},       {1338, "s"},      {1339, "s"},
    {1342, "d"},      {1343, "s"},   {1360, "s"},    {1361, "s"},       {1380, "s"},      {1383, ""},
    {1388, "s"},      {1429, "d"},   {1460, "s"},    {1489, "s"},       {1536, "sd"},     {1538, "s"},
    {1552, "s"},      {1559, "s"},   {1561, "d"},    {1605, "ss"},      {1606, "sss"},    {1607, "ss"},
    {1608, "sss"},    {1609, "sd"},  {1610, "ssdd"}, {1611, "s"},       {1612, "s"},      {1613, "d"},
    {1614, "d"},      {1617, "sd"},  {1624, "s"},    {1625, "s"},       {1628, "sss"},    {1704, "d"},
    {1705, "d"},      {1706, "d"},   {1707, "ss"},   {1708, "s"},       {1725, "s"},      {1726, "s"},
    {1727, "s"},      {1728, "s"},   {1732, "sss"},  {1735, "s"},       {1736, "ssd"},    {1739, "d"},
    {1742, "d"},      {1746, "sdd"}, {1747, "s"},    {1769, "d"},       {1802, "d"},      {1832, "s"},
    {1857, "s"},      {1858, "s"},   {1868, "ss"},   {1892, "d"},       {1924, "ds"},     {1930, "dss"},
    {1955, "dddddd"}, {2031, "dd"},  {2087, "s"},    {2097, "ddddd"},   {2126, "s"},      {2134, "d"},
    {2136, "s"},      {2137, "d"},   {2138, "d"},    {2150, "dd"},      {2151, "d"},      {2152, "d"},
    {2153, "dd"},     {2154, ""},    {2315, "s"},    {2316, "s"},       {2317, "s"},      {2318, "s"},
    {2348, "dddddd"}, {2349, "dd"},  {2420, "ss"},   {2462, "dd"},      {2471, "dd"},     {2472, "ddd"},
    {2473, "s"},      {2475, "d"},   {2477, "d"},    {2524, "d"},       {2525, "s"},      {2526, "s"},
    {2551, "sdd"},    {2553, "d"},   {2578, "sd"},   {2600, "sd"},      {2601, "d"},      {2619, "d"},
    {2681, "s"},      {2756, "sdd"}, {2757, "sds"},  {2758, "sddsdss"}, {2759, "sddsss"}, {2760, "sddss"},
    {2761, "sdss"},   {2850, "d"},   {2851, "d"},    {2852, "d"},       {2865, "s"},      {2873, "s"},
    {2875, "d"},      {2876, "d"},   {2886, "d"},    {2898, "d"},       {2924, "ss"},     {2927, "dddd"},
    {2962, "s"},      {2997, "d"},   {3006, "d"},    {3012, "s"},       {3032, "sssss"},  {3210, "d"},
    {3220, "dd"},     {3227, "dd"},  {3232, "d"},    {3271, "sss"},     {3272, "sss"},    {3278, "s"},
    {3281, "sd"},     {3285, "d"},   {3311, "d"},    {3453, "dd"},      {3458, "d"},
};

// Patterns for the local time (strftime), not for the table formatters.
const std::set<int> kTimePatterns = {1260, 3011};

}  // namespace

TEST(MsgStringTexts, TableHoldsOneEntryPerIdAndNoMsgWhereNoTextIsWritten) {
  const std::vector<std::string> texts = GeneratedTexts();
  ASSERT_EQ(texts.size(), static_cast<size_t>(kMsgStringCount));
  const auto& written = tools::MsgStringTexts();
  for (int id = 0; id < kMsgStringCount; ++id) {
    const std::string& text = texts[static_cast<size_t>(id)];
    if (written.count(id)) {
      EXPECT_EQ(text, written.at(id)) << id << ": a '#' or line break inside a text would split the table";
      EXPECT_EQ(text.find("NO MSG"), std::string::npos) << id;
    } else {
      EXPECT_EQ(text, "NO MSG : " + std::to_string(id));
    }
  }
  // The windows of the running program take their words from here.
  EXPECT_EQ(texts[106], "Inventory");
  EXPECT_EQ(texts[105], "Status");
  // The NPC shop's title: message 185 in sell mode, 186 in buy mode.
  EXPECT_EQ(texts[185], "Sell");
  EXPECT_EQ(texts[186], "Buy");
  // The notice of a chat room made.
  EXPECT_EQ(texts[64].find("NO MSG"), std::string::npos);
}

// The help command ends with one of these, picked at random, under the
// list of commands: each reads as a tip on its own line.
TEST(MsgStringTexts, TheHelpCommandsClosingLinesAreTips) {
  const auto& written = tools::MsgStringTexts();
  for (const int id : {760, 789, 921, 922}) {
    ASSERT_TRUE(written.count(id)) << id;
    EXPECT_EQ(written.at(id).rfind("Tip: ", 0), 0u) << id << ": " << written.at(id);
  }
}

TEST(MsgStringTexts, FormattedTextsCarryTheConversionsTheirCallersPass) {
  const std::vector<std::string> texts = GeneratedTexts();
  ASSERT_EQ(texts.size(), static_cast<size_t>(kMsgStringCount));
  for (const auto& [id, expected] : kFormatted)
    EXPECT_EQ(Conversions(texts[static_cast<size_t>(id)]), expected) << id << ": " << texts[static_cast<size_t>(id)];
}

TEST(MsgStringTexts, CaptionsAndPlainLinesHoldNoPercentSign) {
  const std::vector<std::string> texts = GeneratedTexts();
  for (const auto& [id, text] : tools::MsgStringTexts()) {
    if (kFormatted.count(id) || kTimePatterns.count(id)) continue;
    EXPECT_EQ(text.find('%'), std::string::npos) << id << ": " << text;
  }
}

TEST(MsgStringTexts, ConversionsAreReadAsTheFormattersReadThem) {
  const struct {
    const char* text;
    const char* letters;
  } kCases[] = {{"plain", ""},  {"%s and %d", "sd"}, {"%02d:%02d", "dd"}, {"100%% sure %s", "s"},
                {"%-5ld", "d"}, {"90% of", "?"},     {"ends with %", "?"}};
  for (const auto& c : kCases) EXPECT_EQ(Conversions(c.text), c.letters) << c.text;
}
