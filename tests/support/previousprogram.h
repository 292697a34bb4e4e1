#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace TestSupport {

class MasterTestDb;

// A program of the previous version working on a master, stood in by the rows it writes there, in
// plain SQL: its uploads and downloads write what every version writes; its review keeps no record
// of what became of a revision (it does not know `16_revision_fate`) and notes in a revision's
// `_local` column the revision it made of it. What each step writes:
//   - an upload: the next revision of the name, by its uploader, waiting for review; the upload of
//     a user of the master group (group id 1) is approved at once, by that user;
//   - a footprint approval: a pending revision made on an older line than the active one (or with
//     pins on a padstack revision retired for a newer active one) is carried: a copy after the
//     newest revision, with its uploader and its pins on the active padstack revisions, noted in
//     the pending revision's `_local` column, which is set aside (state 3). The name's other
//     active revisions are retired (state 3), the approved one and its padstack revisions approved;
//   - a footprint rejection: the revision, and its pending padstack revisions no other footprint
//     revision that is not rejected stands on, go to state 3;
//   - a padstack approval (a padstack-only review): the name's active revision is retired, the
//     approved one approved; every active footprint on another revision of the name gets a new
//     revision by the reviewer, its pins of the name on the approved one, noted in the footprint's
//     `_local` column, and approved (which retires the footprint it was made of); then the name's
//     other active revisions no active footprint stands on are retired;
//   - a download: the project's ids noted in the `_local` columns of the footprint and of the
//     padstack revisions its pins stand on, or of the padstack.
// Upload times advance a minute a step, in the master's text form. Failures warn and give -1.
class PreviousProgram
{
public:
    explicit PreviousProgram(MasterTestDb *master) : m_master(master) {}

    struct Pin
    {
        QString name;
        double x = 0;
        int padstack = 0; // master id of the padstack revision
    };

    // The master id of the new revision; approved at once for a user of the master group.
    int uploadPadstack(const QString &name, int user, int pad);
    int uploadFootprint(const QString &name, int user, const QList<Pin> &pins);

    // The footprint approval's revision: the one approved, a carry's copy when it made one.
    int approveFootprint(int id);
    void rejectFootprint(int id);
    // The new footprint revisions the approval made, in the order made.
    QList<int> approvePadstack(int id, int reviewer);
    // Notes project ids from `localId` on (one each) in the rows the download reached.
    void download(bool footprint, int id, int localId);

    // The master id of revision `revision` of a name.
    int footprintId(const QString &name, int revision);
    int padstackId(const QString &name, int revision);

private:
    bool inMasterGroup(int user);
    QString nextTime();
    int nextRevision(bool footprint, const QString &name);
    // A new revision of footprint `id` after the newest of its name, by `user`, waiting for
    // review: its header and pins, those on a padstack revision that `moves` maps on the one it
    // maps to.
    int copyFootprint(int id, int user, const QHash<int, int> &moves);
    bool setState(bool footprint, int id, int review, int active);
    bool note(bool footprint, int id, int local);
    int insert(const QString &sql, const QVariantList &binds, bool footprint);

    MasterTestDb *m_master;
    int m_minutes = 0;
};

} // namespace TestSupport
