// Chat text from other players: item-link bodies, the mark-up helpers (colour
// codes, navigation links, viewer tags, no-reply tags, item lines, the line
// splitters), code-page stepping, and the tagged records of window-state
// snapshots; the first byte picks the code page and the splitter width.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/markup.h"
#include "ui/tagged_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const int kCodePages[] = {949, 932, 936, 950, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  fuzz::Input in(data, size);
  const int pick = in.Select(256);
  const std::string_view text = in.RestText();
  const int codePage = kCodePages[pick % std::size(kCodePages)];
  const int width = 1 + pick / 8;

  (void)ItemFromLinkFields(ParseItemLinkBody(text));

  const char* end = text.data() + text.size();
  uint32_t colour = 0;
  for (const char* p = FindColorCode(text.data(), end); p < end; p = FindColorCode(p + 1, end))
    (void)ParseColorCode(p, end, &colour);
  (void)StripColorCodes(text);
  (void)HasLinkTag(text);
  (void)HasTextViewerTags(text);
  (void)DecodeBase62(text);
  (void)MakeNaviLinkText(text, true);
  (void)ExpandNaviLinks(text);
  (void)ExtractNaviLink(text);
  (void)StripTagPair(text, "<URL>", "</URL>");
  (void)RemoveInfoSpans(text);
  std::vector<TagSpanRecord> spans;
  CollectTagSpans(text, "<ITEM>", "</ITEM>", spans);
  CollectTagSpans(text, "<NAVI>", "</NAVI>", spans);
  (void)ParseNoReplyTag(text);
  int itemId = 0;
  size_t consumed = 0;
  (void)ParseItemIdLine(text, &itemId, &consumed);
  std::vector<std::string> lines;
  SplitTextLines(text, lines, width);
  SplitTextLinesEx(text, lines, width, (pick & 1) != 0);

  plat::SetServiceCodePage(codePage);
  for (size_t pos = 0; pos < text.size(); pos = plat::NextCharPos(codePage, text, pos)) {
  }
  for (size_t pos = text.size(); pos > 0; pos = plat::PrevCharPos(codePage, text, pos)) {
  }
  (void)plat::ToUtf8(text, codePage);
  plat::SetServiceCodePage(949);

  size_t total = 0;
  (void)ForEachTaggedRecord(in.Rest(), [&total](uint16_t, std::span<const uint8_t> payload) {
    total += payload.empty() ? 0 : payload.back();
  });
  fuzz::EndInput();
  return 0;
}
