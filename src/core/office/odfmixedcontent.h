#pragma once

#include "office/odfdepthguard.h"
#include "office/odfgiveup.h"
#include "office/odfnames.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

// A paragraph's mixed content as both ODF readers walk it: character data and elements
// in order to the paragraph's end, and the elements that stand for characters.
class OdfMixedContent
{
public:
    static constexpr int MaxSpaces = 65535;

    // Hands each run of character data and each start element to the callbacks until the
    // current element ends; an element's callback reads it to its end.
    template <class OnCharacters, class OnElement>
    static void read(QXmlStreamReader &xml, int &depth, OnCharacters onCharacters, OnElement onElement)
    {
        const OdfDepthGuard deeper(depth);
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                onCharacters(xml.text());
                break;
            case QXmlStreamReader::StartElement:
                onElement();
                break;
            case QXmlStreamReader::EndElement:
                return;
            default:
                break;
            }
        }
    }

    // At a start element: the characters text:s, text:tab and text:line-break stand for,
    // read to the element's end; nothing for any other element.
    static std::optional<QString> spacing(QXmlStreamReader &xml)
    {
        if (xml.namespaceUri() != OdfNames::TextNs)
            return std::nullopt;
        QString characters;
        if (xml.name() == QLatin1String("s")) {
            const int count = xml.attributes().value(OdfNames::TextNs, QStringLiteral("c")).toInt();
            if (count > MaxSpaces)
                throw OdfGiveUp(QStringLiteral("text:c=%1").arg(count));
            characters = QString(std::max(count, 1), QLatin1Char(' '));
        } else if (xml.name() == QLatin1String("tab")) {
            characters = QStringLiteral("\t");
        } else if (xml.name() == QLatin1String("line-break")) {
            characters = QStringLiteral("\n");
        } else {
            return std::nullopt;
        }
        xml.skipCurrentElement();
        return characters;
    }
};
