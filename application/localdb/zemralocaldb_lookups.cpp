// Name and revision lookups of the project file, and the searches for a name that is free in
// the project and, while a user is logged in, in the master database.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace {

const QString kMySqlDriver = QStringLiteral("QMYSQL");

// Counts the rows that `sql` (one "?" for the name) finds on the current default connection.
bool countRows(const char *sql, const QString &name, int *count, QString *error)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(query, QString::fromLatin1(sql), {name})) {
        *error = query.lastError().text();
        return false;
    }
    *count = 0;
    while (query.next())
        *count = query.value(0).toInt();
    return true;
}

} // namespace

namespace LocalDb {

NameRun::NameRun(const char *table, const char *column, const char *countSql)
    : m_table(QString::fromLatin1(table)), m_column(QString::fromLatin1(column)), m_countSql(countSql)
{}

bool NameRun::count(const QString &name, int *count, QString *error)
{
    if (!m_read) {
        m_read = true;
        // The first name asked is the one the candidates are made of (Names::candidate).
        m_prefix = name;
        // Every name that starts with the prefix lies between it and the prefix with its last
        // character raised by one (the file compares texts by their bytes, in code point order).
        const QChar last = m_prefix.isEmpty() ? QChar() : m_prefix.back();
        if (!m_prefix.isEmpty() && !last.isSurrogate() && last.unicode() < 0xD7FF) {
            QString end = m_prefix;
            end.back() = QChar(last.unicode() + 1);
            QSqlQuery query(DefaultConnection::handle());
            if (!DefaultConnection::exec(
                    query,
                    QStringLiteral("SELECT %1 FROM `%2` WHERE %1 >= ? AND %1 < ?").arg(m_column, m_table),
                    {m_prefix, end})) {
                *error = query.lastError().text();
                return false;
            }
            while (query.next())
                ++m_counts[query.value(0).toString()];
            m_ranged = true;
        }
    }
    if (m_ranged && name.startsWith(m_prefix)) {
        *count = m_counts.value(name, 0);
        return true;
    }
    return countRows(m_countSql, name, count, error);
}

void NameRun::notePointedAtProject()
{
    m_pointedInCall = DefaultConnection::callNumber();
    m_pointedGeneration = DefaultConnection::generation();
}

bool NameRun::stillOnProject() const
{
    // Within one call the file's identity is looked at once and its transaction begun once;
    // any turn of the connection raises its generation.
    return m_pointedInCall != 0 && m_pointedInCall == DefaultConnection::callNumber() &&
           m_pointedGeneration == DefaultConnection::generation();
}

} // namespace LocalDb

namespace {

// Texts and SQL of the three free-name searches, in the order of ItemKind.
struct NameSearch
{
    const char *slot; // "footprintName_Exists"
    const char *word; // "fpName"
    const char *sql;  // the count, the same text on the project file and on the master
};

const NameSearch kNameSearches[] = {
    {"footprintName_Exists", "fpName", "SELECT COUNT(*) as result FROM `14_fp_master` WHERE fp_name = ?"},
    // Backquotes: single quotes would be read as a string by the master.
    {"padstackName_Exists", "pdsName",
     "SELECT COUNT(*) as result FROM `05_padstack_master` WHERE pds_name = ?"},
    {"padName_Exists", "padName", "SELECT COUNT(*) as result FROM `01_pad_master` WHERE pad_name = ?"},
};

} // namespace

