// The actions a page sends, read or refused as malformed; the patches of the state.
#include "shell/platform/display/core/page_protocol.h"

#include <gtest/gtest.h>

namespace platform::display {
namespace {

using Kind = Action::Kind;

TEST(PageProtocol, ActionsAreRead) {
  struct Case {
    const char* text;
    Kind kind;
    int id, code, pos;
    Key key;
  } cases[] = {
      {R"({"do":"menu","id":141})", Kind::menu, 141, 0, 0, Key::enter},
      {R"({"do":"click","id":700})", Kind::click, 700, 0, 0, Key::enter},
      {R"({"do":"scroll","id":70,"code":5,"pos":120})", Kind::scroll, 70, 5, 120, Key::enter},
      {R"({"do":"scroll","id":70,"code":8})", Kind::scroll, 70, 8, 0, Key::enter},
      // Out-of-range values are well formed: the window system refuses them.
      {R"({"do":"scroll","id":70,"code":5,"pos":70000})", Kind::scroll, 70, 5, 70000, Key::enter},
      {R"({"do":"scroll","id":-1,"code":-3,"pos":-2147483648})", Kind::scroll, -1, -3, INT32_MIN,
       Key::enter},
      {R"({"do":"key","key":"enter"})", Kind::key, 0, 0, 0, Key::enter},
      {R"({"do":"key","key":"escape"})", Kind::key, 0, 0, 0, Key::escape},
      {R"({"do":"key","key":"tab"})", Kind::key, 0, 0, 0, Key::tab},
      {R"({"do":"key","key":"backtab"})", Kind::key, 0, 0, 0, Key::backtab},
      {R"({"do":"key","key":"down"})", Kind::key, 0, 0, 0, Key::down},
      {R"({"do":"close"})", Kind::close, 0, 0, 0, Key::enter},
      {R"({"do":"ok","extra":[1,2]})", Kind::ok, 0, 0, 0, Key::enter},
      // Any text: the readings refuse what they do not take.
      {R"({"do":"readings","command":"check"})", Kind::readings, 0, 0, 0, Key::enter},
  };
  for (const Case& c : cases) {
    std::optional<Action> a = parse_action(c.text);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(a->kind, c.kind) << c.text;
    EXPECT_EQ(a->id, c.id) << c.text;
    EXPECT_EQ(a->code, c.code) << c.text;
    EXPECT_EQ(a->pos, c.pos) << c.text;
    if (c.kind == Kind::key) {
      EXPECT_EQ(a->key, c.key) << c.text;
    }
  }
  EXPECT_EQ(parse_action(R"({"do":"readings","command":"clear-log"})")->command, "clear-log");
}

// A close names its window, or none for the active one; window 0 is a
// window named (no window at all), never the active one.
TEST(PageProtocol, CloseNamesItsWindowOrNone) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {R"({"do":"close"})", std::nullopt},
      {R"({"do":"close","window":3})", 3},
      {R"({"do":"close","window":0})", 0},
  };
  for (const auto& [text, window] : cases) {
    std::optional<Action> a = parse_action(text);
    ASSERT_TRUE(a) << text;
    EXPECT_EQ(a->kind, Kind::close) << text;
    EXPECT_EQ(a->window, window) << text;
  }
}

TEST(PageProtocol, MalformedMessagesAreRejected) {
  const char* cases[] = {
      "",
      "{",
      "not json",
      "[]",
      "\"menu\"",
      "{}",
      R"({"do":1})",
      R"({"do":"launch"})",
      R"({"do":"menu"})",
      R"({"do":"menu","id":"141"})",
      R"({"do":"menu","id":141.5})",
      R"({"do":"menu","id":1e3})",
      R"({"do":"menu","id":4294967296})",
      R"({"do":"menu","id":-2147483649})",
      R"({"do":"menu","id":18446744073709551615})",
      R"({"do":"scroll","id":70,"pos":3})",
      R"({"do":"scroll","id":70,"code":5,"pos":null})",
      R"({"do":"key"})",
      R"({"do":"key","key":"f1"})",
      R"({"do":"close","window":"main"})",
      R"({"do":"readings"})",
      R"({"do":"readings","command":1})",
      "{\"do\":\"click\",\"id\":700}\xff",
  };
  for (const char* text : cases) EXPECT_FALSE(parse_action(text)) << text;
}

