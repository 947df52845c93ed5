#include "shell/platform/display/state_tree.h"

#include <algorithm>

namespace platform {

namespace {

using nlohmann::json;
using Member = std::pair<std::string, StatePart>;

// A key as a JSON Pointer writes it.
void append_key(std::string& path, const std::string& key) {
  path += '/';
  for (char c : key) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      path += c;
  }
}

void append_index(std::string& path, std::size_t i) {
  path += '/';
  path += std::to_string(i);
}

json remove_op(const std::string& path) {
  json op;
  op["op"] = "remove";
  op["path"] = path;
  return op;
}

json add_op(const std::string& path, json value) {
  json op;
  op["op"] = "add";
  op["path"] = path;
  op["value"] = std::move(value);
  return op;
}

// The member of a part's sorted members with this key, or null.
const StateNode* member(const StateNode& object, const std::string& key) {
  auto it = std::lower_bound(object.members.begin(), object.members.end(), key,
                             [](const Member& m, const std::string& k) { return m.first < k; });
  return it != object.members.end() && it->first == key ? it->second.get() : nullptr;
}

}  // namespace

StatePart whole_part(json value) {
  auto node = std::make_shared<StateNode>();
  node->value = std::move(value);
  return node;
}

// Sorted as a json object orders its keys, so that the patch walks the
// members in json::diff's order.
StatePart object_part(std::vector<Member> members) {
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return a.first < b.first; });
  auto node = std::make_shared<StateNode>();
  node->shape = StateNode::Shape::object;
  node->members = std::move(members);
  return node;
}

StatePart array_part(std::vector<StatePart> elements) {
  auto node = std::make_shared<StateNode>();
  node->shape = StateNode::Shape::array;
  node->elements = std::move(elements);
  return node;
}

json assemble(const StateNode& node) {
  switch (node.shape) {
    case StateNode::Shape::object: {
      json j = json::object();
      for (const auto& [key, part] : node.members) j[key] = assemble(*part);
      return j;
    }
    case StateNode::Shape::array: {
      json j = json::array();
      for (const StatePart& part : node.elements) j.push_back(assemble(*part));
      return j;
    }
    case StateNode::Shape::whole:
      break;
  }
  return node.value;
}

// Without json::diff's comparing each subtree again at every level above
// it: the state is diffed at every publish of a drag, and all but a few of
// its leaves are equal.
void diff_into(const json& from, const json& to, std::string& path, json& ops) {
  const std::size_t base = path.size();
  if (from.is_array() && to.is_array()) {
    const std::size_t common = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < common; ++i) {
      // Most elements (windows, controls) are equal, and comparing is
      // cheaper than walking them with their paths.
      if (from[i] == to[i]) continue;
      append_index(path, i);
      diff_into(from[i], to[i], path, ops);
      path.resize(base);
    }
    for (std::size_t i = from.size(); i-- > common;) {  // from the end, so the indices hold
      append_index(path, i);
      ops.push_back(remove_op(path));
      path.resize(base);
    }
    for (std::size_t i = common; i < to.size(); ++i) ops.push_back(add_op(path + "/-", to[i]));
  } else if (from.is_object() && to.is_object()) {
    for (auto it = from.begin(); it != from.end(); ++it) {
      append_key(path, it.key());
      if (auto there = to.find(it.key()); there != to.end())
        diff_into(it.value(), *there, path, ops);
      else
        ops.push_back(remove_op(path));
      path.resize(base);
    }
    for (auto it = to.begin(); it != to.end(); ++it)
      if (!from.contains(it.key())) {
        append_key(path, it.key());
        ops.push_back(add_op(path, it.value()));
        path.resize(base);
      }
  } else if (from != to) {
    json op;
    op["op"] = "replace";
    op["path"] = path;
    op["value"] = to;
    ops.push_back(std::move(op));
  }
}

// The walk of the json diff above, over parts: an element or member that
// both hold as the same part is equal and left alone. Parts of different
// shapes (a dialog that opens: null, then an object) are compared as the
// values they make.
void diff_into(const StateNode& from, const StateNode& to, std::string& path, json& ops) {
  if (&from == &to) return;
  const std::size_t base = path.size();
  if (from.shape != to.shape || from.shape == StateNode::Shape::whole) {
    if (from.shape == StateNode::Shape::whole && to.shape == StateNode::Shape::whole)
      diff_into(from.value, to.value, path, ops);
    else
      diff_into(assemble(from), assemble(to), path, ops);
  } else if (from.shape == StateNode::Shape::array) {
    const std::size_t common = std::min(from.elements.size(), to.elements.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (from.elements[i] == to.elements[i]) continue;
      append_index(path, i);
      diff_into(*from.elements[i], *to.elements[i], path, ops);
      path.resize(base);
    }
    for (std::size_t i = from.elements.size(); i-- > common;) {
      append_index(path, i);
      ops.push_back(remove_op(path));
      path.resize(base);
    }
    for (std::size_t i = common; i < to.elements.size(); ++i)
      ops.push_back(add_op(path + "/-", assemble(*to.elements[i])));
  } else {
    for (const auto& [key, part] : from.members) {
      append_key(path, key);
      if (const StateNode* there = member(to, key))
        diff_into(*part, *there, path, ops);
      else
        ops.push_back(remove_op(path));
      path.resize(base);
    }
    for (const auto& [key, part] : to.members)
      if (!member(from, key)) {
        append_key(path, key);
        ops.push_back(add_op(path, assemble(*part)));
        path.resize(base);
      }
  }
}

}  // namespace platform
