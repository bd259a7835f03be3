#pragma once

#include <string>
#include <string_view>

namespace coilrun {

// `text` as a JSON string literal, quotes included; the bytes are taken as UTF-8.
std::string JsonString(std::string_view text);

}  // namespace coilrun
