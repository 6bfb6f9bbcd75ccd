#pragma once
// The batch key (interpolador) of a posting: taken once when the posting starts and written unchanged
// into every row it inserts or updates, so that a reversal finds the posting's rows by it.
//
// A key is 8 characters, the digits and upper-case letters of a base-36 counter padded with zeros on
// the left ("0000001A"). The counter is the server's, so keys are unique across workstations and days,
// and a key never holds ":", so it cannot meet the "hh:mm:ss" keys stored by older postings.

#include <QString>

class Connection;

namespace interpolador {

constexpr int Tamanho = 8;

// A new key, read back with LAST_INSERT_ID on the same connection (it joins a transaction open there).
// Throws DbError when the server fails.
QString novo(Connection& c);

// The text of a counter value: base 36, upper case, zero-padded to 8 characters.
QString texto(quint64 contador);

} // namespace interpolador
