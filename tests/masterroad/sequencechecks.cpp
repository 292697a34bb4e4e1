/*
 * Checks that the master library, the project files and the ledgers kept here still agree after a
 * step that some user took. The calls have an order: start() reads the first state, before() opens
 * a step, aroundDecision() runs before and after a review decision, and after() reads master and
 * projects again and compares them with the stored state. Two ledgers grow along the way: m_fates
 * tells why a master revision was closed, m_givenNames which project names came from the program
 * rather than the user. A check returns lines of text that start with its own name, and an empty
 * list means that it held. after() stores the new state as the "before" of the next step, so the
 * order of its lines matters.
 */
#include "sequencechecks.h"

#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "shell/globals.h"
#include "shell/names.h"
#include "uploadfixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace Sequences {

namespace {

// The kind of a step is text. Apart from the separate cases for "project" and "pad", the checks
// take a step that is not of this kind as one on padstacks.
const QString kFp = QStringLiteral("fp");

// The form is relied on elsewhere: key('f', 12) gives "f:12", and the name checks read the kind
// back with at(0) and the id with mid(2). The names recorded in a project are looked up under the
// same keys, so a change of form must be made in those places too.
QString key(char kind, int id)
{
    return QStringLiteral("%1:%2").arg(QLatin1Char(kind)).arg(id);
}

// Returns the map inside `lib`, not a copy, so `lib` must outlive the result. A letter other than
// 'f' and 'p' gives the pads; the callers use 'a' for them.
const QMap<int, ItemRow> &rowsOf(const Library &lib, char kind)
{
    return kind == 'f' ? lib.footprints : kind == 'p' ? lib.padstacks : lib.pads;
}

// Callers take an empty result as "no such row", and compare the text across project, master and
// import source.
QString contentOf(const Library &lib, char kind, int id)
{
    return kind == 'f'   ? lib.footprintContent(id)
           : kind == 'p' ? lib.padstackContent(id)
                         : lib.padContent(id);
}

// "footprint F revision 2 (id 7)"
QString label(char kind, const ItemRow &r)
{
    return QStringLiteral("%1 %2 revision %3 (id %4)").arg(kindWord(kind), r.name).arg(r.revision).arg(r.id);
}

// A project row that notes a master row and has not been edited since it met the master: its
// revision is the one it met the master with. A downloaded pad keeps the master's revision as its own.
bool unedited(char kind, const ItemRow &r, const Library &master)
{
    // A note of 0 or less is no note, so such a row is an item of the project's own as far as the
    // checks go.
    if (r.cloud <= 0)
        return false;
    // An edit raises the revision and leaves the noted one behind: 3 beside a noted 3 is unedited,
    // 4 beside a noted 3 is not.
    if (r.revisionCloud > 0)
        return r.revision == r.revisionCloud;
    // Without a noted revision a downloaded pad is measured against the master row itself. If that
    // row is gone, the pad counts as edited.
    if (kind == 'a' && r.downloaded == 1) {
        const auto m = master.pads.constFind(r.cloud);
        return m != master.pads.constEnd() && m->revision == r.revision;
    }
    // A row with a note but no revision to measure it by counts as edited, which leaves it out of
    // the checks that demand the master's content.
    return false;
}

// The row of `kind` with that name and revision, its review state not "arriving"; null when none.
const ItemRow *revisionOf(const Library &lib, char kind, const QString &name, int revision)
{
    // The result points into `lib`, so it must not be kept longer than that library. Rows are
    // visited in the order of their map keys, and the first match wins.
    for (const ItemRow &r : rowsOf(lib, kind)) {
        // Pads are taken whatever their state says, because the review states apply to footprints
        // and padstacks here.
        if (r.name == name && r.revision == revision && (kind == 'a' || r.state != 0))
            return &r;
    }
    return nullptr;
}

// Gives the first row of the name in key order, or null. The pointer leads into `lib`. Where
// several rows share a name, as revisions in the master do, use revisionOf() instead.
const ItemRow *byName(const Library &lib, char kind, const QString &name)
{
    for (const ItemRow &r : rowsOf(lib, kind)) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

// A downloaded footprint notes its master row by its name and revision (rev_no_cloud), not by
// id: the id of that master row is filled in, so every kind is compared the same way.
Library withFootprintNotes(Library project, const Library &master)
{
    // `project` was passed by value, so the notes are filled into a copy that is then returned;
    // the file that was read is not written.
    for (ItemRow &f : project.footprints) {
        // Left alone are footprints that already note an id, that were not downloaded, or that
        // hold no master revision to search by.
        if (f.cloud > 0 || f.downloaded != 1 || f.revisionCloud <= 0)
            continue;
        // A match by rename is set aside until the master rows are through, so that a row of the
        // exact name wins wherever it comes in the order.
        int byRename = 0;
        for (const ItemRow &m : master.footprints) {
            // The revision must be the noted one. A row in state 0 is still arriving and cannot be
            // what was downloaded.
            if (m.revision != f.revisionCloud || m.state == 0)
                continue;
            if (m.name == f.name)
                f.cloud = m.id;
            else if (Names::isRenameOf(f.name, m.name))
                byRename = m.id;
        }
        // With no match of either sort this assigns 0, and unedited() then treats the footprint as
        // one without a note.
        if (f.cloud <= 0)
            f.cloud = byRename;
    }
    return project;
}

// A padstack's or footprint's values and the very rows it stands on (pad or padstack ids of its
// own file): two rows of one file alike in this are one item twice.
QString onRows(char kind, const ItemRow &r)
{
    // Unlike a comparison by contentOf(), this one uses row ids, so it has a meaning only between
    // rows of the same file. Values "V" with layer 1, sequence 0 on pad 5 and layer 2, sequence 0
    // on pad 6 give "V[1/0/5;2/0/6]".
    QStringList parts;
    if (kind == 'p')
        for (const LayerRow &l : r.layers)
            parts << QStringLiteral("%1/%2/%3").arg(l.layer).arg(l.seq).arg(l.pad);
    else
        for (const PinRow &p : r.pins)
            parts << QStringLiteral("%1/%2/%3").arg(p.name, p.place).arg(p.padstack);
    // Sorting makes the result independent of the order in which the layers or pins were read.
    parts.sort();
    return r.values + QLatin1Char('[') + parts.join(QLatin1Char(';')) + QLatin1Char(']');
}

// The rows of an import's source that the step's picked items bring, by kind ('f', 'p', 'a'), each
// with the place in the step of the first picked item that brings it (the import takes the items
// in that order): a row of the same content elsewhere in the file (a clone's copy, say) is not
// where a copy came from.
struct PickedRows
{
    // Row id of the source file to place in the step, counted from 0. A row that is not a key was
    // not brought by the step.
    QHash<int, int> footprints, padstacks, pads;
    const QHash<int, int> &of(char kind) const
    {
        return kind == 'f' ? footprints : kind == 'p' ? padstacks : pads;
    }
};

// Keeps the lowest place. The callers walk the source in row order, not in step order, so a
// padstack may be met first through the item at place 1 and then through the one at place 0; it
// ends at 0. A later, higher place changes nothing.
void bringAt(QHash<int, int> *rows, int id, int place)
{
    if (!rows->contains(id) || rows->value(id) > place)
        rows->insert(id, place);
}

// Works downwards: picked footprints bring the padstacks of their pins, and brought padstacks
// bring the pads of their layers, which inherit the place. A pad under a padstack of the footprint
// at place 1 is thus at place 1 as well, unless an earlier item brings it too.
PickedRows pickedRows(const Step &step, const Library &source)
{
    PickedRows picked;
    // The first argument is not an item name. With arguments X, A, B the names are A and B, at
    // places 0 and 1.
    const QStringList names = step.args.mid(1);
    for (const ItemRow &f : source.footprints) {
        if (step.kind == kFp && names.contains(f.name)) {
            // A footprint is visited once, so a plain insert will do. If a name is given twice,
            // indexOf() yields its first place.
            picked.footprints.insert(f.id, names.indexOf(f.name));
            for (const PinRow &p : f.pins)
                bringAt(&picked.padstacks, p.padstack, names.indexOf(f.name));
        }
    }
    for (const ItemRow &p : source.padstacks) {
        // When the step imports something other than footprints, the names are those of padstacks.
        if (step.kind != kFp && names.contains(p.name))
            bringAt(&picked.padstacks, p.id, names.indexOf(p.name));
        // This needs the footprint loop to be finished and the line above to have run: only then
        // is the padstack's place final and fit to be handed to its pads.
        if (picked.padstacks.contains(p.id))
            for (const LayerRow &l : p.layers)
                bringAt(&picked.pads, l.pad, picked.padstacks.value(p.id));
    }
    return picked;
}

// Puts the check's name before its lines, as in "onePadALayer: ...". An empty list stays empty, so
// a check that held adds nothing to the problems.
QStringList named(const char *check, const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << QLatin1String(check) + QLatin1String(": ") + l;
    return out;
}

} // namespace

// Reads nothing yet; start() must run before the first step. Both pointers are used later without
// a null check, so their objects must outlive the checker.
Checker::Checker(TestSupport::MasterTestDb *master, World *world) : m_master(master), m_world(world) {}

// Takes the ledger as a parameter because a decision has to be judged by what was known before it,
// not by the entry it makes itself. A revision without an entry is not rejected.
bool Checker::rejectedIn(const QHash<QString, FateNote> &fates, char kind, int id)
{
    const auto it = fates.constFind(key(kind, id));
    return it != fates.constEnd() && it->fate == Fate::Rejected;
}

// Tells in words what became of a master row, for the messages. The ledger passed in comes first,
// since the review state alone cannot tell a rejection from a replacement: both are state 3.
QString Checker::fateTextIn(const QHash<QString, FateNote> &fates, char kind, int id) const
{
    const auto it = fates.constFind(key(kind, id));
    // The fallback reads m_masterState, which during a step is still the master as the last
    // checked step left it.
    if (it == fates.constEnd()) {
        const auto row = rowsOf(m_masterState, kind).constFind(id);
        if (row == rowsOf(m_masterState, kind).constEnd())
            return QStringLiteral("not in the master");
        // State 3 ends up in the last branch when the ledger has no entry for the row, that is,
        // when noteFates() found no reason for the change or the row was closed before the run
        // began.
        return row->state == 1   ? QStringLiteral("pending")
               : row->state == 2 ? (row->active ? QStringLiteral("approved and active")
                                                : QStringLiteral("approved, not active"))
                                 : QStringLiteral("in state %1 for no known reason").arg(row->state);
    }
    switch (it->fate) {
    case Fate::Rejected:
        return QStringLiteral("rejected by a reviewer");
    case Fate::Carried:
        return QStringLiteral("approved, carried onto revision %1").arg(it->successorRevision);
    case Fate::MadeAnew:
        return QStringLiteral("approved, made anew as revision %1 by a padstack approval")
            .arg(it->successorRevision);
    case Fate::Replaced:
        return QStringLiteral("approved, then replaced by a newer revision");
    }
    return QString();
}

// Start and steps ---------------------------------------------------------------------------------

QStringList Checker::start()
{
    // The master has to be read first: the projects' footprint notes are filled in from it, and
    // oneRowANotedRevision() reads m_masterState directly.
    m_masterState = Library::readMaster(*m_master);
    QStringList problems;
    for (const QString &path : m_world->projects()) {
        m_projects.insert(path, withFootprintNotes(Library::readProject(path), m_masterState));
        ProjectBuilder p = ProjectBuilder::open(path);
        // The snapshot is the baseline for the question whether a later step changed this file at
        // all.
        m_snapshots.insert(path, UploadFixture::snapshot(p));
        const Library &lib = m_projects[path];
        // The ledger of given names is still empty here, so a name that a project already records
        // as given is reported. There is no converse check, as nothing has been given yet.
        problems << onePadALayer(path, lib) << oneRowANotedRevision(path, lib)
                 << notedRowsHoldTheMastersContent(path, lib, m_masterState) << projectRowsWhole(path, lib)
                 << onlyGivenNamesAreRecorded(path, lib);
    }
    return problems;
}

// Must run before the decisions of a step. The decision problems gather until after() hands them
// on, and clearing them here keeps those of an earlier step out of the next one's report.
void Checker::before(const Step &step)
{
    User *u = m_world->user(step.user);
    m_openProject = u ? u->project() : QString();
    m_decisionProblems.clear();
}

// Called twice around one decision, first with `after` false and then with it true. Several
// decisions can follow one another in a step, so each pair compares the master just before and
// just after its own decision rather than at the ends of the step.
void Checker::aroundDecision(const Step &step, const QString &decision, bool after, int code,
                             const QString &reason)
{
    // The first call merely keeps the master; code and reason are looked at in the second.
    if (!after) {
        m_decisionBefore = Library::readMaster(*m_master);
        return;
    }
    const Library now = Library::readMaster(*m_master);
    // The copy must be taken before noteFates() runs, which enters this very decision. Without it
    // a first rejection would look as though the revision had been rejected beforehand.
    const QHash<QString, FateNote> fatesBefore = m_fates;
    // Goes first because decisionDidWhatItSaid() reads the new entry in m_fates to see whether an
    // approved revision was carried onto another.
    noteFates(step, decision, m_decisionBefore, now, &m_decisionProblems);
    m_decisionProblems << decisionDidWhatItSaid(step, decision, code, reason, m_decisionBefore, now,
                                                fatesBefore);
}

// Compares the world before and after one step. The "before" side comes from members, the "after"
// side is read afresh; the ledgers are brought up to date between the checks that need the old
// entries and those that need the new ones.
QStringList Checker::after(const Step &step, const Outcome &outcome)
{
    QStringList problems;
    // A step that did not run is not judged, and the stored state stays as it is for the next one.
    if (!outcome.ran)
        return problems;
    User *u = m_world->user(step.user);
    const QString open = u->project();
    // Copies, since the members are overwritten further down while the checks still need the old
    // state.
    const Library before = m_masterState;
    const Library projectBefore = m_projects.value(open);
    const Library masterNow = Library::readMaster(*m_master);
    // Every project is read, not just the open one, because a step must also be shown to have left
    // the others alone.
    QHash<QString, Library> projectsNow;
    QHash<QString, QStringList> snapshotsNow;
    for (const QString &path : m_world->projects()) {
        // The notes are filled in from the new master, which may hold rows that this step added.
        projectsNow.insert(path, withFootprintNotes(Library::readProject(path), masterNow));
        ProjectBuilder p = ProjectBuilder::open(path);
        snapshotsNow.insert(path, UploadFixture::snapshot(p));
    }
    // A reference into projectsNow, which is not changed after this point.
    const Library &projectNow = projectsNow[open];
    // What an import read: the copy of a colleague's file.
    const bool import = step.action == QLatin1String("import") && !outcome.importedFrom.isEmpty();
    const Library importSource =
        import ? withFootprintNotes(Library::readProject(outcome.importedFrom), masterNow) : Library();

    // Three cases for the master's review states. A review has had its changes noted decision by
    // decision; a master user's upload approves itself and is noted here with an empty decision;
    // after anything else no state may have moved.
    const bool review = step.action == QLatin1String("review");
    const bool upload = step.action == QLatin1String("upload");
    if (review)
        problems << m_decisionProblems;
    else if (upload && u->masterUser())
        noteFates(step, QString(), before, masterNow, &problems);
    else
        problems << reviewStatesChangeOnlyInReview(step, before, masterNow);
    // Stands before m_masterState is replaced, so that the fate texts in its messages describe the
    // row as it was.
    problems << decidedRevisionsStayDecided(before, masterNow);

    // Must precede the project checks: oneRowANotedRevision() takes the master from this member,
    // and with the old one a pad downloaded in this step would be measured against a stale row.
    m_masterState = masterNow;
    problems << oneActiveFootprintRevision(masterNow) << approvedFootprintsStandOnSoundPadstacks(masterNow)
             << noRevisionLeftArriving(masterNow) << masterRowsWhole(masterNow)
             << localNotesOnlyFromDownloads(step, before, masterNow, projectNow);

    // The name check at the end of this group has to see m_givenNames as it stood before the step,
    // so it comes before noteGivenNames().
    problems << onePadALayer(open, projectNow) << oneRowANotedRevision(open, projectNow)
             << notedRowsHoldTheMastersContent(open, projectNow, masterNow)
             << projectRowsWhole(open, projectNow)
             << onlyNamesTheProgramGaveGoBack(step, open, projectBefore, projectNow, masterNow);
    // Brings the name ledger up to this step. The two checks that follow compare the project's own
    // records with it and would report false differences if they ran earlier.
    noteGivenNames(step, importSource, open, projectBefore, projectNow, masterNow);
    problems << onlyGivenNamesAreRecorded(open, projectNow) << everyGivenNameIsRecorded(open, projectNow);

    // Keeps the old snapshots for the comparison below; m_snapshots already serves the next step.
    const QHash<QString, QStringList> snapshotsBefore = m_snapshots;
    m_snapshots = snapshotsNow;
    problems << otherProjectsUntouched(step, open, snapshotsBefore, snapshotsNow)
             << failedStepChangedNothing(step, outcome,
                                         snapshotsBefore.value(open) != snapshotsNow.value(open));
    if (upload)
        problems << uploadWentThrough(step, outcome, projectBefore, projectNow, before, masterNow);
    if (step.action == QLatin1String("download") || step.action == QLatin1String("sync"))
        problems << downloadPutTheItemInTheOpenProject(step, outcome, projectBefore, projectNow, before);
    if (import)
        problems << importBroughtNoSecondCopy(step, importSource, projectBefore, projectNow, masterNow);
    // Called for every action. It returns with nothing when the first code is not a success, and
    // has branches for clone, delete and editpad.
    problems << localStepWentThrough(step, outcome, projectBefore, projectNow);
    problems << uploadStatusTellsTheTruth(masterNow);

    // From here on the state just read is what the next step is compared with.
    m_projects = projectsNow;
    return problems;
}

// The ledger ------------------------------------------------------------------------------------

// What became of each footprint and padstack revision that left the running in one decision
// (or in a master user's upload, which approves itself), read off the master before and after.
void Checker::noteFates(const Step &step, const QString &decision, const Library &before,
                        const Library &after, QStringList *problems)
{
    // Of the parts between the colons, part 0 is "A" for an approval, part 1 is the name and part
    // 3 the revision; part 2 is not read. "A:F:x:4" approves revision 4 of F.
    const QStringList d = decision.split(QLatin1Char(':'));
    // An empty decision stands for a master user's upload, which counts as an approval without a
    // single target.
    const bool isDecision = !decision.isEmpty();
    const bool approve = !isDecision || d.value(0) == QLatin1String("A");
    const char stepKind = step.kind == kFp ? 'f' : 'p';
    // Tells whether padstacks were approved, since that is what can make new revisions of
    // footprints that were approved already.
    const bool padstackApproval = isDecision ? (approve && stepKind == 'p')
                                             : step.kind != kFp; // a master user's padstack or project upload
    // Pads are left out: they go through no review and have no entry in the ledger.
    for (char kind : {'f', 'p'}) {
        const QMap<int, ItemRow> &was = rowsOf(before, kind);
        const QMap<int, ItemRow> &now = rowsOf(after, kind);
        for (const ItemRow &row : now) {
            const auto prev = was.constFind(row.id);
            // Of interest are rows that were there before and have just come to state 3. New rows,
            // and rows that were closed earlier, keep whatever entry they have.
            if (prev == was.constEnd() || row.state != 3 || prev->state == 3)
                continue;
            // A new revision of the name the step made, approved and active.
            const ItemRow *made = nullptr;
            // A successor must be new to the master in this very decision. If there were several,
            // the last in key order would be taken.
            for (const ItemRow &r : now) {
                if (!was.contains(r.id) && r.name == row.name && r.state == 2 && r.active == 1)
                    made = &r;
            }
            // The revision that the decision names. For a master user's upload this stays false,
            // and the branches below allow for that.
            const bool target = isDecision && kind == stepKind && row.name == d.value(1) &&
                                row.revision == d.value(3).toInt();
            FateNote note;
            bool known = true;
            if (isDecision && !approve) {
                note.fate = Fate::Rejected;
                // A rejection explains the closing of its target. Rejecting a footprint may also
                // close padstacks that were still pending; an approved row closed by a rejection
                // has no reason here and is reported.
                known = target || (stepKind == 'f' && kind == 'p' && prev->state == 1);
            } else if (prev->state == 1 && (target || !isDecision) && made) {
                // A pending revision that was approved but is closed, with a new active one in its
                // place: if revision 4 is approved and revision 5 appears, 4 is noted as carried
                // onto 5.
                note = FateNote{Fate::Carried, made->id, made->revision};
            } else if (prev->state == 2) {
                // The row had been approved earlier. A footprint with a new revision during a
                // padstack approval was made anew; otherwise a newer revision took its place, and
                // no successor is noted since none was made from it.
                note = kind == 'f' && padstackApproval && made
                           ? FateNote{Fate::MadeAnew, made->id, made->revision}
                           : FateNote{Fate::Replaced, 0, 0};
            } else {
                // What is left is, for example, a pending revision closed by the approval of
                // something else, or one closed without a successor.
                known = false;
            }
            if (!known) {
                *problems << QStringLiteral(
                                 "ledger: %1 went from %2/%3 to 3/0 in \"%4\" for no reason the step gives")
                                 .arg(label(kind, row))
                                 .arg(prev->state)
                                 .arg(prev->active)
                                 .arg(step.text());
                // The row gets no entry, so later texts call its state one "for no known reason"
                // instead of giving a wrong one.
                continue;
            }
            // The kind is part of the key because footprints and padstacks are numbered
            // separately: "f:7" and "p:7" are different rows.
            m_fates.insert(key(kind, row.id), note);
        }
    }
}

// Master checks -----------------------------------------------------------------------------------

QStringList Checker::oneActiveFootprintRevision(const Library &m) const
{
    // Collects the active revisions by name. If revisions 2 and 3 of F are both active, the line
    // reads "footprint F has 2 active revisions: 2, 3". A name with no active revision at all
    // passes.
    QHash<QString, QStringList> active;
    QStringList out;
    for (const ItemRow &r : m.footprints) {
        if (r.active == 1)
            active[r.name] << QString::number(r.revision);
        // Active is allowed in state 2 alone; a pending or closed revision that is still active is
        // reported whether or not it has a rival.
        if (r.active == 1 && r.state != 2)
            out << QStringLiteral("%1 is active in review state %2").arg(label('f', r)).arg(r.state);
    }
    for (auto it = active.constBegin(); it != active.constEnd(); ++it) {
        if (it.value().size() > 1)
            out << QStringLiteral("footprint %1 has %2 active revisions: %3")
                       .arg(it.key())
                       .arg(it.value().size())
                       .arg(it.value().join(QLatin1String(", ")));
    }
    return named("oneActiveFootprintRevision", out);
}

// Follows the pins of approved footprints down to their padstacks. A padstack that is missing or
// was rejected is a problem for any approved footprint; one that is merely not approved is a
// problem for an active footprint.
QStringList Checker::approvedFootprintsStandOnSoundPadstacks(const Library &m) const
{
    QStringList out;
    for (const ItemRow &fp : m.footprints) {
        if (fp.state != 2)
            continue;
        // Many pins share a padstack, and one line for each pair of footprint and padstack is
        // enough. The message about a missing padstack therefore names the first pin that uses it.
        QSet<int> seen;
        for (const PinRow &pin : fp.pins) {
            if (seen.contains(pin.padstack))
                continue;
            seen.insert(pin.padstack);
            const auto pds = m.padstacks.constFind(pin.padstack);
            if (pds == m.padstacks.constEnd()) {
                out << QStringLiteral("approved %1 has pin %2 on padstack id %3, which is not in the master")
                           .arg(label('f', fp), pin.name)
                           .arg(pin.padstack);
            } else if (rejected('p', pds->id)) {
                out << QStringLiteral("approved %1 stands on %2, which a reviewer rejected")
                           .arg(label('f', fp), label('p', *pds));
            } else if (fp.active == 1 && pds->state != 2) {
                // An approved footprint that is no longer active may stand on a padstack revision
                // that was replaced since, so this is asked of active ones alone.
                out << QStringLiteral("active %1 stands on %2 in review state %3")
                           .arg(label('f', fp), label('p', *pds))
                           .arg(pds->state);
            }
        }
    }
    return named("approvedFootprintsStandOnSoundPadstacks", out);
}

// State 0 is a revision in the middle of its upload. By the end of a step none may be left, and
// revisionOf() would pass over such a row as though it were not there.
QStringList Checker::noRevisionLeftArriving(const Library &m) const
{
    QStringList out;
    for (char kind : {'f', 'p'}) {
        for (const ItemRow &r : rowsOf(m, kind)) {
            if (r.state == 0)
                out << QStringLiteral("%1 is still arriving").arg(label(kind, r));
        }
    }
    return named("noRevisionLeftArriving", out);
}

// Padstacks need at least one layer, with a pad that exists, and footprints need at least one pin.
// Whether a pin's padstack exists is asked for approved footprints in
// approvedFootprintsStandOnSoundPadstacks().
QStringList Checker::masterRowsWhole(const Library &m) const
{
    QStringList out;
    for (const ItemRow &p : m.padstacks) {
        if (p.layers.isEmpty())
            out << QStringLiteral("%1 has no layer rows").arg(label('p', p));
        for (const LayerRow &l : p.layers) {
            if (!m.pads.contains(l.pad))
                out << QStringLiteral("%1 has layer %2 on pad id %3, which is not in the master")
                           .arg(label('p', p))
                           .arg(l.layer)
                           .arg(l.pad);
        }
    }
    for (const ItemRow &f : m.footprints) {
        if (f.pins.isEmpty())
            out << QStringLiteral("%1 has no pins").arg(label('f', f));
    }
    return named("masterRowsWhole", out);
}

// The _local columns hold what downloads write: the id of the row that came of the master row in
// the project that downloaded it. No other step writes them; a download's note names a row of the
// open project that holds the master row's content.
QStringList Checker::localNotesOnlyFromDownloads(const Step &step, const Library &before,
                                                 const Library &after, const Library &project) const
{
    // Compares the note of each master row before and after the step, and follows a changed note
    // into the open project to see whether the row it names is there with the same content.
    QStringList out;
    const bool download = step.action == QLatin1String("download") || step.action == QLatin1String("sync");
    for (char kind : {'a', 'p', 'f'}) {
        const QMap<int, ItemRow> &was = rowsOf(before, kind);
        for (const ItemRow &r : rowsOf(after, kind)) {
            // For a row that is new to the master, value() returns a default ItemRow, so a new row
            // is compared with the default note.
            const int old = was.value(r.id).local;
            if (r.local == old)
                continue;
            if (!download) {
                out << QStringLiteral("the %1 wrote %2 into the _local note of master %3 (it held %4)")
                           .arg(step.action)
                           .arg(r.local)
                           .arg(label(kind, r))
                           .arg(old);
                // Once a step that may not write the note has done so, what the note points to is
                // of no interest.
                continue;
            }
            // Looked up in the open project alone: row ids belong to one file, so an id from
            // another project would lead to an unrelated row here.
            const QString held = contentOf(project, kind, r.local);
            if (held.isEmpty())
                out << QStringLiteral(
                           "the %1 noted master %2 as project %3 %4, which the open project does not hold")
                           .arg(step.action, label(kind, r), kindWord(kind))
                           .arg(r.local);
            else if (held != contentOf(after, kind, r.id))
                out << QStringLiteral(
                           "the %1 noted master %2 as project %3 %4 (%5), which holds other content")
                           .arg(step.action, label(kind, r), kindWord(kind))
                           .arg(r.local)
                           .arg(rowsOf(project, kind).value(r.local).name);
        }
    }
    return named("localNotesOnlyFromDownloads", out);
}

// Runs for steps that decide nothing, an engineer's upload among them. New rows may come from an
// upload alone and must be pending; rows that were there keep both state and active flag.
QStringList Checker::reviewStatesChangeOnlyInReview(const Step &step, const Library &before,
                                                    const Library &after) const
{
    QStringList out;
    for (char kind : {'f', 'p'}) {
        const QMap<int, ItemRow> &was = rowsOf(before, kind);
        for (const ItemRow &r : rowsOf(after, kind)) {
            const auto prev = was.constFind(r.id);
            // A new row has no earlier state to compare, so what matters is which action brought
            // it and that it waits for a review.
            if (prev == was.constEnd()) {
                if (step.action != QLatin1String("upload"))
                    out << QStringLiteral("the %1 added %2 to the master").arg(step.action, label(kind, r));
                else if (r.state != 1)
                    out << QStringLiteral("the engineer's upload left %1 in review state %2/%3")
                               .arg(label(kind, r))
                               .arg(r.state)
                               .arg(r.active);
            } else if (prev->state != r.state || prev->active != r.active) {
                out << QStringLiteral("the %1 moved %2 from %3/%4 to %5/%6")
                           .arg(step.action, label(kind, r))
                           .arg(prev->state)
                           .arg(prev->active)
                           .arg(r.state)
                           .arg(r.active);
            }
        }
    }
    return named("reviewStatesChangeOnlyInReview", out);
}

// State 3 is final, and a row may not vanish from the master. A change between two states other
// than 3 is not this check's concern.
QStringList Checker::decidedRevisionsStayDecided(const Library &before, const Library &after) const
{
    QStringList out;
    for (char kind : {'f', 'p'}) {
        const QMap<int, ItemRow> &now = rowsOf(after, kind);
        for (const ItemRow &r : rowsOf(before, kind)) {
            const auto next = now.constFind(r.id);
            if (next == now.constEnd()) {
                // A row in state 0 may go, since it belongs to an upload that was not finished.
                if (r.state != 0)
                    out << QStringLiteral("%1 is gone from the master").arg(label(kind, r));
            } else if (r.state == 3 && next->state != 3) {
                out << QStringLiteral("%1, %2, moved to %3/%4")
                           .arg(label(kind, r), fateText(kind, r.id))
                           .arg(next->state)
                           .arg(next->active);
            }
        }
    }
    return named("decidedRevisionsStayDecided", out);
}

// Project checks ----------------------------------------------------------------------------------

QStringList Checker::onePadALayer(const QString &project, const Library &p) const
{
    // The pair of layer and sequence must be unique within a padstack. Two pads on layer 1 are
    // fine at sequences 0 and 1; two at layer 1, sequence 0 are reported.
    QStringList out;
    for (const ItemRow &pds : p.padstacks) {
        QSet<QPair<int, int>> seen;
        for (const LayerRow &l : pds.layers) {
            if (seen.contains(qMakePair(l.layer, l.seq)))
                out << QStringLiteral("%1: padstack %2 has two pads on layer %3 sequence %4")
                           .arg(QFileInfo(project).fileName(), pds.name)
                           .arg(l.layer)
                           .arg(l.seq);
            seen.insert(qMakePair(l.layer, l.seq));
        }
    }
    return named("onePadALayer", out);
}

// Two unedited rows that note the same master revision are one item held twice. The master comes
// from m_masterState, not from a parameter, so that member must be current before the call.
QStringList Checker::oneRowANotedRevision(const QString &project, const Library &p) const
{
    QStringList out;
    for (char kind : {'a', 'p', 'f'}) {
        // The key is the master id together with the revision, so a project may hold two revisions
        // of one item side by side.
        QHash<QPair<int, int>, QStringList> noting;
        for (const ItemRow &r : rowsOf(p, kind)) {
            // Edited rows are left out: each has become an item of its own, even where the notes
            // still agree.
            if (unedited(kind, r, m_masterState))
                noting[qMakePair(r.cloud, r.revision)] << r.name;
        }
        for (auto it = noting.constBegin(); it != noting.constEnd(); ++it) {
            if (it.value().size() > 1)
                out << QStringLiteral("%1: %2s %3 all note master %2 id %4 revision %5 unedited")
                           .arg(QFileInfo(project).fileName(), kindWord(kind),
                                it.value().join(QLatin1String(", ")))
                           .arg(it.key().first)
                           .arg(it.key().second);
        }
    }
    return named("oneRowANotedRevision", out);
}

// An unedited row claims to be the master's row, so their contents must be equal. Footprints can
// be checked here because withFootprintNotes() has filled in the ids they lack.
QStringList Checker::notedRowsHoldTheMastersContent(const QString &project, const Library &p,
                                                    const Library &m) const
{
    QStringList out;
    for (char kind : {'a', 'p', 'f'}) {
        for (const ItemRow &r : rowsOf(p, kind)) {
            // An edited row is expected to differ from what it notes.
            if (!unedited(kind, r, m))
                continue;
            const QString masterContent = contentOf(m, kind, r.cloud);
            // An empty text means that the noted row is not in the master, a different problem
            // from a difference in content.
            if (masterContent.isEmpty())
                out << QStringLiteral("%1: %2 %3 notes master id %4, which is not there")
                           .arg(QFileInfo(project).fileName(), kindWord(kind), r.name)
                           .arg(r.cloud);
            else if (contentOf(p, kind, r.id) != masterContent)
                out << QStringLiteral("%1: unedited %2 %3 notes master %4 but holds other content")
                           .arg(QFileInfo(project).fileName(), kindWord(kind), r.name,
                                label(kind, rowsOf(m, kind).value(r.cloud)));
        }
    }
    return named("notedRowsHoldTheMastersContent", out);
}

// Looser than masterRowsWhole(): a project may hold a footprint without pins or a padstack without
// layers, but a pin or layer that exists must lead to a row in the same file.
QStringList Checker::projectRowsWhole(const QString &project, const Library &p) const
{
    QStringList out;
    for (const ItemRow &f : p.footprints)
        for (const PinRow &pin : f.pins) {
            if (!p.padstacks.contains(pin.padstack))
                out << QStringLiteral("%1: footprint %2 pin %3 stands on no padstack")
                           .arg(QFileInfo(project).fileName(), f.name, pin.name);
        }
    for (const ItemRow &s : p.padstacks)
        for (const LayerRow &l : s.layers) {
            if (!p.pads.contains(l.pad))
                out << QStringLiteral("%1: padstack %2 layer %3 has no pad")
                           .arg(QFileInfo(project).fileName(), s.name)
                           .arg(l.layer);
        }
    return named("projectRowsWhole", out);
}

// A step touches no project but the open one of its user, and that one only when it writes into
// a project.
// The project records only names the program gave (the ledger's, m_givenNames) and that its rows
// still carry.
QStringList Checker::onlyGivenNamesAreRecorded(const QString &project, const Library &p) const
{
    // Goes from the project's record to the ledger and the rows: the row must still carry the
    // recorded name, and the ledger must hold that same name for it. everyGivenNameIsRecorded()
    // asks the other way round.
    QStringList out;
    const QHash<QString, QString> given = m_givenNames.value(project);
    for (auto it = p.givenNames.cbegin(); it != p.givenNames.cend(); ++it) {
        // Takes apart what key() put together: "f:12" is footprint 12.
        const char kind = it.key().at(0).toLatin1();
        // A row that is gone comes back as a default ItemRow, and the message tells that case by
        // its id of 0.
        const ItemRow row = rowsOf(p, kind).value(it.key().mid(2).toInt());
        if (row.name != it.value() || given.value(it.key()) != it.value())
            out << QStringLiteral("%1: the record of %2 %3 names %4, which %5")
                       .arg(QFileInfo(project).fileName(), kindWord(kind), it.key(), it.value(),
                            row.id == 0 ? QStringLiteral("no row carries")
                            : row.name != it.value()
                                ? QStringLiteral("the row no longer carries (%1)").arg(row.name)
                                : QStringLiteral("the program did not give it"));
    }
    return named("onlyGivenNamesAreRecorded", out);
}

// Every name the program gave (the ledger's, m_givenNames) is recorded as such while its row
// carries it: without the record the name would be taken for the user's and never given back.
QStringList Checker::everyGivenNameIsRecorded(const QString &project, const Library &p) const
{
    // Needs noteGivenNames() to have run for this step. That call drops the entries of rows that
    // are gone or carry another name by now; without it those rows would be missed here for no
    // reason.
    QStringList out;
    const QHash<QString, QString> given = m_givenNames.value(project);
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        // A missing record gives an empty string, which differs from the given name just as a
        // wrong record does.
        if (p.givenNames.value(it.key()) != it.value())
            out << QStringLiteral(
                       "%1: %2 %3 carries the name %4, which the program gave it, and no record says so")
                       .arg(QFileInfo(project).fileName(), kindWord(it.key().at(0).toLatin1()), it.key(),
                            it.value());
    }
    return named("everyGivenNameIsRecorded", out);
}

