// KiCad's footprint libraries (Debian's kicad-footprints) converted into a stand-in library and
// imported through the stand-in converter over UDP into a project file: real names and shapes
// the generated test data never has.
#include "kicadlibrary.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "rowrecorder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace {

const QString kCorpus = QStringLiteral("/usr/share/kicad/footprints");

// Chosen for their pads: trapezoids and aperture-only pads (RF_Antenna), custom and trapezoid
// pads (Diode_SMD, Jumper), slots and non-plated holes (Connector_BarrelJack, Connector_USB),
// thermal vias, unnamed and paste-only pads (Package_SON), pads on both copper sides
// (Connector_USB), oval drills (Sensor_Pressure), thermal relief settings (Heatsink).
const QStringList kLibraries = {QStringLiteral("RF_Antenna"),      QStringLiteral("Diode_SMD"),
                                QStringLiteral("Jumper"),          QStringLiteral("Connector_BarrelJack"),
                                QStringLiteral("Connector_USB"),   QStringLiteral("Package_SON"),
                                QStringLiteral("Sensor_Pressure"), QStringLiteral("Heatsink")};

// Small two-pin parts whose footprints stand on the same few padstacks again and again.
const QStringList kSharedPadLibraries = {QStringLiteral("Resistor_SMD"), QStringLiteral("Capacitor_SMD"),
                                         QStringLiteral("LED_SMD"), QStringLiteral("Diode_SMD")};

QString library(const QString &name)
{
    return kCorpus + QLatin1Char('/') + name + QStringLiteral(".pretty");
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool portTaken()
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort());
}

// Every pad of a footprint file as the test reads it: (name, type) in file order.
QList<QPair<QString, QString>> sourcePads(const QString &path)
{
    QList<QPair<QString, QString>> pads;
    QRegularExpression re(QStringLiteral("\\(pad (\"[^\"]*\"|[^ ]+) ([a-z_]+) "));
    auto it = re.globalMatch(QString::fromUtf8(readFile(path)));
    while (it.hasNext()) {
        const auto m = it.next();
        QString name = m.captured(1);
        if (name.startsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        pads.append({name, m.captured(2)});
    }
    return pads;
}

// (name, numbers..., row id) rows keyed by their leading columns: the id of each key, 0 for a key
// several rows share (nothing tells them apart).
QHash<QString, int> byKey(const QList<QVariantList> &rows)
{
    QHash<QString, int> out;
    for (const QVariantList &row : rows) {
        QStringList key{row.value(0).toString()};
        for (int i = 1; i + 1 < row.size(); ++i)
            key << QString::number(row.at(i).toDouble(), 'f', 4);
        const QString k = key.join(QLatin1Char('|'));
        out.insert(k, out.contains(k) ? 0 : row.last().toInt());
    }
    return out;
}

// Master rows against the project rows they arrived as: which master ids ended up on more than
// one project row.
QStringList onSeveralCopies(const QHash<int, QSet<int>> &copies, const char *kind)
{
    QStringList out;
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        if (it->size() > 1)
            out << QStringLiteral("master %1 %2 on %3 copies")
                       .arg(QLatin1String(kind))
                       .arg(it.key())
                       .arg(it->size());
    }
    out.sort();
    return out;
}

} // namespace

class TestKiCadImport : public QObject
{
    Q_OBJECT

    // Every footprint of the library file `zsl` through the stand-in converter over UDP into the
    // project file `project`, as the import dialog drives it; the converter offers `names`, every
    // one unchanged and in library order.
    void importEveryFootprint(const QString &zsl, const QString &project, const QStringList &names)
    {
        PadstackWrapper w;
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        w.setPCBFile(zsl);
        TestSupport::LogCapture log;
        w.launchMG2Zemra();
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains(QStringLiteral("MG2Zemra listening on port %1").arg(PadstackWrapper::sendPort())),
            10000);
        w.setZemraPath(project);
        w.initSenderServer(QStringLiteral("pcb_path"), zsl);
        QTRY_VERIFY2_WITH_TIMEOUT(!fp.isEmpty() && fp.last().at(0).toString() == QLatin1String("Completed"),
                                  qPrintable(QStringLiteral("%1 names of %2 arrived, the last: %3")
                                                 .arg(fp.size())
                                                 .arg(names.size())
                                                 .arg(fp.isEmpty() ? QString() : fp.last().at(0).toString())),
                                  20000);
        QStringList offered = TestSupport::spyStrings(fp);
        offered.removeLast();
        QCOMPARE(offered, names);

