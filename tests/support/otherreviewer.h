#pragma once

#include <QString>

namespace TestSupport {

class MasterTestDb;

// Another reviewer on the same master: a program session of its own (the test executable run
// again with "--other-reviewer"), logged in as the librarian (or as another reviewer the master
// holds), deciding one revision through the master client as the Review dialog does.
//
// A decision reads "fp:NAME:active:pending" or "pds:NAME:active:pending", an approval, or with
// ":reject" after it a rejection. A padstack approval is followed by the sweep of the footprint
// revisions it made, as the Review dialog's padstack page does.
struct OtherReviewerOutcome
{
    // What the review entry point returned (-5 or -10 when the decision went through).
    int code = 0;
    // Why it was refused, as the master client said it.
    QString reason;
    // The process did not run to its end: why ("" when it did).
    QString error;
    bool done() const { return error.isEmpty() && (code == -5 || code == -10); }
};

// Runs the decision in the other reviewer's process, logged in as `login`, and waits for it.
OtherReviewerOutcome decideAsOtherReviewer(const MasterTestDb &master, const QString &decision,
                                           const QString &login = QStringLiteral("librarian"),
                                           const QString &password = QStringLiteral("Lib@2023"));

// Called first in main: true when this process was started as the other reviewer, after it has
// decided; `exitCode` is what main returns then.
bool runAsOtherReviewer(int argc, char **argv, int *exitCode);

} // namespace TestSupport
