#pragma once

#include "services/officesuite.h"

#include <QElapsedTimer>

#include <memory>

class UnoCaller;

// The user's running LibreOffice, reached over UNO through a pipe of this user's: a
// running office is asked to accept on it (`soffice --accept=...` is handed to the
// running instance), and one is started when none runs. Every call runs on a thread of
// its own with a time limit; an office that dies or hangs gives OfficeCallError.
// The selection watch listens to the office's views (SelectionListener) from the moment
// the office is reached: at once when one of the user's runs, otherwise when a connection
// is made for another reason or a poll finds the user's office running; it never starts one.
class LibreOfficeSuite : public OfficeSuite
{
public:
    struct Options
    {
        QString pipeName = defaultPipeName();
        QString userInstallation; // the office's profile as a file URL; empty: the user's own
        int callLimit = 10000;    // milliseconds for a read or a selection
        bool headless = false;    // an office of the program's own, never shown
    };

    LibreOfficeSuite() : LibreOfficeSuite(Options()) {}
    explicit LibreOfficeSuite(const Options &options);
    ~LibreOfficeSuite() override;

    bool available() const override;
    QString unavailableReason() const override;

    bool connect() override;
    void disableAlerts() override;
    WriterSelection writerSelection() override;
    QString writerSelectedText() override;
    QString writerDocumentPath() override;
    QString calcTopLeftCellText() override;
    CalcSelection calcSelection() override;

    bool isDocumentOpen(const QString &path) override;
    bool loadDocument(const QString &path) override;
    QString writerBodyText(const QString &path) override;
    QList<WriterTextPart> writerTextParts(const QString &path) override;
    void writerSelectOffset(const QString &path, qint64 offset) override;
    void writerShowPage(const QString &path, int page) override;
    void calcSelect(const QString &path, const QString &sheet, const QString &address) override;
    void bringToFront(const QString &path) override;

    WatchStart watchSelections(OfficeSelectionListener *listener) override;
    void stopWatchingSelections() override;
    bool selectionsWatched() const override;
    DocumentSelection documentSelection(quint64 document) override;

    // The pipe this user's office is asked to accept on.
    static QString defaultPipeName();

    static constexpr int LoadLimit = 60000;       // loading a document
    static constexpr int ConnectPatience = 500;   // a running office starting to accept
    static constexpr int QuickFailure = 1000;     // a connection attempt the office dropped, not one that hung
    static constexpr int AskAgainAfter = 3000;    // between two requests to accept
    static constexpr int StartPatience = 30000;   // an office started from nothing
    static constexpr int WatchPoll = 2000;        // looking for the user's office while the watch waits for it

private:
    friend class LibreOfficeConverter; // converts in a private office over the same connection
    friend class LibreOfficeLayout;    // lays documents out in that private office
    struct Uno;
    struct Watch;
    class OwnCall;

    bool connectWithin(int patience);
    // Whether an office of the profile this suite uses runs (started by the user or by us).
    bool officeRuns() const;
    void pollForOffice();
    bool tryConnect();
    void askOfficeToAccept();
    void run(const std::function<void()> &task);
    template<class Result>
    Result call(const std::function<Result()> &task, int limit = 0);

    std::shared_ptr<Uno> m_uno; // touched on the caller's thread only
    std::unique_ptr<Watch> m_watch;
    std::unique_ptr<UnoCaller> m_caller;
    QElapsedTimer m_askedToAccept;
    Options m_options;
};
