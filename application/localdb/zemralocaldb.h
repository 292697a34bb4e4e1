#pragma once

#include "masterdb/zemramasterdb.h"
#include "tree/padstackwrapper.h"

#include <QObject>
#include <QString>

// The one class through which the program reads and writes project files.
//
// Every slot that touches a file starts with a DefaultConnection::CallScope, so the writes of
// one call share one transaction that is committed when the call switches the connection and
// when it returns.
class ZemraLocalDB : public QObject
{
    Q_OBJECT

public:
    explicit ZemraLocalDB(QObject *parent = nullptr);
    ~ZemraLocalDB() override;

    void closeDB();
    void closeZemDB();

    // True when createNewProject made this file during this run (a working copy).
    static bool isWorkingCopy(const QString &path);

signals:
    void sendNewProject(QString projectName);
    void sendLogMessage_sgnl_LDB(QString message);

public slots:
    // Project file and connections
    void createNewProject(QString projectname);
    bool saveProject(QString destinationFilePath);
    bool removeProject();
    bool deleteProject();
    QString getLocalDBFilePath();
    bool connectDB();
    bool connectZemDB();

    // Login and request flags
    bool setLoginUserDetail(QString grpName, QString permissionName);
    bool setUploadDetail(bool isFp, bool isPds);
    bool setDownloadDetail(bool isFp, bool isPds);
    bool setIsUploadMultiplePds(bool key);

protected:
    // Points the default connection at the open project file (g_localDBFilePath). On failure
    // it logs "<operation>: " with the reason and the file, and returns false.
    bool openProjectFile(const char *operation);

    // Points the default connection at the other project file of an import (g_zemPath),
    // read-only: an import never changes its source.
    bool openImportFile(const char *operation);

    ZemraMasterDB m_masterdb;
    PadstackWrapper m_pdswrapper;
    QString fp_layer_name;
    QString fp_layer_zemra;
};
