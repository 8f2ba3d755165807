#pragma once

// The two records kept between runs, ghosts captured so far and the best hunt time, in the
// records file; which numbers they are is the record column of the globals table.

#include <string_view>

#include "game/globals.h"
#include "platform/ini_store.h"

namespace game {

inline constexpr std::string_view kRecordsFileName = "recordes.ini";
inline constexpr std::string_view kRecordsSection = "save1";

// Opens the store, reads the five keys of "save1" and closes it again without storing
// anything. Each key is taken as read whenever it is a finite number; one that is missing, not
// a number, or would break play (a best time not above 0, a negative figure, a figure above
// 2^53 - 1) takes its default, and leaves the other keys as they were read.
Records loadRecords(platform::IniStore& store);
// Opens the store, writes all five keys in their fixed order and closes it, which stores them.
void saveRecords(platform::IniStore& store, const Records& records);

}  // namespace game
