#include "resource/resource_hosts.h"

#include "resource/file.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/str_res.h"
#include "resource/texture_host.h"

void ListResourceHosts(HostList& out) {
  out.push_back({"CFile::ErrorHandler", CFile::HasErrorHandler()});
  out.push_back({"ResErrorBoxHandler", GetResErrorBoxHandler() != nullptr});
  if (const CResMgr* mgr = CResMgr::GetInstance()) out.push_back({"CResMgr::ChatLineSink", mgr->HasChatLineSink()});
  const StrTextureHost& str = GetStrTextureHost();
  out.push_back({"StrTextureHost.getTexture", str.getTexture != nullptr});
  out.push_back({"StrTextureHost.lock", str.lock != nullptr});
  out.push_back({"StrTextureHost.unlock", str.unlock != nullptr});
  out.push_back({"StrTextureHost.emptyTexture", str.emptyTexture != nullptr});
  out.push_back({"TextureHost", GetTextureHost() != nullptr});
}