int ZemraLocalDB::countByName(const char *slot, const char *sql, const QString &name, bool *failed,
                              LocalDb::NameRun *run)
{
    if (failed)
        *failed = true;
    LogLine::info(QLatin1String(slot) % QLatin1String(": ") % name);
    // The project file holds the names; a count taken on another file would mean nothing.
    if (!run || !run->stillOnProject()) {
        if (!DefaultConnection::isDriverAvailable(DRIVER))
            return -1;
        if (!openProjectFile(slot))
            return -1;
        if (run)
            run->notePointedAtProject();
    }
    int count = 0;
    QString error;
    if (!(run ? run->count(name, &count, &error) : countRows(sql, name, &count, &error))) {
        qInfo().noquote().nospace() << slot << " query not exec(): " << error;
        return 0;
    }
    if (failed)
        *failed = false;
    const QString number = QString::number(count);
    LogLine::info(QLatin1String(slot) % QLatin1String("() result and ret value is: ") % number %
                  QLatin1Char(' ') % number);
    return count;
}

namespace LocalDb {

const ItemTable &itemTable(int kind)
{
    static const ItemTable tables[] = {{"14_fp_master", "fp_reg_id", "fp_name", "fp_reg_id_cloud"},
                                       {"05_padstack_master", "pds_reg_id", "pds_name", "pds_reg_id_cloud"},
                                       {"01_pad_master", "pad_id", "pad_name", "pad_id_cloud"}};
    return tables[kind];
}

} // namespace LocalDb

namespace {

// The count by name of each item kind, in the order of ItemKind.
const struct
{
    const char *slot;
    const char *sql;
} kItemCounts[] = {
    {"fp_exists_ldb", "SELECT COUNT(*) as result FROM `14_fp_master` WHERE fp_name = ?"},
    {"padstack_exists_ldb", "SELECT COUNT(*) as result FROM `05_padstack_master` WHERE pds_name = ?"},
    {"pad_exists_ldb", "SELECT COUNT(*) as result FROM `01_pad_master` WHERE pad_name = ?"},
};

} // namespace

int ZemraLocalDB::takenCount(ItemKind kind, const QString &name, LocalDb::NameRun *run)
{
    const auto &c = kItemCounts[int(kind)];
    bool failed = true;
    const int count = countByName(c.slot, c.sql, name, &failed, run);
    return failed ? -1 : count;
}

int ZemraLocalDB::masterNameCount(ItemKind kind, const QString &name)
{
    const NameSearch &s = kNameSearches[static_cast<int>(kind)];
    int count = -1;
    QString error;
    if (!m_masterdb.connectMDB() || !DefaultConnection::isOpenOnMySql())
        qInfo().noquote().nospace() << s.slot << ": the master database is not connected";
    else if (!countRows(s.sql, name, &count, &error))
        qInfo().noquote().nospace() << s.slot << " cloud select count query error: " << error;
    m_masterdb.closeMDB();
    return count;
}

LocalDb::NameRun ZemraLocalDB::nameRun(ItemKind kind)
{
    const LocalDb::ItemTable &t = LocalDb::itemTable(int(kind));
    return LocalDb::NameRun(t.table, t.name, kItemCounts[int(kind)].sql);
}

int ZemraLocalDB::fp_exists_ldb(QString fpName)
{
    DefaultConnection::CallScope scope;
    const auto &c = kItemCounts[int(ItemKind::Footprint)];
    return countByName(c.slot, c.sql, fpName);
}

int ZemraLocalDB::padstack_exists_ldb(QString pdsName)
{
    DefaultConnection::CallScope scope;
    const auto &c = kItemCounts[int(ItemKind::Padstack)];
    return countByName(c.slot, c.sql, pdsName);
}

int ZemraLocalDB::pad_exists_ldb(QString padName)
{
    DefaultConnection::CallScope scope;
    const auto &c = kItemCounts[int(ItemKind::Pad)];
    return countByName(c.slot, c.sql, padName);
}

int ZemraLocalDB::valueByName(const char *slot, const char *sql, int noValue, const char *errText,
                              const char *endText, const QString &name)
{
    qInfo().noquote().nospace() << slot << ": " << name;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return noValue;
    if (!openProjectFile(slot))
        return noValue;
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, QString::fromLatin1(sql));
    query.bindValue(0, name);
    if (!query.exec()) {
        qInfo().noquote().nospace() << errText << query.lastError().text();
        return noValue;
    }
    int value = noValue;
    while (query.next())
        value = query.value(0).toInt();
    qInfo().noquote().nospace() << endText << value;
    return value;
}

