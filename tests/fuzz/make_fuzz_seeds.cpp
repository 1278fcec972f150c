// Writes the seeds of the fuzz harnesses, made by our own writers in tools/,
// and the saved regression inputs: one folder per harness below the output
// folder. Usage: make_fuzz_seeds <output folder> <harness>...

#include <cstdio>
#include <lua.hpp>
#include <string>
#include <vector>

#include "fuzz_seeds.h"
#include "net/replay_file.h"
#include "packet_streams.h"
#include "session/item_data.h"
#include "support/temp_dir.h"
#include "tables/xls/excel_file.h"
#include "tables/xls/excel_sheet.h"
#include "tools/act_writer.h"
#include "tools/eot_writer.h"
#include "tools/hpak_writer.h"
#include "tools/lua_chunk_writer.h"
#include "tools/map_writers.h"
#include "tools/model_writers.h"
#include "tools/picture_writer.h"
#include "tools/replay_writer.h"
#include "tools/spr_writer.h"
#include "ui/markup.h"

namespace fuzz {
namespace {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

std::vector<uint32_t> Gradient(int w, int h) {
  std::vector<uint32_t> argb;
  for (int i = 0; i < w * h; ++i) argb.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x010203));
  return argb;
}

NamedInputs Archive() {
  NamedInputs out;
  const std::string text = "the quick brown fox jumps over the lazy dog, twice: the quick brown fox";
  for (uint32_t version : {hpak::kVersionNew, 0x0100u, 0x0103u}) {
    tools::HPakWriter w(version);
    w.Add("data\\a.txt", text);
    w.Add("data\\sprite\\b.spr", text, hpak::kFlagCompressed);
    w.Add("data\\c.gnd", text, hpak::kFlagCompressed | hpak::kFlagMixedCipher);
    w.Add("data\\d.act", text, hpak::kFlagCompressed | hpak::kFlagLeadingCipher);
    out.emplace_back("pak-" + std::to_string(version), w.Build());
  }
  return out;
}

NamedInputs Sprite() {
  NamedInputs out;
  tools::SprFile spr;
  spr.paletteFrames.push_back({3, 2, {0, 1, 0, 0, 2, 3}});
  spr.trueColourFrames.push_back({2, 2, Gradient(2, 2)});
  for (int i = 0; i < 256; ++i) spr.palette[static_cast<size_t>(i) * 4] = static_cast<uint8_t>(i);
  for (uint16_t version : {0x0100, 0x0101, 0x0200, 0x0201}) {
    spr.version = version;
    out.emplace_back("spr-" + std::to_string(version), WithSelector(0, tools::WriteSpr(spr)));
  }
  tools::ActFile act;
  tools::ActMotion motion;
  tools::ActLayer layer;
  layer.sprIndex = 0;
  motion.layers = {layer, layer};
  motion.event = 0;
  motion.attaches = {{1, 2, 3}};
  act.actions = {{motion, motion}, {motion}};
  act.events = {"atk.wav"};
  act.delays = {4.0f, 2.0f};
  for (uint16_t version : {0x0100, 0x0201, 0x0203, 0x0205}) {
    act.version = version;
    out.emplace_back("act-" + std::to_string(version), WithSelector(1, tools::WriteAct(act)));
  }
  std::array<uint8_t, 1024> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7);
  out.emplace_back("pal", WithSelector(2, tools::WritePalette(palette)));
  ImfAction action{{0, 1}, {5, -5}, {2, 3}};
  out.emplace_back("imf", WithSelector(3, tools::WriteImf({{action, action}, {action}})));
  return out;
}

NamedInputs Picture() {
  NamedInputs out;
  out.emplace_back("bmp24", WithSelector(0, tools::WriteBmp24(3, 2, Gradient(3, 2))));
  std::vector<uint32_t> palette(4, 0xFF00FF00u);
  out.emplace_back("bmp8", WithSelector(3, tools::WriteBmp8(3, 2, {0, 1, 2, 3, 0, 1}, palette)));
  for (int depth : {24, 32})
    for (bool rle : {false, true})
      out.emplace_back("tga-" + std::to_string(depth) + (rle ? "-rle" : ""),
                       WithSelector(1, tools::WriteTga(4, 3, Gradient(4, 3), depth, rle)));
  out.emplace_back("jpeg", WithSelector(2, tools::WriteJpeg(8, 8, Gradient(8, 8), 50)));
  out.emplace_back("emblem", WithSelector(4, tools::CompressEmblem(tools::WriteBmp24(24, 24, Gradient(24, 24)))));
  return out;
}

