/*
 * Builds the 25-row catalogue of service sections once, on first use, and answers every query from
 * that same static list. The pointers that ServiceSectionsInCheckOrder and both lookups hand out
 * point into it, so they stay valid for the rest of the program. The lookup by element keeps a
 * hash keyed by the UTF-8 element names, also built once. The lookup by caption walks the list on
 * each call.
 */
#include "model/servicecatalogue.h"

#include <QHash>

#include <utility>

namespace {

using R = ServiceWriteRule;
// S and M name the block and R names the write rule, so that each catalogue row fits on one line.
constexpr auto S = ServiceBlock::Service;
constexpr auto M = ServiceBlock::Main;

// Each row gives the element name, the caption, the heading flag, the required flag, the block,
// the write rule and, for the two OtherList rows only, the list whose rows follow it. Every other
// row keeps ServiceList::Main. Exactly the captions that end in "*" are marked required, and every
// heading row uses UnderHeading or Sections.
QList<ServiceSection> buildCatalogue()
{
    return {
        {QStringLiteral("TitlePage"), QStringLiteral("Титульный лист*"), false, true, S, R::TitlePage},
        {QStringLiteral("Performers"), QStringLiteral("Список исполнителей*"), false, true, S, R::Group},
        {QStringLiteral("Review"), QStringLiteral("Реферат*"), false, true, S, R::Group},
        {QStringLiteral("Content"), QStringLiteral("Содержание текстовой части*"), false, true, S, R::Group},
        {QStringLiteral("IllustrationList"), QStringLiteral("Список иллюстраций"), false, false, S, R::OtherList, ServiceList::Illustrations},
        {QStringLiteral("TableList"), QStringLiteral("Список таблиц в текстовой части"), false, false, S, R::OtherList, ServiceList::Tables},
        {QStringLiteral("TextAppList"), QStringLiteral("Список текстовых приложений"), false, false, S, R::Group},
        {QStringLiteral("GraphicAppList"), QStringLiteral("Список графических приложений"), false, false, S, R::Group},
        {QStringLiteral("SourceDocuments"), QStringLiteral("Список первичных документов"), true, false, S, R::UnderHeading},
        {QStringLiteral("DigitalProducts"), QStringLiteral("Список цифровых продуктов"), true, false, S, R::UnderHeading},
        {QStringLiteral("MachineReadableVerContent"), QStringLiteral("Содержание машиночитаемой версии отчета*"), false, true, S, R::Group},
        {QStringLiteral("AbbreviationsList"),
         QStringLiteral("Перечень малораспространенных и новых терминов, условных обозначений, символов и сокращений"),
         false, false, M, R::Group},
        {QStringLiteral("Introduction"), QStringLiteral("Текстовая часть - введение*"), false, true, S, R::Group},
        {QStringLiteral("Sections"), QStringLiteral("Текстовая часть - разделы основной части*"), true, true, M, R::Sections},
        {QStringLiteral("Conclusion"), QStringLiteral("Текстовая часть - заключение*"), false, true, M, R::Group},
        {QStringLiteral("SourceList"), QStringLiteral("Список использованных источников*"), false, true, M, R::Group},
        {QStringLiteral("MetrologicalExpertise"), QStringLiteral("Справка о метрологической экспертизе*"), false, true, S, R::Group},
        {QStringLiteral("PatentResearch"), QStringLiteral("Заключение о патентных исследованиях"), false, false, S, R::Group},
        {QStringLiteral("CostWork"), QStringLiteral("Справка о стоимости работ*"), false, true, S, R::Group},
        {QStringLiteral("ActsCopies"),
         QStringLiteral("Копии актов передачи на хранение вещественных источников информации и первичной документации на бумажных носителях*"),
         false, true, S, R::Group},
        {QStringLiteral("Critique"), QStringLiteral("Рецензия (рецензии)*"), false, true, S, R::Group},
        {QStringLiteral("MinutesReviewReport"), QStringLiteral("Протокол (протоколы) рассмотрения (принятия) отчета*"), false, true, S, R::Group},
        {QStringLiteral("TaskCopy"), QStringLiteral("Копия геологического задания, контракта, договора*"), false, true, S, R::Group},
        {QStringLiteral("TextApp"), QStringLiteral("Текстовые приложения"), true, false, M, R::UnderHeading},
        {QStringLiteral("GraphicApp"), QStringLiteral("Графические приложения"), true, false, M, R::UnderHeading},
    };
}

}

const QList<ServiceSection> &ServiceCatalogue()
{
    // A function-local static is initialised once, even under concurrent first calls. The hash and
    // the check order below store pointers into it, so it must never be rebuilt or resized.
    static const QList<ServiceSection> catalogue = buildCatalogue();
    return catalogue;
}

const QList<const ServiceSection *> &ServiceSectionsInCheckOrder()
{
    // Sections, the 14th row, is held back when it is met. It is released just before the next
    // heading of the Main block, which is TextApp, the 24th row. The result runs …, Critique,
    // MinutesReviewReport, TaskCopy, Sections, TextApp, GraphicApp. Main rows that are not
    // headings, such as Conclusion, do not release it.
    static const QList<const ServiceSection *> order = [] {
        QList<const ServiceSection *> sections;
        const ServiceSection *textSections = nullptr;
        for (const ServiceSection &section : ServiceCatalogue()) {
            if (section.rule == ServiceWriteRule::Sections) {
                textSections = &section;
                continue;
            }
            // The appendices are the headings of the main block.
            if (textSections && section.block == ServiceBlock::Main && section.heading)
                sections.append(std::exchange(textSections, nullptr));
            sections.append(&section);
        }
        // If no Main heading followed, Sections still ends up last instead of being dropped.
        if (textSections)
            sections.append(textSections);
        return sections;
    }();
    return order;
}

QList<TSectType> ServiceRows()
{
    QList<TSectType> rows;
    for (const ServiceSection &section : ServiceCatalogue()) {
        TSectType row;
        row.vServ = true;
        row.vTitle = section.heading;
        // Headings become title rows of level -1 and all other rows level 0. Every row is marked
        // as a service row and takes the caption as its text, with no number, page or file.
        row.vLevel = section.heading ? -1 : 0;
        row.vText = section.caption;
        rows.append(row);
    }
    return rows;
}

const ServiceSection *ServiceSectionByElement(const QString &element)
{
    // Converts to UTF-8 and delegates, so that both overloads share one hash.
    return ServiceSectionByElement(QByteArrayView(element.toUtf8()));
}

const ServiceSection *ServiceSectionByElement(QByteArrayView element)
{
    static const QHash<QByteArray, const ServiceSection *> byName = [] {
        QHash<QByteArray, const ServiceSection *> sections;
        for (const ServiceSection &section : ServiceCatalogue())
            sections.insert(section.element.toUtf8(), &section);
        return sections;
    }();
    // fromRawData wraps the caller's bytes without copying them, only for the lookup. An unknown
    // name yields a default-constructed pointer, that is nullptr.
    return byName.value(QByteArray::fromRawData(element.data(), element.size()));
}

const ServiceSection *ServiceSectionByCaption(const QString &caption)
{
    // The comparison is exact and case-sensitive. Since the catalogue's captions are distinct, at
    // most one row can match.
    for (const ServiceSection &section : ServiceCatalogue()) {
        if (section.caption == caption)
            return &section;
    }
    return nullptr;
}
