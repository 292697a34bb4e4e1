// Seeded sequences of several users' steps on one master server: two reviewers (the librarian,
// whose uploads are approved at once, and a second one), two engineers (one with two projects),
// each with project files of real parts, take turns at uploads, reviews from lists read earlier,
// downloads from the library lists, syncs, clones, pad edits, deletes, imports from a copy of a
// colleague's file and project switches (sequenceworld.h). After every step the master and every
// project are checked (sequencechecks.h); a sequence is green only when every step's every item
// went through as its result says.
//
// The short sequences of sequencereplays/ (one fault each, a file of step lines) run every time
// too, as the rows of replays().
//
// Seeds: every seed of sequenceseeds.txt (beside this file) runs each time, a line
// "SEED [steps=N] [without=ACTION,...]" each (36 steps, every action, when left out). More, for
// hunting:
//   ZEMRA_SEQUENCE_SEEDS=N       N random seeds besides (the seeds are printed)
//   ZEMRA_SEQUENCE_SEED=S        seed S besides
//   ZEMRA_SEQUENCE_STEPS=N       steps in a sequence (default 36)
//   ZEMRA_SEQUENCE_WITHOUT=A,B   the generator leaves out these actions (import, clone, ...)
//   ZEMRA_SEQUENCE_ONLY=1        only the seeds the two above name, not the file's nor the replays
//   ZEMRA_SEQUENCE_REPLAY=FILE   the steps of a failure file, one a line, instead of seeds
//   ZEMRA_SEQUENCE_GO_ON=1       a sequence goes on after a step broke a check, and the
//                                steps after it that broke checks are reported too
//   ZEMRA_SEQUENCE_MINIMIZE=1    a failing sequence is cut down to the steps its failure needs
//   ZEMRA_SEQUENCE_MINIMIZE_CHECK=TEXT   ... to the steps a problem holding TEXT needs, wherever
//                                in the sequence it came (the sequence goes on past others)
//   ZEMRA_SEQUENCE_KEEP=DIR      the project files as a sequence left them are copied to DIR
//   ZEMRA_SEQUENCE_TRACE=1       each step with its codes and reasons, as it runs
//   ZEMRA_VERBOSE=1              the program's own debug and info lines
// A failing sequence prints its seed and its steps so far, and writes them to
// <build>/masterroad-sequence-failure-<seed>.txt, which ZEMRA_SEQUENCE_REPLAY takes back.
// For example, 200 random seeds against the master fixture:
//   ZEMRA_SEQUENCE_SEEDS=200 ZEMRA_SEQUENCE_ONLY=1 ctest -R tst_masterroadsequences --output-on-failure

#include "mastertestcase.h"
#include "mastertestdb.h"
#include "sequencechecks.h"
#include "sequenceworld.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTextStream>
#include <QtTest>

#include <cstdio>

#include <memory>

using namespace Sequences;

namespace {

// A seed and how its sequence is drawn: "SEED [steps=N] [without=ACTION,ACTION]", as a line of
// the seed file gives it.
struct Seed
{
    quint32 seed = 0;
    int steps = 36;
    QStringList without;

