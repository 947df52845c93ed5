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

namespace {

// What the walk below needs of the two kinds of value it goes over: json
// values, and parts, whose elements and members are parts again.
bool is_array(const json& v) {
  return v.is_array();
}
bool is_object(const json& v) {
  return v.is_object();
}
std::size_t size(const json& v) {
  return v.size();
}
const json& element(const json& v, std::size_t i) {
  return v[i];
}
// Most elements (windows, controls) are equal, and comparing is cheaper
// than walking them with their paths.
bool equal_elements(const json& from, const json& to, std::size_t i) {
  return from[i] == to[i];
}
const json& whole(const json& v) {
  return v;
}
template <class Each>
void each_member(const json& v, Each each) {
  for (auto it = v.begin(); it != v.end(); ++it) each(it.key(), it.value());
}
const json* find_member(const json& v, const std::string& key) {
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}
void diff_leaves(const json& from, const json& to, std::string& path, json& ops);

bool is_array(const StateNode& v) {
  return v.shape == StateNode::Shape::array;
}
bool is_object(const StateNode& v) {
  return v.shape == StateNode::Shape::object;
}
std::size_t size(const StateNode& v) {
  return v.elements.size();
}
const StateNode& element(const StateNode& v, std::size_t i) {
  return *v.elements[i];
}
// A part that both hold is equal and left alone.
bool equal_elements(const StateNode& from, const StateNode& to, std::size_t i) {
  return from.elements[i] == to.elements[i];
}
json whole(const StateNode& v) {
  return assemble(v);
}
template <class Each>
void each_member(const StateNode& v, Each each) {
  for (const auto& [key, part] : v.members) each(key, *part);
}
// The members are sorted by key.
const StateNode* find_member(const StateNode& v, const std::string& key) {
  auto it = std::lower_bound(v.members.begin(), v.members.end(), key,
                             [](const Member& m, const std::string& k) { return m.first < k; });
  return it != v.members.end() && it->first == key ? it->second.get() : nullptr;
}
// Whole values are walked as json; parts of different shapes (a dialog
// that opens: null, then an object) as the values they make.
void diff_leaves(const StateNode& from, const StateNode& to, std::string& path, json& ops) {
  if (from.shape == StateNode::Shape::whole && to.shape == StateNode::Shape::whole)
    diff_into(from.value, to.value, path, ops);
  else
    diff_into(assemble(from), assemble(to), path, ops);
}

// The operations json::diff gives, in its order, without its comparing each
// subtree again at every level above it: the state is diffed at every
// publish of a drag, and all but a few of its leaves are equal.
template <class Value>
void walk(const Value& from, const Value& to, std::string& path, json& ops) {
  if (&from == &to) return;
  const std::size_t base = path.size();
  if (is_array(from) && is_array(to)) {
    const std::size_t common = std::min(size(from), size(to));
    for (std::size_t i = 0; i < common; ++i) {
      if (equal_elements(from, to, i)) continue;
      append_index(path, i);
      walk(element(from, i), element(to, i), path, ops);
      path.resize(base);
    }
    for (std::size_t i = size(from); i-- > common;) {  // from the end, so the indices hold
      append_index(path, i);
      ops.push_back(remove_op(path));
      path.resize(base);
    }
    for (std::size_t i = common; i < size(to); ++i)
      ops.push_back(add_op(path + "/-", whole(element(to, i))));
  } else if (is_object(from) && is_object(to)) {
    each_member(from, [&](const std::string& key, const Value& value) {
      append_key(path, key);
      if (const Value* there = find_member(to, key))
        walk(value, *there, path, ops);
      else
        ops.push_back(remove_op(path));
      path.resize(base);
    });
    each_member(to, [&](const std::string& key, const Value& value) {
      if (find_member(from, key)) return;
      append_key(path, key);
      ops.push_back(add_op(path, whole(value)));
      path.resize(base);
    });
  } else {
    diff_leaves(from, to, path, ops);
  }
}

void diff_leaves(const json& from, const json& to, std::string& path, json& ops) {
  if (from == to) return;
  json op;
  op["op"] = "replace";
  op["path"] = path;
  op["value"] = to;
  ops.push_back(std::move(op));
}

}  // namespace

void diff_into(const json& from, const json& to, std::string& path, json& ops) {
  walk(from, to, path, ops);
}

void diff_into(const StateNode& from, const StateNode& to, std::string& path, json& ops) {
  walk(from, to, path, ops);
}

}  // namespace platform
