/*
 * Drives the client's upload calls against a real MySQL test database and compares what they
 * return with what the tables then hold. Seeds and most checks go through m_master, while uploads
 * and lookups go through short-lived ZemraMasterDB objects that work over one shared default
 * connection. The static helpers take a kind and hide the differing table, column and method
 * names, so one test body can cover footprints, padstacks and pads. The logged-in user g_userId
 * and the clock override are process-wide, so each test that uploads sets g_userId first, and
 * afterEach clears the clock.
 */
#include "masterdb/zemramasterdb.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

// Uploads into the master server: the name and revision rule of the three header inserts,
// the detail inserts, the lookups and counts, time stamps and awkward names.
class TestMasterUpload : public TestSupport::MasterTestCase
{
    Q_OBJECT

    enum Kind
    {
        // The values must stay 0, 1, 2 in this order: the loops run from Footprint to Pad, and the
        // label array in nameAndRevisionRule_data is indexed by them.
        Footprint,
        Padstack,
        Pad
    };
    // The identifiers that the tests' own SQL needs for one kind; identifiers cannot be bound as
    // parameters, so they are put into the statement text.
    struct Table
    {
        QString table;
        QString id;
        QString name;
        QString user;
    };
    static Table table(int kind)
    {
        switch (kind) {
        case Footprint:
            return {QStringLiteral("14_fp_master"), QStringLiteral("fp_reg_id"), QStringLiteral("fp_name"),
                    QStringLiteral("user_id")};
        case Padstack:
            return {QStringLiteral("05_padstack_master"), QStringLiteral("pds_reg_id"),
                    QStringLiteral("pds_name"), QStringLiteral("user_id")};
        default:
            // The pad table calls its user column usr_id where the other two say user_id, which is
            // why the column name is part of the table description.
            return {QStringLiteral("01_pad_master"), QStringLiteral("pad_id"), QStringLiteral("pad_name"),
                    QStringLiteral("usr_id")};
        }
    }

    // Calls the header insert of the kind with fixed geometry, so that callers vary only the
    // arguments of the name and revision rule. Returns the insert's result unchanged: the new
    // row's id when positive, -2 when a count failed. With `stored` given, the insert fills in the
    // name and revision it wrote.
    static int upload(int kind, const QString &name, int usrId, int isDownloaded, int revNoCloud,
                      ZemraMasterHeader *stored = nullptr)
    {
        ZemraMasterDB client;
        switch (kind) {
        case Footprint:
            return client.add_Fp_Master_MDB(name, 1, 2, 1.5, 3, 8, QStringLiteral("Allegro"), usrId,
                                            isDownloaded, revNoCloud, stored);
        case Padstack:
            return client.add_Padstack_Master_MDB(name, 2, usrId, isDownloaded, revNoCloud, stored);
        default:
            // padRowKeepsEveryFieldAndNoTime lists these same values as its expected row, so a
            // change here has to be made there too.
            return client.add_Pad_Master_MDB(name, 3, 1, 2, 0.5, 1.0, 2.0, 0.1, 25.0, 2.0, 4, 0.035, 4, 0.2,
                                             45, 0.01, -0.02, QStringLiteral("A"), 0.3, 0.05, 0.04,
                                             QStringLiteral("Plated"), 0.0, 0.1, 0.25, 1, usrId, isDownloaded,
                                             revNoCloud, stored);
        }
    }

    // Reads back through the client's own lookup rather than m_master, so each name check
    // exercises the getter as well as the insert.
    static QString storedName(int kind, int id)
    {
        ZemraMasterDB client;
        return kind == Footprint  ? client.getFpName(id)
               : kind == Padstack ? client.getPdsName(id)
                                  : client.getPadName(id);
    }
    static int storedRevision(int kind, int id)
    {
        ZemraMasterDB client;
        return kind == Footprint  ? client.getFpRevNo(id)
               : kind == Padstack ? client.getPdsRevNo(id)
                                  : client.getPadRevNo(id);
    }
    static int nameCount(int kind, const QString &name)
    {
        ZemraMasterDB client;
        return kind == Footprint  ? client.fp_exists(name)
               : kind == Padstack ? client.padstack_exists(name)
                                  : client.pad_exists(name);
    }

