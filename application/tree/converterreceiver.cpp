#include "tree/converterreceiver.h"

#include "platform/network.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

// Texts handed on at once at most: the window takes them in turns, a batch never holds it long.
constexpr int kBatch = 256;
// Bytes of the largest datagram UDP carries.
constexpr qint64 kLargestDatagram = 65536;

} // namespace

ConverterReceiver::ConverterReceiver()
{
    m_clock.start();
}

ConverterReceiver::~ConverterReceiver()
{
    close();
}

qint64 ConverterReceiver::msSinceLastDatagram() const
{
    const qint64 last = m_lastRead.load();
    return last < 0 ? -1 : m_clock.elapsed() - last;
}

QString ConverterReceiver::open(const QString &address, quint16 port, int run)
{
    m_run = run;
    m_lastRead.store(-1);
    if (m_socket && m_socket->state() == QAbstractSocket::BoundState && m_socket->localPort() == port &&
        m_socket->localAddress() == QHostAddress(address)) {
        // What waits belongs to the earlier run.
        while (m_socket->hasPendingDatagrams() && m_socket->readDatagram(nullptr, 0) >= 0) {
        }
        return QString();
    }
    close();
    auto *socket = new QUdpSocket(this);
    // The port is held for this program alone: with a shared port another program's converter
    // could answer here, or this program's converter there.
    if (!socket->bind(QHostAddress(address), port, QAbstractSocket::DontShareAddress)) {
        const QString error = socket->errorString();
        delete socket;
        return error;
    }
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    connect(socket, &QUdpSocket::readyRead, this, &ConverterReceiver::read);
    m_socket = socket;
    return QString();
}

void ConverterReceiver::close()
{
    if (!m_socket)
        return;
    m_socket->close();
    delete m_socket;
    m_socket = nullptr;
}

bool ConverterReceiver::datagramPending() const
{
    return m_socket->hasPendingDatagrams();
}

void ConverterReceiver::take(const QNetworkDatagram &datagram, QStringList &texts)
{
    if (!datagram.isValid())
        return;
    if (!Platform::isOwnAddress(datagram.senderAddress())) {
        qWarning() << "ConverterReceiver: ignored a datagram from" << datagram.senderAddress().toString();
        return;
    }
    // Only what this machine's converter says keeps the wait for names going.
    m_lastRead.store(m_clock.elapsed());
    QByteArray payload = datagram.data();
    const int zero = payload.indexOf('\0');
    if (zero >= 0)
        payload.truncate(zero);
    texts << QString::fromUtf8(payload);
    if (texts.size() == kBatch) {
        emit received(m_run, texts);
        texts.clear();
    }
}

void ConverterReceiver::read()
{
    if (!m_socket)
        return;
    QStringList texts;
    bool readAny = false;
    while (datagramPending()) {
        readAny = true;
        take(m_socket->receiveDatagram(), texts);
    }
    // The socket tells of datagrams again only once it has been read: a notice whose datagrams
    // were dropped meanwhile (open drops what an ended run left) reads once all the same, with
    // room for a whole datagram, so one that has come in since the look is handed on.
    if (!readAny)
        take(m_socket->receiveDatagram(kLargestDatagram), texts);
    if (!texts.isEmpty())
        emit received(m_run, texts);
}
