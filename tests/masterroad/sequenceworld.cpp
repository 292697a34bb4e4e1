/*
 * Plays several users who work against one master, each with project files of their own, through
 * the program's own database classes and table models. setUp() must come first: it makes the
 * accounts, the users and their projects. generate() then draws a step that fits what a user can
 * do at that moment, and run() carries a step out and gives the program's codes and reasons. The
 * program learns who acts, and on which file, from shared state that actAs() sets. Review lists
 * stay as last read until the user opens or finishes a review, so a decision may rest on numbers
 * the master has since left behind.
 */
#include "sequenceworld.h"

#include "masterseed.h"
#include "mastertestdb.h"
#include "models/fplibtablemodel.h"
#include "models/padlibtablemodel.h"
#include "models/pslibtablemodel.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "projectbuilder.h"
#include "sequencelibrary.h"
#include "shell/globals.h"
#include "tree/padstackwrapper.h"
#include "uploadfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Sequences {

namespace {

const QString kFp = QStringLiteral("fp");
const QString kPds = QStringLiteral("pds");
const QString kPad = QStringLiteral("pad");

// The project name the window shows for a file: its name without ".zem".
QString projectName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

// A copy of the demo project that keeps only the named footprints and unlinked padstacks, taken
// away with the program's own cascade delete; false when that failed.
bool demoSubset(const QString &path, const QStringList &footprints, const QStringList &padstacks)
{
    // QFile::copy() does not overwrite, so a file left at this path would make the copy fail.
    QFile::remove(path);
    // A copy takes over the permissions of its source, which may be read-only, and the deletes
    // below have to write to it.
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    const Library lib = Library::readProject(path);
    // The delete calls are given an id and no path; the file they work on is the one named here.
    g_localDBFilePath = path;
    ZemraLocalDB db;
    QSet<int> linked;
    for (const ItemRow &fp : lib.footprints) {
        if (footprints.contains(fp.name))
            continue;
        // -2 is the code of a footprint delete that went through, the same one successCode() gives
        // for a delete step. The padstack delete below is judged differently: there a negative
        // code means failure.
        if (db.delete_FpAndUnderData(fp.id) != -2)
            return false;
    }
    // The file is read again because the cascade may have taken padstacks along with the
    // footprints, and only links from the footprints still there should protect a padstack.
    const Library left = Library::readProject(path);
    for (const ItemRow &fp : left.footprints)
        for (const PinRow &pin : fp.pins)
            linked.insert(pin.padstack);
    for (const ItemRow &pds : left.padstacks) {
        if (linked.contains(pds.id) || padstacks.contains(pds.name))
            continue;
        if (db.delete_PdsAndUnderData(pds.id) < 0)
            return false;
    }
    g_localDBFilePath.clear();
    // Comparing the counts finds a wanted name that the demo does not have: eight names asked for
    // and seven footprints left gives false. The padstack names are not checked this way.
    return Library::readProject(path).footprints.size() == footprints.size();
}

// A footprint of `pins` pins on one padstack, in a row.
void addRowFootprint(ProjectBuilder &p, const QString &name, int padstack, int pins, double pitch)
{
    ProjectBuilder::Footprint fp{name};
    fp.totalPins = pins;
    const int id = p.addFootprint(fp);
    // Pins are numbered from 1 while the position counts from 0: four pins at a pitch of 2.54 lie
    // at 0, 2.54, 5.08 and 7.62.
    for (int i = 0; i < pins; ++i)
        p.addPin(id, padstack, QString::number(i + 1), i * pitch, 0, 0, 1);
}

} // namespace

QString Step::text() const
{
    // An empty kind is written as "-" so that the arguments keep their place and parse() can read
    // the line back, as in "engineer open - 1". Words are parted by blanks, so a name in a step
    // must not contain one.
    return (QStringList{user, action, kind.isEmpty() ? QStringLiteral("-") : kind} + args)
        .join(QLatin1Char(' '));
}

Step Step::parse(const QString &line)
{
    const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Step s;
    // A line with fewer than three words gives a step without user or action, which run() answers
    // with "no user".
    if (words.size() < 3)
        return s;
    s.user = words.at(0);
    s.action = words.at(1);
    s.kind = words.at(2) == QLatin1String("-") ? QString() : words.at(2);
    s.args = words.mid(3);
    return s;
}

World::World(TestSupport::MasterTestDb *master, const QString &dir) : m_master(master), m_dir(dir) {}

World::~World() = default;

// The pointers are borrowed from m_users and come in the order setUp() made the users. generate()
// draws by position in this list, so another order gives other steps for the same seed.
QList<User *> World::users() const
{
    QList<User *> out;
    for (const auto &u : m_users)
        out << u.get();
    return out;
}

