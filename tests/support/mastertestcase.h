#pragma once

#include "mastertestdb.h"

#include <QObject>
#include <memory>

namespace TestSupport {

// The fixture of a test class that talks to the master: one database of its own on the
// fixture's server for the whole executable, emptied and seeded afresh before every test
// function, with the process's globals reset around each. A test class derives from it, adds
// its test functions as private slots (QtTest also runs the fixture slots declared here) and
// puts its own steps in beforeEach() and afterEach().
class MasterTestCase : public QObject
{
    Q_OBJECT

protected:
    // Runs before every test function, once the globals are reset and the master is fresh.
    virtual void beforeEach() {}
    // Runs after every test function, before the globals are reset.
    virtual void afterEach() {}

    std::unique_ptr<MasterTestDb> m_master;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};

} // namespace TestSupport
