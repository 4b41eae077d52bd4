#pragma once

#include "services/missingvalueprompt.h"
#include "services/mousehook.h"
#include "services/usermessages.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Records each missing-value question and answers it with the next of answers,
// then with answer ("Да" unless set otherwise).
class RecordingPrompt : public MissingValuePrompt
{
public:
    RecordingPrompt() = default;
    explicit RecordingPrompt(bool always) : answer(always) {}

    bool continueWithout(const QString &fieldName, const DescriptionPlace &place) override
    {
        asked << fieldName;
        places << place;
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    // Asked about a date that does not exist: recorded as "date:" and the text typed.
    bool continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place) override
    {
        return continueWithout(QStringLiteral("date:") + typed, place);
    }

    bool answer = true;
    QList<bool> answers;
    QStringList asked;
    QList<DescriptionPlace> places;
};

// Records every message box: by kind with caption and text, and all of them in
// order as "caption|text".
class RecordingMessages : public UserMessages
{
public:
    void showError(const QString &caption, const QString &text) override
    {
        errors.append({caption, text});
        shown << caption + QLatin1Char('|') + text;
    }
    void showInformation(const QString &caption, const QString &text) override
    {
        infos.append({caption, text});
        shown << caption + QLatin1Char('|') + text;
    }
    void showWarning(const QString &caption, const QString &text) override
    {
        warnings << caption + QLatin1Char('|') + text;
        shown << caption + QLatin1Char('|') + text;
    }
    // Plain boxes are kept apart as well, so that a test can tell them from information boxes.
    void showPlain(const QString &caption, const QString &text) override
    {
        plain << caption + QLatin1Char('|') + text;
        UserMessages::showPlain(caption, text);
    }

    QList<QPair<QString, QString>> errors;
    QList<QPair<QString, QString>> infos;
    QStringList shown;
    QStringList plain;
    QStringList warnings;
};

// Stands in for the hook library: records its calls and answers as told.
class FakeMouseHook : public MouseHook
{
public:
    WatchStart StartMouseHook(int mode, MouseHookListener *listener) override
    {
        calls << QStringLiteral("start %1").arg(mode);
        lastListener = listener;
        return {startResult, startResult ? QString() : failureReason};
    }
    bool StopMouseHook() override
    {
        calls << QStringLiteral("stop");
        return stopResult;
    }

    QStringList calls;
    MouseHookListener *lastListener = nullptr;
    bool startResult = true;
    bool stopResult = true;
    QString failureReason = QStringLiteral("Нет связи с X-сервером.");
};
