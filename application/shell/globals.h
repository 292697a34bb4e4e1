#pragma once

#include <QString>

// Process-wide state of the running program. Read and written on the main thread; the
// Allegro batch runs receive copies of the paths they need instead of reading them here.

extern QString g_localDBFilePath;     // the open project file; empty when no project is open
extern QString g_PCBFilePath;         // the other tool's board or library file being converted
extern QString g_AllegroExeFilePath;  // where allegro.exe lies
extern QString g_LoginGrpName;        // group of the logged-in user (logs only)
extern QString g_LoginPermissionName; // permission of that group (logs only)
extern int g_userId;                  // 0 when nobody is logged in
extern bool g_is_master;              // the logged-in user belongs to the master group (id 1)
extern bool g_is_footprint;           // the current request is about a footprint with its padstacks
extern bool g_is_padstack;            // the current request is about a padstack of its own

// The Allegro executable path the program starts with.
extern const char *const kDefaultAllegroExeFilePath;