// Gives null for an unknown login; run() and importItems() turn that into a step that could not be
// carried out.
User *World::user(const QString &login) const
{
    for (const auto &u : m_users) {
        if (u->login == login)
            return u.get();
    }
    return nullptr;
}

QStringList World::projects() const
{
    QStringList out;
    for (const auto &u : m_users)
        out += u->projects;
    return out;
}

bool World::setUp(QString *error)
{
    // Two reviewers of the master group (the librarian and a second one) and two engineers.
    const QList<QVariantList> added{{4, QStringLiteral("reviewer"), QStringLiteral("Rev@2023"), 1},
                                    {5, QStringLiteral("designer"), QStringLiteral("Des@2023"), 3}};
    for (const QVariantList &u : added) {
        // The ids and groups written here must agree with those given to make() below: 4 in group
        // 1 and 5 in group 3. The librarian (1) and the engineer (3) get no rows here and must
        // already be in the master.
        if (!m_master->exec(
                QStringLiteral("INSERT INTO `user_dtls` (usr_id, login_key, password) VALUES (?, ?, ?)"),
                {u.at(0), u.at(1), u.at(2)}) ||
            !m_master->exec(
                QStringLiteral("INSERT INTO `usr_grp_mapping` (usr_id, usr_grp_id) VALUES (?, ?)"),
                {u.at(0), u.at(3)})) {
            *error = m_master->lastError();
            return false;
        }
    }
    const auto make = [this](const QString &login, int id, int group, bool uploads,
                             const QStringList &files) {
        auto u = std::make_shared<User>();
        u->login = login;
        u->id = id;
        u->group = group;
        // These names are what the master is expected to answer at login; the check at the end of
        // setUp() compares them, so a change in the seed's groups shows up there.
        u->groupName = group == 1 ? QStringLiteral("master_librarian") : QStringLiteral("library_engineers");
        u->permission = group == 1 ? QStringLiteral("Lib Full Access") : QStringLiteral("Lib Upload Access");
        u->reviewer = group == 1;
        u->uploads = uploads;
        for (const QString &f : files)
            u->projects << m_dir + QLatin1Char('/') + f;
        u->db = std::make_unique<ZemraLocalDB>();
        u->mdb = std::make_unique<ZemraMasterDB>();
        MasterSeed::connectByName(u->mdb.get(), u->db.get());
        // The list shares ownership, which keeps the plain pointer returned next valid after this
        // lambda's own pointer is gone.
        m_users << u;
        return u.get();
    };
    User *librarian = make(QStringLiteral("librarian"), 1, 1, true, {QStringLiteral("library.zem")});
    // Without the right to upload, this user never draws an upload step, but does draw reviews and
    // downloads.
    User *reviewer = make(QStringLiteral("reviewer"), 4, 1, false, {QStringLiteral("review.zem")});
    // Two files make the engineer the one user for whom an open step can be drawn; the others have
    // a single project.
    User *engineer = make(QStringLiteral("engineer"), 3, 3, true,
                          {QStringLiteral("bench.zem"), QStringLiteral("spare.zem")});
    User *designer = make(QStringLiteral("designer"), 5, 3, true, {QStringLiteral("desk.zem")});

    // The librarian's library: real parts of the demo, footprints that share padstacks among them.
    if (!demoSubset(librarian->projects.at(0),
                    {"RES_0402", "RES_0603", "CAP_0603", "LED_0603", "DIP_8", "DIP_14", "CAP_RADIAL_D5",
                     "TERMINAL_2P_5.08"},
                    {"VIA_C060D030"}) ||
        !demoSubset(engineer->projects.at(1), {"LED_0603", "RES_0402", "DIP_8"}, {})) {
        *error = QStringLiteral("the demo project could not be cut down");
        return false;
    }
    {
        // Nothing is added, so the reviewer's first items have to come by download or import.
        ProjectBuilder empty(reviewer->projects.at(0));
    }
    {
        // The engineer's own parts: padstacks A and B share pad P2, F stands on both, U on none;
        // and a through-hole padstack of a name the demo uses, on a pad of other values.
        ProjectBuilder p(engineer->projects.at(0));
        const UploadFixture::Project own = UploadFixture::build(p);
        // G stands on padstack B as F does, so what a review does to B concerns two footprints at
        // once.
        addRowFootprint(p, QStringLiteral("G"), own.b, 2, 2.0);
        ProjectBuilder::Pad pad{QStringLiteral("C1.60")};
        pad.diameter = 1.7;
        const int c = p.addPad(pad);
        const int th = p.addPadstack(QStringLiteral("TH_C160D100"));
        for (int layer : {1, 2, 3, 10})
            p.addPadstackLayer(th, layer, c);
        addRowFootprint(p, QStringLiteral("MYDIP"), th, 4, 2.54);
    }
    {
        // The other engineer made the same small parts, and an SMD padstack of a demo name.
        ProjectBuilder p(designer->projects.at(0));
        // The same builder as for the engineer, so uploads from both users meet in the master
        // under the same names.
        UploadFixture::build(p);
        ProjectBuilder::Pad pad{QStringLiteral("R0.90x0.95")};
        pad.width = 0.9;
        pad.height = 0.95;
        const int r = p.addPad(pad);
        const int smd = p.addPadstack(QStringLiteral("SMD_R090X095"));
        for (int layer : {1, 10, 12})
            p.addPadstackLayer(smd, layer, r);
        // The librarian's library keeps a footprint of this name too, so two users can send
        // revisions under one name.
        addRowFootprint(p, QStringLiteral("RES_0603"), smd, 2, 1.6);
    }

    // Each user logs in once, as the login page does.
    for (User *u : users()) {
        // The password is read back from the master, so the same loop serves the accounts added
        // above and those that were there before.
        const QString password =
            m_master->scalar(QStringLiteral("SELECT password FROM `user_dtls` WHERE usr_id = ?"), {u->id})
                .toString();
        if (u->mdb->verify_Login(u->login, password) != 1 || u->mdb->get_user_group() != u->groupName ||
            u->mdb->get_user_permission() != u->permission) {
            *error = QStringLiteral("%1 cannot log in").arg(u->login);
            return false;
        }
    }
    return true;
}