    static Seed parse(const QString &line)
    {
        Seed s;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        s.seed = words.value(0).toUInt();
        for (const QString &w : words.mid(1)) {
            if (w.startsWith(QLatin1String("steps=")))
                s.steps = w.mid(6).toInt();
            else if (w.startsWith(QLatin1String("without=")))
                s.without = w.mid(8).split(QLatin1Char(','));
        }
        return s;
    }
    QString text() const
    {
        QString t = QStringLiteral("%1 steps=%2").arg(seed).arg(steps);
        if (!without.isEmpty())
            t += QStringLiteral(" without=") + without.join(QLatin1Char(','));
        return t;
    }
};

// A seed of the environment's, drawn with the environment's settings.
Seed environmentSeed(quint32 seed)
{
    Seed s;
    s.seed = seed;
    if (qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_STEPS") > 0)
        s.steps = qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_STEPS");
    if (qEnvironmentVariableIsSet("ZEMRA_SEQUENCE_WITHOUT"))
        s.without = qEnvironmentVariable("ZEMRA_SEQUENCE_WITHOUT").split(QLatin1Char(','));
    return s;
}

// The seeds of the seed file: each line that is not a comment.
QList<Seed> fileSeeds()
{
    QList<Seed> seeds;
    QFile file(qEnvironmentVariable("ZEMRA_SEQUENCE_SEEDS_FILE"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return seeds;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        seeds << Seed::parse(line);
    }
    return seeds;
}

// The names of the checks a list of problems comes from ("decisionDidWhatItSaid", ...).
QSet<QString> checksOf(const QStringList &problems)
{
    QSet<QString> out;
    for (const QString &p : problems)
        out.insert(p.section(QLatin1Char(':'), 0, 0));
    return out;
}

} // namespace

class TestMasterRoadSequences : public TestSupport::MasterTestCase
{
    Q_OBJECT

public:
    TestMasterRoadSequences()
    {
        if (!qEnvironmentVariableIsSet("ZEMRA_VERBOSE"))
            QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    }

private:
    // What one run of a sequence left: its steps, and the step that failed with its problems.
    struct Run
    {
        QList<Step> steps;
        int failedAt = -1;
        QStringList problems;
        QList<QPair<int, QStringList>> later; // with ZEMRA_SEQUENCE_GO_ON: the steps after that broke checks
        QString error;                        // the world could not be set up
        QStringList skipped;                  // the steps that did not run, each with why
    };

    // Runs a sequence on a fresh master and fresh projects: the given steps, or, with a seed,
    // steps the seeded generator draws. Stops at the first step that breaks a check.
    Run runSequence(const Seed &seed, const QList<Step> &given = {}, bool goOn = false)
    {
        Run run;
        TestSupport::resetGlobals();
        if (!m_master->reset()) {
            run.error = m_master->errorString();
            return run;
        }
        TempAppDir dir;
        World world(m_master.get(), dir.path());
        world.leaveOut(seed.without);
        if (!world.setUp(&run.error))
            return run;
        Checker checker(m_master.get(), &world);
        const QStringList initial = checker.start();
        if (!initial.isEmpty()) {
            run.failedAt = 0;
            run.problems = initial;
            return run;
        }
        QRandomGenerator random(seed.seed);
        const bool trace = qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_TRACE") == 1;
        const int count = given.isEmpty() ? seed.steps : given.size();
        const auto hook = [&checker](const Step &step, const QString &decision, bool after, int code,
                                     const QString &reason) {
            checker.aroundDecision(step, decision, after, code, reason);
        };
        for (int i = 0; i < count; ++i) {
            Step step;
            if (!given.isEmpty()) {
                step = given.at(i);
            } else {
                for (int tries = 0; tries < 30 && step.user.isEmpty(); ++tries)
                    step = world.generate(random, i);
                if (step.user.isEmpty())
                    continue;
            }
            checker.before(step);
            const Outcome outcome = world.run(step, hook);
            run.steps << step;
            if (trace) {
                QStringList codes;
                for (int c : outcome.codes)
                    codes << QString::number(c);
                std::fprintf(stderr, "%3d %s -> %s\n", i, qPrintable(step.text()),
                             qPrintable(outcome.ran ? codes.join(' ') + QLatin1Char(' ') +
                                                          outcome.reasons.join(QLatin1String(" | "))
                                                    : QStringLiteral("skipped: ") + outcome.skipped));
            }
            if (!outcome.ran) {
                run.skipped << QStringLiteral("%1 (%2)").arg(step.text(), outcome.skipped);
                continue;
            }
            const QStringList problems = checker.after(step, outcome);
            if (problems.isEmpty())
                continue;
            if (run.failedAt > 0) {
                run.later << qMakePair(int(run.steps.size()), problems);
                continue;
            }
            run.failedAt = run.steps.size();
            run.problems = problems;
            if (!goOn)
                break;
        }
        const QString keep = qEnvironmentVariable("ZEMRA_SEQUENCE_KEEP");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const QString &path : world.projects()) {
                const QString to = keep + QLatin1Char('/') + QFileInfo(path).fileName();
                QFile::remove(to);
                QFile::copy(path, to);
            }
        }
        TestSupport::resetGlobals();
        return run;
    }

    // Cuts the steps of a failing run down to those its failure needs: steps are left out, in
    // shrinking chunks, while the replay still breaks one of the checks the first run broke.
    Run minimize(const Run &failed)
    {
        const QString wanted = qEnvironmentVariable("ZEMRA_SEQUENCE_MINIMIZE_CHECK");
        const QSet<QString> checks = checksOf(failed.problems);
        // Whether problems hold what is looked for: a problem of the given text, or one of the
        // checks the first run broke first.
        const auto holds = [&](const QStringList &problems) {
            if (wanted.isEmpty())
                return checksOf(problems).intersects(checks);
            for (const QString &p : problems) {
                if (p.contains(wanted))
                    return true;
            }
            return false;
        };
        const auto stillFails = [&](const QList<Step> &steps, Run *out) {
            Run r = runSequence(Seed(), steps, !wanted.isEmpty());
            QStringList all = r.problems;
            for (const auto &l : qAsConst(r.later))
                all += l.second;
            if (r.failedAt > 0 && holds(all)) {
                // Cut after the last step that broke what is looked for.
                int last = r.failedAt;
                for (const auto &l : qAsConst(r.later)) {
                    if (holds(l.second))
                        last = l.first;
                }
                r.steps = r.steps.mid(0, last);
                *out = r;
                return true;
            }
            return false;
        };
        Run best = failed;
        QList<Step> steps = failed.steps;
        for (int chunk = qMax(1, steps.size() / 2); chunk >= 1; chunk /= 2) {
            for (int from = 0; from < steps.size();) {
                QList<Step> shorter = steps.mid(0, from) + steps.mid(from + chunk);
                Run r;
                if (!shorter.isEmpty() && stillFails(shorter, &r)) {
                    steps = r.steps;
                    best = r;
                } else {
                    from += chunk;
                }
            }
        }
        return best;
    }

