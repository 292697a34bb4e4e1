#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

// The lines of the Logs pane for a list view: one row a line, every line kept. The lines live
// end to end in one text, each after a line break, so appending costs the same however long
// the log is and the whole log reads back at once as `text`. Only the rows a view shows are
// ever cut out of it.
class LogLinesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        LineRole = Qt::UserRole + 1
    };

    explicit LogLinesModel(QObject *parent = nullptr);

    // Every line, joined by line breaks; empty when there is none.
    QString text() const { return m_text; }
    // Replaces every line by the lines of `text` (none for an empty text).
    void setText(const QString &text);
    int count() const { return m_starts.size(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds one line at the end.
    Q_INVOKABLE void append(const QString &line);
    Q_INVOKABLE void clear();
    // A line; empty for a row out of range.
    Q_INVOKABLE QString line(int row) const;
    // The lines from `first` to `last` (either order, bounded by the lines there are), joined by
    // line breaks.
    Q_INVOKABLE QString lines(int first, int last) const;
    // Puts those lines on the clipboard; false when there was none to put.
    Q_INVOKABLE bool copyLines(int first, int last) const;

    // Bytes held for the lines (text and line starts, with their spare room).
    qint64 bytesHeld() const;

signals:
    void textChanged();
    void countChanged();

private:
    int endOf(int row) const;

    QString m_text;
    // Where each line starts in m_text.
    QVector<int> m_starts;
};