// Puts the program in the place of one user: the id, the rights, the open project's path and its
// name in the tree. It has to run before calls that work on the open project, or they would use
// the file of whoever acted last. Clearing the two item flags keeps the kind of an earlier step
// out of the next one.
void World::actAs(User *u)
{
    g_userId = u->id;
    u->db->setLoginUserDetail(u->groupName, u->permission);
    g_localDBFilePath = u->project();
    PadstackWrapper wrapper;
    wrapper.setCustomNode(projectName(u->project()));
    g_is_footprint = false;
    g_is_padstack = false;
}

// Reads the user's open project straight from its file, so it does not depend on actAs(). For
// padstacks it gives those no footprint stands on; for footprints it gives them all. Two rows of
// one name give that name twice.
QStringList World::projectNames(User *u, bool footprints)
{
    QStringList names;
    const Library lib = Library::readProject(u->project());
    QSet<int> linked;
    for (const ItemRow &fp : lib.footprints)
        for (const PinRow &pin : fp.pins)
            linked.insert(pin.padstack);
    if (footprints) {
        for (const ItemRow &fp : lib.footprints)
            names << fp.name;
    } else {
        for (const ItemRow &pds : lib.padstacks) {
            if (!linked.contains(pds.id))
                names << pds.name;
        }
    }
    return names;
}

QList<QPair<QString, int>> World::libraryRows(const QString &kind)
{
    QList<QPair<QString, int>> out;
    const auto read = [&out](QuickListModel &model, const char *nameRole, bool version) {
        for (int i = 0; i < model.rowCount(); ++i) {
            // The three models have different row types, so the fields are read as properties by
            // name. A name the row does not know gives an empty text or 0 and no error, so a
            // renamed property would go unnoticed here.
            const QObject *row = model.data(i).value<QuickListItemBase *>();
            out << qMakePair(row->property(nameRole).toString(),
                             version ? row->property("Version").toInt() : 0);
        }
    };
    if (kind == kFp) {
        FPLibTableModel model;
        model.initData();
        read(model, "Footprint", true);
    } else if (kind == kPds) {
        PSLibTableModel model;
        model.initData();
        read(model, "Padstack", true);
    } else {
        // Pads are listed without a version; the 0 is a filler that generate() leaves out of the
        // step.
        PadLibTableModel model;
        model.initData();
        read(model, "PadName", false);
    }
    return out;
}

QList<QPair<QString, int>> World::syncRows(User *u, bool footprints)
{
    actAs(u);
    QList<QPair<QString, int>> out;
    const auto read = [&out](QuickListModel &model, const char *nameRole) {
        for (int i = 0; i < model.rowCount(); ++i) {
            const QObject *row = model.data(i).value<QuickListItemBase *>();
            // Rows in another state offer nothing to sync. The number kept is the master's
            // revision, which run() later passes on as the one to bring the project to.
            if (row->property("Status").toString() == QLatin1String("Out of Sync"))
                out << qMakePair(row->property(nameRole).toString(),
                                 row->property("MasterDBVersion").toInt());
        }
    };
    if (footprints) {
        FPSyncTableModel model;
        model.initData();
        read(model, "Footprint");
    } else {
        PSSyncTableModel model;
        model.initData();
        read(model, "Padstack");
    }
    return out;
}

