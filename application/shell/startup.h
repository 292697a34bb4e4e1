#pragma once

#include "shell/wiring.h"

#include <QUrl>

#include <memory>

class QQmlApplicationEngine;
class QQmlComponent;
class QQmlEngine;
class QObject;
class PadstackWrapper;
class ZemraLocalDB;
class ZemraMasterDB;
class FPLibTableModel;
class PSLibTableModel;
class PadLibTableModel;

namespace Startup {

// Registers the application's QML types (module URIs beginning with vexo.zemra., 1.0).
void registerTypes();

// Makes the compiled-in QML resources available (the library is linked statically).
void initResources();

// Registers the dock module and installs its dark style; needs the GUI application.
void registerDockModule();

// The window and the application objects of one run, from the engine to the connections.
// Teardown runs in the safe order: the root window and the engine go first, so no binding
// outlives the objects it reads; then the application objects in reverse order of creation.
class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Creates the engine, the objects and the root window from mainUrl, looks up the named
    // objects and makes the connections. False (with the component's errors logged) when the
    // root window cannot be created: then no look-up and no connection is made.
    bool start(const QUrl &mainUrl = QUrl(QStringLiteral("qrc:/main.qml")));

    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    QObject *root() const { return m_root; }
    PadstackWrapper *firstWrapper() const { return m_firstWrapper.get(); }
    PadstackWrapper *secondWrapper() const { return m_secondWrapper.get(); }
    ZemraLocalDB *localDb() const { return m_localDb.get(); }
    ZemraMasterDB *masterDb() const { return m_masterDb.get(); }
    const Wiring::Parties &parties() const { return m_parties; }
    const Wiring::Outcomes &outcomes() const { return m_outcomes; }

private:
    // Members in order of creation; the destructor releases them deliberately.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<PadstackWrapper> m_firstWrapper;
    std::unique_ptr<QQmlComponent> m_component;
    QObject *m_root = nullptr;
    std::unique_ptr<PadstackWrapper> m_secondWrapper;
    std::unique_ptr<ZemraLocalDB> m_localDb;
    std::unique_ptr<ZemraMasterDB> m_masterDb;
    std::unique_ptr<FPLibTableModel> m_fpLibTbl;
    std::unique_ptr<PSLibTableModel> m_psLibTbl;
    std::unique_ptr<PadLibTableModel> m_padLibTbl;
    Wiring::Parties m_parties;
    Wiring::Outcomes m_outcomes;
};

// The program: registers the types, creates the GUI application and the Program, runs the loop.
int run(int argc, char **argv);

} // namespace Startup
