#pragma once

// A small project for the upload tests and the checks shared by them.

#include "projectbuilder.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace UploadFixture {

// Pads P1, P2, P3; padstack A uses P1 on two layers and P2, padstack B uses P2 (shared with A)
// and P3; footprint F has pins 1 and 2 on A and pin 3 on B; padstack U is used by no footprint
// and uses P3.
struct Project
{
    int p1 = 0, p2 = 0, p3 = 0;
    int a = 0, b = 0, u = 0;
    int f = 0;
};

inline Project build(ProjectBuilder &project, const QString &suffix = QString())
{
    Project p;
    p.p1 = project.addPad(QStringLiteral("P1") + suffix);
    p.p2 = project.addPad(QStringLiteral("P2") + suffix);
    p.p3 = project.addPad(QStringLiteral("P3") + suffix);
    p.a = project.addPadstack(QStringLiteral("A") + suffix);
    project.addPadstackLayer(p.a, 1, p.p1);
    project.addPadstackLayer(p.a, 10, p.p1);
    project.addPadstackLayer(p.a, 2, p.p2);
    p.b = project.addPadstack(QStringLiteral("B") + suffix);
    project.addPadstackLayer(p.b, 1, p.p2);
    project.addPadstackLayer(p.b, 3, p.p3);
    p.u = project.addPadstack(QStringLiteral("U") + suffix);
    project.addPadstackLayer(p.u, 1, p.p3);
    ProjectBuilder::Footprint fp{QStringLiteral("F") + suffix};
    fp.totalPins = 3;
    p.f = project.addFootprint(fp);
    project.addPin(p.f, p.a, QStringLiteral("1"), 0, 0, 0, 1);
    project.addPin(p.f, p.a, QStringLiteral("2"), 1.27, 0, 90, 1);
    project.addPin(p.f, p.b, QStringLiteral("3"), 2.54, 0.5, 180, 2);
    return p;
}

// Every row of the five item tables, as text, in key order.
inline QStringList snapshot(ProjectBuilder &project)
{
    QStringList out;
    const QStringList queries{
        QStringLiteral("SELECT * FROM `01_pad_master` ORDER BY pad_id"),
        QStringLiteral("SELECT * FROM `05_padstack_master` ORDER BY pds_reg_id"),
        QStringLiteral("SELECT * FROM `06_padstack_detail` ORDER BY pds_reg_id, zempds_layer_id, seq_id"),
        QStringLiteral("SELECT * FROM `14_fp_master` ORDER BY fp_reg_id"),
        QStringLiteral("SELECT * FROM `15_fp_detail` ORDER BY fp_reg_id, pinname")};
    for (const QString &sql : queries) {
        QSqlQuery q = project.exec(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace UploadFixture
