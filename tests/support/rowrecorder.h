#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ZemraMasterDB;

namespace TestSupport {

// The five connections start-up makes between a master client's row signals and the project
// database's row slots, string-based with the exact parameter type lists. `receiver` is a
// ZemraLocalDB or a stand-in with the same slots. False when any connection fails.
bool connectRowSignals(ZemraMasterDB *mdb, QObject *receiver, Qt::ConnectionType type = Qt::AutoConnection);

// A recording stand-in for the project side of the row signals: its slots have the parameter
// lists of ZemraLocalDB's row slots. Every call is noted with its kind and values; the header
// slots return the configured local ids.
class RowRecorder : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString kind; // "fp", "pds", "pad", "layer", "pin"
        QVariantList values;
    };
    QList<Call> calls;

    int fpResult = 500;
    QList<int> pdsResults; // taken in turn; when empty: nextPds, nextPds + 1, ...
    QList<int> padResults; // taken in turn; when empty: nextPad, nextPad + 1, ...
    int nextPds = 600;
    int nextPad = 700;

    // The values of every call of one kind, in call order.
    QList<QVariantList> of(const QString &kind) const;
    // The kind of every call, in call order.
    QStringList kinds() const;

public slots:
    int addFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                    int totalPins, QString source, int revisionNumber);
    int addPadstackMaster(QString pdsName, int pdsMountTypeId, int revisionNumber);
    void add_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y, QString pinname,
                       double orientation, int zemfp_mntside_id);
    int addPadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                     double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                     double cornerLeftRight, int sideCount, double thickNess, int spokeCount,
                     double spokeWidth, int spokeAngle, double offsetX, double offsetY, QString drillChar,
                     double drillCharSize, double toleranCep, double toleranCen, QString plated,
                     double pasteExpansion, double maskeExpansion, double innerdia, int keepout_obstruct_type,
                     int revisionNumber);
    void add_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId);

protected:
    // Runs at the start of every slot, before the call is noted.
    virtual void beforeCall() {}

private:
    void record(const char *kind, const QVariantList &values);
};

} // namespace TestSupport