// Compares snapshots of whole files, so a change is found in whatever table the snapshot covers,
// even one the other checks do not read.
QStringList Checker::otherProjectsUntouched(const Step &step, const QString &open,
                                            const QHash<QString, QStringList> &before,
                                            const QHash<QString, QStringList> &after) const
{
    QStringList out;
    // These three actions work on the review or just open something, so after them the open
    // project has to be unchanged as well.
    const bool writes = step.action != QLatin1String("review") &&
                        step.action != QLatin1String("openreview") && step.action != QLatin1String("open");
    for (const QString &path : m_world->projects()) {
        if (path == open && writes)
            continue;
        if (before.value(path) != after.value(path))
            out << QStringLiteral("the %1 changed %2").arg(step.action, QFileInfo(path).fileName());
    }
    return named("otherProjectsUntouched", out);
}

// Step checks -------------------------------------------------------------------------------------

QStringList Checker::decisionDidWhatItSaid(const Step &step, const QString &decision, int code,
                                           const QString &reason, const Library &before, const Library &after,
                                           const QHash<QString, FateNote> &fatesBefore) const
{
    // Judges one decision by its code, its reason and the master on both sides of it. On success
    // the target must have been open to the decision and must have ended as it says; on refusal
    // the review state must be unchanged and the stated reason must be true.
    QStringList out;
    const QStringList d = decision.split(QLatin1Char(':'));
    const bool approve = d.value(0) == QLatin1String("A");
    const char kind = step.kind == kFp ? 'f' : 'p';
    const QString name = d.value(1);
    const int pending = d.value(3).toInt();
    const QString what =
        QStringLiteral("%1 of %2 %3 revision %4")
            .arg(approve ? QStringLiteral("approval") : QStringLiteral("rejection"), kindWord(kind), name)
            .arg(pending);
    // Searched in the master before the decision, and null if the revision was not there, a case
    // the branches below handle. The pointer leads into `before`.
    const ItemRow *target = revisionOf(before, kind, name, pending);
    // Success has its own code for each kind: -5 for footprints and -10 for padstacks.
    const bool success = code == (kind == 'f' ? -5 : -10);
    if (success) {
        if (!target) {
            out << QStringLiteral("the %1 reported success, but the master held no such revision").arg(what);
            return named("decisionDidWhatItSaid", out);
        }
        // The same row by id after the decision, which finds it whatever has happened to its
        // state.
        const ItemRow now = rowsOf(after, kind).value(target->id);
        if (approve) {
            // State 3 means that the revision was closed before the approval came. The text comes
            // from the old ledger, which tells whether it was rejected or replaced.
            if (target->state == 3)
                out << QStringLiteral("the %1 reported success, but it was %2 before")
                           .arg(what, fateTextIn(fatesBefore, kind, target->id));
            // Here it has to be the current ledger: the entry for a carried revision was made by
            // this very decision.
            const auto fate = m_fates.constFind(key(kind, target->id));
            // A revision may end in state 3 and still count as approved if its content went on in
            // a successor that is active now.
            const bool carried = now.state == 3 && fate != m_fates.constEnd() &&
                                 fate->fate == Fate::Carried &&
                                 rowsOf(after, kind).value(fate->successor).active == 1;
            // The last condition keeps a revision that was closed beforehand from being reported
            // twice; the line above has dealt with it.
            if (!(now.state == 2 && now.active == 1) && !carried && target->state != 3)
                out << QStringLiteral(
                           "the %1 reported success, but the revision is %2/%3 and no revision stands for it")
                           .arg(what)
                           .arg(now.state)
                           .arg(now.active);
            // A footprint cannot be approved on a padstack that had been rejected before. The old
            // ledger is used, so what the decision itself closed does not count.
            if (kind == 'f') {
                QSet<int> seen;
                for (const PinRow &pin : target->pins) {
                    if (!seen.contains(pin.padstack) && rejectedIn(fatesBefore, 'p', pin.padstack))
                        out << QStringLiteral(
                                   "the %1 reported success, but it stands on %2, which a reviewer rejected")
                                   .arg(what, label('p', before.padstacks.value(pin.padstack)));
                    seen.insert(pin.padstack);
                }
            }
        } else {
            // Rejecting a revision that was rejected already passes, as the outcome is the same.
            // One that was approved, or closed for another reason, could not be rejected
            // truthfully.
            if (target->state == 2 || (target->state == 3 && !rejectedIn(fatesBefore, kind, target->id)))
                out << QStringLiteral("the %1 reported success, but it was %2 before")
                           .arg(what, fateTextIn(fatesBefore, kind, target->id));
            if (now.state != 3 || now.active != 0)
                out << QStringLiteral("the %1 reported success, but the revision is %2/%3")
                           .arg(what)
                           .arg(now.state)
                           .arg(now.active);
        }
        // Success ends here; what follows judges refusals alone.
        return named("decisionDidWhatItSaid", out);
    }

    // Refused: nothing changed, and the reason given is what happened.
    if (before.reviewState() != after.reviewState())
        out << QStringLiteral("the %1 was refused (\"%2\") but changed the master").arg(what, reason);
    // The reasons are told apart by fixed phrases, so a change in the wording of the messages has
    // to be followed here. An unknown reason falls through to the last branch.
    if (reason.contains(QLatin1String("rejected by another reviewer"))) {
        if (!target || !rejectedIn(fatesBefore, kind, target->id))
            out << QStringLiteral("the %1 was refused with \"%2\", but it was %3")
                       .arg(what, reason,
                            target ? fateTextIn(fatesBefore, kind, target->id) : QStringLiteral("not there"));
    } else if (reason.contains(QLatin1String("approved by another reviewer"))) {
        // An approved revision may have been replaced or carried on since, so state 3 is accepted
        // as long as it was not a rejection. A missing, pending or rejected revision makes the
        // reason untrue.
        if (!target || target->state == 1 || rejectedIn(fatesBefore, kind, target->id))
            out << QStringLiteral("the %1 was refused with \"%2\", but it was %3")
                       .arg(what, reason,
                            target ? fateTextIn(fatesBefore, kind, target->id) : QStringLiteral("not there"));
    } else if (reason.contains(QLatin1String("which was rejected"))) {
        // Takes name and revision out of the message: "on P1 revision 3, which was rejected" gives
        // "P1" and 3. The name ends at the first blank.
        static const QRegularExpression on(QStringLiteral("on (\\S+) revision (\\d+), which was rejected"));
        const QRegularExpressionMatch m = on.match(reason);
        // If the pattern does not match, no padstack is found, and the refusal is reported as one
        // whose reason cannot be confirmed.
        const ItemRow *pds =
            m.hasMatch() ? revisionOf(before, 'p', m.captured(1), m.captured(2).toInt()) : nullptr;
        if (!pds || !rejectedIn(fatesBefore, 'p', pds->id))
            out << QStringLiteral("the %1 was refused with \"%2\", but that padstack revision was %3")
                       .arg(what, reason,
                            pds ? fateTextIn(fatesBefore, 'p', pds->id) : QStringLiteral("not there"));
    } else if (reason.contains(QLatin1String("has no revision"))) {
        // The reason is true exactly when the lookup found nothing. A revision in state 0 counts
        // as not there, since revisionOf() passes over it.
        if (target)
            out << QStringLiteral("the %1 was refused with \"%2\", but the master held it, %3")
                       .arg(what, reason, fateTextIn(fatesBefore, kind, target->id));
    } else if (target && target->state == 1) {
        // None of the known reasons was given although the revision was waiting, so the refusal
        // has no ground. For a revision that was no longer pending, another wording is accepted.
        out << QStringLiteral("the %1 of a pending revision was refused (code %2, \"%3\")")
                   .arg(what)
                   .arg(code)
                   .arg(reason);
    }
    return named("decisionDidWhatItSaid", out);
}

