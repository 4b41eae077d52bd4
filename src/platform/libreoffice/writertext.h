#pragma once

// A text document's body as the office reads it, for counting and finding places.
// Included by the backend's sources only, on the office thread.
#include "unosupport.h"

#include "services/textlayout.h"

#include <com/sun/star/text/XTextTable.hpp>

#include <functional>

namespace writertext {

// The body text: paragraphs and table cells' paragraphs, each followed by "\n" but the last.
QString bodyText(const Reference<frame::XModel> &model);
// The body text before a place; a place in a table cell counts the cells before it, a
// place in a frame counts at the frame's anchor.
QString textBefore(const Reference<frame::XModel> &model, const Reference<text::XTextRange> &place);
// Puts the view cursor at an offset into the body text, the way a user's arrow keys go,
// so that places in table cells are reached as well.
void selectOffset(const Reference<frame::XModel> &model, qint64 offset);
// The page that holds the view cursor.
// The view cursor at the start of a page; a page beyond the last goes to the last.
void showPage(const Reference<frame::XModel> &model, int page);
qint64 viewPage(const Reference<frame::XModel> &model);
// The number of pages the document is laid out on; the view cursor is left on the last.
qint64 pageCount(const Reference<frame::XModel> &model);
// The document's pieces in order, for counting Word's positions: an unchanged .odt read
// from its file where the file shows the office's text, else as officeTextParts.
QList<WriterTextPart> textParts(const Reference<frame::XModel> &model);
// The same where the caller knows the body text already (see bodyText).
QList<WriterTextPart> textParts(const Reference<frame::XModel> &model, const std::function<QString()> &officeBody);
// The same, asked of the office piece by piece.
QList<WriterTextPart> officeTextParts(const Reference<frame::XModel> &model);
// The body's paragraphs in order, as TextLayout::paragraphs gives them (writerparagraphs.cpp).
// Read from the document's ODF parts, exported by the office once it has laid the whole
// document out, where they give the office's own text, else walked paragraph by paragraph;
// officeBody gives bodyText. To be run on the office's main thread (officemainthread.h).
QList<DocumentParagraph> paragraphs(const Reference<uno::XComponentContext> &context, const Reference<frame::XModel> &model,
                                    const std::function<QString()> &officeBody,
                                    const std::function<bool(const DocumentParagraph &)> &needsPage);

}