        for (const QString &name : offered)
            w.initSenderServer(QStringLiteral("tbd"), name);
        w.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(w.getMessage(), QStringLiteral("Status#Completed"), 60000);
        w.KillMG();
        QTRY_VERIFY(!portTaken());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir(kCorpus).exists(),
                 "kicad-footprints is not installed (tools/install-deps.sh installs it)");
    }
    void cleanup() { TestSupport::resetGlobals(); }

    // The pad kinds of the model, on small footprints written here: what each KiCad pad becomes.
    void padsMapToTheModel()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Mini.pretty"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/Mini_A.kicad_mod"), R"((footprint "Mini_A" (layer "F.Cu")
  (solder_mask_margin 0.05)
  (fp_line (start 0 0) (end 1 0) (layer "F.SilkS") (width 0.12))
  (fp_line (start 0 0) (end 1 0) (layer "F.CrtYd") (width 0.05))
  (pad "1" smd roundrect (at -1 -2 90) (size 1.2 0.6) (layers "F.Cu" "F.Paste" "F.Mask") (roundrect_rratio 0.25) (solder_mask_margin 0) (solder_paste_margin -0.1))
  (pad "2" smd rect (at 1 2 -90) (size 1.2 0.6) (layers "F.Cu" "F.Paste" "F.Mask") (solder_paste_margin -0.1) (solder_mask_margin 0))
  (pad "3" thru_hole oval (at 0 5) (size 2 3) (drill oval 1 2) (layers "*.Cu" "*.Mask"))
  (pad "4" thru_hole circle (at 0 8) (size 1.7 1.7) (drill 1 (offset 0.1 0)) (layers "*.Cu" "*.Mask") (zone_connect 2))
  (pad "" np_thru_hole circle (at 5 5) (size 3 3) (drill 3) (layers "*.Cu" "*.Mask"))
  (pad "" smd rect (at 0 0) (size 0.5 0.5) (layers "F.Paste"))
  (pad "5" smd custom (at 0 -5) (size 0.5 0.5) (layers "F.Cu" "F.Mask")
    (options (clearance outline) (anchor rect))
    (primitives (gr_poly (pts (xy -1 -0.25) (xy 2 -0.25) (xy 2 0.75) (xy -1 0.75)) (width 0))))
  (pad "" smd circle (at 3 3) (size 1 1) (layers "B.Cu" "B.Mask"))
  (pad "6" smd trapezoid (at 4 0) (size 1 2) (rect_delta 0 0.2) (layers "F.Cu"))
))"));
        KiCad::LibraryConverter c;
        QCOMPARE(c.addFolder(folder), 1);
        const StandIn::Library &lib = c.library();
        const StandIn::Footprint *fp = lib.footprint(QStringLiteral("Mini_A"));
        QVERIFY(fp);
        QCOMPARE(fp->mountTypeId, 3); // mixed technology
        QCOMPARE(fp->unitId, 3);      // millimetres
        QCOMPARE(fp->layers, (QList<int>{3, 7, 9, 10, 11}));
        QCOMPARE(c.footprints().value(QStringLiteral("Mini_A")).sourcePads, 9);
        QCOMPARE(c.footprints().value(QStringLiteral("Mini_A")).droppedPads, 2);
        QCOMPARE(fp->pins.size(), 7);

        auto describe = [&](const StandIn::Pin &pin) {
            const StandIn::Padstack ps = lib.padstacks.value(pin.padstack);
            QStringList parts{QString::number(ps.mountTypeId)};
            for (const auto &layer : ps.layers) {
                const StandIn::Pad pad = lib.pads.value(layer.second);
                parts << QStringLiteral("%1=%2:%3/%4/%5/%6")
                                 .arg(layer.first)
                                 .arg(pad.shapeId)
                                 .arg(pad.diameter)
                                 .arg(pad.width)
                                 .arg(pad.height)
                                 .arg(pad.unitId) +
                             (pad.corner != 0 ? QStringLiteral("/r%1").arg(pad.corner) : QString());
            }
            return QStringLiteral("%1 %2,%3 r%4 s%5 | %6")
                .arg(pin.name)
                .arg(pin.x)
                .arg(pin.y)
                .arg(pin.rotation)
                .arg(pin.side)
                .arg(parts.join(QLatin1Char(' ')));
        };
        const QStringList expected = {
            // Round rectangle; y turned upwards; mask margin of the pad over the footprint's.
            // (Its corner radius a quarter of the shorter side; the paste opening shrunk with it.)
            "1 -1,2 r90 s1 | 1 1=4:0/1.2/0.6/3/r0.15 10=4:0/1.2/0.6/3/r0.15 12=4:0/1/0.4/3/r0.05",
            // Rotation brought into 0..360; the paste opening shrunk by its margin.
            "2 1,-2 r270 s1 | 1 1=3:0/1.2/0.6/3 10=3:0/1.2/0.6/3 12=3:0/1/0.4/3",
            // Oblong through pad with a slot; the footprint's mask margin.
            "3 0,-5 r0 s1 | 2 1=6:0/2/3/3 2=6:0/2/3/3 3=6:0/2/3/3 7=15:0/1/2/3 10=6:0/2.1/3.1/3 "
            "11=6:0/2.1/3.1/3",
            "4 0,-8 r0 s1 | 2 1=16:1.7/1.7/1.7/3 2=16:1.7/1.7/1.7/3 3=16:1.7/1.7/1.7/3 7=17:1/1/1/3 "
            "10=16:1.8/1.8/1.8/3 11=16:1.8/1.8/1.8/3",
            // Custom pad: the bounding rectangle of anchor and polygon.
            "5 0,5 r0 s1 | 1 1=3:0/3/1/3 10=3:0/3.1/1.1/3",
            // An unnamed copper pad on the bottom side.
            "~ 3,-3 r0 s2 | 1 3=16:1/1/1/3 11=16:1.1/1.1/1.1/3",
            "6 4,0 r0 s1 | 1 1=3:0/1/2/3",
        };
        QStringList actual;
        for (const StandIn::Pin &pin : fp->pins)
            actual << describe(pin);
        QCOMPARE(actual, expected);

        const QMap<QString, int> &approx = c.summary().approximated;
        for (const char *kind :
             {"custom pads", "trapezoid pads", "drill offsets", "thermal relief settings", "unnamed pads"}) {
            bool found = false;
            for (auto it = approx.cbegin(); it != approx.cend(); ++it)
                found = found || (it.key().startsWith(QLatin1String(kind)) && it.value() == 1);
            QVERIFY2(found, kind);
        }
        QCOMPARE(c.summary().droppedHoles, 1);
        QCOMPARE(c.summary().droppedApertures, 1);

        // Padstack names depend on the definition alone, not on what was converted before.
        KiCad::LibraryConverter twice;
        twice.addFolder(folder);
        QCOMPARE(twice.library().padstacks.keys(), lib.padstacks.keys());
    }

    // Broken files are named and skipped, by the class and by the tool; the rest is converted.
    void malformedFilesAreReportedAndSkipped()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Broken.pretty"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray good =
            readFile(library(QStringLiteral("Jumper")) +
                     QStringLiteral("/SolderJumper-2_P1.3mm_Open_Pad1.0x1.5mm.kicad_mod"));
        QVERIFY(!good.isEmpty());
        QVERIFY(writeFile(folder + QStringLiteral("/Good.kicad_mod"), good));
        QVERIFY(writeFile(folder + QStringLiteral("/Cut.kicad_mod"), good.left(good.size() / 2)));
        QVERIFY(writeFile(folder + QStringLiteral("/Empty.kicad_mod"), QByteArray()));
        QVERIFY(writeFile(folder + QStringLiteral("/Symbol.kicad_mod"), "(kicad_symbol_lib (version 1))"));
        QVERIFY(writeFile(folder + QStringLiteral("/Stray.kicad_mod"), "(footprint \"X\") )"));
        QVERIFY(writeFile(folder + QStringLiteral("/Binary.kicad_mod"), QByteArray("\x00\xff(\"", 4)));
        // The same footprint name twice: the second file is reported, the first one kept.
        QVERIFY(writeFile(folder + QStringLiteral("/Twice.kicad_mod"), good));

        KiCad::LibraryConverter c;
        QCOMPARE(c.addFolder(folder), 1);
        QCOMPARE(c.summary().files, 7);
        QCOMPARE(c.summary().failures.size(), 6);
        const QString failures = c.summary().failures.join(QLatin1Char('\n'));
        for (const char *file : {"Cut", "Empty", "Symbol", "Stray", "Binary", "Twice"})
            QVERIFY2(failures.contains(folder + QLatin1Char('/') + QLatin1String(file) +
                                       QStringLiteral(".kicad_mod")),
                     qPrintable(failures));

        QProcess tool;
        const QString out = dir.filePath(QStringLiteral("out.zsl"));
        tool.start(qEnvironmentVariable("ZEMRA_BUILD_DIR") + QStringLiteral("/bin/kicad2zsl"), {out, folder});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QString stdOut = QString::fromUtf8(tool.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(stdOut.contains(QStringLiteral("footprints: 1\n")), qPrintable(stdOut));
        QCOMPARE(stdErr.count(QStringLiteral("skipped ")), 6);
        QVERIFY(stdErr.contains(QStringLiteral("Cut.kicad_mod")));
        StandIn::Library written;
        QString error;
        QVERIFY2(StandIn::readLibrary(out, &written, &error), qPrintable(error));
        QCOMPARE(written.footprintNames(),
                 QStringList{QStringLiteral("SolderJumper-2_P1.3mm_Open_Pad1.0x1.5mm")});

        // Nothing to convert: no file, and a failing exit code.
        const QString emptyFolder = dir.filePath(QStringLiteral("Nothing.pretty"));
        QVERIFY(QDir().mkpath(emptyFolder));
        tool.start(qEnvironmentVariable("ZEMRA_BUILD_DIR") + QStringLiteral("/bin/kicad2zsl"),
                   {dir.filePath(QStringLiteral("none.zsl")), emptyFolder});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.zsl"))));
    }

    // A few real libraries through the converter tool, the stand-in converter and the UDP link
    // into a project file, as the import dialog drives it.
    void realLibrariesImportEndToEnd()
    {
        QTemporaryDir dir;
        KiCad::LibraryConverter c;
        for (const QString &name : kLibraries)
            QVERIFY(c.addFolder(library(name)) > 0);
        QVERIFY2(c.summary().failures.isEmpty(), qPrintable(c.summary().failures.join(QLatin1Char('\n'))));
        const int footprints = c.summary().footprints;
        QVERIFY2(footprints >= 200, qPrintable(QString::number(footprints)));
        // The pad kinds the libraries were chosen for did turn up.
        const QString summary = c.summaryText();
        for (const char *kind : {"custom pads", "trapezoid pads", "thermal relief", "unnamed pads"})
            QVERIFY2(summary.contains(QLatin1String(kind)), qPrintable(summary));
        QVERIFY(c.summary().droppedHoles > 0);
        QVERIFY(c.summary().droppedApertures > 0);
        int slotPads = 0;
        for (const StandIn::Pad &pad : c.library().pads)
            slotPads += pad.shapeId == 15 ? 1 : 0;
        QVERIFY(slotPads > 0);

        const QString zsl = dir.filePath(QStringLiteral("kicad.zsl"));
        QString error;
        QVERIFY2(StandIn::writeLibrary(zsl, c.library(), &error), qPrintable(error));

        ProjectBuilder project(dir.filePath(QStringLiteral("kicad.zem")));
        importEveryFootprint(zsl, project.path(), c.library().footprintNames());
        if (QTest::currentTestFailed())
            return;

        // Every footprint, under its source name, with one pin a kept pad of the source.
        QCOMPARE(project.count(QStringLiteral("14_fp_master")), footprints);
        int checked = 0;
        for (auto it = c.footprints().cbegin(); it != c.footprints().cend(); ++it) {
            const QVariant id = project.scalar(
                QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?"), {it.key()});
            QVERIFY2(id.isValid(), qPrintable(it.key()));
            QCOMPARE(QFileInfo(it->file).completeBaseName(), it.key());
            QStringList kept;
            for (const auto &pad : sourcePads(it->file)) {
                if (pad.second != QLatin1String("np_thru_hole"))
                    kept << (pad.first.isEmpty() ? KiCad::LibraryConverter::unnamedPin() : pad.first);
            }
            QCOMPARE(sourcePads(it->file).size(), it->sourcePads);
            QStringList pins =
                project.rows(QStringLiteral("SELECT pinname FROM `15_fp_detail` WHERE fp_reg_id = ?"), {id});
            QCOMPARE(pins.size(), it->sourcePads - it->droppedPads);
            QCOMPARE(
                project
                    .scalar(QStringLiteral("SELECT total_pins FROM `14_fp_master` WHERE fp_reg_id = ?"), {id})
                    .toInt(),
                pins.size());
            // Pin names are source pad names (those dropped were aperture-only, never a name of their own).
            for (const QString &pin : pins)
                QVERIFY2(kept.contains(pin), qPrintable(it.key() + QStringLiteral(": ") + pin));
            ++checked;
        }
        QCOMPARE(checked, footprints);

        // No padstack without layer rows, no pad that no padstack uses, no row pointing nowhere.
        QCOMPARE(
            project.count(QStringLiteral("05_padstack_master"),
                          QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `06_padstack_detail`)")),
            0);
        QCOMPARE(project.count(QStringLiteral("01_pad_master"),
                               QStringLiteral("pad_id NOT IN (SELECT pad_id FROM `06_padstack_detail`)")),
                 0);
        QCOMPARE(project.count(QStringLiteral("06_padstack_detail"),
                               QStringLiteral("pad_id NOT IN (SELECT pad_id FROM `01_pad_master`)")),
                 0);
        QCOMPARE(
            project.count(QStringLiteral("15_fp_detail"),
                          QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `05_padstack_master`)")),
            0);
        QCOMPARE(project.count(QStringLiteral("05_padstack_master")), c.library().padstacks.size());
        QCOMPARE(project.count(QStringLiteral("01_pad_master")), c.library().pads.size());
        QCOMPARE(project.count(QStringLiteral("15_fp_detail")), c.summary().pins);
        // Round rectangles keep their corner radius.
        QVERIFY(project.count(QStringLiteral("01_pad_master"), QStringLiteral("zempad_shape_id = 4")) > 0);
        QCOMPARE(project.count(QStringLiteral("01_pad_master"),
                               QStringLiteral("zempad_shape_id = 4 AND NOT cornerradiuschamfer > 0")),
                 0);
        // Slots and drills arrived as holes on their padstacks.
        QVERIFY(project.count(
                    QStringLiteral("06_padstack_detail"),
                    QStringLiteral("zempds_layer_id = 7 AND pad_id IN (SELECT pad_id FROM `01_pad_master` "
                                   "WHERE zempad_shape_id = 15)")) > 0);
    }

    // Footprints of a library uploaded from one project and downloaded into another that imported
    // the same library itself: each master padstack and pad arrives once, whatever the project's
    // own rows of the same names, and every downloaded footprint stands on those copies.
    void downloadBesideTheSameLibraryImportedHere()
    {
        TestSupport::MasterTestDb master;
        QVERIFY2(master.isValid(), qPrintable(master.errorString()));
        QTemporaryDir dir;
        KiCad::LibraryConverter c;
        for (const QString &name : kSharedPadLibraries)
            QVERIFY(c.addFolder(library(name)) > 0);
        const QStringList names = c.library().footprintNames();
        QVERIFY2(names.size() >= 300, qPrintable(QString::number(names.size())));
        const QString zsl = dir.filePath(QStringLiteral("kicad.zsl"));
        QString error;
        QVERIFY2(StandIn::writeLibrary(zsl, c.library(), &error), qPrintable(error));
        const QString source = ProjectBuilder(dir.filePath(QStringLiteral("a.zem"))).path();
        const QString target = ProjectBuilder(dir.filePath(QStringLiteral("b.zem"))).path();

        importEveryFootprint(zsl, source, names);
        if (QTest::currentTestFailed())
            return;
        {
            // A master librarian's upload: every revision approved at once.
            const QString projectName = QStringLiteral("KiCadRoundTrip");
            g_localDBFilePath = source;
            g_userId = 1;
            PadstackWrapper wrapper;
            wrapper.setCustomNode(projectName);
            ZemraLocalDB db;
            QCOMPARE(db.insert_MasterDB(projectName, -1, -1111), 3);
            DefaultConnection::close();
        }
        QCOMPARE(master
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE review_status = 2 AND "
                                            "active_status = 1 AND revision_number = 1"))
                     .toInt(),
                 names.size());

        importEveryFootprint(zsl, target, names);
        if (QTest::currentTestFailed())
            return;
        ProjectBuilder b = ProjectBuilder::open(target);
        QCOMPARE(b.count(QStringLiteral("14_fp_master")), names.size());
        const int padstacksBefore = b.count(QStringLiteral("05_padstack_master"));
        const int padsBefore = b.count(QStringLiteral("01_pad_master"));
        QHash<int, QSet<int>> padstackCopies; // master padstack -> the project padstacks its pins went to
        g_localDBFilePath = target;
        ZemraLocalDB db;
        ZemraMasterDB mdb;
        QVERIFY(TestSupport::connectRowSignals(&mdb, &db, Qt::DirectConnection));
        for (const QString &name : names) {
            const int before = b.scalar(QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt();
            db.setDownloadDetail(true, false);
            const int result = mdb.fetch_Fp_Master_MDB(name, 1);
            db.setDownloadDetail(false, false);
            QVERIFY2(result == 1, qPrintable(QStringLiteral("%1: %2").arg(name).arg(result)));
            const int fp =
                b.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_reg_id > ?"), {before})
                    .toInt();
            QVERIFY2(fp > 0, qPrintable(name));
            const QHash<QString, int> masterPins = byKey(master.rows(
                QStringLiteral(
                    "SELECT d.pinname, d.point_x, d.point_y, d.pds_reg_id FROM `15_fp_detail` d JOIN "
                    "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = ? AND "
                    "f.revision_number = 1"),
                {name}));
            const QHash<QString, int> pins = byKey(b.values(
                QStringLiteral(
                    "SELECT pinname, point_x, point_y, pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?"),
                {fp}));
            QCOMPARE(QSet<QString>(pins.keyBegin(), pins.keyEnd()),
                     QSet<QString>(masterPins.keyBegin(), masterPins.keyEnd()));
            for (auto it = masterPins.cbegin(); it != masterPins.cend(); ++it) {
                if (it.value() > 0 && pins.value(it.key()) > 0)
                    padstackCopies[it.value()].insert(pins.value(it.key()));
            }
        }
        DefaultConnection::close();
        QVERIFY(!padstackCopies.isEmpty());
        QStringList several = onSeveralCopies(padstackCopies, "padstack");
        QVERIFY2(several.isEmpty(), qPrintable(QStringLiteral("%1 of %2 master padstacks: %3")
                                                   .arg(several.size())
                                                   .arg(padstackCopies.size())
                                                   .arg(several.mid(0, 5).join(QStringLiteral(", ")))));
        const int newPadstacks = b.count(QStringLiteral("05_padstack_master")) - padstacksBefore;
        QVERIFY2(newPadstacks <= padstackCopies.size(),
                 qPrintable(QStringLiteral("%1 new padstack rows for %2 master padstacks")
                                .arg(newPadstacks)
                                .arg(padstackCopies.size())));

        // The layer rows of each master padstack against its one copy: a master pad on one pad here.
        QHash<int, QSet<int>> padCopies;
        const QString layers = QStringLiteral(
            "SELECT zempds_layer_id, seq_id, pad_id FROM `06_padstack_detail` WHERE pds_reg_id = ?");
        for (auto it = padstackCopies.cbegin(); it != padstackCopies.cend(); ++it) {
            const QHash<QString, int> masterLayers = byKey(master.rows(layers, {it.key()}));
            const QHash<QString, int> copyLayers = byKey(b.values(layers, {*it->cbegin()}));
            QCOMPARE(QSet<QString>(copyLayers.keyBegin(), copyLayers.keyEnd()),
                     QSet<QString>(masterLayers.keyBegin(), masterLayers.keyEnd()));
            for (auto layer = masterLayers.cbegin(); layer != masterLayers.cend(); ++layer)
                padCopies[layer.value()].insert(copyLayers.value(layer.key()));
        }
        several = onSeveralCopies(padCopies, "pad");
        QVERIFY2(several.isEmpty(), qPrintable(QStringLiteral("%1 of %2 master pads: %3")
                                                   .arg(several.size())
                                                   .arg(padCopies.size())
                                                   .arg(several.mid(0, 5).join(QStringLiteral(", ")))));
        const int newPads = b.count(QStringLiteral("01_pad_master")) - padsBefore;
        QVERIFY2(
            newPads <= padCopies.size(),
            qPrintable(
                QStringLiteral("%1 new pad rows for %2 master pads").arg(newPads).arg(padCopies.size())));
    }
};

QTEST_MAIN(TestKiCadImport)
#include "tst_kicadimport.moc"
