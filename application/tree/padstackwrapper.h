#pragma once

#include <QObject>
#include <QString>

// The QML-facing hub of the project tree and the converter bridge.
class PadstackWrapper : public QObject
{
    Q_OBJECT

public:
    explicit PadstackWrapper(QObject *parent = nullptr);
    ~PadstackWrapper() override;

public slots:
    void setZemraPath(QString path);
    void setAllegroExeFilePath(QString path);
    void setCustomNode(QString projectName);
    QString setCurrentOpendProject();
};
