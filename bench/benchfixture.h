#pragma once

#include "model/termodeltype.h"
#include "services/missingvalueprompt.h"

#include <QString>

namespace BenchFixture {

// Answers every question of a write with "Да".
class YesPrompt : public MissingValuePrompt
{
public:
    bool continueWithout(const QString &, const DescriptionPlace &) override { return true; }
    bool continueWithImpossibleDate(const QString &, const DescriptionPlace &) override { return true; }
};

// A filled description with rowCount rows spread over the groups of the main
// list, the illustrations and the tables.
TERModelType largeModel(int rowCount);

// Writes that description to path; false when it could not be written.
bool writeLargeDescription(const QString &path, int rowCount);

}
