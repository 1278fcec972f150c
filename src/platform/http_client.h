#pragma once
// HTTP form posts through libcurl, which is loaded at run time (dlopen by its
// soname) the first time it is needed and kept until HttpShutdown. A missing
// library is an ordinary outcome (HttpPostResult::libraryLoaded false), never
// a crash. Requests block the calling thread until they end or time out.
// Main thread (the library's global initialisation is not thread-safe).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct HttpFormField {
  HttpFormField(std::string n, std::string c, std::string file = {})
      : name(std::move(n)), contents(std::move(c)), fileName(std::move(file)) {}
  std::string name;
  std::string contents;  // sent as given (bytes)
  // Non-empty: the part is a file upload of that file name (the contents
  // are the file's bytes, sent as application/octet-stream).
  std::string fileName;
};

struct HttpPostResult {
  bool libraryLoaded = false;  // false: nothing was attempted
  bool ok = false;             // the transfer completed (any HTTP status)
  std::string body;            // what the server answered, up to the cap
  std::string error;           // libcurl's text when !ok
  int code = 0;                // libcurl's result code (0 when the transfer completed)
};

// Loads the library when it is not loaded yet; true when it is usable.
bool HttpLoadLibrary();
// Posts fields as multipart/form-data, in the order given, with the headers
// "Content-Type: multipart/form-data", "Expect: 100-continue" and
// "Connection: keep-alive". timeoutSec bounds both the connect and the whole
// transfer. An answer longer than maxBody bytes fails the transfer; while
// outbound access is blocked (platform/outbound.h) nothing is sent and the
// request fails at once.
HttpPostResult HttpPostForm(const std::string& url, const std::vector<HttpFormField>& fields, int timeoutSec,
                            size_t maxBody);
// Global clean-up and unload; the next request loads the library again.
void HttpShutdown();
// The soname to load ("libcurl.so.4" by default); takes effect at the next
// load. Tests point it at a missing name.
void HttpSetLibraryName(const std::string& soname);

}  // namespace plat