NamedInputs Text() {
  NamedInputs out;
  out.emplace_back("line", TextBytes(0, "#rsxname  model\\a.rsx  // the model\r\n"));
  out.emplace_back("lines", TextBytes(1, "first line 1 2\nsecond\t\"quoted\" \xB0\xA1\r\n// comment\nlast"));
  out.emplace_back("hash0", TextBytes(2, "Knife#1201#\r\n// c#\r\nRed Potion#501#\r\n"));
  out.emplace_back("hash1", TextBytes(3, "a#b#\r\n\r\nc#\r\n"));
  out.emplace_back("hash2", TextBytes(4, "x#y#z#\r\n#\r\n"));
  out.emplace_back("numbers", TextBytes(5, "1\t2 3 \r\n// skip 9\r\n-4\t5\t\r\n"));
  out.emplace_back("rma", TextBytes(6, "#rsxname model\\a.rsx\r\n#action 0 1 2\r\n#rsxname b.rsx\r\n#action 3\r\n"));
  out.emplace_back("resnames", TextBytes(139, "a.bmp#b.bmp#\r\nc.spr#d.spr#\r\n"));
  return out;
}

NamedInputs Map() {
  NamedInputs out;
  tools::GndSpec gnd;
  gnd.width = 2, gnd.height = 2;
  gnd.textures = {"a.bmp", "b.bmp"};
  gnd.lightmaps = {tools::MakeProceduralLightmap(1), tools::MakeProceduralLightmap(2)};
  gnd.surfaces.resize(2);
  gnd.surfaces[1].lightmapIndex = 1;
  gnd.cubes.resize(4);
  gnd.cubes[0].top = 0, gnd.cubes[1].front = 1, gnd.cubes[2].side = 0;
  for (uint8_t minor : {7, 9}) {
    gnd.minor = minor;
    out.emplace_back("gnd-" + std::to_string(minor), WithSelector(0, tools::WriteGnd(gnd)));
  }
  tools::RswSpec rsw;
  rsw.objects.resize(4);
  for (int i = 0; i < 4; ++i) rsw.objects[static_cast<size_t>(i)].type = i + 1;
  rsw.objects[0].file = "a.rsm";
  rsw.writeQuadTree = false;
  for (uint8_t minor : {1, 9}) {
    rsw.minor = minor;
    rsw.major = minor == 9 ? 1 : 2;
    out.emplace_back("rsw-" + std::to_string(minor), WithSelector(1, tools::WriteRsw(rsw)));
  }
  out.emplace_back("gat", WithSelector(2, tools::WriteGatFromAscii({".#5", "2346"}, 1.5f)));
  return out;
}

NamedInputs Effect() {
  StrKeyFrame base, delta;
  delta.frame = 5, delta.type = 1, delta.x = 3;
  return {{"str", tools::WriteStr({{{"a.bmp", "b.bmp"}, {base, delta}}, {{"c.bmp"}, {base}}})}};
}

NamedInputs Wave() {
  std::vector<int16_t> samples;
  for (int i = 0; i < 600; ++i) samples.push_back(static_cast<int16_t>((i * 97) % 4000 - 2000));
  return {{"pcm", WithSelector(0, tools::WritePcmWave(samples, 1, 22050))},
          {"ima", WithSelector(0, tools::WriteImaAdpcmWave(samples, 2, 22050, 256))},
          {"ima-loader", WithSelector(1, tools::WriteImaAdpcmWave(samples, 1, 11025, 128))}};
}

tools::GrnFile Container() {
  tools::GrnFile f;
  tools::GrnTexture t;
  t.name = "skin.bmp";
  t.width = 2, t.height = 1;
  t.rgba = {10, 20, 30, 40, 50, 60, 70, 80};
  f.textures = {t};
  f.materials = {{"m", {{GrannyDiffuseMaterialMapType, 0}}}};
  tools::GrnSkeleton s;
  s.name = "sk";
  tools::GrnBone root, arm;
  root.name = "root";
  arm.name = "arm";
  arm.parent = 0;
  arm.position[0] = 1;
  s.bones = {root, arm};
  f.skeletons = {s};
  tools::GrnMesh skinned;
  skinned.name = "body";
  skinned.weighted = true;
  granny_pwnt3432_vertex v{};
  v.BoneWeights[0] = 255;
  skinned.skinned = {v, v, v};
  skinned.skinned[1].BoneIndices[0] = 1;
  skinned.indices = {0, 1, 2};
  skinned.boneBindings = {"root", "arm"};
  skinned.groups = {{0, 0, 1}};
  skinned.materials = {0};
  tools::GrnMesh rigid;
  rigid.name = "head_hair_pivot";
  rigid.rigid.resize(3);
  rigid.indices = {0, 1, 2};
  rigid.boneBindings = {"arm"};
  rigid.groups = {{0, 0, 1}};
  rigid.materials = {0};
  f.meshes = {skinned, rigid};
  f.models = {{"model", 0, {0, 1}}};
  tools::GrnAnimation a;
  a.name = "swing";
  a.tracks = {{"arm", {{0, 1, 0, 0}, {1, 3, 0, 0}}, {{0, 0, 0, 0, 1}}}};
  f.animations = {a};
  return f;
}

