/*
 * Accepts a drag onto the window only when it carries exactly one local file whose name ends in
 * ".xml", in any letter case, and turns the drop into the dropped signal. The filter installed on
 * the window makes the same check through droppedDescription on both the enter and the drop. The
 * signal is queued on a zero-delay timer, so it fires only after the drop event has returned.
 */
#include "app/descriptiondroptarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

DescriptionDropTarget::DescriptionDropTarget(QWidget *window)
    : QObject(window)
{
    // Without this the window gets no drag events for the filter to see.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString DescriptionDropTarget::droppedDescription(const QMimeData *data)
{
    // Two dragged files, a remote URL or no URL at all give an empty result, so the drag is
    // refused.
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) ? path : QString();
}

bool DescriptionDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (droppedDescription(enter->mimeData()).isEmpty())
            enter->ignore();
        else
            enter->acceptProposedAction();
        // Returning true in both branches keeps the window's own handlers from seeing the drag.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedDescription(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        QTimer::singleShot(0, this, [this, path] { emit dropped(path); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}
