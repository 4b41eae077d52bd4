/*
 * Drives a capture controller through link and text clicks, the split-number switch, page changes
 * and closing. A fake mouse hook, an optional fake office watch, stub button sets and a message
 * recorder stand in for its collaborators. Tests check the mode flags, the pressed and enabled
 * buttons, the start and stop calls each fake records, and the messages shown. The fixture wires
 * one controller to three button sets and reads the active set through a callback. Table-driven
 * tests build a fresh controller per case so that calls and modes do not carry over.
 */
#include "officedoubles.h"
#include "testdoubles.h"
#include "listfixture.h"

#include "content/capturebuttons.h"
#include "content/capturecontroller.h"
#include "services/mousehook.h"
#include "services/usermessages.h"

#include <gtest/gtest.h>

namespace {

// Does nothing; only its address matters, compared with the listener the hook was started for.
class Listener : public MouseHookListener
{
public:
    void OnMouseRequest(const QString &) override {}
};

// Does nothing; only its address matters, compared with the listener the fake office holds.
class OfficeReceiver : public OfficeSelectionListener
{
public:
    void OnOfficeSelection(quint64) override {}
    void OnOfficeFocus(quint64) override {}
};

// Keeps the last value each setter was given, so a test can read which buttons are down or
// enabled.
struct Buttons : CaptureButtons
{
    void setFindDown(bool down) override { findDown = down; }
    void setFindTextDown(bool down) override { findTextDown = down; }
    void setFindTextNDDown(bool down) override { ndDown = down; }
    void setFindTextNDEnabled(bool enabled) override { ndEnabled = enabled; }
    bool findDown = false;
    bool findTextDown = false;
    bool ndDown = false;
    bool ndEnabled = false;
};

class CaptureControllerTest : public ::testing::Test
{
protected:
    // The controller is declared after hook, listener and messages, so those are constructed
    // before it takes references to them.
    CaptureControllerTest()
        : controller(hook, &listener, messages)
    {
        // The lambda reads active at call time, so pointing active at another set redirects later
        // button updates.
        controller.setActiveButtons([this] { return active; });
        // All three sets are registered; the page-change test shows each of them released even
        // when the active one has moved.
        controller.setAllButtons({&lists[0], &lists[1], &lists[2]});
    }

    // The state as one word: idle, link, text.
    QString state() const
    {
        // Gives "broken" for combinations that must not occur, so a test comparing with idle, link
        // or text fails on them.
        const CaptureModes modes = controller.modes();
        // With the hook off, any mode still set is inconsistent.
        if (!controller.FHookMode())
            return modes.link || modes.text ? QStringLiteral("broken") : QStringLiteral("idle");
        // With the hook on, exactly one of link and text must be set; both or neither is
        // inconsistent.
        if (modes.link == modes.text)
            return QStringLiteral("broken");
        return modes.link ? QStringLiteral("link") : QStringLiteral("text");
    }

