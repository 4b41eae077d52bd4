#pragma once

#include "check/linkhealth.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// The findings of a link check, one a line; a double-click or Enter on one goes to its row
// or opens its file. It stays open beside the main window.
class TfrmLinkHealth : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLinkHealth(QWidget *parent = nullptr);

    // description: the description's file name, for the summary.
    void showResult(const QString &description, const LinkHealthResult &result);

    static QString listCaption(ContentsEntry::List list);

signals:
    void findingActivated(const LinkFinding &finding);

private:
    QLabel *m_summary;
    QTreeWidget *m_view;
    QLabel *m_detail; // the current finding in full, however long
    QList<LinkFinding> m_findings;
};