int ZemraLocalDB::getFpRevisionNo(QString fpName)
{
    DefaultConnection::CallScope scope;
    return valueByName("getFpRevisionNo", "SELECT revision_number FROM `14_fp_master` WHERE fp_name = ?", 0,
                       "getFpRevisionNo query Error: ", "getFpRevisionNo is: ", fpName);
}

int ZemraLocalDB::getFpDownloadedValue(QString fpName)
{
    DefaultConnection::CallScope scope;
    return valueByName("getFpDownloadedValue", "SELECT is_downloaded FROM `14_fp_master` WHERE fp_name = ?",
                       -1, "getFpDownloadedValue query Error: ", "getFpDownloadedValue is: ", fpName);
}

int ZemraLocalDB::getFpRevNoCloud(QString fpName)
{
    DefaultConnection::CallScope scope;
    return valueByName("getFpRevNoCloud", "SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?", -1,
                       "getFpRevNoCloud query Error: ", "getFpRevNoCloud is: ", fpName);
}

int ZemraLocalDB::getFpRegId(QString fpName)
{
    DefaultConnection::CallScope scope;
    return valueByName("getFpRegId", "SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?", 0, "Error ",
                       "getFpRegId is: ", fpName);
}

// The id of the padstack of that name (the newest when several share it), 0 when none: the
// new-padstack dialog reads back the row the tree has just inserted.
int ZemraLocalDB::getPdsRegId(QString pdsName)
{
    DefaultConnection::CallScope scope;
    return valueByName("getPdsRegId",
                       "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? ORDER BY pds_reg_id",
                       0, "Error ", "getPdsRegId is: ", pdsName);
}

QString ZemraLocalDB::reName_ldb(QString name)
{
    LogLine::info(QLatin1String("rename_ldb: ") % name);
    return m_masterdb.reName(name);
}

QString ZemraLocalDB::footprintName_Exists(QString fpName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "footprintName_Exists: " << fpName;
    return freeName(ItemKind::Footprint, fpName);
}

QString ZemraLocalDB::padstackName_Exists(QString pdsName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "padstackName_Exists: " << pdsName;
    return freeName(ItemKind::Padstack, pdsName);
}

QString ZemraLocalDB::padName_Exists(QString padName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "padName_Exists: " << padName << ", user_Id: " << g_userId;
    // Without a login a pad keeps its name: the callers test the project themselves.
    if (g_userId < 1)
        return padName;
    return freeName(ItemKind::Pad, padName);
}