    // The report of a failed run: the seed, the broken checks, the steps (replayable).
    static QString report(const Seed &seed, const Run &run)
    {
        QString text;
        QTextStream out(&text);
        out << "# seed " << seed.text() << ", broken at step " << run.failedAt << " of " << run.steps.size()
            << "\n";
        for (const QString &p : run.problems)
            out << "# " << p << "\n";
        for (const auto &l : run.later) {
            out << "# and at step " << l.first << ":\n";
            for (const QString &p : l.second)
                out << "#   " << p << "\n";
        }
        for (int i = 0; i < run.steps.size(); ++i)
            out << run.steps.at(i).text() << "\n";
        return text;
    }
    static void writeReport(const QString &name, const QString &text)
    {
        QFile file(qEnvironmentVariable("ZEMRA_BUILD_DIR", QStringLiteral(".")) +
                   QStringLiteral("/masterroad-sequence-failure-%1.txt").arg(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

    using TempAppDir = TestSupport::TempAppDir;

private slots:
    void sequences_data()
    {
        QTest::addColumn<QString>("seed");
        QList<Seed> seeds;
        if (qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_ONLY") != 1)
            seeds = fileSeeds();
        if (qEnvironmentVariableIsSet("ZEMRA_SEQUENCE_SEED"))
            seeds << environmentSeed(qEnvironmentVariable("ZEMRA_SEQUENCE_SEED").toUInt());
        for (int i = 0; i < qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_SEEDS"); ++i)
            seeds << environmentSeed(QRandomGenerator::global()->generate());
        if (qEnvironmentVariableIsSet("ZEMRA_SEQUENCE_REPLAY"))
            seeds = {Seed()};
        for (const Seed &seed : qAsConst(seeds))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed.text()))) << seed.text();
    }

    void sequences()
    {
        QFETCH(QString, seed);
        const Seed drawn = Seed::parse(seed);
        const QString replay = qEnvironmentVariable("ZEMRA_SEQUENCE_REPLAY");
        QList<Step> given;
        if (!replay.isEmpty())
            QVERIFY2(readSteps(replay, &given), qPrintable(replay));
        runAndJudge(drawn, given, qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_GO_ON") == 1,
                    replay.isEmpty() ? QString::number(drawn.seed) : QStringLiteral("replay"));
    }

    // The short sequences of sequencereplays/, each the steps one fault needs (cut down from a
    // seed's sequence, or written as the users met it), every step that breaks a check reported.
    void replays_data()
    {
        QTest::addColumn<QString>("file");
        const QString folder = qEnvironmentVariable("ZEMRA_SEQUENCE_REPLAYS_DIR");
        if (qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_ONLY") == 1 || folder.isEmpty())
            return;
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QFileInfo(name).completeBaseName())) << dir.filePath(name);
    }
    void replays()
    {
        // Without rows Qt still calls the function once, where QFETCH would end the run.
        if (qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_ONLY") == 1)
            QSKIP("ZEMRA_SEQUENCE_ONLY leaves the replays out");
        if (qEnvironmentVariableIsEmpty("ZEMRA_SEQUENCE_REPLAYS_DIR"))
            QSKIP("ZEMRA_SEQUENCE_REPLAYS_DIR names no folder of replays");
        QFETCH(QString, file);
        QList<Step> given;
        QVERIFY2(readSteps(file, &given) && !given.isEmpty(), qPrintable(file));
        // Every step of a replay runs: one that cannot no longer shows what the file was cut for.
        runAndJudge(Seed(), given, true, QFileInfo(file).completeBaseName(), true);
    }

private:
    // The steps of a file of step lines ("#" lines are comments).
    static bool readSteps(const QString &path, QList<Step> *steps)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                *steps << Step::parse(line);
        }
        return true;
    }

    // Runs a sequence and fails the test with its report when a step broke a check.
    // With `everyStep`, a step that did not run fails it too.
    void runAndJudge(const Seed &seed, const QList<Step> &given, bool goOn, const QString &name,
                     bool everyStep = false)
    {
        Run run = runSequence(seed, given, goOn);
        QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
        if (everyStep)
            QVERIFY2(run.skipped.isEmpty(), qPrintable(QStringLiteral("steps that did not run: ") +
                                                       run.skipped.join(QLatin1String("; "))));
        if (run.failedAt < 0)
            return;
        QString text = report(seed, run);
        writeReport(name, text);
        if (qEnvironmentVariableIntValue("ZEMRA_SEQUENCE_MINIMIZE") == 1) {
            const Run shortest = minimize(run);
            writeReport(name + QStringLiteral("-minimal"), report(seed, shortest));
            text += QStringLiteral("# cut down to:\n") + report(seed, shortest);
        }
        QFAIL(qPrintable(QStringLiteral("\n") + text));
    }
};

QTEST_GUILESS_MAIN(TestMasterRoadSequences)
#include "tst_masterroadsequences.moc"
