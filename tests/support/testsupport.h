#pragma once

#include "model/descriptionplace.h"
#include "model/termodeltype.h"

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// Directory of the schema and the executables of this build.
QString binDir();
QString sourceDir();

// A description with every field, party and list filled, as a user would fill it.
TERModelType fullModel();

// The 25 service rows of a new description: captions, title rows of level -1 for the headings.
QList<TSectType> serviceRows();

// A run of the geolrep tool of this build.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};
ToolRun runGeolrep(const QStringList &arguments);
// A run of one of this build's executables.
ToolRun runProgram(const QString &program, const QStringList &arguments);

// Places named as the catalogues name them: a field by its editor, a role by its element.
DescriptionPlace fieldPlace(const char *editor);
const PartyRole &role(const char *element);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

}
