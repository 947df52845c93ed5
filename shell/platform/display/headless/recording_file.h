// A page's recording (web/recording.js: the run file's text and the actions
// sent, each with its time) read for the headless verb "replay FILE": its
// actions, each one a page's message that user_actions.h reads.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// The recording's actions; false with `error` saying what is wrong when
// the file cannot be read or is no recording of this version.
bool read_recording(const std::string& path, std::vector<nlohmann::json>& actions,
                    std::string& error);

}  // namespace platform
