#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

class PadstackModel;

// Real project trees for the explorer's tests: a small project file made from the template
// beside the runner, built into a TreeModel by the program's own tree builder.
class TreeFixture : public QObject
{
    Q_OBJECT

public:
    explicit TreeFixture(QObject *parent = nullptr);
    ~TreeFixture() override;

    // Makes a project "fixture" of `footprints` footprints FP_1.. (FP_1 downloaded, shown with
    // " [Cloud]"), each with its pins on padstack PDS_<n>, plus one padstack of its own
    // (FREE_PDS), and returns its TreeModel (owned by the fixture, replaced by the next build).
    Q_INVOKABLE QObject *build(int footprints);
    // The ids the fixture's rows must show, by name: footprints and padstacks.
    Q_INVOKABLE int idOf(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PadstackModel> m_builder;
    QVariantMap m_ids;
};
