#pragma once

#include <QString>

// Thrown by the readers of ODF parts where a file has what they have no rule for.
class OdfGiveUp
{
public:
    explicit OdfGiveUp(QString why) : reason(std::move(why)) {}
    QString reason;
};
