/*
 * Puts the display core on top of the web server and hands the program's waits, message boxes and
 * end to the core. start makes the token, opens the listener and builds the display, and only then
 * begins serving, since the server's callbacks need the core. The page's address is held back
 * until the first wait or message box.
 */
#include "shell/platform/display/web/web_display.h"

#include <cstdio>
#include <cstdlib>

#include "shell/platform/display/core/display_core.h"
#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/web/access_token.h"
#include "shell/platform/display/web/open_in_browser.h"
#include "shell/platform/display/web/page_files.h"
#include "shell/platform/display/web/web_server.h"

namespace platform::web {

namespace {

display::CoreOptions core_options(const WebOptions& web) {
  display::CoreOptions options;
  if (web.stall_limit) options.stall_limit = *web.stall_limit;
  return options;
}

}  // namespace

WebDisplay::WebDisplay(std::unique_ptr<WebServer> server, std::string page_address,
                       const WebOptions& options)
    : server_(std::move(server)),
      // The browser decodes PNG natively: tiles go as PNG.
      core_(std::make_unique<display::DisplayCore>(*server_, display::png_tile_encoder(),
                                                   core_options(options))),
      page_address_(std::move(page_address)),
      open_browser_(options.open_browser) {}

// The sessions tell the core that they close as the server goes: the server
// goes first.
WebDisplay::~WebDisplay() {
  // Members would otherwise be destroyed in reverse order of declaration, core_ before server_,
  // and closing sessions would call a core that is gone.
  server_.reset();
}

std::unique_ptr<WebDisplay> WebDisplay::start(const WebOptions& options) {
  std::optional<std::string> token = make_access_token();
  if (!token) {
    std::fprintf(stderr, "tunwel: the system's random source failed; no web display\n");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<WebServer> server = WebServer::listen(options.address, options.port, error);
  if (!server) {
    std::fprintf(stderr, "tunwel: %s\n", error.c_str());
    return nullptr;
  }
  // Asked of the server rather than taken from the options: with port 0 the real port is known
  // only after listening.
  std::vector<std::string> hosts = host_names(server->address(), server->port());
  // The page itself is left out, so "/" and "/index.html" need the token while the other embedded
  // files load without it.
  std::vector<std::string> public_paths;
  for (std::size_t i = 0; i < page_file_count; ++i)
    if (page_files[i].path != "/index.html") public_paths.emplace_back(page_files[i].path);
  std::unique_ptr<WebDisplay> display(
      new WebDisplay(std::move(server), "http://" + hosts.front() + "/?token=" + *token, options));
  // The reference stays good after this function returns: the core is on the heap, and returning
  // display does not move it.
  display::DisplayCore& core = *display->core_;
  // The end limit is the core's grace rounded up to whole seconds, plus one: a grace of 1500 ms
  // would give 3 s.
  display->server_->serve(
      RequestGuard(*token, hosts, std::move(public_paths)), core,
      [&core](int signal) { core.stop(signal); },
      // The pages hear of the end, then the program ends.
      std::chrono::ceil<std::chrono::seconds>(display::DisplayCore::end_grace) +
          std::chrono::seconds(1));
  return display;
}

void WebDisplay::announce() {
  if (announced_) return;
  announced_ = true;
  std::printf("Tunwel is at %s\n", page_address_.c_str());
  if (!server_->loopback())
    std::printf(
        "Listening on %s: anyone who can reach it and has this address with its token can "
        "drive the program.\n",
        server_->address().c_str());
  std::fflush(stdout);
  if (open_browser_ && !open_in_browser(page_address_))
    std::fprintf(stderr, "tunwel: no xdg-open here; open the address in a browser\n");
}

bool WebDisplay::wait_for_input() {
  announce();
  return core_->wait_for_input();
}

void WebDisplay::show_message_box(const std::string& caption, const std::string& text) {
  announce();
  core_->show_message_box(caption, text);
}

// A signal ends the process here, as the shell reports a process it ended.
void WebDisplay::program_ended(int status) {
  core_->program_ended(status);
  // SIGTERM, 15, gives status 143. When no signal stopped the core, this returns to the caller.
  if (std::optional<int> signal = core_->stopped_by()) std::exit(128 + *signal);
}

}  // namespace platform::web
