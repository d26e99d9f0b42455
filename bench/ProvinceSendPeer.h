#pragma once

#include <QString>
#include <string>

// The guest send done by hand, as the yardstick of the program's own: one SQL query joining
// the lookups, the JSON-RPC request written straight into a string, posted over a bare
// socket, the guests stamped by one UPDATE. It writes the same bytes as the program for the
// made-up guests of the benchmarks (names and places in the Windows code page, texts within
// their widths).
struct PeerSend {
    int guests = 0;
    // The server's answer, undecoded.
    std::string answer;
};

// Sends the unsent guests of the database file to the server on 127.0.0.1 at port, the
// moment of sending being days (a day count) in the data and in the stamps.
PeerSend sendGuestsByHand(const QString& databasePath, quint16 port, double days);
