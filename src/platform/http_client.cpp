#include "platform/http_client.h"

// The form calls are the ones this client has always used; they are still
// supported, only marked as superseded.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/log.h"
#include "platform/outbound.h"

namespace plat {
namespace {

// Our own pointer types: the header's declarations are only used for the
// option and form constants.
using GlobalInitFn = CURLcode (*)(long);
using GlobalCleanupFn = void (*)();
using SlistAppendFn = curl_slist* (*)(curl_slist*, const char*);
using SlistFreeAllFn = void (*)(curl_slist*);
using FormAddFn = CURLFORMcode (*)(curl_httppost**, curl_httppost**, ...);
using FormFreeFn = void (*)(curl_httppost*);
using EasyInitFn = CURL* (*)();
using EasySetoptFn = CURLcode (*)(CURL*, CURLoption, ...);
using EasyPerformFn = CURLcode (*)(CURL*);
using EasyCleanupFn = void (*)(CURL*);
using EasyStrerrorFn = const char* (*)(CURLcode);

struct CurlLibrary {
  void* handle = nullptr;
  GlobalInitFn globalInit = nullptr;
  GlobalCleanupFn globalCleanup = nullptr;
  SlistAppendFn slistAppend = nullptr;
  SlistFreeAllFn slistFreeAll = nullptr;
  FormAddFn formAdd = nullptr;
  FormFreeFn formFree = nullptr;
  EasyInitFn easyInit = nullptr;
  EasySetoptFn easySetopt = nullptr;
  EasyPerformFn easyPerform = nullptr;
  EasyCleanupFn easyCleanup = nullptr;
  EasyStrerrorFn easyStrerror = nullptr;
};

std::mutex g_lock;
std::string g_soname = "libcurl.so.4";
CurlLibrary g_curl;

template <class Fn>
bool Resolve(void* handle, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(handle, name));
  return out != nullptr;
}

void UnloadLocked() {
  if (!g_curl.handle) return;
  if (g_curl.globalCleanup) g_curl.globalCleanup();
  // The library stays mapped (it was opened with RTLD_NODELETE): libcurl and
  // the TLS library under it leave thread-exit and process-exit hooks behind,
  // and unmapping their code under those hooks crashes at exit.
  dlclose(g_curl.handle);
  g_curl = CurlLibrary{};
}

bool LoadLocked() {
  if (g_curl.handle) return true;
  void* handle = dlopen(g_soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    TOLV_LOG(kWarning, "http", "cannot load %s", g_soname.c_str());
    return false;
  }
  CurlLibrary lib;
  lib.handle = handle;
  const bool all =
      Resolve(handle, "curl_global_init", lib.globalInit) &&
      Resolve(handle, "curl_global_cleanup", lib.globalCleanup) &&
      Resolve(handle, "curl_slist_append", lib.slistAppend) &&
      Resolve(handle, "curl_slist_free_all", lib.slistFreeAll) && Resolve(handle, "curl_formadd", lib.formAdd) &&
      Resolve(handle, "curl_formfree", lib.formFree) && Resolve(handle, "curl_easy_init", lib.easyInit) &&
      Resolve(handle, "curl_easy_setopt", lib.easySetopt) && Resolve(handle, "curl_easy_perform", lib.easyPerform) &&
      Resolve(handle, "curl_easy_cleanup", lib.easyCleanup) && Resolve(handle, "curl_easy_strerror", lib.easyStrerror);
  if (!all || lib.globalInit(CURL_GLOBAL_ALL) != CURLE_OK) {
    TOLV_LOG(kWarning, "http", "%s lacks a function we need or did not initialise", g_soname.c_str());
    dlclose(handle);
    return false;
  }
  g_curl = lib;
  return true;
}

struct Sink {
  std::string* body;
  size_t maxBody;
  bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t len = size * count;
  if (len > sink->maxBody - sink->body->size()) {
    sink->overflow = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  sink->body->append(data, len);
  return len;
}

}  // namespace

bool HttpLoadLibrary() {
  std::lock_guard<std::mutex> lock(g_lock);
  return LoadLocked();
}

void HttpShutdown() {
  std::lock_guard<std::mutex> lock(g_lock);
  UnloadLocked();
}

void HttpSetLibraryName(const std::string& soname) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_soname = soname;
}

HttpPostResult HttpPostForm(const std::string& url, const std::vector<HttpFormField>& fields, int timeoutSec,
                            size_t maxBody) {
  std::lock_guard<std::mutex> lock(g_lock);
  HttpPostResult result;
  if (!LoadLocked()) return result;
  result.libraryLoaded = true;
  if (RefuseOutbound("HTTP request")) {
    result.error = "outbound access is blocked";
    return result;
  }
  const CurlLibrary& c = g_curl;

  curl_slist* headers = nullptr;
  for (const char* h : {"Content-Type: multipart/form-data", "Expect: 100-continue", "Connection: keep-alive"}) {
    curl_slist* grown = c.slistAppend(headers, h);
    if (!grown) {
      c.slistFreeAll(headers);
      result.error = "out of memory";
      return result;
    }
    headers = grown;
  }
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  for (const HttpFormField& f : fields) {
    // Lengths are given so that contents may hold any byte, NUL included. A
    // file part is sent from memory under its file name (the buffer lives
    // until the form is freed below).
    const CURLFORMcode added =
        f.fileName.empty()
            ? c.formAdd(&first, &last, CURLFORM_COPYNAME, f.name.c_str(), CURLFORM_NAMELENGTH,
                        static_cast<long>(f.name.size()), CURLFORM_COPYCONTENTS, f.contents.c_str(),
                        CURLFORM_CONTENTSLENGTH, static_cast<long>(f.contents.size()), CURLFORM_END)
            : c.formAdd(&first, &last, CURLFORM_COPYNAME, f.name.c_str(), CURLFORM_NAMELENGTH,
                        static_cast<long>(f.name.size()), CURLFORM_BUFFER, f.fileName.c_str(), CURLFORM_BUFFERPTR,
                        f.contents.data(), CURLFORM_BUFFERLENGTH, static_cast<long>(f.contents.size()),
                        CURLFORM_CONTENTTYPE, "application/octet-stream", CURLFORM_END);
    if (added != CURL_FORMADD_OK) {
      result.error = "cannot build the form";
      c.formFree(first);
      c.slistFreeAll(headers);
      return result;
    }
  }
  CURL* easy = c.easyInit();
  if (!easy) {
    result.error = "cannot create a transfer";
    c.formFree(first);
    c.slistFreeAll(headers);
    return result;
  }
  Sink sink{&result.body, maxBody};
  c.easySetopt(easy, CURLOPT_URL, url.c_str());
  c.easySetopt(easy, CURLOPT_HTTPHEADER, headers);
  c.easySetopt(easy, CURLOPT_POST, 1L);
  c.easySetopt(easy, CURLOPT_HTTPPOST, first);
  c.easySetopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  c.easySetopt(easy, CURLOPT_WRITEDATA, &sink);
  c.easySetopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSec));
  c.easySetopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSec));
  // Only plain HTTP and HTTPS, and no redirects: the address is ours, the
  // answer is not.
  c.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  const CURLcode code = c.easyPerform(easy);
  result.ok = code == CURLE_OK;
  result.code = static_cast<int>(code);
  if (!result.ok) {
    result.error = sink.overflow ? "answer too long" : c.easyStrerror(code);
    result.body.clear();
  }
  c.easyCleanup(easy);
  c.formFree(first);
  c.slistFreeAll(headers);
  return result;
}

}  // namespace plat
