#pragma once
// Where the tests find the files of the source and build trees. The trees'
// places are compiled into source_tree.cpp alone, not into every test, so that
// a test's object does not depend on where the tree was checked out (a
// compiler cache then serves another clone's build too).

#include <filesystem>
#include <string_view>

namespace twtest {

// A file of the source tree, by its path from the tree's root ("data/twl.run").
std::filesystem::path source_file(std::string_view path);
// A file of the build tree, by its path from the build folder.
std::filesystem::path build_file(std::string_view path);

}  // namespace twtest
