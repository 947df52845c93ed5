/*
 * Decides from the published view which explorations apply and solves each again only when its key
 * differs from the one last used. publish_explorations builds a key for each part out of the row,
 * band, width or states it depends on, and a null key publishes null. explorations_command changes
 * the tunnel band kept here, which enters the key at the next publish.
 */
#include "readings/explorations.h"

#include <cstring>
#include <string>

#include "readings/exploration_parts.h"
#include "shell/platform/readings.h"

namespace {

constexpr int kSixWells = 3;
int bands_tunnel_band = 0;  // Show energy bands' band for the tunnel

// A readings part made again (as JSON text) only when its key changes,
// unless it is held; a null key makes it null.
class CachedReading {
 public:
  explicit CachedReading(const char* name) : name_(name) {}
  template <typename Make>
  void publish(const Json& key, bool hold, Make make) {
    // While held, key_ stays the key that text_ was made for, so the first publish after the drag
    // sees the difference and solves again. The first call makes the text even when held, since
    // there is nothing older to show.
    if (!made_ || (!hold && key != key_)) {
      text_ = key.is_null() ? "null" : make();
      key_ = key;
      made_ = true;
    }
    PublishReadings(name_, text_.c_str());
  }

 private:
  const char* name_;
  bool made_ = false;
  Json key_;
  std::string text_;
};

std::vector<Level> drawn_states(const Json& states) {
  std::vector<Level> drawn;
  for (const Json& s : states) drawn.push_back(Level{s["itype"], s["band"], s["ist"], s["energy"]});
  return drawn;
}

}  // namespace

void publish_explorations(const Json& view, bool tracking) {
  static CachedReading probability("probability"), tunnel("tunnel"), crystal("crystal"),
      crystal_fan("crystal_fan");
  const bool row = !view.is_null() && view["itype"].get<int>() >= 0;
  const std::string kind = view.is_null() ? "" : view["kind"].get<std::string>();
  const int itype = row ? view["itype"].get<int>() : -1;
  const double xwid = row ? view["xwid"].get<double>() : 0.0;

  Json key;
  if (kind == "show-psi" && row) key = Json{itype, xwid, view["states"]};
  probability.publish(key, tracking,
                      [&] { return probability_part(itype, xwid, drawn_states(key[2])).dump(); });

  // Cleared first, or the probability's key would still stand in a view that has no tunnel.
  key = nullptr;
  if (kind == "show-psi" && row) key = Json{itype, view["band"], xwid};
  if (kind == "show-bands") key = Json{kSixWells, bands_tunnel_band, xwid};
  // make runs inside publish, before key is reassigned below, so capturing it by reference is
  // sound.
  tunnel.publish(key, tracking, [&] { return tunnel_part(key[0], key[1], xwid).dump(); });

  key = row ? Json{itype, xwid} : Json(nullptr);
  crystal.publish(key, tracking, [&] { return crystal_part(itype, xwid).dump(); });
  // The key is constant while there is a row, so a new width solves nothing; coming back from null
  // only fetches the stored text.
  crystal_fan.publish(row ? Json(true) : Json(nullptr), false, [] { return crystal_fan_part(); });
}

int explorations_command(const char* kind, const char* command) {
  if (std::strcmp(kind, "show-bands") != 0) return 0;
  if (std::strcmp(command, "tunnel-band-1") == 0)
    bands_tunnel_band = 0;
  else if (std::strcmp(command, "tunnel-band-2") == 0)
    bands_tunnel_band = 1;
  else
    return 0;
  return 1;
}
