/*
 * Tests the lookups by name in a project file, the counter that reName_ldb adds or raises, and the
 * search for a free name when only the project counts. Tests that need data fill a temporary
 * project, set g_localDBFilePath and call ZemraLocalDB, which must read that file even if the
 * shared connection was left on another one. The failure answers are fixed here as well: -1 or 0
 * from the number lookups, and the texts ErrorLocal, ErrorCloud and Error from the searches.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// Name and revision lookups and the project side of the free-name searches.
class TestLookups : public QObject
{
    Q_OBJECT

private:
    // Names a search must match exactly: no pattern characters, no trimming, no case folding.
    static QStringList awkwardNames()
    {
        // Each name has something that a loose search would get wrong: a quote, a pattern
        // character, a leading space or letters beyond ASCII.
        return {QStringLiteral("a'b"),   QStringLiteral("50%"),        QStringLiteral("R_1"),
                QStringLiteral(" lead"), QString::fromUtf8("Ωmega_ü"), QStringLiteral("x\"y")};
    }

private slots:
    // The project path and user id are process-wide, so they are reset before and after each test;
    // otherwise a login made in one test would change the searches in the next.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void countsMatchExactNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::newRow("quote") << "a'b" << 1;
        QTest::newRow("double quote") << "x\"y" << 1;
        // As a LIKE pattern 5% would match 50% and count 1.
        QTest::newRow("percent is no wildcard") << "5%" << 0;
        QTest::newRow("percent itself") << "50%" << 1;
        QTest::newRow("underscore is no wildcard") << "RX1" << 0;
        QTest::newRow("underscore itself") << "R_1" << 1;
        QTest::newRow("leading space kept") << " lead" << 1;
        QTest::newRow("leading space not trimmed") << "lead" << 0;
        QTest::newRow("non-ascii") << QString::fromUtf8("Ωmega_ü") << 1;
        // The small omega differs from the stored capital one only in case, so a match would mean
        // that case is folded.
        QTest::newRow("case sensitive") << QString::fromUtf8("ωmega_ü") << 0;
        // The functions return a number of rows, not a yes or no: a name stored twice gives 2.
        QTest::newRow("duplicate rows") << "dup" << 2;
        QTest::newRow("empty") << "" << 0;
    }
    void countsMatchExactNames()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // The same names go into the three tables, so one expected count holds for the three
        // lookups.
        for (const QString &n : awkwardNames() + QStringList{QStringLiteral("dup"), QStringLiteral("dup")}) {
            b.addFootprint(n);
            b.addPadstack(n);
            b.addPad(n);
        }
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(db.fp_exists_ldb(name), count);
        QCOMPARE(db.padstack_exists_ldb(name), count);
        QCOMPARE(db.pad_exists_ldb(name), count);
    }

    void footprintValues()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        ProjectBuilder::Footprint f{QStringLiteral("a'b")};
        // The three values differ from one another, so a getter that read a neighbouring column
        // would fail.
        f.revision = 7;
        f.revNoCloud = 5;
        f.isDownloaded = 1;
        // An earlier row, so that a lookup which ignored the name and took the first footprint
        // would return wrong values.
        b.addFootprint(QStringLiteral("first"));
        const int id = b.addFootprint(f);
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.getFpRevisionNo(QStringLiteral("a'b")), 7);
        QCOMPARE(db.getFpRevNoCloud(QStringLiteral("a'b")), 5);
        QCOMPARE(db.getFpDownloadedValue(QStringLiteral("a'b")), 1);
        QCOMPARE(db.getFpRegId(QStringLiteral("a'b")), id);
        QVERIFY(log.contains(QStringLiteral("getFpRevisionNo is: 7")));

        // Unknown names: the revision and the id read 0, the other two -1.
        QCOMPARE(db.getFpRevisionNo(QStringLiteral("nope")), 0);
        QCOMPARE(db.getFpRevNoCloud(QStringLiteral("nope")), -1);
        QCOMPARE(db.getFpDownloadedValue(QStringLiteral("nope")), -1);
        QCOMPARE(db.getFpRegId(QStringLiteral("nope")), 0);
    }

    void lookupsReadTheProjectWhateverIsOpen()
    {
        TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        project.addFootprint(QStringLiteral("fp"));
        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        other.addFootprint(QStringLiteral("elsewhere"));
        g_localDBFilePath = project.path();

        // The connection was left on another file (an import source, say).
        QVERIFY(DefaultConnection::openSqlite(other.path(), DefaultConnection::Mode::ReadOnly));
        // One name exists only in the project and the other only in the file left open, so the
        // counts 1 and 0 prove which file was read.
        ZemraLocalDB db;
        QCOMPARE(db.fp_exists_ldb(QStringLiteral("fp")), 1);
        QCOMPARE(db.fp_exists_ldb(QStringLiteral("elsewhere")), 0);
    }

    // No path is set after the reset. The counts give -1, which keeps a failure apart from a true
    // 0, while the revision and the id give 0, the same as for an unknown name.
    void noProjectOpen()
    {
        TempAppDir app;
        ZemraLocalDB db;
        QCOMPARE(db.fp_exists_ldb(QStringLiteral("fp")), -1);
        QCOMPARE(db.padstack_exists_ldb(QStringLiteral("ps")), -1);
        QCOMPARE(db.pad_exists_ldb(QStringLiteral("pad")), -1);
        QCOMPARE(db.getFpRevisionNo(QStringLiteral("fp")), 0);
        QCOMPARE(db.getFpRevNoCloud(QStringLiteral("fp")), -1);
        QCOMPARE(db.getFpDownloadedValue(QStringLiteral("fp")), -1);
        QCOMPARE(db.getFpRegId(QStringLiteral("fp")), 0);
        QCOMPARE(db.footprintName_Exists(QStringLiteral("fp")), QStringLiteral("ErrorLocal"));
        QCOMPARE(db.padstackName_Exists(QStringLiteral("ps")), QStringLiteral("ErrorLocal"));
        // Without a login padName_Exists hands the name back as it came, so a user id is needed
        // before it can report the missing project.
        g_userId = 3;
        QCOMPARE(db.padName_Exists(QStringLiteral("pad")), QStringLiteral("ErrorLocal"));
    }

    // A number after the last underscore is counted up; any other name gets _1 added. This differs
    // from the free-name searches, which keep x_5 whole and go on to x_5_1.
    void reName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "abc"
                               << "abc_1";
        QTest::newRow("counting") << "abc_1"
                                  << "abc_2";
        QTest::newRow("carry") << "abc_9"
                               << "abc_10";
        // The number is read by value, so its padding is lost: 007 becomes 8, not 008.
        QTest::newRow("leading zeros") << "abc_007"
                                       << "abc_8";
        // An underscore with nothing after it is used as it is, so the result is abc_1 and not
        // abc__1.
        QTest::newRow("bare underscore") << "abc_"
                                         << "abc_1";
        QTest::newRow("inner underscore") << "R_2_3"
                                          << "R_2_4";
        // Digits count as a counter only after an underscore, so abc5 does not become abc6.
        QTest::newRow("trailing digit") << "abc5"
                                        << "abc5_1";
        QTest::newRow("digits only") << "123"
                                     << "123_1";
        QTest::newRow("empty") << ""
                               << "_1";
        // This number does not fit a 64-bit integer either, so an ordinary conversion to a number
        // would fail here.
        QTest::newRow("beyond 32 bits") << "abc_99999999999999999999"
                                        << "abc_100000000000000000000";
        // The last character is an Arabic-Indic three, for which QChar::isDigit is true. Only the
        // digits 0 to 9 may be read as a counter.
        QTest::newRow("non-ascii digit is no digit")
            << QString::fromUtf8("a_٣") << QString::fromUtf8("a_٣_1");
    }
    void reName()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        // No project is set up, as the new name is worked out from the text alone.
        ZemraLocalDB db;
        QCOMPARE(db.reName_ldb(name), next);
    }

    // Nobody logged in: only the project counts.
    void freeNameInProject_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("freeName");
        QTest::newRow("free") << QStringList() << "abc"
                              << "abc";
        QTest::newRow("taken twice") << QStringList{"abc", "abc_1"} << "abc"
                                     << "abc_2";
        // The lowest free counter wins: abc_1 is unused, although abc_2 is already taken.
        QTest::newRow("gap used") << QStringList{"abc", "abc_2"} << "abc"
                                  << "abc_1";
        QTest::newRow("quote") << QStringList{"a'b"} << "a'b"
                               << "a'b_1";
        // As a pattern abc% would match abcd, and the answer would wrongly be abc%_1.
        QTest::newRow("percent no wildcard") << QStringList{"abcd"} << "abc%"
                                             << "abc%";
        QTest::newRow("leading space") << QStringList{" abc"} << " abc"
                                       << " abc_1";
        QTest::newRow("non-ascii") << QStringList{QString::fromUtf8("Ωmega")} << QString::fromUtf8("Ωmega")
                                   << QString::fromUtf8("Ωmega_1");
        // The renames of one name are looked up together: the run must still be read exactly.
        QStringList copies{QStringLiteral("abc")};
        // Takes abc and abc_1 to abc_40, so the first free counter is 41. In text order abc_10
        // comes before abc_2, so counters must be compared as numbers or looked up by exact name.
        for (int i = 1; i <= 40; ++i)
            copies << QStringLiteral("abc_%1").arg(i);
        QTest::newRow("forty copies") << copies << "abc"
                                      << "abc_41";
        // The name's own number stays: a counter is added to the whole name.
        QTest::newRow("numbered name") << QStringList{"x_5", "x_6", "x_5_1"} << "x_5"
                                       << "x_5_2";
        // abcd, abc_1x and abd_2 sort close to the renames of abc but are none of them. Only abc
        // and abc_1 count, which leaves abc_2.
        QTest::newRow("neighbours of the run")
            << QStringList{"abc", "abcd", "abc_1x", "abc_1", "abd_2"} << "abc"
            << "abc_2";
        // The name itself is free, since ABC is another name, so abc is returned although abc_1 is
        // taken.
        QTest::newRow("case apart") << QStringList{"ABC", "abc_1"} << "abc"
                                    << "abc";
        // U+FFFF is the highest value of a 16-bit character, so an upper bound made by raising the
        // last character by one would wrap round.
        QTest::newRow("last character at the top of the range")
            << QStringList{QStringLiteral("a\uffff"), QStringLiteral("a\uffff_1")}
            << QStringLiteral("a\uffff") << QStringLiteral("a\uffff_2");
        // The emoji takes two UTF-16 units in a QString, and code that treats the last unit as a
        // whole character would split the pair.
        QTest::newRow("astral character") << QStringList{QString::fromUtf8("p😀"), QString::fromUtf8("p😀_1")}
                                          << QString::fromUtf8("p😀") << QString::fromUtf8("p😀_2");
        // An empty name is searched like any other: the empty text and _1 are taken, so _2 is
        // free.
        QTest::newRow("empty name") << QStringList{"", "_1"} << ""
                                    << "_2";
    }
    void freeNameInProject()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QFETCH(QString, freeName);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // Filling the three tables alike lets one expected name serve both the footprint and the
        // padstack search.
        for (const QString &t : taken) {
            b.addFootprint(t);
            b.addPadstack(t);
            b.addPad(t);
        }
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.footprintName_Exists(name), freeName);
        QCOMPARE(db.padstackName_Exists(name), freeName);
        QVERIFY(
            log.contains(QStringLiteral("pdsName: ") + freeName + QStringLiteral(" not exists on Local.")));
        // Without a login a pad name comes back as given, taken or not.
        QCOMPARE(db.padName_Exists(name), name);
    }

    // Logged in without a reachable master: the master's answer is unknown, never the project's.
    void loggedInWithoutMasterIsErrorCloud()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addFootprint(QStringLiteral("abc"));
        g_localDBFilePath = b.path();
        g_userId = 5;
        ZemraLocalDB db;
        LogCapture log;
        // Without the MySQL driver the answer is Error instead of ErrorCloud, and the remaining
        // checks do not apply.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL"))) {
            QCOMPARE(db.footprintName_Exists(QStringLiteral("abc")), QStringLiteral("Error"));
            return;
        }
        QCOMPARE(db.footprintName_Exists(QStringLiteral("abc")), QStringLiteral("ErrorCloud"));
        // The project is asked first: abc is taken there, abc_1 is free, and only then does the
        // count in the master fail.
        QVERIFY(log.contains(QStringLiteral("fpName: abc_1not exists already on local.")));
        QVERIFY(log.contains(QStringLiteral("footprintName_Exists cloud select count query error: ")));
        QCOMPARE(db.padName_Exists(QStringLiteral("abc")), QStringLiteral("ErrorCloud"));
        // The project is usable again afterwards.
        QCOMPARE(db.fp_exists_ldb(QStringLiteral("abc")), 1);
    }
};

QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
