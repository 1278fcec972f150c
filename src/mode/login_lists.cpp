// The client-information service lists, the server list lines, the
// character pop-up menu, the highest used slot, the user-count wording and
// the job names that depend on the player's sex.

#include <algorithm>
#include <string>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/xml_node.h"
#include "mode/login_mode.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

constexpr int kServerLineBytes = 63;

std::string ChildText(CXmlNode* element, const char* name) {
  CXmlNode* child = element ? element->GetChild(name) : nullptr;
  return child ? child->GetText() : std::string();
}

ServerListEntry EntryOf(CXmlNode* element) {
  ServerListEntry entry;
  entry.display = ChildText(element, "display");
  entry.desc = ChildText(element, "desc");
  entry.balloon = ChildText(element, "balloon");
  return entry;
}

}  // namespace

bool CLoginMode::LoadConnectionList() {
  if (!m_connections.empty()) return !g_hideAccountList;
  CXmlNode* root = ClientInfo::GetRoot();
  if (!root) return false;
  CXmlNode* connection = root->GetChild("connection");
  if (!connection) return false;
  for (; connection; connection = connection->GetNextSibling("connection")) {
    m_connections.push_back(EntryOf(connection));
  }
  return !g_hideAccountList;
}

bool CLoginMode::LoadServerList(int connectionIndex) {
  if (!m_subConnections.empty()) return !g_hideAccountList;
  CXmlNode* root = ClientInfo::GetRoot();
  if (!root) return false;
  CXmlNode* connection = root->GetChild("connection");
  for (int i = 0; connection && i < connectionIndex; ++i) connection = connection->GetNextSibling("connection");
  if (!connection || connectionIndex < 0) return !g_hideAccountList;
  if (CXmlNode* sub = connection->GetChild("subconnection")) {
    for (; sub; sub = sub->GetNextSibling("subconnection")) m_subConnections.push_back(EntryOf(sub));
  } else {
    m_subConnections.push_back(EntryOf(connection));
  }
  return !g_hideAccountList;
}

void CLoginMode::AddServerLines(UIWindow* list) {
  if (!list) return;
  static constexpr const char* kLoadColours[] = {"^00B509", "^FF7800", "^FF0000", "^BA00FF"};
  static constexpr int kLoadTexts[] = {3261, 3262, 3263, 3264};
  static constexpr int kKindTexts[] = {3258, 3259, 3260};
  for (int i = 0; i < m_serverCount; ++i) {
    const ServerRecord& server = m_servers[static_cast<size_t>(i)];
    std::string line;
    if (server.NewFlag() == 1) line = GetMsgStr(482);
    line += server.Name();
    std::string composed;
    if (server.LoadState() <= 3) {
      composed = std::string(kLoadColours[server.LoadState()]) + GetMsgStr(kLoadTexts[server.LoadState()]) +
                 "  ^000000" + line;
    }
    if (server.Kind() >= 2 && server.Kind() <= 4) composed += GetMsgStr(kKindTexts[server.Kind() - 2]);
    if (!composed.empty()) line = composed.substr(0, kServerLineBytes);
    list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0);
  }
}

bool CLoginMode::ShowCharMenu(int action, bool append) {
  UIWindow* menu = nullptr;
  if (!append) {
    m_charMenuActions.clear();
    DeleteWnd(kWndMenu);
    menu = MakeWnd(kWndMenu);
  } else {
    menu = GetWnd(kWndMenu);
  }
  if (!menu) return false;
  int text = 0;
  switch (action) {
    case '-':
      text = 2163;
      break;
    case '.':
      text = 2164;
      break;
    case '/':
      text = 2165;
      break;
    default:
      break;
  }
  if (text != 0) {
    menu->SendMsg(nullptr, kMsgMenuAddLine, reinterpret_cast<intptr_t>(GetMsgStr(text)));
    menu->SendMsg(nullptr, kMsgMenuLayout);
    m_charMenuActions.push_back(action);
  }
  if (m_charMenuActions.empty()) return false;
  const int x = std::min(UIScreenWidth() - menu->m_w, std::max(1, UIMouseX() + 1));
  const int y = std::min(UIScreenHeight() - menu->m_h, std::max(1, UIMouseY() + 1));
  menu->Move(x, y);
  return true;
}

int CLoginMode::GetHighestSlot() const {
  int highest = -1;
  for (int i = 0; i < kMaxChars && Chars()[static_cast<size_t>(i)].CharId() != 0; ++i) {
    highest = std::max(highest, static_cast<int>(Chars()[static_cast<size_t>(i)].Slot()));
  }
  return highest;
}