// Copies both lists into the user, replacing the old ones whichever kind was just reviewed. It
// does not call actAs() itself, so the caller must have done so. Between two calls the copies do
// not follow the master, just as an open page would not.
void World::readReviewLists(User *u)
{
    const auto read = [](QuickListModel &model, const char *nameRole) {
        QList<ReviewRecord> out;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QObject *row = model.data(i).value<QuickListItemBase *>();
            out << ReviewRecord{row->property(nameRole).toString(), row->property("ActiveVersion").toInt(),
                                row->property("PendingApproval").toInt(),
                                row->property("UploadedBy").toString()};
        }
        return out;
    };
    FPReviewTableModel fp;
    fp.initData();
    u->heldFootprints = read(fp, "Footprint");
    PSReviewTableModel pds;
    pds.initData();
    u->heldPadstacks = read(pds, "Padstack");
}

// Draws a user, then an action by weight, then its arguments from what that user's files and the
// master hold now. When the action finds nothing to work on, the result is an empty Step, which
// the caller has to expect. `index` is the place in the sequence and only sets the value of a pad
// edit.
Step World::generate(QRandomGenerator &random, int index)
{
    const QList<User *> all = users();
    User *u = all.at(random.bounded(all.size()));
    actAs(u);
    Step s;
    s.user = u->login;
    // The list must not be empty, so the branches below check it or, for import sources, can rely
    // on the several projects setUp() makes.
    const auto pick = [&random](const auto &list) { return list.at(random.bounded(list.size())); };
    // Up to `most` distinct names of a list, at least one.
    const auto some = [&random](QStringList list, int most) {
        QStringList out;
        // The count runs from 1 to the smaller of `most` and the list's size: of five names with
        // `most` 2, one or two are taken. Taking each name out of the list's copy keeps a row from
        // being drawn twice. An empty list must not get here.
        const int n = 1 + random.bounded(qMin(most, list.size()));
        while (out.size() < n)
            out << list.takeAt(random.bounded(list.size()));
        return out;
    };

    struct Weighted
    {
        const char *action;
        int weight;
    };
    // The weights are shares of their sum, not percentages. These add up to 58; uploading adds 24
    // and reviewing 30, so the librarian draws from 112 and uploads in 24 of 112 draws.
    QList<Weighted> actions{{"download", 22}, {"sync", 8},   {"clone", 5}, {"editpad", 8},
                            {"delete", 4},    {"import", 7}, {"open", 4}};
    if (u->uploads)
        actions << Weighted{"upload", 24};
    if (u->reviewer)
        actions << Weighted{"openreview", 6} << Weighted{"review", 24};
    // Actions left out, to see what hides behind a frequent fault.
    for (int i = actions.size() - 1; i >= 0; --i) {
        if (m_leftOut.contains(QLatin1String(actions.at(i).action)))
            actions.removeAt(i);
    }
    int total = 0;
    for (const Weighted &w : actions)
        total += w.weight;
    // The roll lies between 0 and total - 1, and each weight passed is taken off it. With the full
    // list a roll of 25 passes download (22), leaves 3 and lands in sync (8). At least one action
    // must be left in, or there is nothing to draw from.
    int roll = random.bounded(total);
    QString action;
    for (const Weighted &w : actions) {
        if (roll < w.weight) {
            action = QLatin1String(w.action);
            break;
        }
        roll -= w.weight;
    }
    s.action = action;

    if (action == QLatin1String("upload")) {
        // One upload in twenty sends the whole project and needs no names; of the rest, four in
        // five send footprints.
        if (random.bounded(20) == 0) {
            s.kind = QStringLiteral("project");
            return s;
        }
        const bool fp = random.bounded(5) > 0;
        QStringList names = projectNames(u, fp);
        if (names.isEmpty())
            return Step();
        s.kind = fp ? kFp : kPds;
        s.args = some(names, 2);
    } else if (action == QLatin1String("openreview")) {
    } else if (action == QLatin1String("review")) {
        // With both lists filled, footprints are chosen three times in four; with one filled, that
        // one is taken. When both are empty this picks footprints, and the check below ends the
        // draw.
        const bool fp = u->heldPadstacks.isEmpty() || (!u->heldFootprints.isEmpty() && random.bounded(4) > 0);
        const QList<ReviewRecord> held = fp ? u->heldFootprints : u->heldPadstacks;
        if (held.isEmpty())
            return Step();
        s.kind = fp ? kFp : kPds;
        QList<ReviewRecord> chosen;
        const int n = 1 + random.bounded(qMin(2, held.size()));
        QSet<QString> approvedNames;
        // A draw may hit a record already chosen, so the tries are limited to six. The first draw
        // always counts, so there is at least one decision, though there may be fewer than `n`.
        for (int tries = 0; chosen.size() < n && tries < 6; ++tries) {
            const ReviewRecord r = pick(held);
            bool taken = false;
            for (const ReviewRecord &c : qAsConst(chosen))
                taken = taken || (c.name == r.name && c.pending == r.pending);
            if (taken)
                continue;
            // The dialog refuses two approvals of one name.
            const bool approve = random.bounded(3) > 0 && !approvedNames.contains(r.name);
            // Remembering the name turns a second approval of it in this batch into a rejection.
            if (approve)
                approvedNames.insert(r.name);
            chosen << r;
            // "A:RES_0402:1:2:engineer" approves pending revision 2 over active revision 1,
            // uploaded by the engineer. review() splits the text at the colons again, so the order
            // of the fields matters and a name must not contain one.
            s.args << QStringLiteral("%1:%2:%3:%4:%5")
                          .arg(approve ? QLatin1Char('A') : QLatin1Char('R'))
                          .arg(r.name)
                          .arg(r.active)
                          .arg(r.pending)
                          .arg(r.uploadedBy);
        }
    } else if (action == QLatin1String("download")) {
        // Of twenty draws, 0 to 11 give a footprint, 12 to 16 a padstack and 17 to 19 a pad.
        const int which = random.bounded(20);
        s.kind = which < 12 ? kFp : which < 17 ? kPds : kPad;
        const auto rows = libraryRows(s.kind);
        if (rows.isEmpty())
            return Step();
        const auto row = pick(rows);
        s.args << row.first;
        if (s.kind != kPad)
            s.args << QString::number(row.second);
    } else if (action == QLatin1String("sync")) {
        const bool fp = random.bounded(4) > 0;
        auto rows = syncRows(u, fp);
        if (rows.isEmpty())
            return Step();
        const auto row = pick(rows);
        s.kind = fp ? kFp : kPds;
        s.args << row.first << QString::number(row.second);
    } else if (action == QLatin1String("clone") || action == QLatin1String("delete")) {
        // Clone and delete are drawn for footprints only, which is also the only table run() looks
        // the name up in.
        const QStringList names = projectNames(u, true);
        if (names.isEmpty())
            return Step();
        s.kind = kFp;
        s.args << pick(names);
    } else if (action == QLatin1String("editpad")) {
        const Library lib = Library::readProject(u->project());
        // Only pads that some padstack layer uses are collected, so an edit also changes the
        // content of a padstack and not just a loose pad.
        QSet<int> used;
        for (const ItemRow &pds : lib.padstacks)
            for (const LayerRow &l : pds.layers)
                used.insert(l.pad);
        if (used.isEmpty())
            return Step();
        // In id order: a set's order changes from run to run, a seed's steps must not.
        QList<int> ids = used.values();
        std::sort(ids.begin(), ids.end());
        s.kind = kPad;
        // The value grows with the step's index, so two edits in one sequence do not set the same
        // number: index 10 gives 0.430 and index 11 gives 0.443.
        s.args << lib.pads.value(pick(ids)).name << QString::number(0.3 + 0.013 * index, 'f', 3);
    } else if (action == QLatin1String("import")) {
        QList<QPair<User *, int>> sources;
        // A source can be another user's file or the user's own second project, but not the open
        // one. It is kept as login and position, so "engineer:1" means spare.zem.
        for (User *v : all) {
            for (int i = 0; i < v->projects.size(); ++i) {
                if (v->projects.at(i) != u->project())
                    sources << qMakePair(v, i);
            }
        }
        const auto source = pick(sources);
        const Library lib = Library::readProject(source.first->projects.at(source.second));
        const bool fp = random.bounded(5) > 0;
        QStringList names;
        if (fp) {
            for (const ItemRow &r : lib.footprints)
                names << r.name;
        } else {
            // The same rule for loose padstacks as in projectNames(), which cannot serve here
            // because it reads the user's open project and not the source.
            QSet<int> linked;
            for (const ItemRow &r : lib.footprints)
                for (const PinRow &pin : r.pins)
                    linked.insert(pin.padstack);
            for (const ItemRow &r : lib.padstacks) {
                if (!linked.contains(r.id))
                    names << r.name;
            }
        }
        if (names.isEmpty())
            return Step();
        s.kind = fp ? kFp : kPds;
        s.args << QStringLiteral("%1:%2").arg(source.first->login).arg(source.second) << some(names, 2);
    } else if (action == QLatin1String("open")) {
        if (u->projects.size() < 2)
            return Step();
        // Goes on to the next project and from the last back to the first: with two files the
        // argument alternates between 1 and 0.
        s.args << QString::number((u->open + 1) % u->projects.size());
    }
    return s;
}