// Works out from the codes which project rows were reported as sent, then follows each one's note
// into the master and checks revision and review state there. Rows are paired by id across the
// step, since an upload may write back another name.
QStringList Checker::uploadWentThrough(const Step &step, const Outcome &outcome, const Library &projectBefore,
                                       const Library &projectAfter, const Library &before,
                                       const Library &after) const
{
    QStringList out;
    User *u = m_world->user(step.user);
    const bool project = step.kind == QLatin1String("project");
    const char kind = step.kind == kFp ? 'f' : 'p';
    // Starts as false for an empty list, so that no codes at all do not count as "everything was
    // there already". The codes -5 and -4 are the ones taken to mean that.
    bool allAlready = !outcome.codes.isEmpty();
    for (int c : outcome.codes)
        allAlready = allAlready && (c == -5 || c == -4);
    if (allAlready && before.reviewState() != after.reviewState())
        out << QStringLiteral("every item was uploaded already (%1), but the master changed")
                   .arg(step.args.join(' '));

    // The rows the upload reported as sent, as they stand now.
    QList<QPair<char, ItemRow>> sent;
    // A project upload reports as a whole, and 3 in the first code is its success. What it sent is
    // worked out from the project itself: its footprints, and those padstacks that stand under no
    // footprint.
    if (project && outcome.codes.value(0) == 3) {
        QSet<int> linked;
        for (const ItemRow &f : projectAfter.footprints) {
            sent << qMakePair('f', f);
            for (const PinRow &pin : f.pins)
                linked.insert(pin.padstack);
        }
        for (const ItemRow &p : projectAfter.padstacks) {
            // A padstack used by a pin goes up with its footprint and is not looked at as an item
            // of its own.
            if (!linked.contains(p.id))
                sent << qMakePair('p', p);
        }
    } else if (!project) {
        // The codes are paired with the names that the project held before the step. With
        // arguments A, X, B and no X in the project, the second code belongs to B; without this
        // filter it would be read as X's.
        QStringList names;
        for (const QString &n : step.args) {
            if (byName(projectBefore, kind, n))
                names << n;
        }
        for (int i = 0; i < outcome.codes.size() && i < names.size(); ++i) {
            if (outcome.codes.at(i) != World::successCode(step))
                continue;
            // Not null, because the names were filtered with the same lookup. The row is then read
            // again by its id, as its name may have changed.
            const ItemRow *was = byName(projectBefore, kind, names.at(i));
            sent << qMakePair(kind, rowsOf(projectAfter, kind).value(was->id));
        }
    }
    for (const auto &s : sent) {
        const ItemRow &r = s.second;
        const char k = s.first;
        const auto m = rowsOf(after, k).constFind(r.cloud);
        // An id of 0 means that the row is gone from the project. Without a note that leads to a
        // master row there is nothing further to compare.
        if (r.id == 0 || r.cloud <= 0 || m == rowsOf(after, k).constEnd()) {
            out << QStringLiteral("the upload reported %1 %2 sent, but it notes no master row")
                       .arg(kindWord(k), r.name);
            continue;
        }
        // Three numbers must agree: the project row's revision, the revision it notes and that of
        // the master row. A row at 4 that notes 3 would count as edited straight after its upload.
        if (r.revision != r.revisionCloud || m->revision != r.revisionCloud)
            out << QStringLiteral(
                       "the upload reported %1 %2 sent, but it stands at revision %3/%4 beside master %5")
                       .arg(kindWord(k), r.name)
                       .arg(r.revision)
                       .arg(r.revisionCloud)
                       .arg(label(k, *m));
        // State 3 still counts as approved unless the ledger says that a reviewer rejected it: the
        // upload may have been carried on or replaced by then.
        const bool approved =
            m->state == 2 || (m->state == 3 && m_fates.value(key(k, m->id)).fate != Fate::Rejected);
        // What this step sent: a master user's upload is approved at once, an engineer's waits.
        const bool sentNow = !rowsOf(before, k).contains(m->id);
        if (sentNow && u->masterUser() && !approved && (k == 'f' || project || step.kind != kFp))
            out << QStringLiteral(
                       "the master user's upload of %1 %2 reported success, but %3 is in review state %4")
                       .arg(kindWord(k), r.name, label(k, *m))
                       .arg(m->state);
        if (sentNow && !u->masterUser() && m->state != 1)
            out << QStringLiteral("the engineer's upload left %1 in review state %2")
                       .arg(label(k, *m))
                       .arg(m->state);
    }
    // These lines come without a prefix and go out under the name of this check.
    out << uploadSentNoCopyOfANotedItem(projectBefore, projectAfter, before, after);
    return named("uploadWentThrough", out);
}

