// The ids of resources/resource_ids.h against the templates of resources/, read
// with the platform's own parsers: every id names a control of that kind in
// its template, every control with an id is one the header names, and the
// menu's commands are the header's.
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform/resource/resource_format.h"
#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace platform {
namespace {

struct NamedControl {
  const char* dialog;
  int id;
  ControlKind kind;
};

using K = ControlKind;

std::vector<NamedControl> named_controls() {
  std::vector<NamedControl> named = {
      {kTryeDialog, kTryeCoarseBar, K::hscrollbar},
      {kTryeDialog, kTryeFineBar, K::hscrollbar},
      {kTryeDialog, kTryeWidthBar, K::hscrollbar},
      {kTryeDialog, kTextIdBase, K::rtext},
      {kTryeDialog, kTextIdBase + 1, K::rtext},
      {kTryeDialog, kTextIdBase + 2, K::rtext},
      {kTryeDialog, kTryeEnergyText, K::rtext},
      {kTryeDialog, kTryeOneWell, K::autoradiobutton},
      {kTryeDialog, kTryeTwoWells, K::autoradiobutton},
      {kTryeDialog, kTryeFourWells, K::autoradiobutton},
      {kTryeDialog, kTryeSixWells, K::autoradiobutton},
      {kTryeDialog, kTryeEightWells, K::autoradiobutton},
      {kTryeDialog, IDD_FINISHTRYE, K::defpushbutton},
      {kShoweyDialog, kShoweyWidthBar, K::hscrollbar},
      {kShoweyDialog, kTextIdBase, K::ltext},
      {kShoweyDialog, IDD_FINISHEY, K::pushbutton},
      {kShoweyDialog, kShoweyClear, K::pushbutton},
      {kShoweyDialog, kShoweyOneWell, K::pushbutton},
      {kShoweyDialog, kShoweyFirstBand, K::autoradiobutton},
      {kShoweyDialog, kShoweySecondBand, K::autoradiobutton},
      {kShoweyDialog, kShoweySaveEePsi, K::autocheckbox},
      {kShowneDialog, kShowneWidthBar, K::hscrollbar},
      {kShowneDialog, kTextIdBase, K::ctext},
      {kShowneDialog, kShowneFinish, K::defpushbutton},
  };
  // The state buttons of 2 to 8 wells: 2, 4, 6 and 8 in rows, ids skipping
  // none but 513 and 514.
  for (int id = kShoweyFirstState; id <= kShoweyLastState; id++)
    if (id != 513 && id != 514) named.push_back({kShoweyDialog, id, K::pushbutton});
  for (int n = 1; n <= kShoweyEnvelopes; n++)
    named.push_back({kShoweyDialog, kShoweyEnvelopeBase + n, K::autoradiobutton});
  return named;
}

DialogTemplate load_dialog(const std::string& name) {
  Parsed<DialogTemplate> d =
      parse_dialog(twtest::read_file(twtest::source_file("resources/" + name + ".dialog")));
  EXPECT_TRUE(d.value) << name << ": " << d.error;
  return d.value.value_or(DialogTemplate{});
}

TEST(ResourceIds, NameTheControlsOfEachDialogTemplate) {
  std::map<std::string, DialogTemplate> dialogs;
  for (const char* name : {kTryeDialog, kShoweyDialog, kShowneDialog})
    dialogs[name] = load_dialog(name);

  std::set<std::pair<std::string, int>> named;
  for (const NamedControl& n : named_controls()) {
    named.insert({n.dialog, n.id});
    const auto& controls = dialogs[n.dialog].controls;
    auto c = std::find_if(controls.begin(), controls.end(),
                          [&](const ControlTemplate& t) { return t.id == n.id; });
    ASSERT_NE(c, controls.end()) << n.dialog << " has no control " << n.id;
    EXPECT_EQ(control_kind_name(c->kind), std::string(control_kind_name(n.kind)))
        << n.dialog << " " << n.id;
  }
  for (const auto& [name, d] : dialogs)
    for (const ControlTemplate& c : d.controls)
      EXPECT_TRUE(c.id == -1 || named.count({name, c.id})) << name << " " << c.id << " unnamed";
}

void menu_ids(const std::vector<MenuEntry>& entries, std::vector<int>* ids) {
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::command) ids->push_back(e.id);
    menu_ids(e.children, ids);
  }
}

TEST(ResourceIds, AreTheMenusCommands) {
  Parsed<MenuTemplate> m =
      parse_menu(twtest::read_file(twtest::source_file("resources/VEKMENU.menu")));
  ASSERT_TRUE(m.value) << m.error;
  std::vector<int> ids;
  menu_ids(m.value->entries, &ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(
      ids, (std::vector<int>{IDM_QUIT, IDM_TRYE, IDM_SHOWEY, IDM_SHOWNE, IDM_CONTENTS, IDM_ABOUT}));
}

}  // namespace
}  // namespace platform
