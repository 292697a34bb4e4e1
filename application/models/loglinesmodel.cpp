/*
 * Keeps log lines in one string plus a list of start offsets, and cuts rows out on demand. append
 * and setText are the two writers and must keep both fields in step; clear goes through setText.
 * With the lines "ab" and "c" the text is four characters long and the starts are 0 and 3, so
 * endOf gives 2 for row 0 and 4 for row 1, and the break belongs to neither.
 */
#include "models/loglinesmodel.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

LogLinesModel::LogLinesModel(QObject *parent) : QAbstractListModel(parent) {}

int LogLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LogLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != LineRole && role != Qt::DisplayRole))
        return QVariant();
    return line(index.row());
}

QHash<int, QByteArray> LogLinesModel::roleNames() const
{
    return {{LineRole, "line"}};
}

int LogLinesModel::endOf(int row) const
{
    // A line ends at the break before the next one, the last at the end of the text.
    return row + 1 < m_starts.size() ? m_starts.at(row + 1) - 1 : m_text.size();
}

void LogLinesModel::append(const QString &line)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    if (row > 0)
        m_text += QLatin1Char('\n');
    // Taken after the break is added and before the line is, so it points at the line's first
    // character.
    m_starts.append(m_text.size());
    m_text += line;
    endInsertRows();
    emit countChanged();
    emit textChanged();
}

void LogLinesModel::setText(const QString &text)
{
    // One empty line and no lines at all both have an empty text; the test of m_starts lets
    // clear() still remove that single empty line.
    if (text == m_text && (!text.isEmpty() || m_starts.isEmpty()))
        return;
    const int before = count();
    beginResetModel();
    m_text = text;
    m_starts.clear();
    if (!m_text.isEmpty()) {
        m_starts.append(0);
        // A trailing break yields a last, empty line: "a" and a break give the starts 0 and 2.
        for (int i = m_text.indexOf(QLatin1Char('\n')); i >= 0; i = m_text.indexOf(QLatin1Char('\n'), i + 1))
            m_starts.append(i + 1);
    }
    endResetModel();
    if (count() != before)
        emit countChanged();
    emit textChanged();
}

void LogLinesModel::clear()
{
    setText(QString());
}

QString LogLinesModel::line(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    return m_text.mid(m_starts.at(row), endOf(row) - m_starts.at(row));
}

QString LogLinesModel::lines(int first, int last) const
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (first > last)
        return QString();
    return m_text.mid(m_starts.at(first), endOf(last) - m_starts.at(first));
}

bool LogLinesModel::copyLines(int first, int last) const
{
    if (first > last)
        std::swap(first, last);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Tested before lines() clamps the range: with 5 lines, 7 to 9 is refused, while -2 to 1
    // copies rows 0 and 1.
    if (last < 0 || first >= count() || !clipboard)
        return false;
    clipboard->setText(lines(first, last));
    return true;
}

qint64 LogLinesModel::bytesHeld() const
{
    return qint64(m_text.capacity()) * qint64(sizeof(QChar)) +
           qint64(m_starts.capacity()) * qint64(sizeof(int));
}