bool CLoginMode::SetSexAndJobNames(int sex) {
  SessionStatus().SetSex(sex);
  SetSexDependentJobNames(SessionStatus().GetSex() == 1);
  return true;
}

const char* GetUserCountText(unsigned short count) {
  if (count <= 1000) return GetMsgStr(825);
  if (count <= 3000) return GetMsgStr(826);
  if (count <= 6000) return GetMsgStr(827);
  if (count <= 10000) return GetMsgStr(828);
  return GetMsgStr(829);
}

void SetSexDependentJobNames(bool male) {
  std::vector<const char*>& names = SessionNameTables().JobNameTable();
  if (names.size() < static_cast<size_t>(CSessionNameTables::kJobNameCount))
    names.resize(CSessionNameTables::kJobNameCount, "");
  auto set = [&](int job, const char* name) {
    if (job >= 0 && static_cast<size_t>(job) < names.size()) names[static_cast<size_t>(job)] = name;
  };
  auto msg = [&](int job, int maleText, int femaleText) {
    const int text = male ? maleText : femaleText;
    if (text > 0) set(job, GetMsgStr(text));
  };
  set(4050, male ? "Bongun" : "Munak");
  if (g_serviceType == 0) {
    set(4046, male ? "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2" : "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE0");
    set(4047, "\xCF\xEB\xE1\xA1");
    set(4048, "\xCF\xEB\xE1\xA1");
    set(4049, "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF");
    set(4239, "\xBC\xBA\xC1\xA6");
    set(4240, "\xBC\xD2\xBF\xEF\xB8\xAE\xC6\xDB");
    return;
  }
  if (g_serviceType != 5 && g_serviceType != 6 && g_serviceType != 12) {
    set(4046, male ? "TaeKwon Boy" : "TaeKwon Girl");
    return;
  }
  for (int job = 0; job <= 12; ++job) msg(job, 861 + job, 874 + job);
  msg(13, 868, 881);
  for (int job = 14; job <= 18; ++job) msg(job, 958 + job - 14, 964 + job - 14);
  msg(19, 963, 0);
  msg(20, 0, 969);
  msg(21, 958, 964);
  msg(23, 1115, 1116);
  for (int job = 4001; job <= 4007; ++job) msg(job, 970 + job - 4001, 977 + job - 4001);
  for (int job = 4008; job <= 4013; ++job) msg(job, 984 + job - 4008, 990 + job - 4008);
  msg(4014, 984, 990);
  for (int job = 4015; job <= 4019; ++job) msg(job, 996 + job - 4015, 1002 + job - 4015);
  msg(4020, 1001, 0);
  msg(4021, 0, 1007);
  msg(4022, 996, 1002);
  msg(4046, 1117, 1118);
  msg(4047, 1119, 1120);
  msg(4048, 1119, 1120);
  msg(4049, 1121, 1122);
  msg(4239, 3309, 3307);
  msg(4240, 3310, 3308);
  if (g_serviceType != 12) return;
  set(4023, "Mini Aprendiz");
  set(4045, "S.Aprendiz - Jr.");
  set(4024, "Mini Espadachim");
  set(4042, "Mini Bardo");
  set(4043, "Mini Odalisca");
  set(4041, "Mini Alquimista");
  struct Pair {
    int job;
    const char* female;
    const char* male;
  };
  static constexpr Pair kPairs[] = {
      {4037, "Mini Templ?ia", "Mini Templ?io"},     {4044, "Mini Templ?ia", "Mini Templ?io"},
      {4030, "Mini Cavaleira", "Mini Cavaleiro"},   {4036, "Mini Cavaleira", "Mini Cavaleiro"},
      {4027, "Mini Novi?", "Mini Novi?"},           {4031, "Mini Sacerdotisa", "Mini Sacerdote"},
      {4038, "Mini Monja", "Mini Monge"},           {4026, "Mini Arqueira", "Mini Arqueiro"},
      {4034, "Mini Ca?dora", "Mini Ca?dor"},        {4025, "Mini Maga", "Mini Mago"},
      {4032, "Mini Bruxa", "Mini Bruxo"},           {4039, "Mini S?ia ", "Mini S?io"},
      {4029, "Mini Gatuna", "Mini Gatuno"},         {4035, "Mini Mercen?ia", "Mini Mercen?io"},
      {4040, "Mini Arruaceira", "Mini Arruaceiro"}, {4028, "Mini Mercadora", "Mini Mercador"},
      {4033, "Mini Ferreira", "Mini Ferreiro"},     {24, "Justiceira", "Justiceiro"},
  };
  for (const Pair& pair : kPairs) set(pair.job, male ? pair.male : pair.female);
}
