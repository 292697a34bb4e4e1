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
struct HostOverride
{
    bool active = false;
    QList<QHostAddress> addresses;
};
HostOverride &hostOverride()
{
    static HostOverride o;
    return o;
}
} // namespace

void setHostAddressesOverride(const QList<QHostAddress> &addresses, bool active)
{
    hostOverride().active = active;
    hostOverride().addresses = addresses;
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
        addresses = hostOverride().active ? hostOverride().addresses : resolved;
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

namespace {
struct OwnOverride
{
    QMutex mutex;
    bool active = false;
    QList<QHostAddress> addresses;
};
OwnOverride &ownOverride()
{
    static OwnOverride o;
    return o;
}
} // namespace

void setOwnAddressesOverride(const QList<QHostAddress> &addresses, bool active)
{
    QMutexLocker lock(&ownOverride().mutex);
    ownOverride().active = active;
    ownOverride().addresses = addresses;
}

bool isOwnAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    const QHostAddress plain = isV4 ? QHostAddress(v4) : address;
    {
        QMutexLocker lock(&ownOverride().mutex);
        if (ownOverride().active) {
            for (const QHostAddress &mine : qAsConst(ownOverride().addresses)) {
                if (mine.isEqual(plain, QHostAddress::TolerantConversion))
                    return true;
            }
            return false;
        }
    }
    if (address.isLoopback())
        return true;
    // Asking the system for its addresses is slow next to a datagram: the answer is kept for a
    // while and asked again at most once a second for an address it does not hold.
    static QMutex mutex;
    static QList<QHostAddress> own;
    static QElapsedTimer age;
    QMutexLocker lock(&mutex);
    auto holds = [&] {
        for (const QHostAddress &mine : qAsConst(own)) {
            if (mine.isEqual(plain, QHostAddress::TolerantConversion))
                return true;
        }
        return false;
    };
    if (age.isValid() && age.elapsed() < 30000 && (holds() || age.elapsed() < 1000))
        return holds();
    own = QNetworkInterface::allAddresses();
    age.start();
    return holds();
}

} // namespace Platform
