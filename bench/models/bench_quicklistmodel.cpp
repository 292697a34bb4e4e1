// Search and sort of a 100,000-row table model, beside a plain filter and sort of the same
// strings in a vector (the floor). Prints the figures; goal: each under 100 ms and within
// five times its floor.
#include "models/fplibtablemodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

QString nameOf(int i)
{
    // Scrambled so the rows do not come sorted; every hundredth row is a SOIC.
    const int n = static_cast<int>((static_cast<long long>(i) * 7919) % kRows);
    return (n % 100 == 0 ? QStringLiteral("SOIC_%1") : QStringLiteral("QFN_%1"))
        .arg(n, 6, 10, QLatin1Char('0'));
}

double elapsedMs(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void report(const char *what, double ms, double floorMs)
{
    const double ratio = floorMs > 0 ? ms / floorMs : 0;
    const bool ok = ms < 100.0 && ratio <= 5.0;
    std::printf("%-28s %8.2f ms   floor %7.2f ms   x%5.2f   %s\n", what, ms, floorMs, ratio,
                ok ? "ok" : "OVER GOAL");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = 5;

    QVector<QString> names;
    names.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        names.append(nameOf(i));

    // The floor: the same strings in a vector.
    double floorFilter = 1e9;
    double floorSort = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        QVector<QString> hits;
        for (const QString &n : names)
            if (n.contains(QLatin1String("soic"), Qt::CaseInsensitive))
                hits.append(n);
        floorFilter = std::min(floorFilter, elapsedMs(t));
        if (hits.size() != kRows / 100)
            std::printf("unexpected hit count %d\n", static_cast<int>(hits.size()));

        QVector<QString> copy = names;
        t.restart();
        std::sort(copy.begin(), copy.end());
        floorSort = std::min(floorSort, elapsedMs(t));
    }

    double search = 1e9;
    double clearFilter = 1e9;
    double sort = 1e9;
    for (int r = 0; r < rounds; ++r) {
        FPLibTableModel model;
        QList<QuickListItemBase *> rows;
        rows.reserve(kRows);
        for (const QString &n : qAsConst(names)) {
            auto *row = new FPLibTableAddItem;
            row->set_Footprint(n);
            rows.append(row);
        }
        model.append(rows);

        QElapsedTimer t;
        t.start();
        model.search(QStringLiteral("soic"));
        search = std::min(search, elapsedMs(t));
        if (model.rowCount() != kRows / 100)
            std::printf("unexpected search result %d\n", model.rowCount());

        t.restart();
        model.search(QString());
        clearFilter = std::min(clearFilter, elapsedMs(t));

        model.setSortRole(QStringLiteral("Footprint"));
        t.restart();
        model.sortByRole();
        sort = std::min(sort, elapsedMs(t));
    }

    std::printf("QuickListModel, %d rows (best of %d)\n", kRows, rounds);
    report("search matching 1 %", search, floorFilter);
    report("search clearing the filter", clearFilter, floorFilter);
    report("sort by a text role", sort, floorSort);
    return 0;
}
