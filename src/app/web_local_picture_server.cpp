// In the page, the self-ads' pictures come from the page's own server: the
// built art sits beside the page (data/art), so no server of our own runs.
#include "app/local_picture_server.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace platform::app {
namespace {

EM_JS(char*, pageOrigin, (), {
    var n = lengthBytesUTF8(location.origin) + 1;
    var p = _malloc(n);
    stringToUTF8(location.origin, p, n);
    return p;
});

} // namespace

LocalPictureServer::LocalPictureServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

LocalPictureServer::~LocalPictureServer() = default;

std::string LocalPictureServer::url(std::string_view path) const {
    char* origin = pageOrigin();
    std::string out = std::string(origin) + "/data/art" + std::string(path);
    std::free(origin);
    return out;
}

void LocalPictureServer::run() {}
void LocalPictureServer::answer(int) const {}

std::string simulatedSelfAdDescription(const LocalPictureServer& server, bool domestic) {
    return std::string("clickBnText,") + (domestic ? "立即试玩" : "Play now") + ";logo," +
           server.url("/selfad/logo.png") + ";img," + server.url("/selfad/poster.png") + ";icon,";
}

} // namespace platform::app