// An item that met the master and did not change since is that master row: an upload sends no
// second copy of it under any name.
QStringList Checker::uploadSentNoCopyOfANotedItem(const Library &projectBefore, const Library &projectAfter,
                                                  const Library &before, const Library &after) const
{
    // Looks for a project row whose note moved from one master row to a new one of the same
    // content. If pad 5 noted master 10 before and notes the new master 14 after, and 10 and 14
    // hold the same content, the pad was sent twice.
    QStringList out;
    for (char kind : {'a', 'p', 'f'}) {
        for (const ItemRow &added : rowsOf(after, kind)) {
            if (rowsOf(before, kind).contains(added.id))
                continue;
            for (const ItemRow &p : rowsOf(projectAfter, kind)) {
                if (p.cloud != added.id)
                    continue;
                const auto was = rowsOf(projectBefore, kind).constFind(p.id);
                // Without an earlier note there was no master item that the upload should have
                // taken.
                if (was == rowsOf(projectBefore, kind).constEnd() || was->cloud <= 0 ||
                    was->cloud == added.id)
                    continue;
                // A revision a reviewer rejected, or one replaced since, is no master item to take.
                const ItemRow noted = rowsOf(before, kind).value(was->cloud);
                // Pads have no review, so the noted pad counts in whatever state. For the other
                // kinds it must have been pending or approved.
                if (kind != 'a' && noted.state != 1 && noted.state != 2)
                    continue;
                // Compares the two master rows rather than the project row, whose content before
                // the step may have been edited: an edit makes the new master row differ, and that
                // is a proper new revision.
                if (contentOf(after, kind, added.id) == contentOf(before, kind, was->cloud))
                    out << QStringLiteral(
                               "%1 %2 noted master %3 and had not changed, but went up again as %4")
                               .arg(kindWord(kind), p.name,
                                    label(kind, rowsOf(before, kind).value(was->cloud)), label(kind, added));
            }
        }
    }
    return out;
}

