// geolrep-editor [DESCRIPTION.xml [b]]: the first argument opens in editing mode,
// "b" after it turns the schema validation off for the whole run.
#include "app/tfrmmain.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("geolrep-editor"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TfrmMain window(arguments);
    window.show();
    return QApplication::exec();
}