// The patch is the one nlohmann::json's diff makes, over what a state
// patch meets: changed leaves, arrays that grow and shrink, members that
// come and go, a change of type, keys a JSON Pointer escapes, numbers of
// different types that are equal.
TEST(PageProtocol, PatchesAreThoseOfJsonDiff) {
  using nlohmann::json;
  const json state = json::parse(R"({"t":"state","version":3,"windows":{"dialog":{"controls":[
      {"id":70,"pos":0,"text":"a"},{"id":71,"pos":5}],"focus":70},"menu":null},"ended":null})");
  const std::vector<std::pair<json, json>> cases = {
      {state, state},
      {state, json::parse(R"({"t":"state","version":4,"windows":{"dialog":{"controls":[
           {"id":70,"pos":12,"text":"b"},{"id":71,"pos":5}],"focus":71},"menu":null},"ended":null})")},
      {json::parse("[1,2,3,4]"), json::parse("[1,5]")},
      {json::parse("[1]"), json::parse("[0,2,3]")},
      {json::parse(R"({"a":1,"b":[1]})"), json::parse(R"({"b":{"c":1},"d":null})")},
      {json::parse(R"({"a/b":1,"c~d":{"e":1}})"),
       json::parse(R"({"a/b":2,"c~d":{"e":2},"f/g~":3})")},
      {json::parse(R"({"n":1,"m":[2.0]})"), json::parse(R"({"n":1.0,"m":[2]})")},
      {json::parse(R"({"x":"text"})"), json::parse("[1]")},
      {json::parse("null"), state},
  };
  for (const auto& [from, to] : cases) {
    const json patch = json::parse(patch_message(from, to));
    EXPECT_EQ(patch["t"], "patch");
    EXPECT_EQ(patch["ops"], json::diff(from, to)) << from << " to " << to;
    EXPECT_EQ(from.patch(patch["ops"]), to);
  }
}

// The patch between two state messages made as parts is the text the diff
// of the whole messages gives, also as the message box, the end and the
// signal that stopped the program come and go.
TEST(PageProtocol, PatchesOverPartsAreThoseOverTheWholeMessages) {
  struct Extras {
    std::optional<MessageBoxShown> box;
    std::optional<int> ended, stopped;
  };
  const std::vector<Extras> cases = {
      {},
      {MessageBoxShown{"TUNWEL Error", "a/b~c"}, std::nullopt, std::nullopt},
      {std::nullopt, 0, std::nullopt},
      {std::nullopt, 143, 15},
  };
  for (const Extras& a : cases)
    for (const Extras& b : cases) {
      const StatePart from = state_parts(a.box, a.ended, a.stopped);
      const StatePart to = state_parts(b.box, b.ended, b.stopped);
      EXPECT_EQ(patch_message(*from, *to), patch_message(assemble(*from), assemble(*to)));
      EXPECT_EQ(assemble(*to), state_message(b.box, b.ended, b.stopped));
    }
}

// A bundle's framing, byte by byte: a text of 2 bytes, then a binary
// message of 300 (0x12c) bytes.
TEST(PageProtocol, ABundleFramesEachMessageWithItsKindAndLength) {
  const Batch batch{Message{std::make_shared<const std::string>("ab"), false},
                    Message{std::make_shared<const std::string>(300, 'x'), true}};
  EXPECT_EQ(bundle_heads(batch), std::string("B\0\2\0\0\0\1\x2c\1\0\0", 11));
}

}  // namespace
}  // namespace platform::display
