#pragma once

struct sqlite3;

namespace db {

// Gives a connection the Jet functions and comparison the system's SQL relies on:
// YEAR(d), datepart(interval, d) over day-count dates, and text that compares without
// regard to case for every letter (accented ones too) wherever a column says NOCASE.
void registerJetFunctions(sqlite3* handle);

} // namespace db
