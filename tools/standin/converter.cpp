// Stand-in for the converter programs of other EDA tools. One program, built under the five
// converter names; its name tells it what to do:
//   MG2Zemra, A2Z_App, Allegro2Zemra  import footprints from a stand-in library into the project;
//   Zemra2MG, Z2A_App                 export footprints of the project into a stand-in library.
// It listens on the converter port (UDP 7756, or ZEMRA_CONVERTER_PORT) of the address the program
// uses for the link (this machine's address, chosen as the program chooses it) and answers to the
// program port (7755, or ZEMRA_PROGRAM_PORT) of the address the command came from. Commands from
// other machines are ignored, as the program ignores their datagrams. It holds its port for
// itself: a second converter on the machine cannot listen and ends at once with exit code 2.
// It ends by itself when the program that started it is gone.
// Commands (keyword followed directly by the payload): "db_path" + project file, "pcb_path" +
// library file (Allegro: the drawing folder), "tbd" + footprint name, "execute".
// Answers: "FP#" + name per footprint, closed by "FP#Completed"; "Status#Completed" when a
// conversion is done, after "Status#Exported#" + the file an export wrote; "Status#Failed#" +
// reason or "Status#Skipped#" + name otherwise.
#include "library.h"
#include "platform/converterports.h"
#include "platform/network.h"
#include "project.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

class Converter : public QObject
{
public:
    Converter(const QString &tool, const QString &argument) : m_tool(tool), m_argument(argument)
    {
        m_export = tool == QLatin1String("Zemra2MG") || tool == QLatin1String("Z2A_App");
        m_allegro = tool == QLatin1String("Allegro2Zemra");
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(300);
        connect(&m_quiet, &QTimer::timeout, this, &Converter::convert);
        m_idle.setSingleShot(true);
        m_idle.setInterval(qEnvironmentVariableIntValue("ZEMRA_STANDIN_IDLE_MS") > 0
                               ? qEnvironmentVariableIntValue("ZEMRA_STANDIN_IDLE_MS")
                               : 600000);
        connect(&m_idle, &QTimer::timeout, qApp, &QCoreApplication::quit);
    }

    bool listen()
    {
        const quint16 port = Platform::converterPort();
        // Where the program sends its commands: never every interface, so the port of the
        // machine's other addresses stays free and other machines cannot reach the converter.
        const QString address = Platform::localIPv4().ip;
        if (!m_socket.bind(QHostAddress(address), port, QAbstractSocket::DontShareAddress)) {
            std::fprintf(stderr,
                         "%s: cannot listen on %s port %d (%s): another program on this machine is using "
                         "the converter link\n",
                         qPrintable(m_tool), qPrintable(address), port, qPrintable(m_socket.errorString()));
            return false;
        }
        // The program names one footprint a datagram, thousands for a large library.
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8 * 1024 * 1024);
        connect(&m_socket, &QUdpSocket::readyRead, this, &Converter::read);
        m_idle.start();
        std::printf("%s listening on port %d of %s\n", qPrintable(m_tool), port, qPrintable(address));
        std::fflush(stdout);
        return true;
    }

