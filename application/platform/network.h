#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace Platform {

struct LocalAddress
{
    QString ip;              // dotted IPv4 text
    bool fellBack = false;   // no non-loopback IPv4 address was found: 127.0.0.1 is used
    QString hardwareAddress; // diagnostics: the interface holding the address
    QString netmask;
};

// The last non-loopback IPv4 address of the list; 127.0.0.1 (fellBack set) when there is none.
LocalAddress chooseLocalIPv4(const QList<QHostAddress> &addresses);

// This machine's address for the converter link, chosen from the addresses of its network
// interfaces that are up (no name lookup, so it never waits on a name server).
LocalAddress localIPv4();

// True for a loopback address and for any address of this machine's interfaces.
bool isOwnAddress(const QHostAddress &address);

} // namespace Platform
