#pragma once

#include "model/fieldcatalogue.h"
#include "model/partycatalogue.h"
#include "model/servicecatalogue.h"
#include "model/termodeltype.h"
#include "services/missingvalueprompt.h"
#include "xml/xmldocument.h"

#include "xml/xmlstreamwriter.h"

#include <QHash>
#include <QString>

#include <list>

struct WriteResult
{
    enum class Status { Written, Stopped, Failed };
    Status status = Status::Written;
    QString message;           // why the file was not written (Failed)
    QString missingField;      // the field named in the one warning of this write, if any
    DescriptionPlace place; // where to take the user after "Нет"

    bool written() const { return status == Status::Written; }
};

// Turns a description into its XML: the skeleton filled in a fixed order,
// empty optional values removed, and at most one question about the first
// missing required value. The skeleton's few elements are filled as a tree;
// the list rows, the bulk of a large description, go from the model straight
// to the output in place of their template elements.
class DescriptionWriter
{
public:
    // The writer refers to the model: it must outlive the writer, so a temporary is refused.
    DescriptionWriter(const TERModelType &model, bool acceptanceMode, MissingValuePrompt *prompt);
    DescriptionWriter(TERModelType &&, bool, MissingValuePrompt *) = delete;

    // Fills unless filled and writes the description to a device; false when the device failed.
    bool writeTo(QIODevice &device);
    // The written description as a tree, for callers that query it.
    XmlDocument build();
    // Whether the user answered "Нет" to the question of the fill.
    bool stopped() const { return m_warning == Warning::Stop; }

    // Fills and, unless stopped, saves atomically: a failed write leaves the old file as it was.
    WriteResult write(const QString &path);

    // Text values are cut to this many characters.
    static constexpr int MaxTextLength = 1024;

private:
    enum class Warning { None, Continue, Stop };

    void fillFields();
    void fillField(const DescriptionField &field);
    QString valueText(const DescriptionField &field) const;
    void fillStorageUnits(const DescriptionField &field);
    void fillNotices(const DescriptionField &field);
    void fillRole(const PartyRole &role);
    template<typename Record>
    void fillEntries(XmlNode node, const PartyRole &role, const QList<Record> &entries);
    void fillMissingEntries(XmlNode node, const PartyRole &role);
    // A party record under its element; prefix starts the captions of its questions.
    void fillRecord(XmlNode node, const TOrgType &org, const QString &prefix, const DescriptionPlace &place);
    void fillRecord(XmlNode node, const TPersonType &person, const QString &prefix, const DescriptionPlace &place);
    void fillRecord(XmlNode node, const TAddressType &address, const QString &prefix, const DescriptionPlace &place);
    void fillRecord(XmlNode node, const TContactType &contact, const QString &prefix, const DescriptionPlace &place);
    template<typename Record, typename Part>
    void fillPart(XmlNode node, const Record &record, const PartyPart<Record, Part> &part, const QString &prefix,
                  const DescriptionPlace &place);
    template<typename Record>
    void fillValues(XmlNode node, const Record &record, const QList<PartyField<Record>> &fields,
                    const QString &prefix, const DescriptionPlace &place);
    void fillServiceElements();
    void fillGroup(const ServiceSection &section, const QString &warningName);
    void fillOtherList(const ServiceSection &section, const QList<TSectType> &rows);
    void fillUnderHeading(const ServiceSection &section);
    void fillSections(const ServiceSection &section);
    // The rows that a template element stands for in the output; none removes it.
    struct RowBatch
    {
        QList<const TSectType *> rows;
        const char *linkChild = nullptr; // the rows' links are in this child of the template
    };
    void fill();
    void addRows(XmlNode templateNode, RowBatch batch);
    bool writeRows(XmlStreamWriter &out, const _xmlNode *node) const;

    void setText(XmlNode element, const QString &value, FieldPresence presence,
                 const QString &fieldName = {}, const DescriptionPlace &place = {});
    void setAttribute(XmlNode element, const char *name, const QString &value, FieldPresence presence,
                      const QString &fieldName = {}, const DescriptionPlace &place = {});
    // The same without cutting: the value is as it is stored.
    void putText(XmlNode element, const QString &text, FieldPresence presence, const QString &fieldName,
                 const DescriptionPlace &place);
    void putAttribute(XmlNode element, const char *name, const QString &text, FieldPresence presence,
                      const QString &fieldName, const DescriptionPlace &place);
    bool isRequired(FieldPresence presence) const;
    bool handleMissing(const QString &fieldName, const DescriptionPlace &place);

    XmlNode element(const char *name) const;
    XmlNode element(const QString &name) const;
    QList<int> rowsFrom(int first) const;
    int serviceRowIndex(const QString &caption) const;

    const TERModelType &m_model;
    bool m_acceptanceMode;
    MissingValuePrompt *m_prompt;
    XmlDocument m_document;
    QHash<QByteArray, XmlNode> m_elements;
    QHash<QString, int> m_serviceRows;
    QHash<const _xmlNode *, RowBatch> m_batches;
    std::list<TSectType> m_madeRows; // service rows the model lacks
    bool m_filled = false;
    Warning m_warning = Warning::None;
    QString m_missingField;
    DescriptionPlace m_place;
};
