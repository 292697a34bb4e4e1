/*
 * These tests pin down small shared parts of the program: global state, name counters, log
 * formatting, the SQL model's roles and the login state. Most name and log tests are tables, where
 * each data row is one case for the function of the same name. The log tests write every line
 * twice, once through Qt's own stream and once through LogLine, and compare what the message
 * handler receives. Since the globals belong to the whole process, they are reset before each
 * case, so no test may count on what another one left behind.
 */
#include "masterdb/zemramasterdb.h"
#include "shell/customtype.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"
#include "shell/sqlquerymodel.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <limits>

// QtTest runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// named without that ending.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and again before every data row.
    void init() { TestSupport::resetGlobals(); }

    void globalsStartEmpty()
    {
        QCOMPARE(g_localDBFilePath, QString());
        QCOMPARE(g_PCBFilePath, QString());
        // The program path is the exception here: it starts with a default, not empty.
        QCOMPARE(g_AllegroExeFilePath, QStringLiteral("C:/Cadence/SPB_17.4/tools/bin/allegro.exe"));
        QCOMPARE(g_userId, 0);
        QVERIFY(!g_is_master && !g_is_footprint && !g_is_padstack);
    }

    // The setters must signal even when the value stays the same, so whoever listens may rely on
    // one signal per call.
    void customTypeNotifiesOnEverySet()
    {
        CustomType t;
        QCOMPARE(t.text(), QString());
        QCOMPARE(t.indentation(), 0);
        QSignalSpy textSpy(&t, &CustomType::textChanged);
        QSignalSpy indentSpy(&t, &CustomType::indentationChanged);
        t.setText(QStringLiteral("a"));
        t.setText(QStringLiteral("a"));
        // Zero is already the value, yet both calls must be counted.
        t.setIndentation(0);
        t.setIndentation(0);
        QCOMPARE(textSpy.count(), 2);
        QCOMPARE(indentSpy.count(), 2);

        t.setIndentation(4);
        // A QObject has no copy constructor of its own, so this one must carry the text and the
        // indentation over explicitly.
        CustomType copy(t);
        QCOMPARE(copy.text(), QStringLiteral("a"));
        QCOMPARE(copy.indentation(), 4);
        QCOMPARE(copy.parent(), nullptr);
    }

    // The rule behind the rows: an underscore followed by digits up to the end is a counter and
    // goes up by one; any other name gets "_1" added.
    void nextCandidate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "abc"
                               << "abc_1";
        QTest::newRow("counting") << "abc_5"
                                  << "abc_6";
        // An underscore with no digits after it counts as a counter of zero, so no second
        // underscore is added.
        QTest::newRow("bare underscore") << "abc_"
                                         << "abc_1";
        // The width of the number is not kept: 007 becomes 8, and x_09 further down becomes x_10
        // only because of the carry.
        QTest::newRow("leading zeros") << "abc_007"
                                       << "abc_8";
        QTest::newRow("trailing digit, no underscore") << "abc5"
                                                       << "abc5_1";
        QTest::newRow("digits only") << "123"
                                     << "123_1";
        QTest::newRow("empty") << ""
                               << "_1";
        QTest::newRow("inner underscore") << "a_b"
                                          << "a_b_1";
        QTest::newRow("carry") << "x_99"
                               << "x_100";
        QTest::newRow("inner carry") << "x_19"
                                     << "x_20";
        QTest::newRow("zero") << "x_0"
                              << "x_1";
        QTest::newRow("leading zero, carry") << "x_09"
                                             << "x_10";
        QTest::newRow("ten") << "x_10"
                             << "x_11";
        // The number is beyond 64 bits, so converting it to an integer type and adding one would
        // not give this result.
        QTest::newRow("no overflow") << "x_99999999999999999999999"
                                     << "x_100000000000000000000000";
        QTest::newRow("non-ascii") << QStringLiteral("Bauteil_ä_9") << QStringLiteral("Bauteil_ä_10");
        // U+0663 is a digit to Unicode, and QChar::isDigit() accepts it. Only 0 to 9 may count
        // here, so the name gets a new counter.
        QTest::newRow("non-ascii digit is not a digit")
            << QStringLiteral("p_\u0663") << QStringLiteral("p_\u0663_1");
    }

    void nextCandidate()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        QCOMPARE(Names::nextCandidate(name), next);
        // The master database offers the same step under its own name, and the two must agree on
        // every row.
        ZemraMasterDB mdb;
        QCOMPARE(mdb.reName(name), next);
    }

    // A name the free-name search made of another (name_N) is still that item's; any other name,
    // a sibling of the same prefix included, is not.
    void renameOf_data()
    {
        // The original must be followed by exactly one underscore and a number without leading
        // zeros, or be equal to the name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("same") << "TH_C160D100"
                              << "TH_C160D100" << true;
        QTest::newRow("counter added") << "TH_C160D100_1"
                                       << "TH_C160D100" << true;
        QTest::newRow("counter added to a number") << "CAP_0402_12"
                                                   << "CAP_0402" << true;
        // Only the last counter is taken off: S_1_2 without "_2" is S_1, the original.
        QTest::newRow("counter added to a counter") << "S_1_2"
                                                    << "S_1" << true;
        // Siblings that share a prefix are other items, whatever an older release called them.
        QTest::newRow("number raised") << "CAP_403"
                                       << "CAP_0402" << false;
        // nextCandidate() turns S_1 into S_2, but that is not a rename in this sense: S_1 would
        // have to become S_1_1.
        QTest::newRow("number raised, one digit") << "S_2"
                                                  << "S_1" << false;
        QTest::newRow("another package") << "CAP_0603"
                                         << "CAP_0402" << false;
        // candidate() writes its counters without leading zeros, so it could not have made A_01.
        QTest::newRow("counter with a leading zero") << "A_01"
                                                     << "A" << false;
        // The order of the arguments matters: the name with the counter comes first, the original
        // second.
        QTest::newRow("the other way round") << "TH_C160D100"
                                             << "TH_C160D100_1" << false;
        QTest::newRow("another item") << "Z0"
                                      << "A" << false;
        QTest::newRow("prefix, no counter") << "A_"
                                            << "A" << false;
        QTest::newRow("letters after") << "A_1x"
                                       << "A" << false;
        // A shared beginning is not enough; the underscore must come directly after the original.
        QTest::newRow("longer name") << "AB_1"
                                     << "A" << false;
        QTest::newRow("empty") << ""
                               << "A" << false;
    }
    void renameOf()
    {
        QFETCH(QString, name);
        QFETCH(QString, original);
        QFETCH(bool, renamed);
        QCOMPARE(Names::isRenameOf(name, original), renamed);
    }

    // A free name keeps the item's own name whole, its number included: a counter is added.
    void candidates_data()
    {
        // Each list holds the names for counters 0, 1, 2 and so on, the position being the
        // counter.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("candidates");
        // nextCandidate() would make CAP_403 of this name, which may well be another package.
        // Adding a counter keeps the 0402 whole.
        QTest::newRow("package number") << "CAP_0402" << QStringList{"CAP_0402", "CAP_0402_1", "CAP_0402_2"};
        QTest::newRow("pin count") << "DIP_16" << QStringList{"DIP_16", "DIP_16_1", "DIP_16_2"};
        QTest::newRow("numbered name") << "abc_5" << QStringList{"abc_5", "abc_5_1", "abc_5_2"};
        QTest::newRow("plain") << "S" << QStringList{"S", "S_1", "S_2"};
        // The underscore at the end belongs to the name, so it is doubled here, where
        // nextCandidate() gives abc_1.
        QTest::newRow("bare underscore") << "abc_" << QStringList{"abc_", "abc__1", "abc__2"};
        QTest::newRow("empty") << "" << QStringList{"", "_1", "_2"};
    }
    void candidates()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, candidates);
        // Counter 0 stands for the unchanged name, so a search can start with the item's own name.
        for (int counter = 0; counter < candidates.size(); ++counter)
            QCOMPARE(Names::candidate(name, counter), candidates.at(counter));
        // A counter of two digits is added as a plain decimal number.
        QCOMPARE(Names::candidate(name, 10), name + QStringLiteral("_10"));
    }

    // The short way to the log gives the handler what qInfo() gives it, whatever the text holds.
    void logLinesAsQInfoWritesThem_data()
    {
        // QDebug puts strings in quotes and escapes what cannot be printed, so the rows gather
        // characters at which that treatment changes.
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "P001_12";
        QTest::newRow("empty") << "";
        QTest::newRow("quote and backslash") << "a\"b\\c";
        QTest::newRow("line break and tab") << "a\nb\tc";
        // The zero character is added as a QChar, and the text must not end at it.
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("non-ascii") << QStringLiteral("Bauteil_ä_\u4e2d");
        // This character takes two UTF-16 units, a surrogate pair, which must be judged together
        // and not unit by unit.
        QTest::newRow("astral") << QString::fromUtf8("p😀_1");
        QTest::newRow("zero width and bidi") << QStringLiteral("a\u200bb\u202ec");
        // Space and tilde are the first and last printable ASCII characters; 0x7f and 0x1f lie
        // just outside them.
        QTest::newRow("ascii edges") << QStringLiteral(" ~") + QChar(0x7f) + QChar(0x1f);
        QTest::newRow("latin-1 edges") << QString(QChar(0x80)) + QChar(0x9f) + QChar(0xa0) + QChar(0xad);
        // Half a surrogate pair is not a valid character, but a QString can hold it, so it needs a
        // defined form in the log too.
        QTest::newRow("lone surrogate") << QString(QChar(0xdc00)) + QStringLiteral("x");
    }
    void logLinesAsQInfoWritesThem()
    {
        QFETCH(QString, text);
        struct Seen
        {
            QtMsgType type;
            QString category;
            QString message;
            bool operator==(const Seen &o) const
            {
                return type == o.type && category == o.category && message == o.message;
            }
        };
        // A message handler is a plain function pointer, so the lambda cannot capture the list and
        // reaches it through this static pointer.
        static QList<Seen> *seen = nullptr;
        QList<Seen> lines;
        seen = &lines;
        // Every message in the process arrives here until the old handler is back, so nothing else
        // may log in between, or the pairs below would shift.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                seen->append({type, QString::fromLatin1(context.category), message});
            });
        qInfo() << "new pad name is: " << text;
        // Two spaces are right: the stream adds one after each item, and the text already ends
        // with one.
        LogLine::info(QStringLiteral("new pad name is:  ") + LogLine::quoted(text));
        qInfo() << (QStringLiteral("pad name ") + text + QStringLiteral(" already exists."));
        // Here the stream receives one joined string, so the quotes go around the whole sentence
        // and not just the name.
        LogLine::info(
            LogLine::quoted(QStringLiteral("pad name ") + text + QStringLiteral(" already exists.")));
        // With noquote() and nospace() the stream writes the text as it is, so the short way needs
        // no quoted().
        qInfo().noquote().nospace() << "rename_ldb: " << text;
        LogLine::info(QStringLiteral("rename_ldb: ") + text);
        // The old handler returns before the checks: a failed QCOMPARE leaves the function at
        // once, and the handler would go on writing to a list that no longer exists.
        qInstallMessageHandler(previous);
        QCOMPARE(lines.size(), 6);
        for (int i = 0; i < 6; i += 2) {
            // The text is compared first because QCOMPARE prints both versions when they differ,
            // while the QVERIFY after it also covers type and category.
            QCOMPARE(lines.at(i + 1).message, lines.at(i).message);
            QVERIFY(lines.at(i + 1) == lines.at(i));
        }
    }

    // A row of values written the short way reads as qDebug() writes it, value for value.
    void valueListsAsQDebugWritesThem_data()
    {
        QTest::addColumn<QVariantList>("values");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("empty") << QVariantList();
        QTest::newRow("one of each") << QVariantList{QStringLiteral("P001"), 5, 0.1};
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // the value would become a wider type.
        QTest::newRow("whole numbers") << QVariantList{0, -1, 1, 2147483647, int(-2147483647 - 1), 1000000};
        // The stream writes six significant digits and changes to an exponent at the edges: 999999
        // stays whole but 1e6 becomes 1e+06, and 0.0001 stays but 1e-05 does not. Rounding can
        // cross the edge too, as with 999999.5. Negative zero must keep its sign.
        QTest::newRow("reals") << QVariantList{
            0.1,   1e-05,    1e+20,    -0.0,      123456789.0, 0.0,      1.0,       -2.5,
            1e-4,  1e-5,     123456.0, 1234567.0, 0.0001,      1e300,    5e-324,    0.30000000000000004,
            2.675, 1e21,     99999.95, 999999.5,  -1234.5678,  999999.0, -999999.0, 1e6,
            -1e6,  100000.0, 42.0,     -7.0,      0.5,         1e-7,     -1e-300};
        // NaN is unequal to itself, but the test compares the written texts, so this row can pass.
        QTest::newRow("not a number, infinite") << QVariantList{nan, inf, -inf};
        // A null string and an empty one are separate cases, as both can turn up in a row of
        // values.
        QTest::newRow("texts") << QVariantList{QString(),
                                               QStringLiteral(""),
                                               QStringLiteral("a\"b"),
                                               QStringLiteral("back\\slash"),
                                               QStringLiteral("tab\tline\nret\r"),
                                               QStringLiteral("a") + QChar(0) + QStringLiteral("b") +
                                                   QChar(7),
                                               QStringLiteral("Bauteil_ä_\u4e2d"),
                                               QString::fromUtf8("p😀_1"),
                                               QStringLiteral("a\u200bb\u202ec\u00a0"),
                                               QString(QChar(0xd800)),
                                               QStringLiteral("  spaced  ")};
        // The variants made from a type alone are null but still have that type, unlike the first,
        // which has none. 1 << 40 and 4000000000 are both too large for an int.
        QTest::newRow("other types and null values")
            << QVariantList{QVariant(),
                            QVariant(QVariant::Int),
                            QVariant(QVariant::Double),
                            QVariant(QVariant::String),
                            QVariant(qlonglong(1) << 40),
                            QVariant(true),
                            QVariant(QByteArray("b\"y")),
                            QVariant(QVariantList{1, QStringLiteral("x")}),
                            QVariant(float(0.1f)),
                            QVariant(uint(4000000000u))};
        QTest::newRow("pad row") << QVariantList{QStringLiteral("r10"),
                                                 1,
                                                 2,
                                                 3,
                                                 0.5,
                                                 1.27,
                                                 1.27,
                                                 0.0,
                                                 25.0,
                                                 0.0,
                                                 0,
                                                 0.035,
                                                 4,
                                                 0.254,
                                                 45,
                                                 0.0,
                                                 -0.1,
                                                 QString(),
                                                 0.0,
                                                 0.05,
                                                 0.05,
                                                 QStringLiteral("Y"),
                                                 0.0,
                                                 0.1016,
                                                 0.0,
                                                 0,
                                                 1};
    }
    void valueListsAsQDebugWritesThem()
    {
        QFETCH(QVariantList, values);
        static QList<QPair<QtMsgType, QString>> *seen = nullptr;
        QList<QPair<QtMsgType, QString>> lines;
        // The categories are kept as copied bytes, since the context is only lent to the handler
        // for the call.
        QList<QByteArray> categories;
        seen = &lines;
        static QList<QByteArray> *seenCategories = nullptr;
        seenCategories = &categories;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                seen->append({type, message});
                seenCategories->append(QByteArray(context.category));
            });
        qDebug() << "sigSend_Pad_Master_Data: " << values;
        LogLine::debug(QStringLiteral("sigSend_Pad_Master_Data:  ") + LogLine::variants(values));
        QList<int> numbers;
        // Text that is no number becomes 0 here; the list only has to be the same for both ways of
        // writing.
        for (const QVariant &v : values)
            numbers << v.toInt();
        qDebug() << "sigSend_Padstack_Detail_Data: " << numbers;
        LogLine::debug(QStringLiteral("sigSend_Padstack_Detail_Data:  ") + LogLine::numbers(numbers));
        // The values one by one, as a line of a row's fields shows them.
        if (!values.isEmpty()) {
            // A QDebug object sends its line when it is destroyed, here at the end of the block
            // and so after LogLine::info() below. This pair therefore arrives in reverse order,
            // which the comparison does not mind. The block must close before the old handler is
            // put back.
            QDebug stream = qInfo();
            stream << "add_Fp_Detail: ";
            QString shortWay = QStringLiteral("add_Fp_Detail: ");
            for (const QVariant &v : values) {
                switch (v.userType()) {
                case QMetaType::Int:
                    stream << v.toInt();
                    // The added space stands for the one the stream puts after each item: P001, 5
                    // and 0.1 give two spaces before "P001" in quotes, then single ones.
                    shortWay += QLatin1Char(' ') + QString::number(v.toInt());
                    break;
                case QMetaType::Double:
                    stream << v.toDouble();
                    shortWay += QLatin1Char(' ') + LogLine::real(v.toDouble());
                    break;
                case QMetaType::QString:
                    stream << v.toString();
                    shortWay += QLatin1Char(' ') + LogLine::quoted(v.toString());
                    break;
                // Other types are left out of both lines, so the two still match.
                default:
                    break;
                }
            }
            LogLine::info(shortWay);
        }
        qInstallMessageHandler(previous);
        // An empty list skips the field-by-field pair, leaving two pairs instead of three.
        QCOMPARE(lines.size(), values.isEmpty() ? 4 : 6);
        for (int i = 0; i < lines.size(); i += 2) {
            QCOMPARE(lines.at(i + 1).second, lines.at(i).second);
            QCOMPARE(lines.at(i + 1).first, lines.at(i).first);
            QCOMPARE(categories.at(i + 1), categories.at(i));
        }
    }

    void sqlQueryModelRolesFollowColumns()
    {
        {
            // The block lets the model, the query and the handle go before removeDatabase() is
            // called on their connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqm"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("CREATE TABLE p (pad_name TEXT, revision_number INTEGER, extra TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO p VALUES ('r10', 3, 'x')")));

            SqlQueryModel model;
            model.setQuery(QStringLiteral("SELECT pad_name, revision_number, extra FROM p"), db);
            QHash<int, QByteArray> roles = model.roleNames();
            // Column roles start one above Qt::UserRole, which is 256: column 0 has role 257,
            // column 1 has 258.
            QCOMPARE(roles.value(257), QByteArray("pad_name"));
            QCOMPARE(roles.value(258), QByteArray("revision_number"));
            QCOMPARE(roles.value(259), QByteArray("extra"));
            const QModelIndex first = model.index(0, 0);
            // The role chooses the column, whatever column the index names: an index at column 0
            // with role 258 reads revision_number. The plain model needs an index at column 1 for
            // the same value.
            QCOMPARE(model.data(first, 258), model.QSqlQueryModel::data(model.index(0, 1), Qt::DisplayRole));
            QCOMPARE(model.data(first, 258).toInt(), 3);
            // Built-in roles still go by the column of the index.
            QCOMPARE(model.data(first, Qt::DisplayRole).toString(), QStringLiteral("r10"));
            // 256 is just below the first column role and must not be taken for column -1.
            QVERIFY(!model.data(first, 256).isValid());

            model.setQuery(QStringLiteral("SELECT pad_name FROM p"), db);
            roles = model.roleNames();
            // A new query must replace the roles of the last one; leftovers would name columns
            // that the result no longer has.
            QCOMPARE(roles.size(), 1);
            QVERIFY(!roles.contains(258));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sqm"));
    }

    void wrapperIgnoresEmptyPaths()
    {
        PadstackWrapper w;
        g_localDBFilePath = QStringLiteral("/tmp/a.zem");
        // An empty path must leave the global alone, so an open project is not lost by setting
        // nothing.
        w.setZemraPath(QString());
        QCOMPARE(g_localDBFilePath, QStringLiteral("/tmp/a.zem"));
        w.setZemraPath(QStringLiteral("/tmp/b.zem"));
        QCOMPARE(g_localDBFilePath, QStringLiteral("/tmp/b.zem"));

        w.setAllegroExeFilePath(QString());
        // The default is still there because init() has reset the globals before this test.
        QCOMPARE(g_AllegroExeFilePath, QStringLiteral("C:/Cadence/SPB_17.4/tools/bin/allegro.exe"));
        w.setAllegroExeFilePath(QStringLiteral("/opt/allegro"));
        QCOMPARE(g_AllegroExeFilePath, QStringLiteral("/opt/allegro"));
    }

    void projectNameIsSharedByWrappers()
    {
        PadstackWrapper a;
        PadstackWrapper b;
        a.setCustomNode(QStringLiteral("Board_1"));
        // Despite its name this call returns the project name. The value set through one wrapper
        // is read through another, so it cannot be kept per object.
        QCOMPARE(b.setCurrentOpendProject(), QStringLiteral("Board_1"));
    }

    void logoutClearsLoginState()
    {
        ZemraMasterDB mdb;
        g_userId = 7;
        g_LoginGrpName = QStringLiteral("master_librarian");
        g_LoginPermissionName = QStringLiteral("Lib Full Access");
        g_is_master = true;
        mdb.userLogOut();
        // The second call checks that logging out without a login changes nothing further.
        mdb.userLogOut();
        QCOMPARE(g_userId, 0);
        // The getter must follow the global and not hold on to an id from before the logout.
        QCOMPARE(mdb.get_user_id(), 0);
        QVERIFY(g_LoginGrpName.isEmpty());
        QVERIFY(g_LoginPermissionName.isEmpty());
        QVERIFY(!g_is_master);
    }
};

// The tests run with a QCoreApplication and need no display. The moc output is included afterwards
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