// The calls of the program do not share one success code, so the expected one depends on the
// action and often on the kind. It applies to each item: an upload of two footprints that both go
// through gives the codes 1 and 1. The final 0 covers open and openreview, for which run() gives
// no code.
int World::successCode(const Step &s)
{
    const bool fp = s.kind == kFp;
    if (s.action == QLatin1String("upload"))
        return s.kind == QLatin1String("project") ? 3 : fp ? 1 : 2;
    if (s.action == QLatin1String("review"))
        return fp ? -5 : -10;
    if (s.action == QLatin1String("download"))
        return 1;
    if (s.action == QLatin1String("sync"))
        return fp ? -5 : -10;
    if (s.action == QLatin1String("clone"))
        return 9;
    if (s.action == QLatin1String("editpad"))
        return -5;
    if (s.action == QLatin1String("delete"))
        return -2;
    if (s.action == QLatin1String("import"))
        return fp ? 11 : 22;
    return 0;
}

// Two sorts of failure are kept apart. An Outcome that starts with false means the step could not
// be tried, for instance because its user, project or footprint is not there; a call the program
// itself refused shows in the codes and reasons. The hook is passed on to review steps only.
Outcome World::run(const Step &step, const DecisionHook &aroundDecision)
{
    User *u = user(step.user);
    if (!u)
        return Outcome{false, QStringLiteral("no user %1").arg(step.user), {}, {}};
    if (step.action == QLatin1String("open")) {
        const int index = step.args.value(0).toInt();
        if (index < 0 || index >= u->projects.size())
            return Outcome{false, QStringLiteral("no project %1").arg(index), {}, {}};
        // The position has to change before actAs(), which takes the path from the project that is
        // open at that moment.
        u->open = index;
        actAs(u);
        return Outcome{};
    }
    actAs(u);
    Outcome out;
    if (step.action == QLatin1String("upload")) {
        out = upload(u, step);
    } else if (step.action == QLatin1String("openreview")) {
        readReviewLists(u);
    } else if (step.action == QLatin1String("review")) {
        out = review(u, step, aroundDecision);
    } else if (step.action == QLatin1String("download")) {
        out = download(u, step);
    } else if (step.action == QLatin1String("sync")) {
        const int revision = step.args.value(1).toInt();
        out.codes << (step.kind == kFp ? u->db->syncDownloadedFpAsMasterFp(step.args.value(0), revision)
                                       : u->db->syncDownloadedPdsAsMasterPds(step.args.value(0), revision));
        // The sync is called on the local object, but its reason is read from the user's master
        // object.
        out.reasons << u->mdb->lastFailure().value(QStringLiteral("reason")).toString();
    } else if (step.action == QLatin1String("clone") || step.action == QLatin1String("delete")) {
        const Library lib = Library::readProject(u->project());
        int id = 0;
        // A step carries the name and not the id, so that it can be replayed from its text. The
        // rows come in id order and the loop does not stop at the first match, so of several
        // footprints with one name the one with the highest id is taken.
        for (const ItemRow &fp : lib.footprints) {
            if (fp.name == step.args.value(0))
                id = fp.id;
        }
        if (id == 0)
            return Outcome{false, QStringLiteral("no footprint %1").arg(step.args.value(0)), {}, {}};
        out.codes << (step.action == QLatin1String("clone") ? u->db->cloneFootprint(step.args.value(0), id)
                                                            : u->db->delete_FpAndUnderData(id));
    } else if (step.action == QLatin1String("editpad")) {
        out = editPad(u, step);
    } else if (step.action == QLatin1String("import")) {
        out = importItems(u, step);
    } else {
        return Outcome{false, QStringLiteral("unknown action %1").arg(step.action), {}, {}};
    }
    g_is_footprint = false;
    g_is_padstack = false;
    return out;
}

