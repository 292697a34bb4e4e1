#include "platform/network.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>

namespace Platform {

LocalAddress chooseLocalIPv4(const QList<QHostAddress> &addresses)
{
    LocalAddress result;
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            result.ip = address.toString();
    }
    if (result.ip.isEmpty()) {
        result.ip = QHostAddress(QHostAddress::LocalHost).toString();
        result.fellBack = true;
    }
    return result;
}

namespace {
// Addresses a test puts in place of what the system says (the host name's, or this machine's own).
struct AddressOverride
{
    void set(const QList<QHostAddress> &list, bool on)
    {
        QMutexLocker lock(&mutex);
        active = on;
        addresses = list;
    }
    // True when the test's addresses stand; they are copied to `out`.
    bool take(QList<QHostAddress> *out)
    {
        QMutexLocker lock(&mutex);
        if (active)
            *out = addresses;
        return active;
    }

    QMutex mutex;
    bool active = false;
    QList<QHostAddress> addresses;
};
bool holdsAddress(const QList<QHostAddress> &list, const QHostAddress &address)
{
    for (const QHostAddress &mine : list) {
        if (mine.isEqual(address, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}
AddressOverride &hostOverride()
{
    static AddressOverride o;
    return o;
}
AddressOverride &ownOverride()
{
    static AddressOverride o;
    return o;
}
} // namespace

void setHostAddressesOverride(const QList<QHostAddress> &addresses, bool active)
{
    hostOverride().set(addresses, active);
}

LocalAddress localIPv4()
{
    // The converters find their address the same way: by the machine's own host name. The
    // answer is kept for a while, so a slow name service never holds every command.
    static QMutex mutex;
    static QList<QHostAddress> resolved;
    static QElapsedTimer age;
    QList<QHostAddress> addresses;
    {
        QMutexLocker lock(&mutex);
        if (!age.isValid() || age.elapsed() > 30000) {
            resolved = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
            age.start();
        }
        if (!hostOverride().take(&addresses))
            addresses = resolved;
    }
    LocalAddress result = chooseLocalIPv4(addresses);
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().toString() == result.ip) {
                result.hardwareAddress = iface.hardwareAddress();
                result.netmask = entry.netmask().toString();
                return result;
            }
        }
    }
    return result;
}

void setOwnAddressesOverride(const QList<QHostAddress> &addresses, bool active)
{
    ownOverride().set(addresses, active);
}

bool isOwnAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    const QHostAddress plain = isV4 ? QHostAddress(v4) : address;
    QList<QHostAddress> tests;
    if (ownOverride().take(&tests))
        return holdsAddress(tests, plain);
    if (address.isLoopback())
        return true;
    // Asking the system for its addresses is slow next to a datagram: the answer is kept for a
    // while and asked again at most once a second for an address it does not hold.
    static QMutex mutex;
    static QList<QHostAddress> own;
    static QElapsedTimer age;
    QMutexLocker lock(&mutex);
    auto holds = [&] { return holdsAddress(own, plain); };
    if (age.isValid() && age.elapsed() < 30000 && (holds() || age.elapsed() < 1000))
        return holds();
    own = QNetworkInterface::allAddresses();
    age.start();
    return holds();
}

} // namespace Platform
