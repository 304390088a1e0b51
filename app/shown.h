// Outside text quoted back in a message: on one readable line, whatever
// bytes it came with.
#pragma once
#include <string>
#include <string_view>

// Invalid UTF-8 repaired, control characters written as escapes (\x0A).
std::string Shown(std::string_view raw);
