// Start-up of the real program: the time from starting the process to its first frame, and
// the peak memory (VmHWM) of the idle window, three runs each, beside the same figures of the
// plainest Qt Quick program (an empty window) started the same way.
//
// Usage: bench_startup [runs]
// The platform is the environment's: under Xvfb (xvfb-run -a -s "-screen 0 1920x1080x24")
// or, without a display, offscreen with the software backend.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double firstFrameMs = -1;
    double peakMiB = -1;
};

double peakMemoryMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

Run measure(const QString &program)
{
    Run run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    }
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return run;
    QByteArray output;
    while (timer.elapsed() < 30000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains("First frame shown")) {
            run.firstFrameMs = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (run.firstFrameMs >= 0) {
        // The idle window: give it a moment after its first frame, then read its peak.
        QThread::msleep(1500);
        run.peakMiB = peakMemoryMiB(process.processId());
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return run;
}

void print(const char *what, const char *unit, std::vector<double> values, double target)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-24s min %8.1f  median %8.1f  max %8.1f %s", what, values.front(),
                values[values.size() / 2], values.back(), unit);
    if (target > 0)
        std::printf("   (target < %.0f %s)", target, unit);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString dir = QCoreApplication::applicationDirPath();
    const struct
    {
        const char *name;
        QString program;
        double frameTarget;
        double memoryTarget;
    } subjects[] = {
        {"zemra (the program)", dir + QStringLiteral("/zemra"), 1500, 250},
        {"floor (empty window)", dir + QStringLiteral("/bench_startup_floor"), 0, 0},
    };
    std::printf("Start to first frame and idle peak memory, %d runs, platform %s\n", runs,
                qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen/software");
    int failures = 0;
    for (const auto &subject : subjects) {
        std::vector<double> frames;
        std::vector<double> memory;
        for (int i = 0; i < runs; ++i) {
            const Run run = measure(subject.program);
            if (run.firstFrameMs < 0 || run.peakMiB < 0) {
                std::printf("  %s: no first frame\n", subject.name);
                ++failures;
                continue;
            }
            frames.push_back(run.firstFrameMs);
            memory.push_back(run.peakMiB);
        }
        if (frames.empty())
            continue;
        std::printf("%s\n", subject.name);
        print("start to first frame", "ms", frames, subject.frameTarget);
        print("idle peak memory", "MiB", memory, subject.memoryTarget);
    }
    return failures ? 1 : 0;
}
