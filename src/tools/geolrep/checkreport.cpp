/*
 * Turns a report's outcome into its Russian caption; a value outside the three named outcomes
 * gives an empty string.
 */
#include "checkreport.h"

QString CheckReport::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Clean:
        return QStringLiteral("без замечаний");
    case Outcome::Findings:
        return QStringLiteral("с замечаниями");
    case Outcome::NotLoaded:
        return QStringLiteral("не загружено");
    }
    return {};
}
