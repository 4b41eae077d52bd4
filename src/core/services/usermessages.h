#pragma once

#include <QString>

// Message boxes shown in the middle of an operation. The editor shows real
// boxes, the command-line tool prints, the tests record.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void showError(const QString &caption, const QString &text) = 0;
    virtual void showInformation(const QString &caption, const QString &text) = 0;
    // A box without an icon; where there are no boxes, an information message.
    virtual void showPlain(const QString &caption, const QString &text) { showInformation(caption, text); }
    // A box with the warning icon; where there are no boxes, an information message.
    virtual void showWarning(const QString &caption, const QString &text) { showInformation(caption, text); }
};

// Swallows every message; for callers that read the results instead.
class SilentMessages : public UserMessages
{
public:
    void showError(const QString &, const QString &) override {}
    void showInformation(const QString &, const QString &) override {}
};
