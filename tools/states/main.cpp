// tunwel-states: the probability of finding the electron in each well and
// inside the barriers, from the program's own states (its solver and
// transfer matrices) and the run file twl.run in the working directory.
//
//   tunwel-states --wells N --pos P --state S
//   tunwel-states --tunnel --wells N --pos P [--band B] --times T1,T2,...
//
// N wells (1, 2, 4, 6 or 8) at width-bar position P (0 to 1000). With
// --state, level S of the row (1 to 2N, the views' e1, e2, ...): the lines
// "well,probability", wells 1 to N and then "barriers". With --tunnel, the
// electron started in well 1 of band B (1, the default, or 2) at each time
// T (fs): the lines "t_fs,well,probability". The load is traced to
// tunwel-states.log; a log that cannot be written is told on standard error,
// and the status is then 1.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "model/widthbar.h"
#include "readings/probability.h"
#include "readings/tunnelling.h"
#include "tools/levels/runload.h"

namespace {

int usage() {
  std::fputs(
      "usage: tunwel-states --wells N --pos P --state S | --tunnel --wells N --pos P [--band B] "
      "--times T1,T2,...   (N 1, 2, 4, 6 or 8; P 0 to 1000; S 1 to 2N; B 1 or 2; T in fs)\n",
      stderr);
  return 2;
}

bool whole(const char* text, long lo, long hi, int* value) {
  char* end;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < lo || v > hi) return false;
  *value = static_cast<int>(v);
  return true;
}

bool times_of(const char* text, std::vector<double>* times) {
  std::string list = text;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = list.find(',', at);
    const std::string item = list.substr(at, comma == std::string::npos ? comma : comma - at);
    char* end;
    const double t = std::strtod(item.c_str(), &end);
    if (item.empty() || *end != '\0' || !std::isfinite(t)) return false;
    times->push_back(t);
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
}

int itype_of(int wells) {
  for (int t = 0; t < kMaxTypes; t++)
    if (twlnwells(t) == wells) return t;
  return -1;
}

void print_whereabouts(const char* prefix, const Whereabouts& w) {
  for (std::size_t i = 0; i < w.wells.size(); i++)
    std::printf("%s%zu,%.10f\n", prefix, i + 1, w.wells[i]);
  std::printf("%sbarriers,%.10f\n", prefix, w.barriers);
}

}  // namespace

int main(int argc, char** argv) {
  int wells = 0, pos = -1, state = 0, band = 1;
  bool tunnel = false;
  std::vector<double> times;
  for (int a = 1; a < argc; a++) {
    const bool more = a + 1 < argc;
    if (std::strcmp(argv[a], "--tunnel") == 0) {
      tunnel = true;
    } else if (std::strcmp(argv[a], "--wells") == 0 && more) {
      if (!whole(argv[++a], 1, 8, &wells) || itype_of(wells) < 0) return usage();
    } else if (std::strcmp(argv[a], "--pos") == 0 && more) {
      if (!whole(argv[++a], 0, kBarMax, &pos)) return usage();
    } else if (std::strcmp(argv[a], "--state") == 0 && more) {
      if (!whole(argv[++a], 1, 2 * kMaxStates, &state)) return usage();
    } else if (std::strcmp(argv[a], "--band") == 0 && more) {
      if (!whole(argv[++a], 1, 2, &band)) return usage();
    } else if (std::strcmp(argv[a], "--times") == 0 && more) {
      if (!times_of(argv[++a], &times)) return usage();
    } else {
      return usage();
    }
  }
  const bool chosen = wells > 0 && pos >= 0;
  if (!chosen || (tunnel ? state != 0 || times.empty() : state == 0 || !times.empty()))
    return usage();
  if (!tunnel && state > 2 * wells) return usage();

  if (!runload("tunwel-states.log")) return 1;
  const int itype = itype_of(wells);
  const double xwid = twlxwid(pos);
  if (tunnel) {
    const Tunnelling t = start_in_well_one(itype, band - 1, xwid);
    std::printf("t_fs,well,probability\n");
    const std::vector<Whereabouts> w = tunnel_whereabouts(t, times);
    for (std::size_t i = 0; i < times.size(); i++) {
      char prefix[64];
      std::snprintf(prefix, sizeof prefix, "%.10g,", times[i]);
      print_whereabouts(prefix, w[i]);
    }
  } else {
    // Level S is state s of band k, the row's levels counted lowest first.
    const int k = (state - 1) / wells;
    const std::vector<Level> levels = band_levels(itype, k, xwid);
    const RowStates s = row_states(itype, xwid, {levels[(state - 1) % wells]});
    std::printf("well,probability\n");
    print_whereabouts("", state_whereabouts(s, 0));
  }
  return runend();
}
