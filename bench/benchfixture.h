#pragma once

#include "model/termodeltype.h"

#include <QString>

namespace BenchFixture {

// A filled description with rowCount rows spread over the groups of the main
// list, the illustrations and the tables.
TERModelType largeModel(int rowCount);

// Writes that description to path; false when it could not be written.
bool writeLargeDescription(const QString &path, int rowCount);

}
