// libcurl, loaded when the first download starts (or when a run that will
// download asks for it, PictureDownloader::prepare) rather than at program
// start: it brings some forty shared libraries the game never needs unless
// it fetches a picture. The functions are curl's own, called through here.
#pragma once

#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;

    // Loaded and initialised once; null (with a warning) when it cannot be.
    static const CurlLibrary* get();
};

} // namespace platform