// A success must leave a row in the open project that stands for the master item asked for. Pads
// are compared by values, padstacks and footprints by note and revision. The master is the one
// before the step, which is what the download had to choose from.
QStringList Checker::downloadPutTheItemInTheOpenProject(const Step &step, const Outcome &outcome,
                                                        const Library &projectBefore,
                                                        const Library &projectAfter,
                                                        const Library &before) const
{
    QStringList out;
    // Judged by the first code alone; a step that did not succeed is left to
    // failedStepChangedNothing().
    if (outcome.codes.value(0) != World::successCode(step))
        return out;
    const QString name = step.args.value(0);
    if (step.kind == QLatin1String("pad")) {
        const ItemRow *pad = nullptr;
        for (const ItemRow &r : before.pads) {
            if (r.name == name)
                pad = &r; // the last row of the name, as the download reads it
        }
        bool held = false;
        // The values decide and the name does not, since a pad may have come in under another name
        // or have been there already.
        for (const ItemRow &r : projectAfter.pads)
            held = held || (pad && r.values == pad->values);
        if (!pad || !held)
            out << QStringLiteral(
                       "the download of pad %1 reported success, but the open project holds no such pad")
                       .arg(name);
        return named("downloadPutTheItemInTheOpenProject", out);
    }
    const char kind = step.kind == kFp ? 'f' : 'p';
    // A sync names the project's row, which may hold the master item under an arrival name.
    QString masterName = name;
    const ItemRow *copy = byName(projectBefore, kind, name);
    // Translates the project's name into the master's by way of the note, which works while the
    // noted row is still in the master. A download gives the master's name to begin with.
    if (step.action == QLatin1String("sync") && copy && copy->cloud > 0 &&
        rowsOf(before, kind).contains(copy->cloud))
        masterName = rowsOf(before, kind).value(copy->cloud).name;
    // The second argument is the revision. If the master held none such, `m` stays null and
    // nothing can count as held.
    const ItemRow *m = revisionOf(before, kind, masterName, step.args.value(1).toInt());
    bool held = false;
    // The row must note the item and stand at its revision. For downloaded footprints the id was
    // filled in by withFootprintNotes().
    for (const ItemRow &r : rowsOf(projectAfter, kind))
        held = held || (m && r.cloud == m->id && r.revisionCloud == m->revision && r.revision == m->revision);
    if (!held) {
        // Gathered for the message: the rows under related names show what the project holds
        // instead.
        QStringList rows;
        for (const ItemRow &r : rowsOf(projectAfter, kind)) {
            if (Names::isRenameOf(r.name, name))
                rows << QStringLiteral("%1 r%2 noting id %3 r%4")
                            .arg(r.name)
                            .arg(r.revision)
                            .arg(r.cloud)
                            .arg(r.revisionCloud);
        }
        out << QStringLiteral(
                   "the %1 of %2 %3 revision %4 (id %5) reported success, but the open project holds no %2 "
                   "noting it (%6)")
                   .arg(step.action, kindWord(kind), name, step.args.value(1))
                   .arg(m ? m->id : 0)
                   .arg(rows.join(QLatin1String(", ")));
    }
    return named("downloadPutTheItemInTheOpenProject", out);
}

