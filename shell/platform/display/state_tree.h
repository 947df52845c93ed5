// A JSON value made of parts that the values of several versions share. The
// window system's state keeps the parts of the windows, controls and menus
// that did not change from one version to the next, so that a version costs
// little to make and to keep, and the patch between two versions looks only
// into the parts that differ.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct StateNode;
using StatePart = std::shared_ptr<const StateNode>;

// An object of parts by key, an array of parts, or a JSON value whole.
struct StateNode {
  enum class Shape { whole, object, array };
  Shape shape = Shape::whole;
  nlohmann::json value;                                    // whole
  std::vector<std::pair<std::string, StatePart>> members;  // object, in the order of their keys
  std::vector<StatePart> elements;                         // array
};

StatePart whole_part(nlohmann::json value);
StatePart object_part(std::vector<std::pair<std::string, StatePart>> members);
StatePart array_part(std::vector<StatePart> elements);
// The value the parts make.
nlohmann::json assemble(const StateNode& node);

// Appends the operations nlohmann::json::diff gives from `from` to `to`, in
// its order, their paths below `path` (a JSON Pointer; left as it was).
void diff_into(const nlohmann::json& from, const nlohmann::json& to, std::string& path,
               nlohmann::json& ops);
// The same over the values the parts make, looking into no part that the two
// share.
void diff_into(const StateNode& from, const StateNode& to, std::string& path, nlohmann::json& ops);

}  // namespace platform
