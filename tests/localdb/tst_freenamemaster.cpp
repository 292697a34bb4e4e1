/*
 * Tests the search for a name that is free both in a project file and in the master tables, with a
 * user logged in. A test puts rival names into a temporary project through ProjectBuilder and into
 * the master through m_master, points g_localDBFilePath at the project and then calls
 * ZemraLocalDB. The words footprint, padstack and pad choose the table and the search, so one data
 * table can serve the three kinds. Where the master cannot answer, the searches must return the
 * text ErrorCloud, not the project's answer.
 */
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// The free-name searches with a user logged in: the name must be free in the project file and
// in the master database, which here is the private MariaDB server of the test run.
class TestFreeNameMaster : public TestSupport::MasterTestCase
{
    Q_OBJECT

    struct Kind
    {
        // Both pointers refer to string literals, so a Kind can be copied and returned without
        // owning memory.
        const char *table;
        const char *column;
    };
    static Kind kind(const QString &name)
    {
        if (name == QLatin1String("footprint"))
            return {"14_fp_master", "fp_name"};
        if (name == QLatin1String("padstack"))
            return {"05_padstack_master", "pds_name"};
        // Any word other than footprint and padstack means a pad. The two helpers below fall back
        // the same way, so a misspelt kind would quietly test pads.
        return {"01_pad_master", "pad_name"};
    }
    static QString search(ZemraLocalDB &db, const QString &kindName, const QString &name)
    {
        if (kindName == QLatin1String("footprint"))
            return db.footprintName_Exists(name);
        if (kindName == QLatin1String("padstack"))
            return db.padstackName_Exists(name);
        return db.padName_Exists(name);
    }
    void addToProject(ProjectBuilder &b, const QString &kindName, const QString &name)
    {
        if (kindName == QLatin1String("footprint"))
            b.addFootprint(name);
        else if (kindName == QLatin1String("padstack"))
            b.addPadstack(name);
        else
            b.addPad(name);
    }
    bool addToMaster(const QString &kindName, const QString &name)
    {
        const Kind k = kind(kindName);
        // Table and column are identifiers, which cannot be bound, so they are put into the text;
        // the name is bound, so a quote as in a'b needs no escaping.
        return m_master->exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (?)")
                                  .arg(QLatin1String(k.table), QLatin1String(k.column)),
                              {name});
    }

protected:
    // A user id of 0 stands for nobody logged in. Without this line the searches would not ask the
    // master.
    void beforeEach() override { g_userId = 1; }