Outcome World::upload(User *u, const Step &step)
{
    Outcome out;
    if (step.kind == QLatin1String("project")) {
        // The tree's project node: the dispatcher sets the flags itself.
        u->db->takeUploadRenames();
        out.codes << u->db->insert_MasterDB(projectName(u->project()), -1, -1111);
        out.reasons << u->mdb->lastFailure().value(QStringLiteral("reason")).toString();
        return out;
    }
    const bool fp = step.kind == kFp;
    // The Upload dialog's candidates, with their ids.
    QHash<QString, int> ids;
    // The candidates arrive by signal, one per item. A connection to a plain lambda is called
    // directly, so `ids` is filled by the time the fetch returns. When a name comes twice, the id
    // sent last stays.
    const auto conn = QObject::connect(
        u->db.get(), fp ? &ZemraLocalDB::sigSendFpName_LDB : &ZemraLocalDB::sigSendPdsName_LDB,
        [&ids](const QString &name, int id) {
            if (id > 0)
                ids.insert(name, id);
        });
    if (fp)
        u->db->fetch_Upload_fp_name();
    else
        u->db->fetch_Upload_pds_name();
    // The lambda writes to a local variable by reference, so the connection must not outlive this
    // function.
    QObject::disconnect(conn);
    QStringList names;
    // Names that are no candidates are dropped without a word, and the step is given up only when
    // none is left. There can therefore be fewer codes than arguments.
    for (const QString &name : step.args) {
        if (ids.contains(name))
            names << name;
    }
    if (names.isEmpty())
        return Outcome{false, QStringLiteral("none of %1 is a candidate").arg(step.args.join(' ')), {}, {}};
    actAs(u);
    u->db->takeUploadRenames();
    u->db->setUploadDetail(fp, !fp);
    // What counts is the number of names still to be sent, not the number in the step: two
    // arguments of which one is a candidate go as a single padstack. The mark is taken back after
    // the loop.
    if (!fp)
        u->db->setIsUploadMultiplePds(names.size() > 1);
    for (const QString &name : names) {
        // A name that fails does not stop the ones after it; codes and reasons keep the order of
        // `names`.
        out.codes << u->db->insert_MasterDB(name, ids.value(name), fp ? 1111 : 2222);
        out.reasons << u->mdb->lastFailure().value(QStringLiteral("reason")).toString();
    }
    if (!fp)
        u->db->setIsUploadMultiplePds(false);
    u->db->setUploadDetail(false, false);
    return out;
}

