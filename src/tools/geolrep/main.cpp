#include "checkcommands.h"
#include "commands.h"
#include "consolemessages.h"

#include <QCoreApplication>

#include <functional>
#include <map>

namespace {

int usage()
{
    standardError() << "Использование: geolrep КОМАНДА ...\n"
                       "  validate ФАЙЛ\n"
                       "  statement ФАЙЛ [--acceptance]\n"
                       "  resave ВХОД ВЫХОД [--acceptance]\n"
                       "  check ПУТЬ... [--acceptance] [--json]\n"
                       "  print-version ФАЙЛ"
                    << Qt::endl;
    return 2;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        {QStringLiteral("resave"), runResave},
        {QStringLiteral("validate"), runValidate},
        {QStringLiteral("statement"), runStatement},
        {QStringLiteral("check"), runCheck},
    };
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const auto command = commands.find(arguments.takeFirst());
    if (command == commands.end())
        return usage();
    return command->second(arguments);
}
