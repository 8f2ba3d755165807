#pragma once

// The two records kept between runs: ghosts captured so far and the best hunt time.

#include <string_view>

#include "platform/ini_store.h"

namespace game {

inline constexpr std::string_view kRecordsFileName = "recordes.ini";
inline constexpr std::string_view kRecordsSection = "save1";

// The defaults are what a first start shows. They do not describe one time on purpose:
// 16200 frames is 9:00 at 30 frames a second, while the shown figures read 9:59:99.
struct Records {
    double besttime = 16200;  // frames; alone decides which time is better
    double btmil = 99;        // the figures the clock showed for the best time
    double btsec = 59;
    double btmin = 9;
    double totalghosts = 0;

    friend bool operator==(const Records&, const Records&) = default;
};

// Opens the store, reads the five keys of "save1" and closes it again without storing
// anything. Each key is taken as read whenever it is a finite number; one that is missing, not
// a number, or would break play (a best time not above 0, a negative figure, a figure above
// 2^53 - 1) takes its default, and leaves the other keys as they were read.
Records loadRecords(platform::IniStore& store);
// Opens the store, writes all five keys in their fixed order and closes it, which stores them.
void saveRecords(platform::IniStore& store, const Records& records);

}  // namespace game