private slots:
    void freeInBoth_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("inProject");
        QTest::addColumn<QStringList>("inMaster");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("freeName");
        // Four rows for each of the three kinds, twelve in all. The kind is part of the row name,
        // so a failure tells which search broke.
        for (const char *k : {"footprint", "padstack", "pad"}) {
            const QString kn = QLatin1String(k);
            QTest::addRow("%s free everywhere", k) << kn << QStringList() << QStringList() << "abc"
                                                   << "abc";
            // abc_1 is taken in the master, so abc_2 is tried there, then checked in the project again.
            QTest::addRow("%s taken locally, next taken in master", k)
                << kn << QStringList{"abc"} << QStringList{"abc_1"} << "abc"
                << "abc_2";
            // The name the master check found free is taken in the project: round two.
            QTest::addRow("%s back and forth", k)
                << kn << QStringList{"abc", "abc_2"} << QStringList{"abc_1"} << "abc"
                << "abc_3";
            // The project alone would answer abc. The expected abc_1 shows that a clash in the
            // master is enough to move the counter.
            QTest::addRow("%s taken in master only", k) << kn << QStringList() << QStringList{"abc"} << "abc"
                                                        << "abc_1";
        }
        // A free name keeps the whole name, its number included: a counter is added.
        QTest::newRow("package number")
            << "footprint" << QStringList() << QStringList{"CAP_0402"} << "CAP_0402"
            << "CAP_0402_1";
        // abc_5 is taken in the project and abc_5_1 in the master, so the counter goes on to 2.
        // Counting the name's own number up would give abc_6 instead.
        QTest::newRow("numbered name")
            << "padstack" << QStringList{"abc_5"} << QStringList{"abc_5_1"} << "abc_5"
            << "abc_5_2";
        QTest::newRow("quote") << "footprint" << QStringList() << QStringList{"a'b"} << "a'b"
                               << "a'b_1";
        // If the name were used as a LIKE pattern, the underscore would match the X of RX1 and the
        // answer would be R_1_1.
        QTest::newRow("underscore no wildcard") << "padstack" << QStringList() << QStringList{"RX1"} << "R_1"
                                                << "R_1";
        QTest::newRow("percent no wildcard") << "pad" << QStringList() << QStringList{"R1"} << "R%"
                                             << "R%";
        QTest::newRow("leading space") << "padstack" << QStringList() << QStringList{" abc"} << " abc"
                                       << " abc_1";
        QTest::newRow("leading space is another name")
            << "padstack" << QStringList() << QStringList{"abc"} << " abc"
            << " abc";
        // A comparison that ignores case, as MariaDB's usual collations do, would find abc taken
        // by ABC and answer abc_1.
        QTest::newRow("case sensitive") << "footprint" << QStringList() << QStringList{"ABC"} << "abc"
                                        << "abc";
        QTest::newRow("non-ascii") << "pad" << QStringList() << QStringList{QString::fromUtf8("Ωmega_ü")}
                                   << QString::fromUtf8("Ωmega_ü") << QString::fromUtf8("Ωmega_ü_1");
    }
    void freeInBoth()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, inProject);
        QFETCH(QStringList, inMaster);
        QFETCH(QString, name);
        QFETCH(QString, freeName);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        for (const QString &n : inProject)
            addToProject(b, kind, n);
        for (const QString &n : inMaster)
            QVERIFY2(addToMaster(kind, n), qPrintable(m_master->lastError()));
        // The search finds its project through this global, so it has to be set before the first
        // call on db.
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        QCOMPARE(search(db, kind, name), freeName);
        // The connection is handed back closed; the project answers again at once.
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        // A count of 0 is an answer from the project; -1 would mean that it could not be asked.
        QCOMPARE(db.fp_exists_ldb(QStringLiteral("nothing")), 0);
    }

    // Follows abc through both rounds: abc is taken in the project, abc_1 is free there but taken
    // in the master, and abc_2 is free in the master and then in the project.
    void logsTheTwoRounds()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addFootprint(QStringLiteral("abc"));
        QVERIFY(addToMaster(QStringLiteral("footprint"), QStringLiteral("abc_1")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.footprintName_Exists(QStringLiteral("abc")), QStringLiteral("abc_2"));
        const QStringList expected{
            QStringLiteral("fpName: abc exists already on local."),
            QStringLiteral("fpName: abc_1not exists already on local."),
            QStringLiteral("fpName : abc_1 exists already on cloud."),
            QStringLiteral("fpName: abc_2 not exists on Cloud."),
            QStringLiteral("fpName: abc_2not exists already on local."),
            QStringLiteral("fpName: abc_2 not exists on Local and Cloud."),
        };
        // Index of the next expected line. Other log lines in between are skipped, but the order
        // counts: a line that comes too early is not matched, and the index then stays below the
        // size of the list.
        int at = 0;
        for (const QString &line : log.lines()) {
            if (at < expected.size() && line.contains(expected.at(at)))
                ++at;
        }
        QCOMPARE(at, expected.size());
    }

    void failingMasterCountIsErrorCloud()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        // With the table renamed, the connection still works and only the count query fails,
        // unlike in the test with an unknown database below.
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `05_padstack_master` TO `05_padstack_gone`")));
        ZemraLocalDB db;
        LogCapture log;
        const QString result = db.padstackName_Exists(QStringLiteral("abc"));
        // The table gets its name back before the result is compared, because a failing QCOMPARE
        // returns at once and would leave it renamed.
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `05_padstack_gone` TO `05_padstack_master`")));
        QCOMPARE(result, QStringLiteral("ErrorCloud"));
        QVERIFY(log.contains(QStringLiteral("padstackName_Exists cloud select count query error: ")));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    // A pad name the master already holds is refused; a free one goes in.
    void insertPadChecksTheMaster()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        QVERIFY(addToMaster(QStringLiteral("pad"), QStringLiteral("P'1")));
        ZemraLocalDB db;
        // Only the name varies between the calls, so a different result can come from the name
        // alone.
        auto insert = [&db](const QString &name) {
            return db.insert_PadData(name, QStringLiteral("mm"), QStringLiteral("SMD"),
                                     QStringLiteral("Round"), 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     QStringLiteral("-1"), -1, -1, -1, QStringLiteral("-1"), 0, 0, 0, 0);
        };
        // -19 is the answer for a taken name. The project is empty here, so the clash can only
        // come from the master.
        QCOMPARE(insert(QStringLiteral("P'1")), -19);
        // The refusal must come before anything is written to the project.
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), 0);
        QCOMPARE(insert(QStringLiteral("P'2")), 0);
        QCOMPARE(
            b.count(QStringLiteral("01_pad_master"), QStringLiteral("pad_name = ?"), {QStringLiteral("P'2")}),
            1);
    }

    void unreachableMasterIsErrorCloud()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        // Points the client at a database name that is meant not to exist, so the master cannot be
        // used at all.
        ZemraMasterDB::setMasterDatabaseName(QStringLiteral("no_such_master_db"));
        ZemraLocalDB db;
        const QString result = db.padName_Exists(QStringLiteral("abc"));
        // Called before the comparison, since a failing QCOMPARE would leave the function and skip
        // it.
        QVERIFY(m_master->applyToClient());
        QCOMPARE(result, QStringLiteral("ErrorCloud"));
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include after it is required because
// a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFreeNameMaster)
#include "tst_freenamemaster.moc"