// Answers which master row an item of a source file is, or 0 if it is none. An unedited note
// settles it; otherwise the item must match the master's current row of its name in values and,
// level by level, in what it stands on.
int Checker::masterItemOf(char kind, const ItemRow &r, const Library &source, const Library &master) const
{
    if (unedited(kind, r, master))
        return r.cloud;
    // The master's current item of the name.
    const ItemRow *current = nullptr;
    // "Current" is the highest revision for a pad, and for the other kinds the approved and active
    // row, with the higher id if there are two.
    for (const ItemRow &m : rowsOf(master, kind)) {
        if (m.name != r.name || (kind != 'a' && !(m.state == 2 && m.active == 1)))
            continue;
        if (!current || (kind == 'a' ? m.revision > current->revision : m.id > current->id))
            current = &m;
    }
    // A shared name is not enough: with other values it is another item that happens to be called
    // the same.
    if (!current || current->values != r.values)
        return 0;
    // A pad stands on nothing else, so name and values settle it.
    if (kind == 'a')
        return current->id;
    if (kind == 'p') {
        // On each layer the master's pad: the pad notes it, or has its name and values.
        QHash<QPair<int, int>, int> masterPads;
        for (const LayerRow &l : current->layers)
            masterPads.insert(qMakePair(l.layer, l.seq), l.pad);
        // With equal counts, and each layer of the item found below, the master padstack cannot
        // have a layer that the item lacks.
        if (masterPads.size() != r.layers.size())
            return 0;
        for (const LayerRow &l : r.layers) {
            const ItemRow pad = source.pads.value(l.pad);
            const ItemRow masterPad = master.pads.value(masterPads.value(qMakePair(l.layer, l.seq)));
            // Where the pad has a valid note, the note decides, even if name and values would
            // match too. Without one, name and values have to do.
            const bool same = unedited('a', pad, master)
                                  ? pad.cloud == masterPad.id
                                  : pad.name == masterPad.name && pad.values == masterPad.values;
            // An id of 0 covers both a layer that the master padstack does not have and a pad that
            // is missing from the master.
            if (masterPad.id == 0 || !same)
                return 0;
        }
        return current->id;
    }
    // Each pin in its place on the master padstack the footprint's padstack is.
    QStringList pins, masterPins;
    // Calls itself for the padstack under each pin, and goes no deeper, as the padstack branch
    // compares its pads directly. Pin 1 at place X on source padstack 8, which is master 21, gives
    // "1/X/21". A padstack that is no master item gives 0 and so matches no master pin.
    for (const PinRow &p : r.pins)
        pins << QStringLiteral("%1/%2/%3")
                    .arg(p.name, p.place)
                    .arg(masterItemOf('p', source.padstacks.value(p.padstack), source, master));
    for (const PinRow &p : current->pins)
        masterPins << QStringLiteral("%1/%2/%3").arg(p.name, p.place).arg(p.padstack);
    // Both lists are sorted because the two files may hold the pins in a different order.
    pins.sort();
    masterPins.sort();
    return pins == masterPins ? current->id : 0;
}

// Works out which row of the source file became the new project row `added`, as the import itself
// leaves no such link here. Candidates share content and name, are then narrowed by what the
// project held and by the master item, and the rest is decided by the order of the step. The
// result points into `source`, or is null if no picked row fits.
const ItemRow *Checker::importedFrom(char kind, const ItemRow &added, const Library &projectBefore,
                                     const Library &projectAfter, const Library &source,
                                     const QHash<int, int> &picked, const Library &master) const
{
    const QString content = contentOf(projectAfter, kind, added.id);
    // Of its name or one it is a rename of.
    QList<const ItemRow *> rows;
    for (const ItemRow &s : rowsOf(source, kind)) {
        // All three conditions are needed: the row was picked, its content is the same, and its
        // name is the new row's or one the new row's could be a rename of.
        if (picked.contains(s.id) && contentOf(source, kind, s.id) == content &&
            (s.name == added.name || Names::isRenameOf(added.name, s.name)))
            rows << &s;
    }
    // Of two rows of the same content (the other file holds two copies, a clone's beside its
    // source, say), one the project held already under its name went to that row, and one that is
    // another master item than the row notes came in as that item.
    const auto heldBefore = [&](const ItemRow *s) {
        for (const ItemRow &r : rowsOf(projectBefore, kind)) {
            if (r.name == s->name && contentOf(projectBefore, kind, r.id) == content)
                return true;
        }
        return false;
    };
    // Keeps the master item of each candidate, which is used again in the choice below.
    QHash<const ItemRow *, int> items;
    QList<const ItemRow *> makers;
    for (const ItemRow *s : rows) {
        const int item = masterItemOf(kind, *s, source, master);
        items.insert(s, item);
        // A candidate is dropped for a different item only when both sides are known; if either is
        // 0, there is no contradiction.
        if (!heldBefore(s) && !(added.cloud > 0 && item > 0 && item != added.cloud))
            makers << s;
    }
    // If the narrowing leaves nothing, a possible origin is still better than none, so the choice
    // goes on among the rows it began with.
    if (makers.isEmpty())
        makers = rows;
    // Of the others, the one whose master item it notes, or, where it notes none, one that is no
    // master item (a later edit of a master item is no master item to an upload, yet it comes in
    // with the note it had: the row that carries that note is it); of two such, the one the import
    // took first. A row that is no master item, taken before the one that notes the row's item,
    // made the row under its own name, and that one was then taken as it.
    const auto sooner = [&](const ItemRow *s, const ItemRow *than) {
        // Gives way to a lower place in the step. At the same place, the row that already has the
        // new row's name wins, since it needed no rename. With nothing chosen yet, the candidate
        // is taken.
        return !than || picked.value(s->id) < picked.value(than->id) ||
               (picked.value(s->id) == picked.value(than->id) && s->name == added.name &&
                than->name != added.name);
    };
    const ItemRow *noted = nullptr;
    const ItemRow *other = nullptr;
    for (const ItemRow *s : makers) {
        const int item = items.value(s);
        // True when both point to the same item and also when neither has one, because 0 then
        // equals 0. The second half takes in an edited row that is no longer a master item but
        // still has the same note.
        const bool notes =
            item == qMax(added.cloud, 0) || (item == 0 && added.cloud > 0 && s->cloud == added.cloud);
        // A reference to one of the two pointers, so the assignment below fills either `noted` or
        // `other`.
        const ItemRow *&best = notes ? noted : other;
        if (sooner(s, best))
            best = s;
    }
    // Say the new row notes 12, a row without note or item was picked at place 0 and the one that
    // is item 12 at place 1. The first made the row, the second was then matched to it and added
    // the note, so the origin is the one at place 0.
    const bool takenAsOther = added.cloud > 0 && other && items.value(other) == 0 && other->cloud <= 0 &&
                              (!noted || picked.value(other->id) < picked.value(noted->id));
    const ItemRow *from = noted && !takenAsOther ? noted : other;
    return from;
}

