#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>

// A row of a QML table: the view reads its state and columns as properties by name.
class QuickListItemBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isChecked READ isChecked WRITE setIsChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setIsVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(bool isAlternate READ isAlternate WRITE setIsAlternate NOTIFY isAlternateChanged)

public:
    explicit QuickListItemBase(QObject *parent = nullptr);
    ~QuickListItemBase() override;

    bool isChecked() const { return mIsChecked; }
    bool isSelected() const { return mIsSelected; }
    bool isVisible() const { return mIsVisible; }
    bool isAlternate() const { return mIsAlternate; }

    // The search predicate: true when the row matches the key. The base matches every key.
    virtual bool match(const QString &key);

public slots:
    void setIsChecked(bool isChecked);
    void setIsSelected(bool isSelected);
    // Always stores and notifies, so a view can be told to re-read the row.
    void setIsVisible(bool isVisible);
    void setIsAlternate(bool isAlternate);

signals:
    void isCheckedChanged(bool isChecked);
    void isSelectedChanged(bool isSelected);
    void isVisibleChanged(bool isVisible);
    void isAlternateChanged(bool isAlternate);

private:
    bool mIsChecked = false;
    bool mIsSelected = false;
    bool mIsVisible = true;
    bool mIsAlternate = false;
};

// The search rule of the table rows: an empty key matches; otherwise one of the texts must
// contain the key, without regard to case. The key is plain text (no pattern characters).
bool zemraRowTextsMatch(const QString &key, std::initializer_list<const QString *> texts);
