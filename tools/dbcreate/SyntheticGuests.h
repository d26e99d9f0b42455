#pragma once

namespace db {
class Connection;
}

namespace dbcreate {

// Appends count made-up guests, numbered per year as the program numbers its cards, none
// of them exported or sent yet, and the hotel rooms they stay in; their journeys take the
// values of the card's pick lists. The same count always gives the same guests.
void addSyntheticGuests(db::Connection& connection, int count);

} // namespace dbcreate
