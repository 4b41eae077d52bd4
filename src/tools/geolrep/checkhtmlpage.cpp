/*
 * Gathers one entry per check report and builds a single self-contained HTML page from them: a
 * table with each report's state and its count of findings per kind, a bar per kind scaled to the
 * largest total, then each report's findings as a numbered list. Entries are rendered in the order
 * they were added, and write saves the whole page in one go.
 */
#include "checkhtmlpage.h"

#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

const char Style[] = "body{font-family:sans-serif;margin:1.5em;color:#222}"
                     "table{border-collapse:collapse;margin-bottom:1.5em}"
                     "th,td{border:1px solid #bbb;padding:.25em .6em;text-align:left;vertical-align:top}"
                     "td.count{text-align:right}"
                     "tr.clean td.state{color:#1a7f37}tr.findings td.state{color:#b35900}tr.notloaded td.state{color:#c00}"
                     ".bar{display:flex;align-items:center;margin:.2em 0}"
                     ".bar .label{width:20em}.bar .fill{background:#4a78c2;height:1em;margin-right:.5em}"
                     "h2{font-size:1.05em;margin-top:1.5em}";

}

// The column order that add and html share: index 0 is the schema, 1 the error statement, and from
// 2 on the link kinds in the order LinkHealth::kinds() gives them.
QStringList CheckHtmlPage::kindCaptions()
{
    QStringList captions{QStringLiteral("Схема"), QStringLiteral("Ведомость ошибок")};
    for (LinkFinding::Kind kind : LinkHealth::kinds())
        captions.append(LinkHealth::kindCaption(kind));
    return captions;
}

void CheckHtmlPage::add(const CheckReport &report)
{
    // counts has one slot per caption; findings collect the load failure, then the validation
    // message, then statement and link findings, in that order.
    Entry entry{report.path, report.outcome(), QList<int>(kindCaptions().size(), 0), {}};
    if (!report.loaded)
        entry.findings.append(QStringLiteral("Не загружено (код %1): %2").arg(report.loadCode).arg(report.loadText));
    if (report.validationMessage) {
        // A validation message counts as one finding at most, however much text it holds.
        entry.counts[0] = 1;
        entry.findings.append(*report.validationMessage);
    }
    entry.counts[1] = int(report.statement.findings.size());
    for (const StatementFinding &finding : report.statement.findings)
        entry.findings.append(finding.text);
    if (report.links) {
        for (const LinkFinding &finding : report.links->findings) {
            ++entry.counts[2 + LinkHealth::kinds().indexOf(finding.kind)];
            entry.findings.append(finding.text);
        }
    }
    m_entries.append(entry);
}

QByteArray CheckHtmlPage::html() const
{
    const QStringList captions = kindCaptions();
    QList<int> totals(captions.size(), 0);
    for (const Entry &entry : m_entries) {
        for (qsizetype i = 0; i < totals.size(); ++i)
            totals[i] += entry.counts.at(i);
    }
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>Проверка отчетов</title><style>")
        + QLatin1String(Style) + QStringLiteral("</style></head><body>\n<h1>Проверка отчетов</h1>\n");
    page += QStringLiteral("<table id=\"summary\"><thead><tr><th>Отчет</th><th>Состояние</th>");
    for (const QString &caption : captions)
        page += QStringLiteral("<th>%1</th>").arg(escaped(caption));
    page += QStringLiteral("</tr></thead><tbody>\n");
    // Indexed by the outcome's integer value, so this array has to follow the order of
    // CheckReport::Outcome's values.
    static const char *const classes[] = {"clean", "findings", "notloaded"};
    for (const Entry &entry : m_entries) {
        page += QStringLiteral("<tr class=\"%1\"><td>%2</td><td class=\"state\">%3</td>")
                    .arg(QLatin1String(classes[int(entry.outcome)]), escaped(entry.path), CheckReport::outcomeText(entry.outcome));
        for (int count : entry.counts)
            page += QStringLiteral("<td class=\"count\">%1</td>").arg(count);
        page += QStringLiteral("</tr>\n");
    }
    page += QStringLiteral("</tbody></table>\n<h2>Замечания по видам</h2>\n<div id=\"totals\">\n");
    // The floor of 1 keeps the division below from being by zero when every total is zero. For
    // example, totals {3, 12, 0} give largest 12 and bar widths 75, 300 and 0 pixels.
    const int largest = std::max(1, *std::max_element(totals.cbegin(), totals.cend()));
    for (qsizetype i = 0; i < captions.size(); ++i) {
        page += QStringLiteral("<div class=\"bar\"><span class=\"label\">%1</span><span class=\"fill\" style=\"width:%2px\"></span>"
                               "<span class=\"total\">%3</span></div>\n")
                    .arg(escaped(captions.at(i)))
                    .arg(totals.at(i) * 300 / largest)
                    .arg(totals.at(i));
    }
    page += QStringLiteral("</div>\n");
    for (const Entry &entry : m_entries) {
        page += QStringLiteral("<h2>%1 — %2</h2>\n").arg(escaped(entry.path), CheckReport::outcomeText(entry.outcome));
        // A report without findings still gets its heading, so every checked file appears in this
        // part of the page.
        if (entry.findings.isEmpty())
            continue;
        page += QStringLiteral("<ol>\n");
        for (const QString &finding : entry.findings)
            page += QStringLiteral("<li>%1</li>\n").arg(escaped(finding));
        page += QStringLiteral("</ol>\n");
    }
    page += QStringLiteral("</body></html>\n");
    // Encoded as UTF-8 to match the charset the page declares in its head.
    return page.toUtf8();
}

CheckHtmlPage::WriteResult CheckHtmlPage::write(const QString &path) const
{
    const QByteArray text = html();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // page at that path as it was; a short write is treated as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return {false, QStringLiteral("Страница \"%1\" не записана: %2").arg(path, file.errorString())};
    return {true, {}};
}
