#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's own Russian texts (standard buttons, the file dialogs), whatever the
// system's language. Returns the installed translator, owned by the application, or
// null when the translation is not installed on the system.
QTranslator *InstallRussianQtTranslation(QCoreApplication &application);