NamedInputs Model() {
  NamedInputs out;
  tools::RsmFile rsm = tools::MakeGridRsm(4);
  for (uint8_t minor : {1, 4, 5}) {
    rsm.minor = minor;
    out.emplace_back("rsm-" + std::to_string(minor), WithSelector(0, tools::WriteRsm(rsm)));
  }
  tools::RsxFile rsx;
  rsx.frameCount = 2;
  rsx.textures = {"x.bmp"};
  tools::RsxNode n;
  n.name = "n";
  n.textures = {0};
  n.vertexCount = 3;
  n.frames = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}};
  n.texVertexCount = 3;
  n.texFrames = {{{0, 0, 0}, {0xFF, 0, 0}, {0, 0, 0}}};
  n.faces.push_back({});
  tools::RsxNode child = n;
  child.name = "c";
  child.parent = "n";
  rsx.nodes = {n, child};
  out.emplace_back("rsx", WithSelector(1, tools::WriteRsx(rsx)));
  const Bytes grn = tools::WriteGranny(Container());
  out.emplace_back("grn-runtime", WithSelector(2, grn));
  out.emplace_back("grn-resource", WithSelector(3, grn));
  return out;
}

NamedInputs Xml() {
  return {{"doc", TextBytes(0, "<root><item>a &lt;b&gt; &amp; c</item>\r\n<list><item/><item>x</item></list></root>")},
          {"clientinfo",
           TextBytes(1,
                     "<?xml version=\"1.0\" encoding=\"euc-kr\" ?><clientinfo><servicetype>korea</servicetype>"
                     "<servertype>primary</servertype><connection><display>Server</display>"
                     "<address>127.0.0.1</address><port>6900</port><version>1</version>"
                     "<langtype>0</langtype></connection></clientinfo>")}};
}

Bytes CompiledChunk(const char* source) {
  lua_State* L = luaL_newstate();
  Bytes out;
  if (luaL_loadstring(L, source) == 0) {
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* ud) {
          auto* bytes = static_cast<Bytes*>(ud);
          bytes->insert(bytes->end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
          return 0;
        },
        &out);
  }
  lua_close(L);
  return out;
}

NamedInputs LuaChunk() {
  const char* source =
      "local t = { 'a', 'b', [10] = 2.5 }\n"
      "function F(x) local function g(y) return x * y end return g(2), t[1] .. t[2] end\n";
  const Bytes native = CompiledChunk(source);
  Bytes narrow;
  tools::ConvertLuaChunkToSizeT4(native, narrow);
  return {{"native", WithSelector(0, native)},
          {"size4", WithSelector(0, narrow)},
          {"load-native", WithSelector(1, native)},
          {"load-size4", WithSelector(1, narrow)},
          {"source", TextBytes(2, source)}};
}

NamedInputs Net() {
  Bytes script{64};
  for (uint8_t op : {0, 0, 1, 2, 3, 0, 4, 0, 1, 5}) script.insert(script.end(), {op, 40, 0});
  const Bytes stream = Concat({tools::MakeFixedPacket(0x73, 11, 1), tools::MakeVariablePacket(0x8E, 20, 0x41),
                               tools::MakeFixedPacket(0x7F, 6, 2), tools::MakeVariablePacket(0x1FF, 9, 3)});
  return {{"queue", WithSelector(0, script)},
          {"packets", WithSelector(1, Concat({{0}, stream}))},
          {"packets-chunked", WithSelector(1, Concat({{1}, stream}))}};
}

NamedInputs Replay() {
  tools::ReplayFileSpec spec;
  for (uint32_t i = 0; i < 4; ++i) spec.records.push_back({0, i * 100, tools::MakeFixedPacket(0x73, 11, 1)});
  spec.records.push_back({0, 500, tools::MakeVariablePacket(0x8E, 12, 2)});
  tools::ReplayFileLayout layout;
  const Bytes file = tools::BuildReplayFile(spec, &layout);
  CItemData item;
  item.m_refine = 7;
  item.m_cards[0] = 4001;
  return {{"tables", WithSelector(0, tools::BuildReplayInfoChunk(spec, 500, 5, 0))},
          {"file", WithSelector(1, file)},
          {"item-snapshot", WithSelector(2, item.WriteSnapshot())},
          {"party-booking", WithSelector(3, Concat({U32(1), U32(2), Bytes(64, 'a')}))}};
}