private:
    void read()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            if (!datagram.isValid() || !Platform::isOwnAddress(datagram.senderAddress()))
                continue;
            m_peer = datagram.senderAddress();
            QByteArray data = datagram.data();
            if (data.indexOf('\0') >= 0)
                data.truncate(data.indexOf('\0'));
            handle(QString::fromUtf8(data));
            m_idle.start();
        }
    }

    void handle(const QString &command)
    {
        if (command.startsWith(QLatin1String("pcb_path"))) {
            m_source = command.mid(8);
            if (!m_export && !m_allegro)
                listLibrary();
        } else if (command.startsWith(QLatin1String("db_path"))) {
            m_dbPath = command.mid(7);
            if (m_export)
                listProject();
        } else if (command.startsWith(QLatin1String("tbd"))) {
            m_chosen.append(command.mid(3));
            if (m_allegro) // the Allegro import sends no "execute": it starts when the names stop
                m_quiet.start();
        } else if (command.startsWith(QLatin1String("execute"))) {
            if (!m_chosen.isEmpty())
                convert();
            else if (!m_export && !m_allegro && !m_listed)
                listLibrary();
        }
    }

    void send(const QString &text) { m_socket.writeDatagram(text.toUtf8(), m_peer, Platform::programPort()); }

    // Sends a long list of names without outrunning the receiver: UDP drops what a full
    // receive buffer cannot take, so the list goes out in short bursts.
    void sendNames(const QStringList &names)
    {
        int sent = 0;
        for (const QString &name : names) {
            send(QStringLiteral("FP#") + name);
            if (++sent % 50 == 0)
                QThread::msleep(1);
        }
        send(QStringLiteral("FP#Completed"));
    }

    QString sourcePath() const { return m_source.isEmpty() ? m_argument : m_source; }

    void listLibrary()
    {
        StandIn::Library library;
        QString error;
        if (!StandIn::readLibrary(sourcePath(), &library, &error)) {
            send(QStringLiteral("Status#Failed#") + error);
            send(QStringLiteral("FP#Completed"));
            return;
        }
        sendNames(library.footprintNames());
        m_listed = true;
    }

    void listProject()
    {
        QStringList names;
        QString error;
        if (!StandIn::footprintNames(m_dbPath, &names, &error))
            send(QStringLiteral("Status#Failed#") + error);
        sendNames(names);
    }

    void convert()
    {
        const QStringList chosen = m_chosen;
        m_chosen.clear();
        std::printf("%s: converting %lld footprints\n", qPrintable(m_tool),
                    static_cast<long long>(chosen.size()));
        std::fflush(stdout);
        QString error;
        QStringList skipped;
        QString written;
        bool ok = false;
        if (m_export) {
            StandIn::Library library;
            const QFileInfo project(m_dbPath);
            const QString out = project.absolutePath() + QLatin1Char('/') + project.completeBaseName() +
                                QLatin1Char('_') + m_tool + QStringLiteral(".zsl");
            written = out;
            ok = StandIn::exportFootprints(m_dbPath, chosen, &library, &error) &&
                 StandIn::writeLibrary(out, library, &error);
        } else if (m_allegro) {
            // Every drawing is a library file of its own, named after its footprint.
            QFileInfo source(sourcePath());
            const QString dir = source.isDir() ? source.absoluteFilePath() : source.absolutePath();
            ok = true;
            for (const QString &name : chosen) {
                StandIn::Library library;
                if (!StandIn::readLibrary(QDir(dir).filePath(name + QStringLiteral(".dra")), &library,
                                          &error) ||
                    !StandIn::importFootprints(m_dbPath, library, {name}, m_tool, &skipped, &error)) {
                    ok = false;
                    break;
                }
            }
        } else {
            StandIn::Library library;
            ok = StandIn::readLibrary(sourcePath(), &library, &error) &&
                 StandIn::importFootprints(m_dbPath, library, chosen, m_tool, &skipped, &error);
        }
        if (!ok) {
            send(QStringLiteral("Status#Failed#") + error);
            return;
        }
        for (const QString &name : skipped)
            send(QStringLiteral("Status#Skipped#") + name);
        if (!written.isEmpty())
            send(QStringLiteral("Status#Exported#") + written);
        send(QStringLiteral("Status#Completed"));
    }

    QString m_tool;
    QString m_argument;
    bool m_export = false;
    bool m_allegro = false;
    bool m_listed = false;
    QUdpSocket m_socket;
    QHostAddress m_peer;
    QString m_dbPath;
    QString m_source;
    QStringList m_chosen;
    QTimer m_quiet;
    QTimer m_idle;
};

} // namespace

int main(int argc, char **argv)
{
    // A port variable set to no port stops the converter before it listens anywhere.
    Platform::requirePortVariables(argc > 0 ? argv[0] : "converter");
    QCoreApplication app(argc, argv);
    const QString tool = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    Converter converter(tool, app.arguments().value(1));
    if (!converter.listen())
        return 2;
#ifdef Q_OS_UNIX
    // No converter outlives the program that started it: once it is gone (the converter is
    // handed to another parent), the converter ends too.
    const pid_t parent = getppid();
    QTimer parentWatch;
    QObject::connect(&parentWatch, &QTimer::timeout, &app, [parent] {
        if (getppid() != parent)
            QCoreApplication::quit();
    });
    parentWatch.start(250);
#endif
    return app.exec();
}
