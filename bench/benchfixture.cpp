/*
 * Builds a large, fully filled description model and writes it with the description writer, for
 * benchmarks. largeModel fills the header fields, one author and two organisations with the same
 * address. It then spreads generated rows: a fifth each to illustrations and tables, and the rest
 * under the service rows of the main list. writeLargeDescription writes that model with a prompt
 * that accepts every missing or impossible value.
 */
#include "benchfixture.h"

#include "model/servicecatalogue.h"
#include "xml/descriptionwriter.h"

namespace {

// Every field is derived from i; for example, i = 23 gives level 3, number "2.3", page 24, file
// part23.odt, file page 24 and address 391.
TSectType row(int i)
{
    TSectType r;
    r.vLevel = i % 5;
    r.vSectNum = QStringLiteral("%1.%2").arg(i / 10).arg(i % 10);
    r.vText = QStringLiteral("Раздел %1: описание геологического строения участка работ").arg(i);
    r.vPageNum = QString::number(i % 400 + 1);
    r.vFilePath = QStringLiteral("text/part%1.odt").arg(i % 37);
    r.vFilePage = QString::number(i % 60 + 1);
    r.vAddress = QString::number(i * 17 % 5000);
    return r;
}

}

namespace BenchFixture {

TERModelType largeModel(int rowCount)
{
    TERModelType m;
    m.vRepTitle = QStringLiteral("Отчёт о геологоразведочных работах");
    m.vDirSize = 1024;
    m.vYearBW = m.vYearCreateDoc = QStringLiteral("2013");
    m.vFin = m.vVid = m.vCelNazn = m.vProtZap = m.vLicNum = m.vPredmRaz = m.vMetRab = m.vGeog =
        m.vNomLists = m.vPlaceCreateDoc = QStringLiteral("значение");
    TPersonType author;
    author.vLastName = QStringLiteral("Иванов");
    author.vFirstName = QStringLiteral("Иван");
    m.vAutors = {author};
    m.vOrgZ.vShortName = m.vOrgIsp.vShortName = QStringLiteral("АО «Геолком»");
    for (TOrgType *org : {&m.vOrgZ, &m.vOrgIsp}) {
        org->vAddress.vSettlement = QStringLiteral("Красноярск");
        org->vAddress.vStreet = QStringLiteral("Ленина");
        org->vAddress.vHouse = QStringLiteral("1");
    }

    // A fifth of the rows go to each of the two other lists, the rest under the service rows.
    const int listRows = rowCount / 5;
    const int mainRows = rowCount - 2 * listRows;
    const auto &catalogue = ServiceCatalogue();
    // The +1 makes up for the integer division, so the groups cover all mainRows; made < mainRows
    // stops the last groups early.
    const int perGroup = mainRows / int(catalogue.size()) + 1;
    int made = 0;
    // Indexed by the catalogue position, so it must hold at least as many entries as the
    // catalogue.
    const QList<TSectType> serviceRows = ServiceRows();
    for (int s = 0; s < catalogue.size(); ++s) {
        const ServiceSection &section = catalogue.at(s);
        TSectType service = serviceRows.at(s);
        if (!section.heading)
            service.vFilePath = QStringLiteral("text/service.odt");
        m.vMainEls.append(service);
        // Service rows of sections written to another list get no generated rows under them.
        if (section.rule == ServiceWriteRule::OtherList)
            continue;
        for (int i = 0; i < perGroup && made < mainRows; ++i)
            m.vMainEls.append(row(made++));
    }
    for (int i = 0; i < listRows; ++i) {
        m.vIlls.append(row(i));
        // Offset by listRows so that table rows don't repeat the illustration rows' numbers.
        m.vTabls.append(row(i + listRows));
    }
    return m;
}

bool writeLargeDescription(const QString &path, int rowCount)
{
    BenchFixture::YesPrompt yes;
    const TERModelType model = largeModel(rowCount);
    return DescriptionWriter(model, false, &yes).write(path).written();
}

}
