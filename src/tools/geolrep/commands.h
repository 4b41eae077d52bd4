#pragma once

#include <QStringList>

// Each command takes its own arguments (without the command name) and returns the exit status.
int runResave(const QStringList &arguments);
