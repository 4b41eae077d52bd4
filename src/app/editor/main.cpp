// geolrep-editor [DESCRIPTION.xml [b]]: the first argument opens in editing mode,
// "b" after it turns the schema validation off for the whole run.
#include "app/editorservices.h"
#include "app/qttranslation.h"
#include "app/tfrmmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("geolrep-editor"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    // Qt's own texts (file dialogs, standard buttons) in Russian like the program's; without the
    // translation installed the program's own boxes still are.
    InstallRussianQtTranslation(app);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TfrmMain window(arguments);
    EditorServices services(window);
    window.setServices(services.services());
    window.show();
    return QApplication::exec();
}