Outcome World::review(User *u, const Step &step, const DecisionHook &hook)
{
    Outcome out;
    const bool fp = step.kind == kFp;
    // Approvals first, then rejections, as the dialog sends them.
    QStringList ordered;
    // The codes follow this new order and not the step's: for "R:x" before "A:y" the first code
    // belongs to y. Within the approvals and within the rejections the step's own order stays.
    for (const QString &a : step.args) {
        if (a.startsWith(QLatin1Char('A')))
            ordered << a;
    }
    for (const QString &a : step.args) {
        if (!a.startsWith(QLatin1Char('A')))
            ordered << a;
    }
    u->db->setUploadDetail(fp, !fp);
    for (int i = 0; i < ordered.size(); ++i) {
        const QStringList d = ordered.at(i).split(QLatin1Char(':'));
        // The hook runs on both sides of each decision, so the second one of a batch is judged
        // against the state the first one left. Before the decision there is no result yet, hence
        // the 0 and the empty reason.
        if (hook)
            hook(step, ordered.at(i), false, 0, QString());
        // Every letter other than A counts as a rejection.
        const QString action =
            d.value(0) == QLatin1String("A") ? QStringLiteral("&APPROVE") : QStringLiteral("&REJECT");
        // The fields are name, active revision, pending revision and uploader. The numbers come
        // from the list the reviewer held, not from a fresh look at the master, so the program
        // also meets decisions made on an old page.
        const int code = fp ? u->mdb->update_Review_Status_Fp(d.value(1), d.value(2).toInt(),
                                                              d.value(3).toInt(), d.value(4), action)
                            : u->mdb->update_Review_Status_Pds(d.value(1), d.value(2).toInt(),
                                                               d.value(3).toInt(), d.value(4), action);
        const QString reason = u->mdb->lastFailure().value(QStringLiteral("reason")).toString();
        out.codes << code;
        out.reasons << reason;
        if (hook)
            hook(step, ordered.at(i), true, code, reason);
    }
    u->db->setUploadDetail(false, false);
    // The page reads its lists again after a batch.
    readReviewLists(u);
    return out;
}

Outcome World::download(User *u, const Step &step)
{
    Outcome out;
    int r = 0;
    if (step.kind == kFp) {
        // The two flags tell the program which kind is being downloaded, and they are set back
        // right after the call. A pad is fetched without them and by name alone, so its step has
        // no revision.
        u->db->setDownloadDetail(true, false);
        r = u->mdb->fetch_Fp_Master_MDB(step.args.value(0), step.args.value(1).toInt());
        u->db->setDownloadDetail(false, false);
    } else if (step.kind == kPds) {
        u->db->setDownloadDetail(false, true);
        r = u->mdb->fetch_Padstack_Master_MDB(step.args.value(0), step.args.value(1).toInt());
        u->db->setDownloadDetail(false, false);
    } else {
        r = u->mdb->fetch_Pad_Master_MDB(step.args.value(0));
    }
    out.codes << r;
    out.reasons << u->mdb->lastFailure().value(QStringLiteral("reason")).toString();
    return out;
}

