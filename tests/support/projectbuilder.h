#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Builds small project files for tests on a connection of its own, so it never disturbs
// the program's default connection. The file is a copy of the built template.
class ProjectBuilder
{
public:
    // Copies the template to `path` (replacing any file there) and opens it.
    explicit ProjectBuilder(const QString &path);
    // Opens an existing file without copying anything.
    static ProjectBuilder open(const QString &path);
    ~ProjectBuilder();
    ProjectBuilder(ProjectBuilder &&other) noexcept;
    ProjectBuilder(const ProjectBuilder &) = delete;
    ProjectBuilder &operator=(const ProjectBuilder &) = delete;

    QString path() const { return m_path; }
    bool isOpen() const;

    struct Pad
    {
        QString name;
        int unitId = 3;
        int mountTypeId = 1;
        int shapeId = 16;
        double diameter = 1.0;
        double width = 1.0;
        double height = 1.0;
        int revision = 1;
        int revNoCloud = 0;
        int isDownloaded = 0;
        int cloudId = 0;
    };
    int addPad(const Pad &pad);
    int addPad(const QString &name) { return addPad(Pad{name}); }

    struct Padstack
    {
        QString name;
        int mountTypeId = 1;
        int revision = 1;
        int revNoCloud = 0;
        int isDownloaded = 0;
        int cloudId = 0;
    };
    int addPadstack(const Padstack &padstack);
    int addPadstack(const QString &name) { return addPadstack(Padstack{name}); }
    void addPadstackLayer(int pdsRegId, int layerId, int padId, int seqId = 0);

    struct Footprint
    {
        QString name;
        int mountTypeId = 1;
        int packageId = 0;
        double compHeight = 1.0;
        int unitId = 3;
        int totalPins = 0;
        QString source = QStringLiteral("test");
        int revision = 1;
        int revNoCloud = 0;
        int isDownloaded = 0;
        int cloudId = 0;
    };
    int addFootprint(const Footprint &footprint);
    int addFootprint(const QString &name) { return addFootprint(Footprint{name}); }
    void addPin(int fpRegId, int pdsRegId, const QString &pinName, double x = 0, double y = 0,
                double orientation = 0, int mountSide = 1);

    // Runs any statement with positional values; fails the running test on error.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid value.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});
    // Every row of a query as its fields joined by "|", sorted: for comparisons where the order
    // of the rows is not what a test is about.
    QStringList rows(const QString &sql, const QVariantList &values = {});
    // Every row of a query as its column values, in the query's order.
    QList<QVariantList> values(const QString &sql, const QVariantList &values = {});

    void begin();
    void commit();

private:
    ProjectBuilder() = default;
    void openConnection();

    QString m_path;
    QString m_connection;
};
