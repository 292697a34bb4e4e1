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

// This machine's address for the converter link, chosen from the addresses its own host name
// resolves to (the lookup is repeated at most every 30 s), with the hardware address and
// netmask of the interface holding it.
LocalAddress localIPv4();

// Tests: makes localIPv4() choose from these addresses in place of the host name's (until
// called again with active false).
void setHostAddressesOverride(const QList<QHostAddress> &addresses, bool active = true);

// True for a loopback address and for any address of this machine's interfaces.
bool isOwnAddress(const QHostAddress &address);

// Tests: makes isOwnAddress() hold only these addresses to be this machine's (until called again
// with active false), so a datagram from another loopback address stands for another machine's.
void setOwnAddressesOverride(const QList<QHostAddress> &addresses, bool active = true);

} // namespace Platform
