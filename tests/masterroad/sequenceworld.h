#pragma once

// Several users' programs on one master, played in turn by one process: each user has the
// objects a window holds (its zemraDB and zemraMDB, connected by signature as the start-up
// connects them), project files of its own, and the review lists it read last. Before each
// step the process globals are set as that user's window has them (g_userId, group and
// permission, the open project); each step calls what the window calls, in the window's order.
//
// A step is a line of text ("engineer upload fp F G"), made from the state of the world by a
// seeded generator or read back from a file, so a sequence can be replayed and cut down. Names
// are resolved when the step runs; a step whose item is gone does nothing ("skipped").

#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace TestSupport {
class MasterTestDb;
}

namespace Sequences {

// A review row as the Review dialog holds it: the name, the name's active revision and the
// revision waiting, and who uploaded it.
struct ReviewRecord
{
    QString name;
    int active = 0, pending = 0;
    QString uploadedBy;
};

struct User
{
    QString login;
    int id = 0;
    int group = 0;
    QString groupName, permission;
    bool reviewer = false;
    bool uploads = false;
    QStringList projects; // paths
    int open = 0;
    std::unique_ptr<ZemraLocalDB> db;
    std::unique_ptr<ZemraMasterDB> mdb;
    QList<ReviewRecord> heldFootprints, heldPadstacks; // the Review dialog's lists, read earlier

    QString project() const { return projects.value(open); }
    bool masterUser() const { return group == 1; }
};

// One step: the user's login, the action, the kind of item ("fp", "pds", "pad", "-") and the
// arguments.
//   upload fp|pds NAME...        the Upload dialog, one batch
//   upload project -             the tree's project node
//   openreview - -               the Review dialog opens: both lists are read
//   review fp|pds A:NAME:ACTIVE:PENDING:UPLOADER R:...   decisions from the held list, one batch
//   download fp|pds NAME REV     a library pane's download; download pad NAME
//   sync fp|pds NAME REV         the Sync dialog, one item
//   clone fp NAME                the tree's clone
//   editpad pad NAME DIAMETER    the padstack editor's pad page saves a pad
//   delete fp NAME               a footprint with what only it uses
//   import fp|pds USER:INDEX NAME...   from a copy of that user's project file, one batch
//   open - INDEX                 the user opens another project of theirs
struct Step
{
    QString user, action, kind;
    QStringList args;

    QString text() const;
    static Step parse(const QString &line);
};

// What a step returned: one code a called item (a decision, an uploaded item, ...), the reason
// the program noted for a failed one, and whether the step ran at all.
struct Outcome
{
    bool ran = true;
    QString skipped; // why it did not run
    QList<int> codes;
    QStringList reasons;
    QString importedFrom; // the copy an import read
};

class World
{
public:
    World(TestSupport::MasterTestDb *master, const QString &dir);
    ~World();

    // The users in the master and their project files; false (with the reason) when that failed.
    bool setUp(QString *error);

    QList<User *> users() const;
    User *user(const QString &login) const;
    // Every project file of every user.
    QStringList projects() const;

    // Sets the process globals as the user's window has them.
    void actAs(User *user);

    // Actions the generator leaves out ("import", "clone", ...).
    void leaveOut(const QStringList &actions) { m_leftOut = actions; }

    // A step for the world as it stands now, or an empty one when the chosen action has nothing
    // to act on (the caller draws again).
    Step generate(QRandomGenerator &random, int index);

    // Runs a step. Around each decision of a review step ("A:NAME:ACTIVE:PENDING:UPLOADER")
    // `aroundDecision` is called: before it with code 0, after it with the code and the reason.
    using DecisionHook = std::function<void(const Step &, const QString &decision, bool after, int code,
                                            const QString &reason)>;
    Outcome run(const Step &step, const DecisionHook &aroundDecision = {});

    // The code a step's item gives when it went through.
    static int successCode(const Step &step);

private:
    QStringList projectNames(User *user, bool footprints);
    QList<QPair<QString, int>> libraryRows(const QString &kind);
    QList<QPair<QString, int>> syncRows(User *user, bool footprints);
    void readReviewLists(User *user);

    Outcome upload(User *u, const Step &step);
    Outcome review(User *u, const Step &step, const DecisionHook &hook);
    Outcome download(User *u, const Step &step);
    Outcome importItems(User *u, const Step &step);
    Outcome editPad(User *u, const Step &step);

    TestSupport::MasterTestDb *m_master;
    QString m_dir;
    QList<std::shared_ptr<User>> m_users;
    int m_copies = 0;
    QStringList m_leftOut;
};

} // namespace Sequences
