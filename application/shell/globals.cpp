/*
 * Defines the program's shared state with its start values: no project, nobody logged in, Allegro
 * at its default path.
 */
#include "shell/globals.h"

const char *const kDefaultAllegroExeFilePath = "C:/Cadence/SPB_17.4/tools/bin/allegro.exe";

QString g_localDBFilePath;
QString g_PCBFilePath;
QString g_AllegroExeFilePath = QString::fromLatin1(kDefaultAllegroExeFilePath);
QString g_LoginGrpName;
QString g_LoginPermissionName;
int g_userId = 0;
bool g_is_master = false;
bool g_is_footprint = false;
bool g_is_padstack = false;
