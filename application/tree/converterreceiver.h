#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QNetworkDatagram;
class QUdpSocket;

// The program's receiving end of the converter link. It lives on a thread of its own, so the
// converter's datagrams are read as they come whatever the window's thread is doing (a large
// library sends thousands at once, faster than a busy window could take them from the socket),
// and hands their texts on in arrival order through `received`, queued to the thread of the
// object that listens. Datagrams from other machines are dropped; a text ends at its first zero
// byte. PadstackWrapper makes it, opens it for a run and closes it when the run ends.
class ConverterReceiver : public QObject
{
    Q_OBJECT

public:
    // Room asked for datagrams that wait while this thread is held up (the system may cap it).
    static constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

    ConverterReceiver();
    ~ConverterReceiver() override;

    // Milliseconds since the last datagram was read; -1 when none was read since the open.
    // Safe from any thread.
    qint64 msSinceLastDatagram() const;

public slots:
    // Binds the port on the address for this program alone, for the run `run` (the tag that
    // `received` carries). The reason in words when it cannot, empty when it listens.
    // A socket already bound there is kept, and what waits in it is dropped: the port is never
    // let go and bound again. A process this program has just started holds a copy of the socket
    // until it runs its own program, and a bind meanwhile would be refused as taken.
    QString open(const QString &address, quint16 port, int run);
    // Lets the port go; nothing more is read.
    void close();

signals:
    void received(int run, const QStringList &texts);

protected:
    // Reads every datagram waiting, on the socket's notice.
    void read();
    // Whether a datagram waits to be read.
    virtual bool datagramPending() const;

private:
    // Hands the datagram's text on (with the batch's others); one from another machine, or a
    // read that found nothing, hands on nothing.
    void take(const QNetworkDatagram &datagram, QStringList &texts);

    QUdpSocket *m_socket = nullptr;
    int m_run = 0;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_lastRead{-1};
};
