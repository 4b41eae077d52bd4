/*
 * Writes a generated description to OUT with ROWS rows, 10000 when ROWS is omitted. Exits with 2
 * on a missing OUT, 1 on a failed write and 0 on success.
 */
#include "benchfixture.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// Writes a generated description: make_large_description OUT [ROWS]
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: make_large_description OUT [ROWS]\n";
        return 2;
    }
    // A non-numeric ROWS gives 0, which leaves only the service rows.
    const int rows = arguments.size() > 2 ? arguments.at(2).toInt() : 10000;
    return BenchFixture::writeLargeDescription(arguments.at(1), rows) ? 0 : 1;
}
