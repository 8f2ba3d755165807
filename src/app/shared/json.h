#pragma once
#include <string>
#include <string_view>

namespace frontend {

// Shortest text that reads back as the same double; non-finite values become null.
void appendNumber(std::string& out, double v);
void appendString(std::string& out, std::string_view s);

}  // namespace frontend
