/*
 * Opens libcurl at run time and fills a table of function pointers, once per process; callers get
 * either the complete table or null.
 */
#include "platform/host/curl_library.hpp"

#include "platform/base/log.hpp"

#include <dlfcn.h>
#include <mutex>
#include <string>

namespace platform {
namespace {

template <class F>
bool bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const CurlLibrary* load() {
    static CurlLibrary api;
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        Log::warning(std::string("downloads are off: cannot load libcurl: ") + (why ? why : "unknown error"));
        return nullptr;
    }
    // The chain stops at the first missing function, and a partly filled table is never handed
    // out.
    bool ok = bind(lib, "curl_global_init", api.global_init) && bind(lib, "curl_easy_init", api.easy_init) &&
              bind(lib, "curl_easy_setopt", api.easy_setopt) && bind(lib, "curl_easy_perform", api.easy_perform) &&
              bind(lib, "curl_easy_getinfo", api.easy_getinfo) &&
              bind(lib, "curl_easy_cleanup", api.easy_cleanup) && bind(lib, "curl_easy_strerror", api.easy_strerror);
    if (!ok) {
        Log::warning("downloads are off: libcurl lacks a function the game needs");
        return nullptr;
    }
    api.global_init(CURL_GLOBAL_DEFAULT);
    return &api;
}

} // namespace

const CurlLibrary* CurlLibrary::get() {
    static std::once_flag once;
    static const CurlLibrary* api = nullptr;
    // call_once makes concurrent first callers wait for one load, which also keeps
    // curl_global_init to a single call here. A failure is remembered as null and not retried.
    std::call_once(once, [] { api = load(); });
    return api;
}

} // namespace platform
