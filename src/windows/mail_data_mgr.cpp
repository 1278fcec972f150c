#include "windows/mail_data_mgr.h"

namespace {
CMailDataMgr* s_instance = nullptr;
}  // namespace

std::string CMailInfo::SenderText() const { return sender.substr(0, sender.find('\0')); }

CMailDataMgr::CMailDataMgr() = default;
CMailDataMgr::~CMailDataMgr() = default;

bool CMailDataMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CMailDataMgr();
  return true;
}

void CMailDataMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CMailDataMgr* CMailDataMgr::GetInstance() { return s_instance; }

CMailDataMgr::Box* CMailDataMgr::GetBox(int kind) {
  return kind >= 0 && kind < kMailBoxCount ? &m_boxes[static_cast<size_t>(kind)] : nullptr;
}

const CMailDataMgr::Box* CMailDataMgr::GetBox(int kind) const {
  return kind >= 0 && kind < kMailBoxCount ? &m_boxes[static_cast<size_t>(kind)] : nullptr;
}

bool CMailDataMgr::Insert(int kind, int64_t id, const CMailInfo& mail) {
  Box* box = GetBox(kind);
  return box && box->emplace(id, mail).second;
}

CMailInfo* CMailDataMgr::Find(int kind, int64_t id) {
  Box* box = GetBox(kind);
  if (!box) return nullptr;
  const auto it = box->find(id);
  return it == box->end() ? nullptr : &it->second;
}

int64_t CMailDataMgr::LowestId(int kind) const {
  const Box* box = GetBox(kind);
  return box && !box->empty() ? box->rbegin()->first : 0;
}

void CMailDataMgr::Clear() {
  for (Box& box : m_boxes) box.clear();
  m_currentMailId = 0;
  m_currentBox = kMailBoxDefault;
}
