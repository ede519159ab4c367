#include "web/web_host.h"

#include <emscripten.h>

#include "files/files.h"

namespace platform {
namespace {

// Stores the file system's changes in IndexedDB and offers the saved file as
// a download; when the browser refuses to store them, the file system gets
// back what is stored and the save fails. The editor waits meanwhile.
EM_ASYNC_JS(int, web_keep_saved, (const char* path), {
    return await MarbetaWeb.keepSaved(UTF8ToString(path)) ? 1 : 0;
});

}  // namespace

WebHost::WebHost(const HostOptions& options)
    : screen_(options), keyboard_(screen_), tones_(screen_) {
    set_save_keeper([](const std::string& host_path) { return web_keep_saved(host_path.c_str()) != 0; });
}

WebHost::~WebHost() {
    set_save_keeper({});
}

}  // namespace platform
