// The one list of actions and keys against what documents them: the page
// protocol's header and the README's headless scripts name exactly these.
#include "shell/platform/display/core/user_actions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/source_tree.h"

namespace platform::display {
namespace {

std::string source(const std::string& path) {
  std::ifstream in(twtest::source_file(path));
  // An ASSERT cannot be used in a function that returns a value, so an unreadable file is reported
  // here and the caller goes on with empty text.
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the first capture group of each match, so the pattern needs one; order and repeats are
// kept for the callers to compare.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
    found.push_back((*m)[1]);
  return found;
}

std::vector<std::string> key_words() {
  std::vector<std::string> names;
  for (const KeyName& k : key_names()) names.emplace_back(k.name);
  return names;
}

TEST(UserActions, ThePageProtocolDocumentsEveryActionAndKey) {
  const std::string header = source("shell/platform/display/core/page_protocol.h");
  // Messages in the other direction are cut off, so that their verbs are not counted as actions.
  const std::string page_to_program = header.substr(0, header.find("// Program to page:"));
  const std::vector<std::string> documented =
      matches(page_to_program, std::regex(R"re(\{"do":"(\w+)")re"));
  std::set<std::string> verbs;
  for (const ActionName& a : action_names()) verbs.insert(a.verb);
  EXPECT_EQ(std::set<std::string>(documented.begin(), documented.end()), verbs);
  // The sets above hide repeats, so the count catches an action documented twice.
  EXPECT_EQ(documented.size(), verbs.size()) << "each action once";

  std::smatch keys;
  ASSERT_TRUE(std::regex_search(page_to_program, keys, std::regex(R"(keys: ([a-z ]+)\n)")));
  // Compared as lists: the header must name the keys in the order of key_names().
  EXPECT_EQ(matches(keys[1].str(), std::regex(R"(([a-z]+))")), key_words());
}

TEST(UserActions, TheReadmeDocumentsEveryScriptActionAndKey) {
  const std::string readme = source("README.md");
  // Without this heading find gives npos and substr throws, which fails the test.
  const std::string scripts = readme.substr(readme.find("## Headless scripts"));
  for (const ActionName& a : action_names()) {
    // An action with no script word is not looked for in the README.
    if (!a.script) continue;
    // The backticks keep a longer word that contains this one from counting.
    EXPECT_NE(scripts.find("`" + std::string(a.script) + "`"), std::string::npos) << a.script;
  }
  std::smatch keys;
  ASSERT_TRUE(std::regex_search(scripts, keys, std::regex(R"(`key KEY` \(([^)]*)\))")));
  EXPECT_EQ(matches(keys[1].str(), std::regex("`([a-z]+)`")), key_words());
}

TEST(UserActions, EachKeyIsReadByItsNameAsItsKey) {
  std::set<std::pair<int, bool>> distinct;
  for (const KeyName& k : key_names()) {
    const std::string message = std::string(R"({"do":"key","key":")") + k.name + "\"}";
    std::optional<Action> a = action_from(nlohmann::json::parse(message));
    ASSERT_TRUE(a) << k.name;
    EXPECT_EQ(a->key, k.key) << k.name;
    // Shift is part of the key: one virtual key with and without it counts as two.
    distinct.emplace(k.key.virtual_key, k.key.shift);
  }
  EXPECT_EQ(distinct.size(), key_names().size()) << "no two names for one key";
  EXPECT_FALSE(key_named("space"));
  EXPECT_FALSE(key_named("Enter"));
}

}  // namespace
}  // namespace platform::display