// An imported item is matched as an upload matches it: one that is a master item (by the note of
// the row it comes from, or as the master's current item of its name on the same master items) is
// the project's row of that item where the project holds one; otherwise it keeps its name and
// notes that item.
QStringList Checker::importBroughtNoSecondCopy(const Step &step, const Library &source,
                                               const Library &projectBefore, const Library &projectAfter,
                                               const Library &master) const
{
    // For each row that the import added, finds its origin and then the master item which that
    // origin is. From there it asks whether the row should have been added at all, and if so,
    // whether its note and name are right.
    QStringList out;
    const PickedRows picked = pickedRows(step, source);
    for (char kind : {'a', 'p', 'f'}) {
        for (const ItemRow &added : rowsOf(projectAfter, kind)) {
            // Rows that were there before are not the import's, even if it matched an item to
            // them.
            if (rowsOf(projectBefore, kind).contains(added.id))
                continue;
            const ItemRow *from =
                importedFrom(kind, added, projectBefore, projectAfter, source, picked.of(kind), master);
            // Without an origin there is nothing to hold the row to.
            if (!from)
                continue;
            // Its name and its note tell one master item: a name the master gives another item
            // would make a sync of the row fetch that one.
            const ItemRow notedRow = rowsOf(master, kind).value(added.cloud);
            // A different name is allowed in itself, for instance a rename on arrival. It is a
            // problem when the master uses that name for some other row.
            if (added.cloud > 0 && notedRow.name != added.name) {
                for (const ItemRow &m : rowsOf(master, kind)) {
                    if (m.name == added.name) {
                        out << QStringLiteral("%1 %2 (from %3) notes master %4 under the name of master %5, "
                                              "another item")
                                   .arg(kindWord(kind), added.name, from->name, label(kind, notedRow),
                                        label(kind, m));
                        // One line is enough, though the master may hold several revisions of the
                        // name.
                        break;
                    }
                }
            }
            // A copy on the very rows of a row of its name (or one that name took on arrival) that
            // the project holds as a master item is that item again, unless it notes another master
            // item (the master holds two of that content).
            if (kind != 'a') {
                // Catches doubles by the rows they stand on, which works even where masterItemOf()
                // finds no item for the origin. Pads stand on no rows, so they are left to the
                // check further down.
                for (const ItemRow &h : rowsOf(projectBefore, kind)) {
                    if (unedited(kind, h, master) && Names::isRenameOf(h.name, from->name) &&
                        onRows(kind, h) == onRows(kind, added) &&
                        !(unedited(kind, added, master) && added.cloud != h.cloud))
                        out << QStringLiteral(
                                   "%1 %2 (from %3) came in beside %4, the same %1 on the same rows, "
                                   "which the project holds as master %5")
                                   .arg(kindWord(kind), added.name, from->name, h.name,
                                        label(kind, rowsOf(master, kind).value(h.cloud)));
                }
            }
            // The master item it is.
            const int item = masterItemOf(kind, *from, source, master);
            // An item of the other project's own, with no master row to reuse or to note.
            if (item == 0)
                continue;
            const QString masterLabel = label(kind, rowsOf(master, kind).value(item));
            QStringList held;
            for (const ItemRow &h : rowsOf(projectBefore, kind)) {
                // An edited row does not count as holding the item, so the import may rightly add
                // it beside such a row.
                if (unedited(kind, h, master) && h.cloud == item)
                    held << h.name;
            }
            if (!held.isEmpty()) {
                out << QStringLiteral(
                           "%1 %2 (from %3) came in beside %4, which the project holds as master %5")
                           .arg(kindWord(kind), added.name, from->name, held.join(QLatin1String(", ")),
                                masterLabel);
                // The row should not exist, so its note and name need no further check.
                continue;
            }
            if (added.cloud != item)
                out << QStringLiteral("%1 %2 (from %3) came in without noting master %4, which it is")
                           .arg(kindWord(kind), added.name, from->name, masterLabel);
            // Its name is free where no other row holds it: an item the same step brought before
            // may have taken it.
            const ItemRow *holder = byName(projectAfter, kind, from->name);
            // The second half covers a name that nobody holds and one that is held by the new row
            // itself; in both the origin's name could have been kept.
            if (added.name != from->name && (!holder || holder->id == added.id))
                out << QStringLiteral(
                           "%1 %2 (from %3, master %4) came in under another name, though its own was free")
                           .arg(kindWord(kind), added.name, from->name, masterLabel);
        }
    }
    return named("importBroughtNoSecondCopy", out);
}

// Holds clone, delete and pad edit to what their success code claims, using the open project
// before and after. Other actions pass through without a line.
QStringList Checker::localStepWentThrough(const Step &step, const Outcome &outcome,
                                          const Library &projectBefore, const Library &projectAfter) const
{
    QStringList out;
    if (outcome.codes.value(0) != World::successCode(step))
        return out;
    const QString name = step.args.value(0);
    if (step.action == QLatin1String("clone")) {
        const ItemRow *source = byName(projectBefore, 'f', name);
        bool copied = false;
        for (const ItemRow &r : projectAfter.footprints) {
            // The copy must be a new row, have the content the source had before the step, and
            // carry no note, since it is an item of the project's own. A source that was not there
            // makes the success itself a problem.
            copied =
                copied || (source && !projectBefore.footprints.contains(r.id) && r.cloud <= 0 &&
                           projectAfter.footprintContent(r.id) == projectBefore.footprintContent(source->id));
        }
        if (!copied)
            out << QStringLiteral(
                       "the clone of %1 reported success, but the project holds no unnoted copy of it")
                       .arg(name);
    } else if (step.action == QLatin1String("delete")) {
        // Looked up by id, because by the end of the step another footprint could carry the name.
        const ItemRow *gone = byName(projectBefore, 'f', name);
        if (gone && projectAfter.footprints.contains(gone->id))
            out << QStringLiteral("the delete of %1 reported success, but the footprint is there").arg(name);
    } else if (step.action == QLatin1String("editpad")) {
        const ItemRow *pad = byName(projectBefore, 'a', name);
        if (!pad)
            return out;
        const ItemRow now = projectAfter.pads.value(pad->id);
        // Both must change. New values at the old revision would leave unedited() true, and the
        // pad would go on passing for the master's.
        if (now.revision <= pad->revision || now.values == pad->values)
            out << QStringLiteral(
                       "the edit of pad %1 reported success, but its revision (%2 -> %3) or values did "
                       "not change")
                       .arg(name)
                       .arg(pad->revision)
                       .arg(now.revision);
        // The padstacks on the pad have changed along with it, so their revisions must rise too;
        // at an unchanged revision they would still count as the master's own. Padstack 3 on the
        // edited pad must go from revision 2 to 3 or higher.
        for (const ItemRow &pds : projectBefore.padstacks) {
            bool holds = false;
            for (const LayerRow &l : pds.layers)
                holds = holds || l.pad == pad->id;
            if (holds && projectAfter.padstacks.value(pds.id).revision <= pds.revision)
                out << QStringLiteral("the edit of pad %1 left padstack %2 at revision %3")
                           .arg(name, pds.name)
                           .arg(pds.revision);
        }
    }
    return named("localStepWentThrough", out);
}

// A project row keeps its name, but for an upload's write-back of the name its master item has,
// and a name the program gave it as it came in (the ledger's, m_givenNames), which goes back to
// its master's name or a lower arrival name of it. A name the user gave, and the name of any item
// of the project's own, stays whatever comes in beside it.
QStringList Checker::onlyNamesTheProgramGaveGoBack(const Step &step, const QString &project,
                                                   const Library &projectBefore, const Library &projectAfter,
                                                   const Library &master) const
{
    // Pairs the rows by id and asks of each changed name whether one of two grounds covers it. A
    // row that is gone or new has no name to compare.
    QStringList out;
    // This has to be the ledger from before the step, so the call must come ahead of
    // noteGivenNames().
    const QHash<QString, QString> given = m_givenNames.value(project);
    for (char kind : {'f', 'p', 'a'}) {
        for (const ItemRow &was : rowsOf(projectBefore, kind)) {
            const auto now = rowsOf(projectAfter, kind).constFind(was.id);
            if (now == rowsOf(projectAfter, kind).constEnd() || now->name == was.name)
                continue;
            const ItemRow noted = rowsOf(master, kind).value(now->cloud);
            // After an upload the row may take the name of the master row it notes now, even if
            // the old name was the user's.
            if (step.action == QLatin1String("upload") && noted.id > 0 && noted.name == now->name)
                continue;
            // The ledger must hold the very name the row had. If the user renamed the row since,
            // the entry no longer matches and the name is the user's to keep.
            if (given.value(key(kind, was.id)) == was.name && noted.id > 0 &&
                Names::isRenameOf(now->name, noted.name))
                continue;
            out << QStringLiteral("%1 %2 (id %3) became %4 in \"%5\", though the program did not give it "
                                  "the name %2")
                       .arg(kindWord(kind), was.name)
                       .arg(was.id)
                       .arg(now->name, step.text());
        }
    }
    return named("onlyNamesTheProgramGaveGoBack", out);
}

