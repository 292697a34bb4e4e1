/*
 * Offers QML two independent properties, each with its own notify signal, so bindings are
 * evaluated again after a set.
 */
#pragma once

#include <QObject>
#include <QString>

// A small QML value object with a text and an indentation.
class CustomType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int indentation READ indentation WRITE setIndentation NOTIFY indentationChanged)

public:
    explicit CustomType(QObject *parent = nullptr);
    // The copy has the same text and indentation but no parent, so no parent will delete it.
    CustomType(const CustomType &other);

    QString text() const { return myText; }
    void setText(const QString &text);

    int indentation() const { return myIndentation; }
    void setIndentation(int indentation);

signals:
    void textChanged();
    void indentationChanged();

private:
    QString myText;
    int myIndentation = 0;
};
