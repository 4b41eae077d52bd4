#pragma once

#include <QObject>

class QMimeData;
class QWidget;

// Lets a description file be dropped on a window: a drag of one local ".xml"
// file is accepted, and its drop is reported once the drag has ended, so that
// what it opens may show windows of its own.
class DescriptionDropTarget : public QObject
{
    Q_OBJECT

public:
    explicit DescriptionDropTarget(QWidget *window);

    // The one description file among dropped URLs; empty when there is none.
    static QString droppedDescription(const QMimeData *data);

signals:
    void dropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
