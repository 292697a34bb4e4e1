/*
 * Ties the database to the test class and the seeding to each function; QVERIFY2 returns on
 * failure, so beforeEach() only ever runs on a freshly seeded master.
 */
#include "mastertestcase.h"

#include "testsupport.h"

#include <QtTest>

namespace TestSupport {

void MasterTestCase::initTestCase()
{
    m_master = std::make_unique<MasterTestDb>();
    QVERIFY2(m_master->isValid(), qPrintable(m_master->errorString()));
}

void MasterTestCase::cleanupTestCase()
{
    m_master.reset();
}

void MasterTestCase::init()
{
    resetGlobals();
    QVERIFY2(m_master->reset(), qPrintable(m_master->errorString()));
    beforeEach();
}

void MasterTestCase::cleanup()
{
    afterEach();
    resetGlobals();
}

} // namespace TestSupport
