#pragma once

// The checks the sequence test runs after every step, on the master and on every project, each
// stated as the sound behaviour and kept as a small named function that says what broke. A check
// gives one line per thing it found, starting with its own name.
//
// The checker keeps a ledger of what became of every footprint and padstack revision the review
// took out of the running (rejected by a reviewer, carried onto a new revision, made anew for a
// padstack approval, replaced by a newer one), read off the master around each decision. The
// checks that judge a decision, the footprints approved and the Upload Status read that ledger,
// never the program's own notes.

#include "sequencelibrary.h"
#include "sequenceworld.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Sequences {

enum class Fate
{
    Rejected, // by a reviewer
    Carried,  // a late approval carried it onto a new revision
    MadeAnew, // a padstack approval made a new revision of it for the footprints to follow
    Replaced, // a newer revision of its name became active
};

struct FateNote
{
    Fate fate = Fate::Replaced;
    int successor = 0; // the master id of the revision made from it (Carried, MadeAnew)
    int successorRevision = 0;
};

class Checker
{
public:
    Checker(TestSupport::MasterTestDb *master, World *world);

    // Reads the world as it stands; the problems of the starting state.
    QStringList start();

    // Around one step: before() reads the state the step starts from; after() checks the step
    // and the state it left, and keeps that state for the next step.
    void before(const Step &step);
    QStringList after(const Step &step, const Outcome &outcome);

    // Around one decision of a review step (World::DecisionHook).
    void aroundDecision(const Step &step, const QString &decision, bool after, int code,
                        const QString &reason);

    // "carried onto revision 4 (id 17)" and the like, for messages.
    QString fateText(char kind, int id) const { return fateTextIn(m_fates, kind, id); }
    QString fateTextIn(const QHash<QString, FateNote> &fates, char kind, int id) const;

private:
    // Master checks
    QStringList oneActiveFootprintRevision(const Library &m) const;
    QStringList approvedFootprintsStandOnSoundPadstacks(const Library &m) const;
    QStringList noRevisionLeftArriving(const Library &m) const;
    QStringList masterRowsWhole(const Library &m) const;
    QStringList localNotesOnlyFromDownloads(const Step &step, const Library &before, const Library &after,
                                            const Library &project) const;
    QStringList reviewStatesChangeOnlyInReview(const Step &step, const Library &before,
                                               const Library &after) const;
    QStringList decidedRevisionsStayDecided(const Library &before, const Library &after) const;

    // Project checks
    QStringList onePadALayer(const QString &project, const Library &p) const;
    QStringList oneRowANotedRevision(const QString &project, const Library &p) const;
    QStringList notedRowsHoldTheMastersContent(const QString &project, const Library &p,
                                               const Library &m) const;
    QStringList projectRowsWhole(const QString &project, const Library &p) const;
    QStringList onlyGivenNamesAreRecorded(const QString &project, const Library &p) const;
    QStringList everyGivenNameIsRecorded(const QString &project, const Library &p) const;
    QStringList otherProjectsUntouched(const Step &step, const QString &open,
                                       const QHash<QString, QStringList> &before,
                                       const QHash<QString, QStringList> &after) const;

    // Step checks
    QStringList decisionDidWhatItSaid(const Step &step, const QString &decision, int code,
                                      const QString &reason, const Library &before, const Library &after,
                                      const QHash<QString, FateNote> &fatesBefore) const;
    QStringList uploadWentThrough(const Step &step, const Outcome &outcome, const Library &projectBefore,
                                  const Library &projectAfter, const Library &before,
                                  const Library &after) const;
    QStringList uploadSentNoCopyOfANotedItem(const Library &projectBefore, const Library &projectAfter,
                                             const Library &before, const Library &after) const;
    QStringList downloadPutTheItemInTheOpenProject(const Step &step, const Outcome &outcome,
                                                   const Library &projectBefore, const Library &projectAfter,
                                                   const Library &before) const;
    QStringList importBroughtNoSecondCopy(const Step &step, const Library &source,
                                          const Library &projectBefore, const Library &projectAfter,
                                          const Library &master) const;
    // The row of an import's `source` that the project's new row `added` came from, among the
    // `picked` rows of its kind (each with the place in the step of the item that brings it);
    // null when none is.
    const ItemRow *importedFrom(char kind, const ItemRow &added, const Library &projectBefore,
                                const Library &projectAfter, const Library &source,
                                const QHash<int, int> &picked, const Library &master) const;
    // The master item that row `r` of `source` is, as an upload tells it (0 for none): the row it
    // notes, where it has not changed since; else the master's current item of its name (a pad's
    // newest revision, a padstack's or footprint's newest active one) when it is the same item.
    int masterItemOf(char kind, const ItemRow &r, const Library &source, const Library &master) const;
    QStringList localStepWentThrough(const Step &step, const Outcome &outcome, const Library &projectBefore,
                                     const Library &projectAfter) const;
    QStringList failedStepChangedNothing(const Step &step, const Outcome &outcome, bool projectChanged) const;
    QStringList onlyNamesTheProgramGaveGoBack(const Step &step, const QString &project,
                                              const Library &projectBefore, const Library &projectAfter,
                                              const Library &master) const;
    // Keeps the ledger of the names the program gave the project's rows (m_givenNames) after a step
    // (an import's: read from `importSource`, the file it read).
    void noteGivenNames(const Step &step, const Library &importSource, const QString &project,
                        const Library &projectBefore, const Library &projectAfter, const Library &master);
    QStringList uploadStatusTellsTheTruth(const Library &m) const;

    // The ledger
    void noteFates(const Step &step, const QString &decision, const Library &before, const Library &after,
                   QStringList *problems);
    bool rejected(char kind, int id) const { return rejectedIn(m_fates, kind, id); }
    static bool rejectedIn(const QHash<QString, FateNote> &fates, char kind, int id);

    TestSupport::MasterTestDb *m_master;
    World *m_world;
    Library m_masterState;                   // the master after the last step
    QHash<QString, Library> m_projects;      // every project after the last step
    QHash<QString, QStringList> m_snapshots; // every project's rows, as text
    QString m_openProject;                   // the project of the step's user
    Library m_decisionBefore;                // the master before the decision in work
    QStringList m_decisionProblems;          // what the decisions of the step in work broke
    QHash<QString, FateNote> m_fates;        // "f:12", "p:3"
    // Per project, the names the program gave its rows as they came in beside another row of their
    // master's name and that they still carry, read off the steps: "a:12" -> the name.
    QHash<QString, QHash<QString, QString>> m_givenNames;
};

} // namespace Sequences
