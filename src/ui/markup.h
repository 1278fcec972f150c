#pragma once
// The text mark-up of chat lines, tooltips and text viewers: colour codes
// ("^RRGGBB"), navigation links ("<NAVIL>" map + four base-62 digits
// "</NAVIL>"), viewer tags ("<URL>", "<ITEM>", "<TIPBOX>", "<NAVI>" with an
// optional "<INFO>" payload), the no-reply tag "<NR>" and item-id lines
// ("^nItemID^" + digits), and the byte-width line splitters.
//
// Every helper ends normally on any input: an opening tag without its closing
// tag, and everything after it, is plain text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Colour codes: "^" and six hexadecimal digits, red first. Colours come out
// in GDI order (red in the lowest byte).
bool IsColorCodeAt(const char* pos, const char* end);
// The next colour code at or after pos, or end.
const char* FindColorCode(const char* pos, const char* end);
// At a colour code: reads it into *colour and returns the position after it;
// elsewhere returns pos unchanged.
const char* ParseColorCode(const char* pos, const char* end, uint32_t* colour);
std::string StripColorCodes(std::string_view text);
void StripColorCodes(std::string& out, std::string_view text);

bool HasLinkTag(std::string_view text);         // <NAVIL>, </NAVIL>, <ITEML>, </ITEML>
bool HasTextViewerTags(std::string_view text);  // <URL>, <ITEM>, <TIPBOX>, <NAVI>, <ITEML>
int HasItemLinkTag(std::string_view text);      // <ITEML>, </ITEML>
int HasNaviLinkTag(std::string_view text);      // <NAVIL>, </NAVIL>

// Base 62 with the digits 0-9, a-z, A-Z, most significant first. Decoding
// counts a byte that is no digit as 0 and saturates at INT32_MAX; encoding
// writes at least two digits (a negative number encodes as 0).
int DecodeBase62(std::string_view digits);
std::string EncodeBase62(int value);

// The display text of one map-position link span ("<NAVIL>" name xx yy
// "</NAVIL>"): "<%s %d,%d>" (or "%s %d,%d" without brackets), only the name
// when both coordinates are above 999. A span without "</NAVIL>" or too short
// to hold the coordinates is returned as it is.
std::string MakeNaviLinkText(std::string_view payload, bool brackets);
// Every "<NAVIL>" ... "</NAVIL>" span replaced by its bracketed display text.
std::string ExpandNaviLinks(std::string_view text);
// The chat window's display form of a chat text (its navigation links
// expanded, its item links as the chat tabs show them), for the texts shown
// outside it: balloons and text viewers. The windows set the conversion; it
// leaves the text as it is while none is set or no chat window exists.
void SetChatTextConverter(std::string (*convert)(std::string_view text));
bool HasChatTextConverter();
std::string ConvertChatText(std::string_view text);
// From the first "<NAVIL>" through the following "</NAVIL>" (to the end when
// it is not closed); the whole text without "<NAVIL>".
std::string ExtractNaviLink(std::string_view text);

// Every open and close tag of the pair removed, the text between kept.
std::string StripTagPair(std::string_view text, std::string_view openTag, std::string_view closeTag);
// Every "<INFO>" ... "</INFO>" span removed with its contents.
std::string RemoveInfoSpans(std::string_view text);

// Rebuilds text with every complete openTag...closeTag span handed to emit
// (out, the text between the tags, the whole span); the text around spans is
// copied, and an open tag without its close tag stays plain text from there.
template <class Emit>
std::string RewriteTagSpans(std::string_view text, std::string_view openTag, std::string_view closeTag, Emit emit) {
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find(openTag, pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find(closeTag, open + openTag.size());
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    const size_t spanEnd = close + closeTag.size();
    emit(out, text.substr(open + openTag.size(), close - open - openTag.size()), text.substr(open, spanEnd - open));
    pos = spanEnd;
  }
  out.append(text.substr(pos));
  return out;
}

struct TagSpanRecord {
  int position = 0;     // characters of the shown text before the display text
  std::string display;  // the span's contents up to "<INFO>"
  std::string payload;  // between "<INFO>" and "</INFO>"
};
// One record per span of the pair, in order. Positions count characters of
// the service code page.
void CollectTagSpans(std::string_view text, std::string_view openTag, std::string_view closeTag,
                     std::vector<TagSpanRecord>& out);

// "<NR>" anywhere: found, and the text without it.
struct NoReplyTag {
  bool found = false;
  std::string text;
};
NoReplyTag ParseNoReplyTag(std::string_view text);
inline NoReplyTag SplitNoReplyTag(std::string_view text) { return ParseNoReplyTag(text); }

// An item line: "^nItemID^" and a run of one to nine hexadecimal-digit
// characters. The id is the run read as decimal up to its first non-decimal
// byte; at most nine characters are read, a longer run stops there. Consumed
// is 9 + the characters read. False for any other text.
bool ParseItemIdLine(std::string_view text, int* itemId, size_t* consumed);

// The display name of an item id for the item-aware splitter; set once by the
// session code. Without one an item line shows as the decimal id.
using ItemNameResolver = std::string (*)(int itemId);
void SetItemNameResolver(ItemNameResolver resolver);
ItemNameResolver GetItemNameResolver();

// Lines of at most width bytes: double-byte characters whole, blanks at the
// start of a line skipped, a line feed breaks (carriage returns are dropped).
// A width smaller than one character still takes one character per line.
// Lines are appended.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines, int width);
// As SplitTextLines, and: colour codes take no room; with crBreaks a carriage
// return ends the line and the line feeds after it are skipped; "]" is
// skipped at the start of a line too; a "[...]" run that does not fit goes
// whole to the next line; an item line becomes a line of the item's name.
void SplitTextLinesEx(std::string_view text, std::vector<std::string>& lines, int width, bool crBreaks);
