// batchgen's console lines: its set-up, its warnings, counted, and its errors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// The warnings shown so far in this run.
extern int32_t warnings;

// One line in one piece: "  Warnung: ", what was found and the name it concerns.
void warn(std::string_view what, std::string_view name, std::string_view after = "");
// A warning made of several parts, after "  Warnung: ".
void warn_parts(std::initializer_list<std::string_view> parts);
void say(std::string_view text);
void say_number(int32_t value);
void say_line_end();
