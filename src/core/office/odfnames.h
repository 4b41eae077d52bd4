/*
 * Namespace URIs and mark names that the ODF readers compare with each element's namespace URI and
 * local name, so an element matches by URI whatever prefix the file binds to it.
 */
#pragma once

#include <QSet>
#include <QString>

// The ODF names the readers of its parts share.
struct OdfNames
{
    // Compared with QXmlStreamReader::namespaceUri(), which gives the URI the element's prefix is
    // bound to.
    static inline const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    static inline const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    static inline const QString StyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    static inline const QString FoNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    static inline const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    static inline const QString DrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");

    // Marks in a paragraph that take no place in its text: bookmarks, reference marks,
    // index marks.
    static const QSet<QString> &marks()
    {
        // Local names only; the paragraph reader checks the element is in TextNs before it looks
        // one up here. The set is built once, on the first call.
        static const QSet<QString> names = {
            QStringLiteral("bookmark"), QStringLiteral("bookmark-start"), QStringLiteral("bookmark-end"),
            QStringLiteral("reference-mark"), QStringLiteral("reference-mark-start"), QStringLiteral("reference-mark-end"),
            QStringLiteral("toc-mark"), QStringLiteral("toc-mark-start"), QStringLiteral("toc-mark-end"),
            QStringLiteral("alphabetical-index-mark"), QStringLiteral("alphabetical-index-mark-start"),
            QStringLiteral("alphabetical-index-mark-end"), QStringLiteral("user-index-mark"), QStringLiteral("user-index-mark-start"),
            QStringLiteral("user-index-mark-end"),
        };
        // A reference to the one static set, so a lookup per inline element copies nothing.
        return names;
    }
};
