/*
 * Turns a page's text into an Action, and the display's state and answers into the texts and
 * framing bytes sent back. The state is built as a tree of parts: state_message assembles the
 * whole from it, and patch_message compares two such trees or two assembled messages. Bundles are
 * only framed here, without copying the messages' bytes.
 */
#include "shell/platform/display/core/page_protocol.h"

#include <nlohmann/json.hpp>

#include "shell/platform/display/window_state.h"

namespace platform::display {

using nlohmann::json;

std::optional<Action> parse_action(std::string_view text) {
  // With exceptions off, broken JSON comes out of the parse as a discarded value instead of a
  // throw, and action_from decides on it.
  return action_from(json::parse(text, nullptr, false));
}

StatePart state_parts(const std::optional<MessageBoxShown>& box,
                      const std::optional<int>& ended_status,
                      const std::optional<int>& stopped_by) {
  // Stays null without a box, so the member is there either way; "stopped" below is left out
  // instead.
  json msgbox;
  if (box) {
    msgbox["caption"] = box->caption;
    msgbox["text"] = box->text;
  }
  std::vector<std::pair<std::string, StatePart>> members = {
      {"t", whole_part("state")},
      {"version", whole_part(window_state_version())},
      {"windows", window_state_parts()},
      {"msgbox", whole_part(std::move(msgbox))},
      {"ended", whole_part(ended_status ? json(*ended_status) : json(nullptr))},
  };
  if (stopped_by) members.emplace_back("stopped", whole_part(*stopped_by));
  return object_part(std::move(members));
}

json state_message(const std::optional<MessageBoxShown>& box,
                   const std::optional<int>& ended_status, const std::optional<int>& stopped_by) {
  return assemble(*state_parts(box, ended_status, stopped_by));
}

std::string readings_message(const std::string& part, const std::string& value) {
  // The value is spliced in unparsed, so it must already be valid JSON; only the part's name is
  // escaped.
  return R"({"t":"readings","part":)" + json(part).dump() + R"(,"value":)" + value + '}';
}

std::string to_text(const json& message) {
  // Invalid UTF-8 becomes the replacement character, where the default handler would throw.
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

template <class Value>
std::string patch_between(const Value& from, const Value& to) {
  // An array from the start, so that with no operation added it is sent as [] and not null.
  json ops = json::array();
  std::string path;
  diff_into(from, to, path, ops);
  json message;
  message["t"] = "patch";
  message["ops"] = std::move(ops);
  return to_text(message);
}

}  // namespace

std::string patch_message(const json& from, const json& to) {
  return patch_between(from, to);
}

std::string patch_message(const StateNode& from, const StateNode& to) {
  return patch_between(from, to);
}

std::string ack_message(unsigned long n, const char* refused, double work_ms, double publish_ms,
                        double send_ms) {
  json j = {{"t", "ack"}, {"n", n}};
  if (refused) {
    j["refused"] = refused;
  } else {
    j["work_ms"] = work_ms;
    j["publish_ms"] = publish_ms;
    j["send_ms"] = send_ms;
  }
  return j.dump();
}

std::string pages_message(std::size_t count) {
  return json{{"t", "pages"}, {"n", count}}.dump();
}

std::string bundle_heads(const Batch& batch) {
  // The fill sets the leading 'B'; the heads overwrite all the bytes after it.
  std::string heads(1 + 5 * batch.size(), 'B');
  for (std::size_t i = 0; i < batch.size(); ++i) {
    char* head = &heads[1 + 5 * i];
    head[0] = batch[i].binary ? 1 : 0;
    const auto length = static_cast<std::uint32_t>(batch[i].bytes->size());
    // Low byte first whatever the machine's order: a length of 300 gives 44, 1, 0, 0.
    for (int b = 0; b < 4; ++b) head[1 + b] = static_cast<char>(length >> (8 * b));
  }
  return heads;
}

}  // namespace platform::display
