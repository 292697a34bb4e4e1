#ifndef DOCKPLUGIN_H
#define DOCKPLUGIN_H

#include <QObject>

// Makes the docking framework available to QML as the module Ovik.Dock 1.0.
class DockPlugin : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Registers the module's types and enums and loads its icon fonts. Call once, after the
    // GUI application exists and before QML is loaded.
    static void registerDockPlugin();
};

#endif // DOCKPLUGIN_H
