#pragma once

class QQmlEngine;
class QObject;

namespace Startup {

// Registers the application's QML types (module URIs beginning with vexo.zemra., 1.0).
void registerTypes();

// Makes the compiled-in QML resources available (the library is linked statically).
void initResources();

// Creates the root window from qrc:/main.qml; null when it does not load (the errors are logged).
QObject *createRootWindow(QQmlEngine &engine);

// The program: creates the GUI application, the engine and the root window, runs the loop.
int run(int argc, char **argv);

} // namespace Startup
