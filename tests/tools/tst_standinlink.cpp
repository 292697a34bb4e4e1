// The stand-in converter's end of the link, with real sockets and a real converter process: it
// listens on the address the program uses, not on every interface, and acts on commands from
// this machine only.
#include "platform/converterports.h"
#include "platform/network.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QUdpSocket>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const QString kLibrary = QStringLiteral(ZEMRA_SOURCE_DIR "/tools/standin/samples/smd_basics.zsl");

// Another address of this machine than the link's: the converter must leave its port free.
QHostAddress otherLocalAddress(const QHostAddress &link)
{
    return QHostAddress(link.isLoopback() && link != QHostAddress(QStringLiteral("127.0.0.2"))
                            ? QStringLiteral("127.0.0.2")
                            : QStringLiteral("127.0.0.1"));
}

class StandIn
{
public:
    bool start()
    {
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/MG/MG2Zemra"), {kLibrary});
        if (!process.waitForStarted())
            return false;
        return waitFor("listening on port");
    }

    // Waits for a line of the converter's standard output holding `text`.
    bool waitFor(const char *text, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!said.contains(text)) {
            if (clock.elapsed() > timeoutMs || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
            said += process.readAllStandardOutput();
        }
        return true;
    }

    ~StandIn()
    {
        process.kill();
        process.waitForFinished();
    }

    QProcess process;
    QByteArray said;
};

// Every datagram that arrives within `ms`.
QList<QByteArray> drain(QUdpSocket &socket, int ms)
{
    QList<QByteArray> got;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (socket.hasPendingDatagrams() || socket.waitForReadyRead(50))
            got << socket.receiveDatagram().data();
    }
    return got;
}

} // namespace

class TestStandInLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Never the user's pair: the environment of the test names ports of its own.
        QVERIFY(Platform::converterPort() != Platform::kDefaultConverterPort);
    }

    // The converter holds the converter port of the link's address only: the same port of the
    // machine's other addresses is free, and what is sent there never reaches the converter. A
    // command to the link's address is answered at the sender's program port.
    void listensOnTheLinkAddressOnly()
    {
        const QHostAddress link(Platform::localIPv4().ip);
        const QHostAddress other = otherLocalAddress(link);
        StandIn converter;
        QVERIFY(converter.start());

        QUdpSocket elsewhere;
        QVERIFY2(elsewhere.bind(other, Platform::converterPort(), QAbstractSocket::DontShareAddress),
                 qPrintable(elsewhere.errorString()));
        QUdpSocket program;
        QVERIFY(program.bind(link, Platform::programPort()));

        QUdpSocket sender;
        sender.writeDatagram(QByteArray("pcb_path") + kLibrary.toUtf8(), other, Platform::converterPort());
        QCOMPARE(drain(elsewhere, 300).value(0), QByteArray("pcb_path") + kLibrary.toUtf8());
        QVERIFY(drain(program, 300).isEmpty());

        sender.writeDatagram(QByteArray("pcb_path") + kLibrary.toUtf8(), link, Platform::converterPort());
        const QList<QByteArray> names = drain(program, 1000);
        QVERIFY(names.contains("FP#R_0402"));
        QCOMPARE(names.last(), QByteArray("FP#Completed"));
    }

    // A command from another machine's address is dropped; the same commands from this
    // machine start the conversion. Sending from a foreign address needs the right to send from
    // an address the machine does not hold (IP_TRANSPARENT).
    void commandsFromAnotherMachineAreIgnored()
    {
#ifdef Q_OS_LINUX
        const QHostAddress link(Platform::localIPv4().ip);
        const QHostAddress foreign(QStringLiteral("203.0.113.77"));
        QVERIFY(!Platform::isOwnAddress(foreign));

        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        QVERIFY(fd >= 0);
        auto closeFd = qScopeGuard([fd] { ::close(fd); });
        const int on = 1;
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(foreign.toIPv4Address());
        if (::setsockopt(fd, SOL_IP, IP_TRANSPARENT, &on, sizeof on) != 0 ||
            ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0)
            QSKIP("sending from a foreign address needs CAP_NET_ADMIN");
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(Platform::converterPort());
        to.sin_addr.s_addr = htonl(link.toIPv4Address());
        auto sendForeign = [&](const QByteArray &data) {
            return ::sendto(fd, data.constData(), size_t(data.size()), 0, reinterpret_cast<sockaddr *>(&to),
                            sizeof to) == data.size();
        };

        StandIn converter;
        QVERIFY(converter.start());
        QVERIFY(sendForeign("tbdR_0402"));
        QVERIFY(sendForeign("execute"));
        QVERIFY2(!converter.waitFor("converting", 1000), converter.said.constData());

        QUdpSocket own;
        own.writeDatagram("tbdR_0402", link, Platform::converterPort());
        own.writeDatagram("execute", link, Platform::converterPort());
        QVERIFY2(converter.waitFor("converting 1 footprints"), converter.said.constData());
#else
        QSKIP("sending from a foreign address is set up on Linux only");
#endif
    }
};

QTEST_GUILESS_MAIN(TestStandInLink)
#include "tst_standinlink.moc"
