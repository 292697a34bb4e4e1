#pragma once

// State shared by every ZemraLocalDB of the process (one value each), and helpers of the
// class's source files.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class QSqlQuery;

extern const QString DRIVER;          // "QSQLITE", the driver of project files
extern bool isUploadMultiplePds;      // several padstacks go up in one request
extern QList<int> globalPadRegIdList; // local pad ids already sent in the current upload or import
extern QString g_tempZemPath;         // project file set aside by removeProject for deleteProject
extern QString g_zemPath;             // other project file of a project-to-project import

namespace LocalDb {

// True when the file holds the project tables every operation relies on.
bool hasProjectTables();

// Prepares `sql` on `query` and runs it with `values` bound in order to its positional
// parameters. False when it fails; `query` then holds the error.
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values);

// A savepoint on the project file's open transaction: what is written while it stands is kept
// only through keep(); otherwise it is taken back when the object goes (or at undo()), so a step
// that fails half-way leaves the project as it was.
class Savepoint
{
public:
    explicit Savepoint(const char *name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    // False when the savepoint could not be set: nothing may be written then.
    bool isActive() const { return m_active; }
    // Keeps what was written; false when the release fails (the destructor then takes it back).
    bool keep();
    // Takes back what was written, now rather than at the end of the scope.
    void undo();

private:
    bool run(const char *verb) const;
    QString m_name;
    bool m_active = false;
};

// Writes to the project file that stand or fall together (a sync's delete and download, the
// import of one item with everything under it). What the call wrote to the file before is
// committed first, so that a step that fails can roll the file's transaction back whole and leave
// the file as it was, byte for byte. Where that commit fails (another process holds the file), a
// savepoint takes the step's writes back instead. The connection points at the project file when
// it is made, and at keep() and undo(); the writes between may take turns with the master.
class ProjectStep
{
public:
    ProjectStep();
    ~ProjectStep();
    ProjectStep(const ProjectStep &) = delete;
    ProjectStep &operator=(const ProjectStep &) = delete;

    // False when neither the commit nor the savepoint could be made: nothing may be written then.
    bool isActive() const { return m_whole || (m_savepoint && m_savepoint->isActive()); }
    // Keeps what the step wrote. False when it could not be kept: the step's writes are taken
    // back then (undo()), as for a failure.
    bool keep();
    // Takes back what the step wrote.
    void undo();

private:
    bool m_whole;
    std::unique_ptr<Savepoint> m_savepoint;
};

// The project table of an item kind (ZemraLocalDB::ItemKind's order: 0 footprint, 1 padstack,
// 2 pad), its key, name and master note columns.
struct ItemTable
{
    const char *table;
    const char *key;
    const char *name;
    const char *cloud;
};
const ItemTable &itemTable(int kind);

// The names the program gave items on arrival (zemralocaldb_arrivalnames.cpp). An item that came
// into the project while another row held its master's name took a free name of the program's
// choosing; the project file records it, and the name-back gives the master's name back to such
// items only. `kind` is ZemraLocalDB::ItemKind's (0 footprint, 1 padstack, 2 pad), `id` the row's
// key. Each runs on the project file the default connection points at; false (-1) when the file
// could not be read or written, logged.
namespace ArrivalNames {
// Records that the program gave row `id` the name `name`; the table is made in a project file
// from before it.
bool record(int kind, int id, const QString &name);
// The row's name is no longer one the program gave: the user saved the row under a name, the
// master's name was given back, or the row goes.
bool end(int kind, int id);
// 1 when the program gave row `id` the name `name` it carries, 0 when not (or not recorded).
int given(int kind, int id, const QString &name);
// The rows of a kind whose name the program gave and that they still carry, with their master
// note (0 for none), in id order. Records that no longer hold go on the way.
struct GivenRow
{
    int id = 0;
    QString name;
    int masterId = 0;
};
bool givenRows(int kind, QList<GivenRow> *rows);

// The insert of an item that comes in under a name of the program's choosing (`giving`) and the
// record of that name: both or neither. An item under its own name needs no record.
class GivenName
{
public:
    GivenName(int kind, const QString &name, bool giving);
    // False when the two cannot be made one step: nothing may be inserted then.
    bool ready() const { return !m_savepoint || m_savepoint->isActive(); }
    // After the insert gave row `id` (0 for none): the id with its name recorded, or 0 with the
    // insert taken back.
    int keep(int id);

private:
    int m_kind;
    QString m_name;
    std::optional<Savepoint> m_savepoint;
};
} // namespace ArrivalNames

// The counts by name of a run of candidate names in the project file: a name, then the
// candidates made of it (Names::candidate), as a search for a free name asks for them one after
// the other. The names of the run all begin alike, so one read of the name column's index range
// answers them all, where a count per name would cost a statement per copy a name already has.
// Names outside the run are counted one by one. Good for one search: the table must not change
// meanwhile.
class NameRun
{
public:
    // `countSql`: the count for one name, with one "?" for it.
    NameRun(const char *table, const char *column, const char *countSql);
    // The rows of `name`; false, with the reason in *error, when they could not be counted.
    bool count(const QString &name, int *count, QString *error);

    // The lookups of one search point the connection at the project file step after step. Once
    // one did, inside a call, the next finds it there as long as nothing turned it meanwhile:
    // notePointedAtProject() after a lookup pointed it there, stillOnProject() before the next.
    void notePointedAtProject();
    bool stillOnProject() const;

private:
    QString m_table;
    QString m_column;
    const char *m_countSql; // a text of the program's own, there while it runs
    bool m_read = false;    // the range was looked up (or could not be: m_ranged stays false)
    bool m_ranged = false;  // m_counts holds every name that starts with m_prefix
    QString m_prefix;
    QHash<QString, int> m_counts;
    quint64 m_pointedInCall = 0;     // the call, and the turn of the connection, of the last
    quint64 m_pointedGeneration = 0; // lookup that pointed it at the project file
};

} // namespace LocalDb