// Brings the ledger of given names up to the step just taken, in three moves: rows that came in or
// changed their name, then a pad saved in the editor, then entries whose rows are gone. It judges
// by the names found in the project, not by the project's own records, which are to be checked
// against the result.
void Checker::noteGivenNames(const Step &step, const Library &importSource, const QString &project,
                             const Library &projectBefore, const Library &projectAfter, const Library &master)
{
    static const QStringList arrivals{"download", "sync", "import"};
    // The entry for the project is created on first use, and what follows writes straight into the
    // member.
    QHash<QString, QString> &given = m_givenNames[project];
    // The question whether a replaced row's name was a given one concerns the time before the
    // step, while the loop is already changing `given`.
    const QHash<QString, QString> givenBefore = given;
    const bool import = step.action == QLatin1String("import");
    const PickedRows picked = import ? pickedRows(step, importSource) : PickedRows();
    // The row a sync replaced, which its replacement may come in under the name of.
    const char synced = step.kind == kFp ? 'f' : 'p';
    const ItemRow *replaced =
        step.action == QLatin1String("sync") ? byName(projectBefore, synced, step.args.value(0)) : nullptr;
    // If the row is still there, the sync replaced nothing, and a new row has no name to inherit
    // from it.
    if (replaced && rowsOf(projectAfter, synced).contains(replaced->id))
        replaced = nullptr;
    for (char kind : {'f', 'p', 'a'}) {
        for (const ItemRow &now : rowsOf(projectAfter, kind)) {
            const QString k = key(kind, now.id);
            const ItemRow noted = rowsOf(master, kind).value(now.cloud);
            // The row notes a master item but carries a variant of that item's name, the mark of a
            // name given on arrival.
            const bool arrivalName =
                noted.id > 0 && now.name != noted.name && Names::isRenameOf(now.name, noted.name);
            if (!rowsOf(projectBefore, kind).contains(now.id)) {
                // New rows of other actions, such as a clone, are left out, and so are rows
                // without a note. A row under its master's own name has nothing to give back.
                if (!arrivals.contains(step.action) || noted.id == 0 || now.name == noted.name)
                    continue;
                // A row that came in beside another of its master's name. An import keeps the name
                // the row had in the other file where it can; a sync's replacement keeps the name
                // of the row it replaced, which the program gave only where it had given that one.
                const ItemRow *from = import ? importedFrom(kind, now, projectBefore, projectAfter,
                                                            importSource, picked.of(kind), master)
                                             : nullptr;
                // In order of precedence: with a known origin, the name is given if it differs
                // from the origin's; if it was inherited from a replaced row, it is given if that
                // one's was; otherwise a variant of the master's name is enough. So a user's name
                // survives a sync as the user's.
                const bool giving = from ? now.name != from->name
                                    : replaced && kind == synced && now.name == replaced->name
                                        ? givenBefore.value(key(kind, replaced->id)) == now.name
                                        : arrivalName;
                if (giving)
                    given.insert(k, now.name);
            } else if (given.contains(k) && given.value(k) != now.name) {
                // Given back, or a lower arrival name given in its place.
                if (arrivalName)
                    given.insert(k, now.name);
                else
                    given.remove(k);
            }
        }
    }
    // A pad saved in the editor carries the user's name from then on.
    if (step.action == QLatin1String("editpad")) {
        // Looked up in the project before the step, since the ledger goes by the row's id and the
        // edit may have changed its name.
        if (const ItemRow *pad = byName(projectBefore, 'a', step.args.value(0)))
            given.remove(key('a', pad->id));
    }
    // Drops the entries of rows that are gone; otherwise everyGivenNameIsRecorded() would ask for
    // a record of a deleted row. erase() returns the next entry, so the iterator is advanced by
    // hand in the other case.
    for (auto it = given.begin(); it != given.end();) {
        const char kind = it.key().at(0).toLatin1();
        if (rowsOf(projectAfter, kind).contains(it.key().mid(2).toInt()))
            ++it;
        else
            it = given.erase(it);
    }
}

// A download, sync, clone, delete, pad edit or import whose every item failed (or had nothing to
// do) leaves the project as it was.
QStringList Checker::failedStepChangedNothing(const Step &step, const Outcome &outcome,
                                              bool projectChanged) const
{
    // The actions for which a failure must leave the file alone. An upload is not among them, so a
    // change that it makes passes here.
    static const QStringList writers{"download", "sync", "clone", "delete", "editpad", "import"};
    if (!writers.contains(step.action) || !projectChanged)
        return {};
    // A single success among the codes accounts for the change. With no codes at all the loop
    // finds none, and the message then shows 0.
    for (int c : outcome.codes) {
        if (c == World::successCode(step))
            return {};
    }
    return named("failedStepChangedNothing",
                 {QStringLiteral("the %1 reported %2 but changed the project")
                      .arg(step.action, QString::number(outcome.codes.value(0)))});
}

// The engineers' Upload Status says what became of each upload, one row each: waiting, approved
// (and replaced since), carried onto or made anew as revision N, or rejected by a reviewer.
QStringList Checker::uploadStatusTellsTheTruth(const Library &m) const
{
    // Builds the same table models the status view uses, once for each engineer and kind, and
    // compares each row shown with the master and the ledger. It must run after noteFates(), or a
    // revision closed in this step would have no entry yet.
    QStringList out;
    // The models are given no user, so the current one is switched through this global and must be
    // put back at the end. The loops below therefore skip with `continue` and do not return.
    const int actor = g_userId;
    for (User *u : m_world->users()) {
        if (u->masterUser())
            continue;
        g_userId = u->id;
        for (char kind : {'f', 'p'}) {
            QList<QStringList> shown;
            // Copies the four texts of each row, so that `shown` stays valid when the model goes
            // at the end of its block. The role differs by kind: it names the property that holds
            // the item's name.
            const auto read = [&shown](QuickListModel &model, const char *role) {
                for (int i = 0; i < model.rowCount(); ++i) {
                    const QObject *row = model.data(i).value<QuickListItemBase *>();
                    shown << QStringList{
                        row->property(role).toString(), row->property("PendingApproval").toString(),
                        row->property("Status").toString(), row->property("Comments").toString()};
                }
            };
            if (kind == 'f') {
                FPUploadStatusTableModel model;
                model.initData();
                read(model, "Footprint");
            } else {
                PSUploadStatusTableModel model;
                model.initData();
                read(model, "Padstack");
            }
            for (const QStringList &row : qAsConst(shown)) {
                const ItemRow *r = nullptr;
                // Name, revision and user together find the upload; the name alone would also fit
                // another user's revision.
                for (const ItemRow &c : rowsOf(m, kind)) {
                    if (c.name == row.at(0) && c.revision == row.at(1).toInt() && c.user == u->id &&
                        c.state != 0)
                        r = &c;
                }
                // A row that leads to no upload of this user is not judged here.
                if (!r)
                    continue;
                // One row an upload: a revision the review made of an upload is told in that one's row.
                for (auto it = m_fates.cbegin(); it != m_fates.cend(); ++it) {
                    // The kind is compared as well, because a successor's id could equally be the
                    // id of a row of the other kind.
                    if ((it->fate == Fate::Carried || it->fate == Fate::MadeAnew) && it->successor == r->id &&
                        it.key().startsWith(QLatin1Char(kind)))
                        out << QStringLiteral(
                                   "%1 sees %2, which the review made of %3, as an upload of its own")
                                   .arg(u->login, label(kind, *r), it.key());
                }
                const QString status = row.at(2), comment = row.at(3);
                QString expected;
                bool wrong = false;
                if (r->state == 1) {
                    expected = QStringLiteral("Pending Approval");
                    wrong = status != expected;
                } else if (r->state == 2) {
                    expected = QStringLiteral("Approved");
                    wrong = status != expected;
                } else {
                    const auto fate = m_fates.constFind(key(kind, r->id));
                    // noteFates() has no reason on file for this closing, so there is no expected
                    // text to compare with.
                    if (fate == m_fates.constEnd())
                        continue;
                    // This phrase belongs to a revision that went on in another one. In the two
                    // cases without a successor it would be untrue.
                    const bool madeFrom = comment.contains(QLatin1String("carried onto"));
                    switch (fate->fate) {
                    case Fate::Rejected:
                        expected = QStringLiteral("Rejected, no revision made from it");
                        wrong = status != QLatin1String("Rejected") || madeFrom ||
                                comment.contains(QLatin1String("Approved"));
                        break;
                    case Fate::Replaced:
                        expected =
                            QStringLiteral("Approved, replaced since by a revision, none made from it");
                        // Replaced still means approved: the status stays, and the comment has to
                        // add that a newer revision took over.
                        wrong = status != QLatin1String("Approved") || madeFrom ||
                                !comment.contains(QLatin1String("replaced since by revision "));
                        break;
                    case Fate::Carried:
                    case Fate::MadeAnew: {
                        // The revision made from it, or one made from that in turn.
                        QStringList made;
                        // Follows the successors as long as they were carried on or made anew
                        // themselves. If 4 went onto 5 and 5 onto 6, the list is 5 and 6, and the
                        // comment may name either. The bound of 100 ends the walk should the
                        // entries ever form a circle.
                        for (int id = r->id, guard = 0; guard < 100; ++guard) {
                            const auto next = m_fates.constFind(key(kind, id));
                            if (next == m_fates.constEnd() ||
                                (next->fate != Fate::Carried && next->fate != Fate::MadeAnew))
                                break;
                            made << QString::number(next->successorRevision);
                            id = next->successor;
                        }
                        expected = QStringLiteral("Approved, naming the revision made from it (%1)")
                                       .arg(made.join(QLatin1String(" or ")));
                        // For 5 and 6 the pattern is "revision (5|6)\b"; the word boundary keeps
                        // "revision 50" from passing for 5. The list has at least one entry, since
                        // the walk starts at a revision with a successor.
                        wrong = status != QLatin1String("Approved") ||
                                !comment.contains(QRegularExpression(
                                    QStringLiteral("revision (%1)\\b").arg(made.join(QLatin1Char('|')))));
                        break;
                    }
                    }
                }
                if (wrong)
                    out << QStringLiteral("%1 sees %2 (%3) as \"%4\" / \"%5\"; it should say: %6")
                               .arg(u->login, label(kind, *r), fateText(kind, r->id), status, comment,
                                    expected);
            }
        }
    }
    // Later steps act as the user who was current before the check, so the global goes back before
    // the result is returned.
    g_userId = actor;
    return named("uploadStatusTellsTheTruth", out);
}

} // namespace Sequences
