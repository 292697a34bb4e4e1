/*
 * Checks the contract between the C++ table classes and QML: which module and element name creates
 * which model, and which columns the row classes offer as properties. Registration runs once at
 * the start, and the model test then builds a small QML document for each data row and inspects
 * the object it creates. The row test needs no engine; it looks the columns up in the meta-object
 * of ready-made row objects.
 */
#include "models/quicklistmodel.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "shell/startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Each table model is created from QML by its element name under its module.
class TestModelRegistration : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before the other test functions. The types must be registered
    // by then, or the imports in the generated documents would fail.
    void initTestCase() { Startup::registerTypes(); }

    void createdFromQml_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("element");
        // The expected first header column tells whether the element is wired to the right table,
        // not merely to some table.
        QTest::addColumn<QString>("firstRole");
        QTest::newRow("layer table") << "vexo.zemra.dam"
                                     << "PSTableModel"
                                     << "LayerName";
        QTest::newRow("padstack library") << "vexo.zemra.pslib"
                                          << "PSLibTableModel"
                                          << "Id";
        QTest::newRow("pad library") << "vexo.zemra.padlib"
                                     << "PadLibTableModel"
                                     << "PadName";
        // Shares both its module and its first column with the pad library above, so the class
        // name check is what tells these two apart.
        QTest::newRow("pad list") << "vexo.zemra.padlib"
                                  << "PadTableModel"
                                  << "PadName";
        QTest::newRow("footprint library") << "vexo.zemra.fplib"
                                           << "FPLibTableModel"
                                           << "Id";
        QTest::newRow("footprint review") << "vexo.zemra.fprev"
                                          << "FPReviewTableModel"
                                          << "Footprint";
        QTest::newRow("padstack review") << "vexo.zemra.psrev"
                                         << "PSReviewTableModel"
                                         << "Padstack";
        QTest::newRow("footprint sync") << "vexo.zemra.fpsync"
                                        << "FPSyncTableModel"
                                        << "Footprint";
        QTest::newRow("padstack sync") << "vexo.zemra.pssync"
                                       << "PSSyncTableModel"
                                       << "Padstack";
        QTest::newRow("footprint upload status") << "vexo.zemra.fpupldstatus"
                                                 << "FPUploadStatusTableModel"
                                                 << "Footprint";
        QTest::newRow("padstack upload status") << "vexo.zemra.psupldstatus"
                                                << "PSUploadStatusTableModel"
                                                << "Padstack";
    }
    void createdFromQml()
    {
        QFETCH(QString, uri);
        QFETCH(QString, element);
        QFETCH(QString, firstRole);
        // Declared before the component and the created object, so it is destroyed after them.
        // Each data row gets its own engine and thus resolves its import anew.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // For the pad list the document reads: import QtQuick 2.15, import vexo.zemra.padlib 1.0,
        // then PadTableModel with empty braces.
        component.setData(
            QStringLiteral("import QtQuick 2.15\nimport %1 1.0\n%2 { }\n").arg(uri, element).toUtf8(),
            QUrl());
        QScopedPointer<QObject> object(component.create());
        // create() returns null when the import or the element is unknown; the component's error
        // string then goes into the failure message.
        QVERIFY2(object, qPrintable(component.errorString()));
        // The empty braces add no properties of their own, so the meta-object still carries the
        // plain C++ class name.
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), element);
        auto *model = qobject_cast<QuickListModel *>(object.data());
        QVERIFY(model);
        // value(0) gives an empty string for an empty list, so a model without headers fails the
        // comparison instead of stopping the test.
        QCOMPARE(model->headerRoles().value(0), firstRole);
        QCOMPARE(model->rowCount(), 0);
    }

    // The row classes carry their columns as properties with change signals.
    void rowColumnsAreProperties_data()
    {
        QTest::addColumn<QObject *>("row");
        QTest::addColumn<QStringList>("columns");
        // The columns shared by the review and upload status rows. The list is const, so each data
        // row below copies it before adding its own name column.
        const QStringList review{"Height",      "ActiveVersion", "PendingApproval", "UploadedBy",
                                 "DateAndTime", "Status",        "Comments",        "online"};
        // The row objects must outlive this data function, because they are used when the test
        // runs later; the test object is their parent and deletes them at its own end.
        QTest::newRow("footprint review")
            << static_cast<QObject *>(new FPReviewTableAddItem(this)) << (QStringList(review) << "Footprint");
        QTest::newRow("padstack review")
            << static_cast<QObject *>(new PSReviewTableAddItem(this)) << (QStringList(review) << "Padstack");
        QTest::newRow("footprint upload status")
            << static_cast<QObject *>(new FPUploadStatusTableAddItem(this))
            << (QStringList(review) << "Footprint");
        QTest::newRow("padstack upload status")
            << static_cast<QObject *>(new PSUploadStatusTableAddItem(this))
            << (QStringList(review) << "Padstack");
        // Listed in full because a sync row shares just a few of the review columns and adds
        // WaiveSync.
        QTest::newRow("padstack sync")
            << static_cast<QObject *>(new PSSyncTableAddItem(this))
            << QStringList{"Padstack", "MasterDBVersion", "Status", "WaiveSync", "Comment", "online"};
    }
    void rowColumnsAreProperties()
    {
        QFETCH(QObject *, row);
        QFETCH(QStringList, columns);
        for (const QString &c : columns) {
            // indexOfProperty returns -1 for a name the class does not declare, and the message
            // then names the missing column.
            const int i = row->metaObject()->indexOfProperty(c.toLatin1().constData());
            QVERIFY2(i >= 0, qPrintable(c));
            // Without a change signal a QML binding on the column would not follow later edits.
            QVERIFY(row->metaObject()->property(i).hasNotifySignal());
        }
        // Reading an undeclared property gives an invalid value, so this also checks the opposite
        // case: the review and upload status rows must not have WaiveSync.
        QCOMPARE(row->property("WaiveSync").isValid(), columns.contains(QStringLiteral("WaiveSync")));
    }
};

QTEST_MAIN(TestModelRegistration)
#include "tst_modelregistration.moc"
