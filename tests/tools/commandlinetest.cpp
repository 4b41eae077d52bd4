/*
 * Runs the two programs as child processes through TestSupport::runProgram and checks only their
 * command line: exit codes, the version line, and the usage text on stdout or stderr. Help and
 * version must exit with 0 and need no input file. Any refused or incomplete command line must
 * exit with 2 and print a usage. That usage belongs to the level that failed: the whole program
 * for an unknown option or command, or the one command whose arguments were wrong.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::runProgram;

// Program names passed to runProgram. The help text must begin with the usage prefix followed by
// exactly this name.
const QString Tool = QStringLiteral("geolrep");
const QString Editor = QStringLiteral("geolrep-editor");

}

// Both programs answer --help and --version without a description and without a display.
TEST(CommandLine, HelpAndVersionOfBothPrograms)
{
    for (const QString &program : {Tool, Editor}) {
        // The long and short options must both print the same single line with its trailing
        // newline, and nothing else on stdout.
        for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
            const TestSupport::ToolRun run = runProgram(program, {option});
            EXPECT_EQ(run.exitCode, 0) << program.toStdString();
            EXPECT_EQ(run.out, QStringLiteral("1.2.3\n")) << program.toStdString();
        }
        const TestSupport::ToolRun help = runProgram(program, {QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0) << program.toStdString();
        // Only the start of the help is fixed here: the usage word, a space and the program name,
        // with no path in front.
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Использование: ") + program)) << help.out.toStdString();
    }
}

TEST(CommandLine, ToolHelpListsExactlyTheCommandsThatRun)
{
    const QString help = runProgram(Tool, {QStringLiteral("--help")}).out;
    // The list ties the help text to the command dispatcher. Each name must appear indented by two
    // spaces and followed by a space, and the same name run alone must be recognised.
    for (const QString &command : {QStringLiteral("validate"), QStringLiteral("statement"), QStringLiteral("resave"),
                                   QStringLiteral("check"), QStringLiteral("print-version")}) {
        EXPECT_TRUE(help.contains(QStringLiteral("  ") + command + QLatin1Char(' '))) << command.toStdString();
        // A listed command is known: without its arguments it answers with its own usage.
        const TestSupport::ToolRun bare = runProgram(Tool, {command});
        // Run alone, every listed command is short of arguments, so each one must refuse with 2
        // and its own usage rather than the program-wide one.
        EXPECT_EQ(bare.exitCode, 2);
        EXPECT_TRUE(bare.err.startsWith(QStringLiteral("Использование: geolrep ") + command)) << bare.err.toStdString();
    }
}

TEST(CommandLine, UnknownOptionsAndCommandsAreRefused)
{
    // Each case pairs a refused command line with the usage expected somewhere in stderr. An
    // unknown option or command gets the program-wide usage with its command placeholder. A known
    // command given too few or too many arguments, or an option it does not take, gets that
    // command's usage. This includes validate with --acceptance.
    const struct
    {
        QStringList arguments;
        const char *usage;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "Использование: geolrep КОМАНДА"},
        {{QStringLiteral("print-version")}, "Использование: geolrep print-version"},
        {{QStringLiteral("bogus"), QStringLiteral("d.xml")}, "Использование: geolrep КОМАНДА"},
        {{QStringLiteral("check"), QStringLiteral("--bogus"), QStringLiteral("d.xml")}, "Использование: geolrep check"},
        {{QStringLiteral("statement"), QStringLiteral("a.xml"), QStringLiteral("b.xml")}, "Использование: geolrep statement"},
        {{QStringLiteral("resave"), QStringLiteral("a.xml")}, "Использование: geolrep resave"},
        {{QStringLiteral("validate"), QStringLiteral("--acceptance"), QStringLiteral("a.xml")}, "Использование: geolrep validate"},
    };
    for (const auto &c : cases) {
        const TestSupport::ToolRun run = runProgram(Tool, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.usage))) << run.err.toStdString();
    }
    // The editor refuses an unknown option the same way, with 2 and its own usage on stderr.
    const TestSupport::ToolRun editor = runProgram(Editor, {QStringLiteral("--bogus")});
    EXPECT_EQ(editor.exitCode, 2);
    EXPECT_TRUE(editor.err.contains(QStringLiteral("Использование: geolrep-editor"))) << editor.err.toStdString();
}