    FakeMouseHook hook;
    Listener listener;
    RecordingMessages messages;
    Buttons lists[3];
    Buttons *active = &lists[0];
    // Must stay declared last, after the members its constructor uses.
    CaptureController controller;
};

TEST_F(CaptureControllerTest, ButtonSequencesMoveBetweenTheStates)
{
    // In clicks, L is a link click and T a text click; calls are what the fake hook recorded, in
    // order.
    struct Case { const char *clicks; const char *state; QStringList calls; };
    // Clicking the other mode's button switches without stopping, so "LT" starts the hook once and
    // stays in text; clicking the running mode's button again stops, so "LTT" ends idle with a
    // stop.
    const Case cases[] = {
        {"L", "link", {"start 1"}},
        {"LL", "idle", {"start 1", "stop"}},
        {"T", "text", {"start 1"}},
        {"TT", "idle", {"start 1", "stop"}},
        {"LT", "text", {"start 1"}},
        {"TL", "link", {"start 1"}},
        {"LTL", "link", {"start 1"}},
        {"LTT", "idle", {"start 1", "stop"}},
        {"TLL", "idle", {"start 1", "stop"}},
    };
    for (const Case &c : cases) {
        CaptureControllerTest::SetUp();
        FakeMouseHook fresh;
        RecordingMessages shown;
        CaptureController machine(fresh, &listener, shown);
        Buttons buttons;
        machine.setActiveButtons([&] { return &buttons; });
        for (const char click : std::string(c.clicks))
            click == 'L' ? machine.FindClick() : machine.FindTextClick();
        const QString expected = QString::fromLatin1(c.state);
        EXPECT_EQ(machine.FHookMode(), expected != QLatin1String("idle")) << c.clicks;
        const CaptureModes modes = machine.modes();
        EXPECT_EQ(modes.link, expected == QLatin1String("link")) << c.clicks;
        EXPECT_EQ(modes.text, expected == QLatin1String("text")) << c.clicks;
        // The pressed buttons mirror the modes, and the split-number button is enabled only in
        // text capture.
        EXPECT_EQ(buttons.findDown, modes.link) << c.clicks;
        EXPECT_EQ(buttons.findTextDown, modes.text) << c.clicks;
        EXPECT_EQ(buttons.ndEnabled, modes.text) << c.clicks;
        EXPECT_EQ(fresh.calls, c.calls) << c.clicks;
        // No sequence here shows any message.
        EXPECT_TRUE(shown.shown.isEmpty());
    }
}

TEST_F(CaptureControllerTest, TheHookIsStartedForTheMainWindowListener)
{
    controller.FindClick();
    EXPECT_EQ(hook.lastListener, &listener);
}

TEST_F(CaptureControllerTest, AFailedStartReportsWhyAndStaysIdle)
{
    // Every start fails, so both clicks report the same message and leave nothing pressed.
    hook.startResult = false;
    controller.FindClick();
    controller.FindTextClick();
    EXPECT_EQ(state(), QStringLiteral("idle"));
    EXPECT_EQ(messages.shown, QStringList(2, QStringLiteral("Ошибка запуска режима наблюдения|Режим наблюдения\nНет связи с X-сервером.")));
    EXPECT_FALSE(active->findDown || active->findTextDown || active->ndEnabled);
}

// The hook and the office's selection watch start together; the capture runs when either
// does, stops each that runs, and fails with both reasons when neither starts.
TEST_F(CaptureControllerTest, ACaptureRunsOnTheHookOrTheOfficeWatch)
{
    // officeThere says whether a watch is attached at all; officeStarts is what the fake office
    // reports as its availability.
    struct Case { bool hookStarts; bool officeThere; bool officeStarts; const char *state; QStringList hookCalls; QStringList officeCalls; QStringList shown; };
    // Second row: the hook fails but the office watch starts, so capture runs in link mode. The
    // hook records no stop because it never ran, while the office is told to stop watching. Fifth
    // row: both fail, so the message carries both reasons and capture stays idle.
    const Case cases[] = {
        {true, true, true, "link", {"start 1", "stop"}, {"watch", "stop watching"}, {}},
        {false, true, true, "link", {"start 1"}, {"watch", "stop watching"}, {}},
        {true, true, false, "link", {"start 1", "stop"}, {"watch"}, {}},
        {true, false, false, "link", {"start 1", "stop"}, {}, {}},
        {false, true, false, "idle", {"start 1"}, {"watch"},
         {"Ошибка запуска режима наблюдения|Режим наблюдения\nНет связи с X-сервером.\nОфисный пакет недоступен"}},
        {false, false, false, "idle", {"start 1"}, {}, {"Ошибка запуска режима наблюдения|Режим наблюдения\nНет связи с X-сервером."}},
    };
    for (const Case &c : cases) {
        FakeMouseHook fresh;
        fresh.startResult = c.hookStarts;
        FakeOffice office;
        office.isAvailable = c.officeStarts;
        RecordingMessages shown;
        CaptureController machine(fresh, &listener, shown);
        OfficeReceiver receiving;
        OfficeSelectionListener *receiver = &receiving;
        if (c.officeThere)
            machine.setOfficeWatch(&office, receiver);
        machine.FindClick();
        const QString expected = QString::fromLatin1(c.state);
        // FHookMode reports a running capture even when only the office watch started.
        EXPECT_EQ(machine.FHookMode(), expected == QLatin1String("link")) << c.state << c.hookStarts << c.officeStarts;
        EXPECT_EQ(machine.modes().link, expected == QLatin1String("link"));
        // The office hears of the receiver only when its watch started.
        EXPECT_EQ(office.selectionListener, c.officeStarts ? receiver : nullptr);
        EXPECT_EQ(shown.shown, c.shown);
        // A second link click stops whatever the first one started.
        if (machine.FHookMode())
            machine.FindClick();
        EXPECT_FALSE(machine.FHookMode());
        EXPECT_EQ(fresh.calls, c.hookCalls) << c.hookStarts << c.officeStarts;
        EXPECT_EQ(office.calls, c.officeCalls) << c.hookStarts << c.officeStarts;
        EXPECT_EQ(office.selectionListener, nullptr) << "nothing reports once the capture is off";
    }
}

TEST_F(CaptureControllerTest, AHookThatDoesNotStopKeepsTheOfficeWatchUntilTheWindowCloses)
{
    FakeOffice office;
    OfficeReceiver receiver;
    controller.setOfficeWatch(&office, &receiver);
    controller.FindTextClick();
    // From here every stop fails: the text click and the page change each report and keep the
    // capture, while closing still ends it, making three messages in all.
    hook.stopResult = false;
    controller.FindTextClick();
    EXPECT_EQ(state(), QStringLiteral("text"));
    EXPECT_NE(office.selectionListener, nullptr);
    controller.StopOnPageChange();
    EXPECT_EQ(state(), QStringLiteral("text"));
    EXPECT_NE(office.selectionListener, nullptr);
    controller.StopOnClose();
    EXPECT_EQ(state(), QStringLiteral("idle"));
    EXPECT_EQ(office.selectionListener, nullptr) << "the closing window hears of nothing more";
    EXPECT_EQ(messages.shown.size(), 3);
}

// A failed stop leaves the split-number switch and every button as they were; once stops succeed,
// the same click ends the capture.
TEST_F(CaptureControllerTest, AFailedStopReportsAndKeepsEverythingOn)
{
    controller.FindTextClick();
    controller.FindTextNDClick();
    hook.stopResult = false;
    controller.FindTextClick();
    EXPECT_EQ(state(), QStringLiteral("text"));
    EXPECT_TRUE(controller.modes().splitNumber);
    EXPECT_TRUE(active->findTextDown && active->ndDown && active->ndEnabled);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Ошибка завершения режима наблюдения|Режим наблюдения:")});
    hook.stopResult = true;
    controller.FindTextClick();
    EXPECT_EQ(state(), QStringLiteral("idle"));
}

TEST_F(CaptureControllerTest, TheSplitSwitchIsOffAfterTextCaptureRestarts)
{
    controller.FindTextClick();
    controller.FindTextNDClick();
    EXPECT_TRUE(controller.modes().splitNumber);
    EXPECT_TRUE(active->ndDown);
    // Stopping text capture turns the switch off and disables its button.
    controller.FindTextClick();
    EXPECT_FALSE(controller.modes().splitNumber);
    EXPECT_FALSE(active->ndDown || active->ndEnabled);
    // Restarting text capture enables the button again but leaves the switch off.
    controller.FindTextClick();
    EXPECT_FALSE(controller.modes().splitNumber);
    EXPECT_FALSE(active->ndDown);
    EXPECT_TRUE(active->ndEnabled);

    controller.FindTextNDClick();
    // Going from text to link clears the switch and disables its button.
    controller.FindClick();
    EXPECT_EQ(state(), QStringLiteral("link"));
    EXPECT_FALSE(controller.modes().splitNumber);
    EXPECT_FALSE(active->ndDown || active->ndEnabled || active->findTextDown);
    controller.FindTextNDClick();
    EXPECT_FALSE(controller.modes().splitNumber) << "the switch works in text capture only";
}

TEST_F(CaptureControllerTest, APageChangeStopsTheCaptureAndReleasesEveryButton)
{
    controller.FindTextClick();
    controller.FindTextNDClick();
    // The active set changes before the stop, yet every set is expected released.
    active = &lists[2];
    controller.StopOnPageChange();
    EXPECT_EQ(state(), QStringLiteral("idle"));
    EXPECT_FALSE(controller.modes().splitNumber);
    for (const Buttons &buttons : lists)
        EXPECT_FALSE(buttons.findDown || buttons.findTextDown || buttons.ndDown || buttons.ndEnabled);
    EXPECT_EQ(hook.calls, (QStringList{"start 1", "stop"}));
    // When idle, a page change makes no hook call.
    controller.StopOnPageChange();
    EXPECT_EQ(hook.calls.size(), 2) << "nothing to stop when idle";
}

TEST_F(CaptureControllerTest, AFailedStopOnPageChangeKeepsTheMode)
{
    controller.FindClick();
    hook.stopResult = false;
    // Unlike closing, a failed stop on a page change keeps link mode and its pressed button.
    controller.StopOnPageChange();
    EXPECT_EQ(state(), QStringLiteral("link"));
    EXPECT_TRUE(lists[0].findDown);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(CaptureControllerTest, ClosingStopsOnceAndReportsAFailure)
{
    controller.FindClick();
    hook.stopResult = false;
    controller.StopOnClose();
    EXPECT_EQ(hook.calls, (QStringList{"start 1", "stop"}));
    EXPECT_EQ(messages.shown.size(), 1);
    // After one close, even a failed one, another close makes no further stop call.
    controller.StopOnClose();
    EXPECT_EQ(hook.calls.size(), 2);
}

}