    // Inserts straight through m_master and so bypasses the name and revision rule. That allows
    // seeds the uploads would not produce, such as three rows "abc" of one user that all have
    // revision 1.
    bool addRow(int kind, const QString &name, int user, int revision = 1)
    {
        const Table t = table(kind);
        // The three-argument arg() replaces only identifiers; name, user and revision are bound to
        // the question marks, so quotes or percent signs in a name do not alter the statement.
        return m_master->exec(QStringLiteral("INSERT INTO `%1`(%2, %3, revision_number) VALUES(?, ?, ?)")
                                  .arg(t.table, t.name, t.user),
                              {name, user, revision});
    }
    int rowCount(int kind)
    {
        return m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table(kind).table)).toInt();
    }

    // A second account on the server that may insert into the header tables but read
    // nothing: every count it makes fails.
    QString m_blindUser;
    bool useBlindAccount()
    {
        // The name is recorded before the account is created, so afterEach drops the account even
        // if a later step here fails. Including the database name keeps accounts of different test
        // databases apart.
        m_blindUser = QStringLiteral("blind_") + m_master->databaseName();
        const QString db = m_master->databaseName();
        bool ok =
            m_master->exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'blind'").arg(m_blindUser));
        // After the first failure the && skips the remaining grants, which leaves that failure as
        // the last statement run here on m_master. The two detail tables are left out, so inserts
        // into them are refused too.
        for (const char *t : {"14_fp_master", "05_padstack_master", "01_pad_master"})
            ok = ok && m_master->exec(QStringLiteral("GRANT INSERT ON `%1`.`%2` TO '%3'@'%'")
                                          .arg(db, QString::fromLatin1(t), m_blindUser));
        ZemraMasterDB client;
        client.setConnectionStrings(m_master->host(), m_master->port(), m_blindUser, QStringLiteral("blind"));
        // False either when a statement on the server failed or when the default connection is not
        // open on MySQL after the switch, so one check by the caller covers both.
        return ok && DefaultConnection::isOpenOnMySql();
    }

protected:
    // The client is a temporary, yet the connection stays usable after it is gone because it
    // belongs to DefaultConnection and not to the object.
    void beforeEach() override { ZemraMasterDB().connectMDB(); }
    // Cleans up after failed tests as well. IF EXISTS covers an account whose creation failed, and
    // clearing the name keeps later tests from dropping it again.
    void afterEach() override
    {
        if (!m_blindUser.isEmpty()) {
            m_master->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(m_blindUser));
            m_blindUser.clear();
        }
        // The override is static, so without this the moment fixed by timeStampUsesTwelveHourClock
        // would still be in force in the tests after it.
        ZemraMasterDB::setClockOverride(QDateTime());
    }