QString ZemraLocalDB::freeName(ItemKind kind, QString name,
                               const std::function<int(const QString &)> &sameItem, int *sameId,
                               bool *masterTook, const SameInMaster &sameInMaster, MasterItem *inMaster)
{
    const NameSearch &s = kNameSearches[static_cast<int>(kind)];
    if (masterTook)
        *masterTook = false;
    if (inMaster)
        *inMaster = MasterItem();
    if (!DefaultConnection::isDriverAvailable(DRIVER) || !DefaultConnection::isDriverAvailable(kMySqlDriver))
        return QStringLiteral("Error");

    // The candidates are the name, then the name with a counter (Names::candidate). Each round
    // walks them on until one is free in the project, then (logged in) in the master. A name the
    // master check passed over goes back to the project, which may hold the next one. Every step
    // raises the counter, so the rounds end.
    const QString base = name;
    int counter = 0;
    // The master's item that is the very item, found under a candidate the master check came to
    // after the project's: it is taken once the project is found free of that name too.
    MasterItem sameOnCloud;
    QString sameOnCloudName;
    for (;;) {
        if (!openProjectFile(s.slot)) {
            qInfo().noquote().nospace() << "Failed to connect local DB. " << g_localDBFilePath;
            return QStringLiteral("ErrorLocal");
        }
        qDebug() << "DB connected.";

        LocalDb::NameRun inProject = nameRun(kind);
        for (;;) {
            int count = 0;
            QString error;
            if (!inProject.count(name, &count, &error)) {
                qInfo().noquote().nospace() << s.slot << " select count query error: " << error;
                closeDB();
                return QStringLiteral("ErrorLocal");
            }
            qInfo().noquote().nospace() << s.word << " count is: " << count;
            if (count == 0)
                break;
            if (sameItem) {
                // A project row of the name may be the very item: it is taken, not copied.
                const int same = sameItem(name);
                if (same < 0) {
                    closeDB();
                    return QStringLiteral("ErrorLocal");
                }
                if (same > 0) {
                    qInfo().noquote().nospace() << s.word << ": " << name << " is the same item on local.";
                    *sameId = same;
                    closeDB();
                    return name;
                }
            }
            qInfo().noquote().nospace() << s.word << ": " << name << " exists already on local.";
            name = Names::candidate(base, ++counter);
            qInfo().noquote().nospace() << "new " << s.word << ": " << name;
        }

        if (sameOnCloud.id > 0 && name == sameOnCloudName) {
            qInfo().noquote().nospace() << s.word << ": " << name << " is the same item on cloud.";
            if (inMaster)
                *inMaster = sameOnCloud;
            closeDB();
            return name;
        }
        if (g_userId < 1) {
            qInfo().noquote().nospace() << s.word << ": " << name << " not exists on Local.";
            closeDB();
            return name;
        }
        qInfo().noquote().nospace() << s.word << ": " << name << "not exists already on local.";
        closeDB();

        // Counting on anything but the master would take the project's answer for the master's.
        if (!m_masterdb.connectMDB() || !DefaultConnection::isOpenOnMySql()) {
            qInfo().noquote().nospace()
                << s.slot << " cloud select count query error: the master database is not connected";
            m_masterdb.closeMDB();
            return QStringLiteral("ErrorCloud");
        }
        bool renamedOnCloud = false;
        for (;;) {
            int count = 0;
            QString error;
            if (!countRows(s.sql, name, &count, &error)) {
                qInfo().noquote().nospace() << s.slot << " cloud select count query error: " << error;
                m_masterdb.closeMDB();
                return QStringLiteral("ErrorCloud");
            }
            qInfo().noquote().nospace() << s.word << " count is: " << count;
            if (count == 0)
                break;
            if (sameInMaster) {
                // The master's row of the name may be the very item: the name is kept.
                const MasterItem same = sameInMaster(name);
                if (same.id < 0) {
                    m_masterdb.closeMDB();
                    return QStringLiteral("ErrorCloud");
                }
                if (same.id > 0 && !renamedOnCloud) {
                    qInfo().noquote().nospace() << s.word << ": " << name << " is the same item on cloud.";
                    if (inMaster)
                        *inMaster = same;
                    m_masterdb.closeMDB();
                    return name;
                }
                if (same.id > 0) {
                    sameOnCloud = same;
                    sameOnCloudName = name;
                    break;
                }
            }
            qInfo().noquote().nospace() << s.word << " : " << name << " exists already on cloud.";
            name = Names::candidate(base, ++counter);
            qInfo().noquote().nospace() << "new " << s.word << " : " << name;
            renamedOnCloud = true;
            if (masterTook)
                *masterTook = true;
        }
        if (!renamedOnCloud) {
            qInfo().noquote().nospace() << s.word << ": " << name << " not exists on Local and Cloud.";
            m_masterdb.closeMDB();
            return name;
        }
        qInfo().noquote().nospace() << s.word << ": " << name << " not exists on Cloud.";
        m_masterdb.closeMDB();
    }
}