NamedInputs Eot() {
  // Not a real face: the unwrapping is what the seeds lead into.
  Bytes ttf{0, 1, 0, 0, 0, 4, 0, 0x80, 0, 3, 0, 0x20};
  ttf.resize(96, 0);
  tools::EotNames names;
  names.family = "Fuzz";
  names.root = "http://example.invalid/";
  const Bytes eot = tools::WrapTtfAsEot(ttf, names);
  return {{"eot", WithSelector(0, eot)}, {"eot-register", WithSelector(1, eot)}};
}

NamedInputs Xls() {
  testsupport::TempDir dir;
  ExcelFile book;
  book.New(2);
  if (ExcelSheet* sheet = book.GetSheet(0u)) {
    sheet->GetCell(0, 0)->Set(std::string_view("name"));
    sheet->GetCell(0, 1)->Set(int32_t{42});
    sheet->GetCell(1, 0)->Set(2.5);
    sheet->GetCell(1, 1)->Set(std::string_view("\xB0\xA1"));
  }
  const std::string path = dir.File("seed.xls");
  if (!book.SaveAs(path)) return {};
  const std::string bytes = testsupport::ReadHostFile(path);
  return {{"book", Bytes(bytes.begin(), bytes.end())}};
}

NamedInputs Markup() {
  return {{"chat", TextBytes(17, "^FF0000red^000000 <NAVIL>prontera 1a2b</NAVIL> and <NR>plain")},
          {"item-link", TextBytes(0, "000020jn&00(1Ax(00(00(00*01+02,4Q")},
          {"viewer", TextBytes(40, "<URL>site<INFO>http://x.invalid</INFO></URL> <ITEM>Knife<INFO>1201</INFO></ITEM>")},
          {"item-line",
           TextBytes(9, "^nItemID^1201 then a long line that has to wrap [bracketed words] \xB0\xA1\xB0\xA1")}};
}

NamedInputs SessionFiles() {
  const auto name = [](const std::string& s) {
    Bytes out = U32(static_cast<uint32_t>(s.size() + 1));
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    return out;
  };
  const Bytes log =
      Concat({U32(2), name("Bob"), name("Aria"), U32(5), U32(1005), U32(10), U32(0x07E80C0D), U32(0x00010203),
              name("Eve"), name("Aria"), U32(7), U32(1007), U32(60), U32(0x07E80C0E), U32(0x00020304)});
  return {{"prohibition-log", WithSelector(0, log)},
          {"mini-party", TextBytes(1, "{Bob,1,2000001,52}\n{Bob,0,2000007,104}\n{Alice,1,3,4}\n")},
          {"options", TextBytes(2,
                                "OptionInfoList[\"Bgm_Volume\"] = 80\r\nOptionInfoList[\"WIDTH\"] = 800\r\n"
                                "OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n")}};
}

}  // namespace

NamedInputs MakeSeeds(const std::string& harness) {
  if (harness == "archive") return Archive();
  if (harness == "sprite") return Sprite();
  if (harness == "picture") return Picture();
  if (harness == "text") return Text();
  if (harness == "map") return Map();
  if (harness == "effect") return Effect();
  if (harness == "wave") return Wave();
  if (harness == "model") return Model();
  if (harness == "xml") return Xml();
  if (harness == "lua_chunk") return LuaChunk();
  if (harness == "net") return Net();
  if (harness == "replay") return Replay();
  if (harness == "eot") return Eot();
  if (harness == "xls") return Xls();
  if (harness == "markup") return Markup();
  if (harness == "session_files") return SessionFiles();
  if (harness == "game_packets") return GamePacketSeeds();
  if (harness == "game_frames") return GameFrameSeeds();
  if (harness == "login_packets") return LoginPacketSeeds();
  return {};
}

}  // namespace fuzz

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <harness>...\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string harness = argv[i];
    fuzz::NamedInputs inputs = fuzz::MakeSeeds(harness);
    if (inputs.empty()) {
      std::fprintf(stderr, "make_fuzz_seeds: no seeds for harness %s\n", harness.c_str());
      return 1;
    }
    for (auto& input : fuzz::RegressionInputs(harness)) inputs.push_back(std::move(input));
    for (const auto& [name, bytes] : inputs)
      testsupport::WriteHostFile(root + "/" + harness + "/" + name,
                                 std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return 0;
}