private slots:
    // The rows spell out the rule. An item not marked as downloaded first counts the logged-in
    // user's rows of that name: one row gives revision 2 under the same name. With none of their
    // own, a name held by others gets the first free counter at revision 1, so "abc" beside "abc"
    // and "abc_1" becomes "abc_2". A downloaded item keeps a name found in the master, whoever
    // owns it, and takes the next revision.
    void nameAndRevisionRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("existing"); // "name@user" rows already in the master
        // Goes into g_userId and decides whose rows count as own. usrId is only what the new row
        // stores: with "abc@3", logged in as 3 and usrId 5, the result is revision 2 of "abc";
        // with "abc@5" and the same ids it is "abc_1".
        QTest::addColumn<int>("loggedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("usrId");
        QTest::addColumn<int>("isDownloaded");
        // The revision the item claims to have had on the server. It does not set the result
        // alone: with 0 and one matching row the new revision is 2, and with 2 but no matching row
        // it is 1.
        QTest::addColumn<int>("revNoCloud");
        QTest::addColumn<QString>("expectedName"); // empty: nothing inserted, result 0
        QTest::addColumn<int>("expectedRevision");

        const char *kinds[] = {"fp", "pds", "pad"};
        for (int kind = Footprint; kind <= Pad; ++kind) {
            // Returns a pointer because a lambda with a deduced return type would drop the
            // reference that newRow gives, and QTestData cannot be copied. newRow copies the
            // label, so the temporary string behind qPrintable may end with the statement.
            auto row = [&](const char *what) {
                return &QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2").arg(QLatin1String(kinds[kind]), QLatin1String(what))));
            };
            *row("first upload of a new name")
                << kind << QStringList() << 3 << "abc" << 3 << 0 << 0 << "abc" << 1;
            *row("name taken by others")
                << kind << QStringList{"abc@1", "abc_1@2"} << 3 << "abc" << 3 << 0 << 0 << "abc_2" << 1;
            *row("same user uploads again")
                << kind << QStringList{"abc@3"} << 3 << "abc" << 3 << 0 << 0 << "abc" << 2;
            *row("downloaded item after an edit")
                << kind << QStringList{"abc@1", "abc@1", "abc@1"} << 3 << "abc" << 3 << 1 << 3 << "abc" << 4;
            *row("downloaded without a cloud revision")
                << kind << QStringList{"abc@1"} << 3 << "abc" << 3 << 1 << 0 << "abc" << 2;
            // No master row of the name to follow (the rows are gone, or a download renamed the
            // item on arrival): it goes up as a new item.
            *row("uploaded before, gone from the master")
                << kind << QStringList{"other@3"} << 3 << "abc" << 3 << 0 << 2 << "abc" << 1;
            *row("downloaded, renamed on arrival")
                << kind << QStringList{"abc@1"} << 3 << "abc_1" << 3 << 1 << 2 << "abc_1" << 1;
            *row("own count uses the logged-in user")
                << kind << QStringList{"abc@3"} << 3 << "abc" << 5 << 0 << 0 << "abc" << 2;
            *row("uploader id alone is not ownership")
                << kind << QStringList{"abc@5"} << 3 << "abc" << 5 << 0 << 0 << "abc_1" << 1;
            *row("names differ in case")
                << kind << QStringList{"ABC@1"} << 3 << "abc" << 3 << 0 << 0 << "abc" << 1;
            // A free name keeps the item's own name whole, its number included: a counter is added.
            *row("own number kept") << kind << QStringList{"abc_9@1"} << 3 << "abc_9" << 3 << 0 << 0
                                    << "abc_9_1" << 1;
            *row("leading zeros kept")
                << kind << QStringList{"abc_007@1"} << 3 << "abc_007" << 3 << 0 << 0 << "abc_007_1" << 1;
            *row("package number, counter counts on") << kind << QStringList{"CAP_0402@1", "CAP_0402_1@1"}
                                                      << 3 << "CAP_0402" << 3 << 0 << 0 << "CAP_0402_2" << 1;
            *row("wildcards match only themselves")
                << kind << QStringList{"abc@1", "aXc@1"} << 3 << "a_c" << 3 << 0 << 0 << "a_c" << 1;
            *row("percent matches only itself")
                << kind << QStringList{"abc@1"} << 3 << "a%" << 3 << 0 << 0 << "a%" << 1;
        }
    }
    void nameAndRevisionRule()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, existing);
        QFETCH(int, loggedIn);
        QFETCH(QString, name);
        QFETCH(int, usrId);
        QFETCH(int, isDownloaded);
        QFETCH(int, revNoCloud);
        QFETCH(QString, expectedName);
        QFETCH(int, expectedRevision);

        for (const QString &e : existing) {
            // Splits at the last @, so a seed name may itself contain one: "abc_1@2" gives the
            // name "abc_1" and the user 2.
            const int at = e.lastIndexOf(QLatin1Char('@'));
            QVERIFY2(addRow(kind, e.left(at), e.mid(at + 1).toInt()), qPrintable(m_master->lastError()));
        }
        g_userId = loggedIn;
        // Taken after the seeds are in, so the difference afterwards is the upload alone: with two
        // seeds, before is 2 and the table must end at 3.
        const int before = rowCount(kind);

        ZemraMasterHeader header;
        const int id = upload(kind, name, usrId, isDownloaded, revNoCloud, &header);
        if (expectedName.isEmpty()) {
            QCOMPARE(id, 0);
            QCOMPARE(rowCount(kind), before);
            return;
        }
        QVERIFY2(id > 0, qPrintable(QString::number(id)));
        QCOMPARE(rowCount(kind), before + 1);
        QCOMPARE(storedName(kind, id), expectedName);
        QCOMPARE(storedRevision(kind, id), expectedRevision);
        // The insert hands back what it wrote: the uploader records it without reading it again.
        QCOMPARE(header.name, expectedName);
        QCOMPARE(header.revision, expectedRevision);
        // The user column is read directly from the table. It must hold usrId even where the rule
        // counted the rows of a different logged-in user.
        const Table t = table(kind);
        QCOMPARE(
            m_master
                ->scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?").arg(t.user, t.table, t.id), {id})
                .toInt(),
            usrId);
        if (kind != Pad) {
            // A new footprint or padstack revision is arriving until it is completed; then it
            // waits for review.
            const QString state = kind == Footprint ? QStringLiteral("review_status, active_status")
                                                    : QStringLiteral("pds_review_status, pds_active_status");
            // A lambda because the same row is read twice, once as inserted with states 0 and 0
            // and once after completion with 1 and 0.
            const auto states = [&] {
                return m_master->rows(
                    QStringLiteral("SELECT %1, date_time FROM `%2` WHERE %3 = ?").arg(state, t.table, t.id),
                    {id});
            };
            QList<QVariantList> r = states();
            QCOMPARE(r.size(), 1);
            QCOMPARE(r.at(0).at(0).toInt(), 0);
            QCOMPARE(r.at(0).at(1).toInt(), 0);
            QVERIFY(!r.at(0).at(2).toString().isEmpty());
            ZemraMasterDB client;
            QCOMPARE(kind == Footprint ? client.complete_Fp_Upload(id) : client.complete_Pds_Upload(id), 1);
            r = states();
            QCOMPARE(r.at(0).at(0).toInt(), 1);
            QCOMPARE(r.at(0).at(1).toInt(), 0);
            // Completed once, it is no longer the upload's to complete or discard.
            QCOMPARE(kind == Footprint ? client.complete_Fp_Upload(id) : client.complete_Pds_Upload(id), -1);
            // Discard returns 1 here although it removes nothing, so its result does not tell
            // whether a row was deleted; the row count that follows does.
            QCOMPARE(kind == Footprint ? client.discard_Fp_Upload(id) : client.discard_Pds_Upload(id), 1);
            QCOMPARE(rowCount(kind), before + 1);
        }
    }

    void timeStampUsesTwelveHourClock_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QDateTime(QDate(2023, 5, 4), QTime(15, 5, 9))
                                   << "2023-05-04 03:05:09 PM";
        // Hour 0 has to be written as 12 AM and hour 12 as 12 PM, while 15 becomes 03 PM with a
        // leading zero. These are the two places where simply taking the hour modulo 12 would give
        // 00.
        QTest::newRow("after midnight")
            << QDateTime(QDate(2023, 5, 4), QTime(0, 30, 0)) << "2023-05-04 12:30:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2024, 12, 31), QTime(12, 0, 0)) << "2024-12-31 12:00:00 PM";
    }
    void timeStampUsesTwelveHourClock()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        // Must come before the uploads, since the stamp is made during the insert. Being static,
        // it reaches the clients that upload() creates for itself.
        ZemraMasterDB::setClockOverride(moment);
        g_userId = 3;
        const int fp = upload(Footprint, QStringLiteral("fp"), 3, 0, 0);
        const int pds = upload(Padstack, QStringLiteral("pds"), 3, 0, 0);
        QVERIFY(fp > 0 && pds > 0);
        QCOMPARE(
            m_master->scalar(QStringLiteral("SELECT date_time FROM `14_fp_master` WHERE fp_reg_id = ?"), {fp})
                .toString(),
            text);
        QCOMPARE(
            m_master
                ->scalar(QStringLiteral("SELECT date_time FROM `05_padstack_master` WHERE pds_reg_id = ?"),
                         {pds})
                .toString(),
            text);
    }

    void padRowKeepsEveryFieldAndNoTime()
    {
        g_userId = 3;
        const int id = upload(Pad, QStringLiteral("r50"), 3, 0, 0);
        QVERIFY(id > 0);
        const QList<QVariantList> r = m_master->rows(
            QStringLiteral(
                "SELECT pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, "
                "cornerradiuschamfer, corner_radius_percentage, cornerleftright, sidecount, thickness, "
                "spokecount, spokewidth, spokeangle, offsetx, offsety, drillchar, drillcharsize, tolerancep, "
                "tolerancen, plated, pasteexpansion, maskexpansion, innerdia, keepout_obstruct_type, "
                "revision_number, usr_id FROM `01_pad_master` WHERE pad_id = ?"),
            {id});
        QCOMPARE(r.size(), 1);
        // Follows the order of the SELECT list, which is the argument order of upload() with the
        // revision 1 and the user 3 at the end. A new column has to be added to both lists at the
        // same position.
        const QVariantList expected{"r50", 3,        1,   2,   0.5,  1.0,  2.0,   0.1, 25.0, 2.0,
                                    4,     0.035,    4,   0.2, 45,   0.01, -0.02, "A", 0.3,  0.05,
                                    0.04,  "Plated", 0.0, 0.1, 0.25, 1,    1,     3};
        // Compared as text because the driver may return a number in another type than the literal
        // here; 1.0 and 1 both read "1".
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(r.at(0).at(i).toString(), expected.at(i).toString());
        // Asks the server's catalogue, because selecting a column that does not exist would only
        // give a failed query. The pad table is expected to have no time stamp column at all.
        QCOMPARE(m_master
                     ->scalar(QStringLiteral(
                                  "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ? "
                                  "AND table_name = '01_pad_master' AND column_name = 'date_time'"),
                              {m_master->databaseName()})
                     .toInt(),
                 0);
    }

    void lookupsReadTheirOwnTable()
    {
        // Each row is the first of its table and so has id 1, which relies on the tables starting
        // out empty. The different revisions 5, 2 and 7 reveal a lookup that reads a neighbouring
        // table.
        QVERIFY(addRow(Pad, QStringLiteral("pad"), 1, 5));
        QVERIFY(addRow(Padstack, QStringLiteral("pds"), 1, 2));
        QVERIFY(addRow(Footprint, QStringLiteral("fp"), 1, 7));
        ZemraMasterDB client;
        QCOMPARE(client.getPadRevNo(1), 5);
        QCOMPARE(client.getPdsRevNo(1), 2);
        QCOMPARE(client.getFpRevNo(1), 7);
        QCOMPARE(client.getPadName(1), QStringLiteral("pad"));
        QCOMPARE(client.getPdsName(1), QStringLiteral("pds"));
        QCOMPARE(client.getFpName(1), QStringLiteral("fp"));
        // Ids that do not exist.
        QCOMPARE(client.getPadRevNo(99), 0);
        QCOMPARE(client.getFpRevNo(-1), 0);
        // A missing id gives an empty name, but an empty name can also be stored, as
        // awkwardNamesAreStoredVerbatim shows. Revision 0 is the clearer sign of a missing row,
        // since uploads start at 1.
        QCOMPARE(client.getPdsName(99), QString());
        QCOMPARE(client.getFpName(0), QString());
    }

    void countsOfOwnRows()
    {
        QVERIFY(addRow(Footprint, QStringLiteral("f"), 3));
        QVERIFY(addRow(Footprint, QStringLiteral("f"), 3));
        QVERIFY(addRow(Footprint, QStringLiteral("f"), 1));
        QVERIFY(addRow(Pad, QStringLiteral("p"), 3));
        ZemraMasterDB client;
        QCOMPARE(client.fp_exists(QStringLiteral("f")), 3);
        QCOMPARE(client.fp_Exists_Current_User(QStringLiteral("f"), 3), 2);
        // The count is case sensitive: "F" does not match the two rows "f" of user 3, in line with
        // the rule that names differing in case are different names.
        QCOMPARE(client.fp_Exists_Current_User(QStringLiteral("F"), 3), 0);
        QCOMPARE(client.pad_Exists_Current_User(QStringLiteral("p"), 3), 1);
        QCOMPARE(client.pad_Exists_Current_User(QStringLiteral("p"), 1), 0);
        QCOMPARE(client.padstack_Exists_Current_user(QStringLiteral("p"), 3), 0);
        QCOMPARE(client.padstack_exists(QStringLiteral("f")), 0);
    }

    void detailRowsAreStoredAsSent()
    {
        ZemraMasterDB client;
        // The result is 1 for success, not a row id as with the header inserts. No headers 11 or
        // 22 are added by this test, so the detail insert does not depend on them being there.
        QCOMPARE(client.add_Fp_detail_MDB(11, 22, 7, 1.25, -3.5, QStringLiteral("A1"), 90.0, 2), 1);
        QCOMPARE(client.add_Padstack_Detail_MDB(22, 13, 4, 33), 1);
        const QList<QVariantList> pins =
            m_master->rows(QStringLiteral("SELECT fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                                          "orientation, zemfp_mntside_id FROM "
                                          "`15_fp_detail`"));
        QCOMPARE(pins.size(), 1);
        QCOMPARE(pins.at(0), (QVariantList{11, 22, 7, 1.25, -3.5, QStringLiteral("A1"), 90.0, 2}));
        const QList<QVariantList> layers = m_master->rows(
            QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM `06_padstack_detail`"));
        QCOMPARE(layers.size(), 1);
        QCOMPARE(layers.at(0), (QVariantList{22, 13, 4, 33}));
    }

private:
    // The inserts of the session's own connection so far.
    static int sessionInserts()
    {
        // Com_insert is kept per server session, so it has to be read over the very connection the
        // client inserts on; m_master would report its own count. It counts statements, not rows.
        QSqlQuery query(DefaultConnection::handle());
        if (!query.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_insert'")) || !query.next())
            return -1;
        // Column 0 holds the variable's name and column 1 its value.
        return query.value(1).toInt();
    }

    // Builds rows that differ in a predictable way. For i = 7 the row is header 1001, padstack 20,
    // x about 0.7, y -0.125, name "it's7", angle 270 and side 2. Values such as -1/3 have no exact
    // decimal form, so a difference in precision between the two insert paths would show.
    static QList<QVariantList> manyPins(int count)
    {
        // Quotes, backslashes, question marks and non-ASCII text are the characters that go wrong
        // if values are pasted into a long statement. The index added later makes every name
        // unique.
        const QStringList names{QStringLiteral("A1"), QStringLiteral("it's"), QStringLiteral("C:\\x"),
                                QStringLiteral("?"),  QStringLiteral(""),     QStringLiteral("Pin_ä_⌀")};
        QList<QVariantList> pins;
        for (int i = 0; i < count; ++i)
            pins.append({1000 + i % 3, 20 + i % 7, 1, 0.1 * i, -1.0 / (i + 1),
                         names.at(i % names.size()) + QString::number(i), i % 4 * 90.0, 1 + i % 2});
        return pins;
    }

    // The names are unique, so ordering by them gives a fixed sequence; without ORDER BY the
    // server may return the rows in any order and two reads could not be compared.
    QList<QVariantList> storedPins()
    {
        return m_master->rows(
            QStringLiteral("SELECT fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                           "orientation, zemfp_mntside_id FROM `15_fp_detail` ORDER BY "
                           "pinname"));
    }

private slots:
    // Rows sent together arrive exactly as single inserts would store them, in a few statements,
    // and write the lines the single inserts write, in the same order.
    void manyDetailRowsGoInAsSingleInsertsWould()
    {
        const QList<QVariantList> pins = manyPins(450);
        ZemraMasterDB client;
        // Connecting before the capture starts keeps lines about the connection out of the log
        // comparison; the second half does the same.
        QVERIFY(client.connectMDB());
        TestSupport::LogCapture single;
        for (const QVariantList &p : pins)
            QCOMPARE(client.add_Fp_detail_MDB(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toDouble(),
                                              p[4].toDouble(), p[5].toString(), p[6].toDouble(),
                                              p[7].toInt()),
                     1);
        // Lines and rows of the first pass are saved before the table is emptied, as both serve as
        // the expected result for the second pass.
        const QStringList singleLines = single.lines();
        const QList<QVariantList> singleRows = storedPins();
        QCOMPARE(singleRows.size(), 450);
        QVERIFY(m_master->exec(QStringLiteral("DELETE FROM `15_fp_detail`")));

        QVERIFY(client.connectMDB());
        const int insertsBefore = sessionInserts();
        QVERIFY(insertsBefore >= 0);
        TestSupport::LogCapture together;
        // Starts at a value that is neither a row index of interest nor the success mark, so the
        // -1 checked below must have been written by the call.
        int failed = 7;
        QCOMPARE(client.add_Fp_details_MDB(pins, &failed), 1);
        QCOMPARE(failed, -1);
        QCOMPARE(together.lines(), singleLines);
        QCOMPARE(storedPins(), singleRows);
        QVERIFY(client.connectMDB());
        // Rows go out in groups of 200, so 450 pins take 200 + 200 + 50, three statements. The
        // subtraction is valid only while connectMDB keeps the same server session, since a new
        // session counts from 0.
        QCOMPARE(sessionInserts() - insertsBefore, 3);

        // Layer rows take the same way.
        QCOMPARE(client.add_Padstack_Details_MDB({{22, 13, 4, 33}, {22, 14, 5, 34}}), 1);
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM "
                                               "`06_padstack_detail` ORDER BY seq_id")),
                 (QList<QVariantList>{{22, 13, 4, 33}, {22, 14, 5, 34}}));
        // An empty list is a success with nothing to insert, not an error.
        QCOMPARE(client.add_Padstack_Details_MDB({}), 1);
    }

    // A row the server refuses fails its statement: the rows of the statements before it are in
    // (outside a transaction each statement stands alone), none of its own or after it.
    void refusedRowEndsTheRowsAtItsStatement()
    {
        QList<QVariantList> pins = manyPins(450);
        // Index 260 lies in the second group, rows 200 to 399. The server has to run in strict
        // mode to refuse the text; otherwise MySQL shortens it and accepts the row.
        pins[260][5] = QString(300, QLatin1Char('x')); // longer than the column
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        TestSupport::LogCapture log;
        int failed = -1;
        QCOMPARE(client.add_Fp_details_MDB(pins, &failed), -2);
        // The index reported is the first row of the refused statement, not the faulty row 260:
        // rows 0 to 199 are stored and a caller knows that nothing from 200 on is.
        QCOMPARE(failed, 200);
        QStringList stored, sent;
        for (const QVariantList &p : storedPins())
            stored << p.at(5).toString();
        for (const QVariantList &p : pins.mid(0, 200))
            sent << p.at(5).toString();
        // Both lists are sorted by QString, because storedPins follows the server's collation,
        // which can order the same names differently.
        sent.sort();
        stored.sort();
        QCOMPARE(stored, sent);
        QVERIFY(log.contains(QStringLiteral("Insert error:")));
        // The lines stop at the first row of the refused statement.
        QCOMPARE(log.lines().filter(QStringLiteral("15_fp_detail MDB Inserted!")).size(), 200);
        // This line is written before a row's outcome is known and the other one after success, so
        // row 200 adds a 201st here without a matching "Inserted!".
        QCOMPARE(log.lines().filter(QStringLiteral("add_Fp_detail_MDB: ")).size(), 201);
    }

    // A count that cannot be read must never pass for a free name: the old behaviour went on
    // and wrote a second revision-1 row under a name that was taken.
    void failedCountsEndTheInsert()
    {
        QVERIFY(addRow(Footprint, QStringLiteral("abc"), 1));
        QVERIFY(addRow(Padstack, QStringLiteral("abc"), 1));
        QVERIFY(addRow(Pad, QStringLiteral("abc"), 1));
        QVERIFY2(useBlindAccount(), qPrintable(m_master->lastError()));
        g_userId = 3;
        ZemraMasterDB client;
        TestSupport::LogCapture log;
        // Failure is -1 and not 0, because 0 would read as a free name to the code that picks the
        // name.
        QCOMPARE(client.fp_exists(QStringLiteral("abc")), -1);
        QVERIFY(log.contains(QStringLiteral("fp_exists query not exec(): ")));
        QCOMPARE(client.fp_Exists_Current_User(QStringLiteral("abc"), 3), -1);
        // The account may insert into all three header tables, so the -2 comes from the unreadable
        // count and not from a refused insert. The seeds were added before the switch, and
        // rowCount still works because it uses m_master.
        for (int kind = Footprint; kind <= Pad; ++kind) {
            // The new-item path (own count first) and the downloaded path (name count only).
            QCOMPARE(upload(kind, QStringLiteral("abc"), 3, 0, 0), -2);
            QCOMPARE(upload(kind, QStringLiteral("abc"), 3, 1, 2), -2);
            QCOMPARE(rowCount(kind), 1);
        }
        // Detail inserts without the right to insert fail with -2 as well.
        QCOMPARE(client.add_Fp_detail_MDB(1, 1, 1, 0, 0, QStringLiteral("1"), 0, 1), -2);
        QCOMPARE(client.add_Padstack_Detail_MDB(1, 1, 0, 1), -2);
    }

    void awkwardNamesAreStoredVerbatim_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("single quote") << "it's";
        QTest::newRow("double quotes") << "\"R0402\"";
        QTest::newRow("backtick") << "back`tick";
        QTest::newRow("percent and underscore") << "50%_x";
        // The backslash at the end would escape the closing quote if the name were placed inside a
        // quoted SQL string.
        QTest::newRow("backslash") << "C:\\lib\\";
        QTest::newRow("SQL text") << "x'); DROP TABLE `14_fp_master`; --";
        QTest::newRow("non-ascii") << QStringLiteral("Bauteil_ä_⌀0.8");
        QTest::newRow("empty") << "";
    }
    void awkwardNamesAreStoredVerbatim()
    {
        QFETCH(QString, name);
        g_userId = 3;
        // Each kind has its own table, so the first upload finds the name unused every time and
        // the second must be revision 2.
        for (int kind = Footprint; kind <= Pad; ++kind) {
            const int id = upload(kind, name, 3, 0, 0);
            QVERIFY(id > 0);
            QCOMPARE(storedName(kind, id), name);
            QCOMPARE(nameCount(kind, name), 1);
            // The same name again is the user's next revision.
            ZemraMasterHeader header;
            const int again = upload(kind, name, 3, 0, 0, &header);
            QCOMPARE(storedName(kind, again), name);
            QCOMPARE(storedRevision(kind, again), 2);
            QCOMPARE(header.name, name);
            QCOMPARE(header.revision, 2);
        }
        // Also shows that the footprint table outlived the name containing DROP TABLE and holds
        // both revisions.
        QCOMPARE(rowCount(Footprint), 2);
    }

    void masterStatementsNeverReachTheProjectFile()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        QVERIFY(project.isOpen());
        project.addFootprint(QStringLiteral("local"));
        QVERIFY(addRow(Footprint, QStringLiteral("remote"), 1));

        // The project side holds the default connection when a master slot is called.
        QVERIFY(DefaultConnection::openSqlite(project.path()));
        ZemraMasterDB client;
        QCOMPARE(client.fp_exists(QStringLiteral("remote")), 1);
        QCOMPARE(client.fp_exists(QStringLiteral("local")), 0);
        // The count before this moved the default connection to the master, so it is put back on
        // the project file to make the upload start from the same situation.
        QVERIFY(DefaultConnection::openSqlite(project.path()));
        g_userId = 3;
        QVERIFY(upload(Footprint, QStringLiteral("new"), 3, 0, 0) > 0);
        // The project file also has a table of this name, so a misdirected insert would succeed
        // without an error; only the two counts, still 1 here and now 2 in the master, tell them
        // apart.
        QCOMPARE(project.count(QStringLiteral("14_fp_master")), 1);
        QCOMPARE(rowCount(Footprint), 2);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMasterUpload)
#include "tst_masterupload.moc"