Outcome World::importItems(User *u, const Step &step)
{
    const QStringList source = step.args.value(0).split(QLatin1Char(':'));
    User *from = user(source.value(0));
    const int index = source.value(1).toInt();
    // A project is not imported into itself. generate() does not draw such a step, but one read
    // from text may name the open project, or a position the source user does not have.
    if (!from || index < 0 || index >= from->projects.size() || from->projects.at(index) == u->project())
        return Outcome{false, QStringLiteral("no source %1").arg(step.args.value(0)), {}, {}};
    // A copy of the other user's file as it stands now, as a colleague would send it.
    const QString copy = m_dir + QStringLiteral("/copy-%1.zem").arg(++m_copies);
    // The counter makes the name new within this world, but a file from an earlier run in the same
    // directory could still be there and would make the copy fail.
    QFile::remove(copy);
    if (!QFile::copy(from->projects.at(index), copy))
        return Outcome{false, QStringLiteral("the copy failed"), {}, {}};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    actAs(u);
    // The import call below is given a name and a kind but no path; these two calls are where the
    // program is told the file, so they have to come first.
    u->db->fetch_Zem2Zem_fpName(copy);
    u->db->fetch_Zem2Zem_pdsName(copy);
    u->db->takeImportRenames();
    Outcome out;
    // Kept so that the checks can read exactly the file this import read, even when the source
    // project has moved on.
    out.importedFrom = copy;
    // The first argument is the source, so the names start at the second.
    for (const QString &name : step.args.mid(1)) {
        out.codes << u->db->insert_ZemToZem_Import_Data(name, step.kind == kFp ? QStringLiteral("#Footprint")
                                                                               : QStringLiteral("#Padstack"));
        // An empty reason keeps this list as long as the codes, so both can be read by the same
        // index.
        out.reasons << QString();
    }
    return out;
}

Outcome World::editPad(User *u, const Step &step)
{
    QVariantList pad;
    QString unit, mount;
    {
        // The braces end the builder and its query before update_PadData() writes to the same
        // file.
        ProjectBuilder p = ProjectBuilder::open(u->project());
        QSqlQuery q = p.exec(
            QStringLiteral(
                "SELECT pad_id, pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, "
                "width, height, cornerradiuschamfer, corner_radius_percentage, cornerleftright, "
                "sidecount, thickness, spokecount, spokewidth, spokeangle, offsetx, offsety, drillchar, "
                "drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, maskexpansion, innerdia, "
                "keepout_obstruct_type FROM `01_pad_master` WHERE pad_name = ?"),
            {step.args.value(0)});
        // When several pads carry the name, the first row the query gives is the one edited.
        if (!q.next())
            return Outcome{false, QStringLiteral("no pad %1").arg(step.args.value(0)), {}, {}};
        // These are the id, the name and the 25 values. The positions used in the long call below
        // are the positions in this SELECT, so its columns must not be moved.
        for (int i = 0; i < 27; ++i)
            pad << q.value(i);
        // The update takes the unit and the mount type as names, while the pad row holds their
        // ids, so both are looked up first.
        unit = p.scalar(QStringLiteral("SELECT zem_unit_name FROM `17_zem_unit` WHERE zem_unit_id = ?"),
                        {pad.at(2)})
                   .toString();
        mount = p.scalar(QStringLiteral(
                             "SELECT zempds_mnt_name FROM `08_zempds_mounttypes` WHERE zempds_mnt_id = ?"),
                         {pad.at(3)})
                    .toString();
    }
    actAs(u);
    Outcome out;
    // The whole pad is handed back as it was read, with one exception: the step's second argument
    // takes the place of position 5, the diameter. Positions 2 and 3 go in as the names looked up
    // above.
    out.codes << u->db->update_PadData(
        pad.at(0).toInt(), pad.at(1).toString(), unit, mount, pad.at(4).toInt(),
        step.args.value(1).toDouble(), pad.at(6).toDouble(), pad.at(7).toDouble(), pad.at(8).toDouble(),
        pad.at(9).toDouble(), pad.at(10).toInt(), pad.at(11).toInt(), pad.at(12).toDouble(),
        pad.at(13).toInt(), pad.at(14).toDouble(), pad.at(15).toInt(), pad.at(16).toDouble(),
        pad.at(17).toDouble(), pad.at(18).toString(), pad.at(19).toDouble(), pad.at(20).toDouble(),
        pad.at(21).toDouble(), pad.at(22).toString(), pad.at(23).toDouble(), pad.at(24).toDouble(),
        pad.at(25).toDouble(), pad.at(26).toInt());
    out.reasons << QString();
    return out;
}

} // namespace Sequences
