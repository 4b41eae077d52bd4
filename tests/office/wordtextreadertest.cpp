// Reading a Word document's main text in Word's positions: the .docx fixtures and their
// .doc copies (tests/data/office/make_word_documents.py), constructs written straight into
// a test archive, and damaged or foreign files.
#include "compoundfilebuilder.h"
#include "testsupport.h"
#include "wordfixturestreams.h"
#include "zipbuilder.h"

#include "office/compoundfile.h"
#include "office/wordtextreader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace WordFixtureStreams;

namespace {

// Builds a path in the source tree's fixture folder; one name stem serves both the .docx fixture
// and its .doc copy.
QString fixture(const QString &name)
{
    return TestSupport::sourceDir() + QStringLiteral("/tests/data/office/") + name;
}

// Reads from memory: the bytes are copied into a QBuffer, which needs a non-const array, and given
// the name "проба.docx", which appears in the messages expectRefused checks whatever format the
// bytes hold.
WordTextResult readBytes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return WordTextReader::read(buffer, QStringLiteral("проба.docx"));
}

// Shows control characters, so that a failed comparison can be read.
std::string visible(const QString &stream)
{
    // Each character below 0x20 becomes "\x" with two lowercase hex digits, so a paragraph mark
    // reads "\x0d" and a cell mark "\x07"; other characters pass through.
    QString shown;
    for (QChar c : stream)
        shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return shown.toStdString();
}

// Names a fixture by the stem of both its .docx and .doc file, with the builder of the stream the
// counting rules give for it.
struct Fixture
{
    const char *name;
    WordStream (*expected)();
};

const Fixture Fixtures[] = {
    {"plain", plainStream},   {"table", tableStream},         {"emptycells", emptyCellsStream},
    {"nested", nestedStream}, {"fields", fieldsStream},       {"hyperlink", hyperlinkStream},
    {"breaks", breaksStream}, {"objects", objectsStream},
};

}

// The .docx reading must give both the stream and the row-end positions the fixture builders
// record.
TEST(WordTextReaderTest, DocxFixturesGiveTheStreamOfTheCountingRules)
{
    for (const Fixture &each : Fixtures) {
        SCOPED_TRACE(each.name);
        const WordTextResult result = WordTextReader::read(fixture(QString::fromLatin1(each.name) + QStringLiteral(".docx")));
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        const WordStream expected = each.expected();
        EXPECT_EQ(visible(result.positions.stream()), visible(expected.stream()));
        EXPECT_EQ(result.positions.rowMarks(), expected.rowMarks());
    }
}

TEST(WordTextReaderTest, PlacesAfterTablesAndFieldsCountEveryMark)
{
    // The places the fixtures were made for, counted by hand from the rules.
    const WordTextResult table = WordTextReader::read(fixture(QStringLiteral("table.docx")));
    ASSERT_TRUE(table.ok);
    // 23 + 1, then "А1" 2 + 1, "Б1" 2 + 1, row 1, "А2" 2 + 1, "вторая строка" 13 + 1, "Б2" 2 + 1, row 1.
    EXPECT_EQ(table.positions.stream().indexOf(QStringLiteral("ЦЕЛЕВОЙ")), 24 + 3 + 3 + 1 + 3 + 14 + 3 + 1);
    const WordTextResult fields = WordTextReader::read(fixture(QStringLiteral("fields.docx")));
    ASSERT_TRUE(fields.ok);
    // "Страница " 9, begin 1, " PAGE " 6, separator 1, "1" 1, end 1, " из отчёта" 10, mark 1.
    EXPECT_EQ(fields.positions.stream().indexOf(QStringLiteral("Текст метки")), 9 + 1 + 6 + 1 + 1 + 1 + 10 + 1);
}

// LibreOffice's .doc export differs from Word's reading of the .docx in known ways; the
// expectations below start from the .docx stream and make exactly those changes.
TEST(WordTextReaderTest, DocFixturesGiveTheStreamLibreOfficeWrote)
{
    // Starts from the .docx stream and rewrites only the parts the binary export is known to
    // change; every other fixture must match unchanged.
    for (const Fixture &each : Fixtures) {
        SCOPED_TRACE(each.name);
        const WordTextResult result = WordTextReader::read(fixture(QString::fromLatin1(each.name) + QStringLiteral(".doc")));
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        const WordStream docx = each.expected();
        QString expected = docx.stream();
        const QString name = QString::fromLatin1(each.name);
        // The lengths match: after "Внешняя\x07" both forms have nine characters before "После",
        // so no later position moves.
        if (name == QLatin1String("nested")) {
            // A nested table's cell and row marks are paragraph marks in the binary format.
            expected = QStringLiteral("Внешняя\x07в1\rв2\r\r\x07\x07После вложенной.\r");
        } else if (name == QLatin1String("breaks")) {
            // The office splits a paragraph at a page break (a paragraph mark for the break
            // character: the count stays) and keeps a break that opens a paragraph as a
            // property: one position less from there on.
            expected.replace(QStringLiteral("До разрыва\x0c"), QStringLiteral("До разрыва\r"));
            // After the first replacement, "\r\x0c" occurs only where the break before "Абзац"
            // opens its paragraph; the section mark after "Конец раздела." follows no paragraph
            // mark and stays.
            expected.replace(QStringLiteral("\r\x0c"), QStringLiteral("\r"));
        } else if (name == QLatin1String("fields")) {
            // The office ends REF and HYPERLINK codes with a data mark '\x01' of its own (and
            // no blank after the address), and writes the nested IF as its inner field only,
            // followed by a stray character.
            expected.replace(QStringLiteral(" REF Метка \\h \x14"), QStringLiteral(" REF Метка \\h \x01\x14"));
            expected.replace(QStringLiteral("\"http://example.org/\" \x14"), QStringLiteral("\"http://example.org/\"\x01\x14"));
            // The whole span from the IF begin mark to " поле." is replaced, the IF's own end mark
            // with it; the "|" is the stray character.
            const qsizetype nested = expected.indexOf(QStringLiteral("\x13 IF"));
            const qsizetype after = expected.indexOf(QStringLiteral(" поле."));
            expected.replace(nested, after - nested, QStringLiteral("\x13 PAGE \x14") + QStringLiteral("1\x15|"));
        } else if (name == QLatin1String("hyperlink")) {
            expected.replace(QStringLiteral("\"http://example.org/\" \x14"), QStringLiteral("\"http://example.org/\"\x01\x14"));
            // For the bookmark link the office writes two blanks before the \l switch, drops the
            // blank before the separator and adds its own '\x01'.
            expected.replace(QStringLiteral(" HYPERLINK \\l \"Метка\" \x14"), QStringLiteral(" HYPERLINK  \\l \"Метка\"\x01\x14"));
        }
        EXPECT_EQ(visible(result.positions.stream()), visible(expected));
        // Row marks come from the paragraphs' properties: emptycells.doc has an empty last
        // cell ("А2\x07\x07\x07") that by position alone would pass for a row end.
        EXPECT_EQ(result.positions.rowMarks(), docx.rowMarks());
    }
}

namespace {

// Wraps body XML in a document part that declares the namespace prefixes the cases use and closes
// the body with an empty w:sectPr; the package holds an empty content-types part and, only when
// given, the document's relationships part.
QByteArray docxWithBody(const QString &body, const QByteArray &relationships = {})
{
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
        " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
        " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\">"
        "<w:body>%1<w:sectPr/></w:body></w:document>").arg(body);
    ZipBuilder zip;
    zip.add("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    zip.add("word/document.xml", document.toUtf8());
    if (!relationships.isEmpty())
        zip.add("word/_rels/document.xml.rels", relationships);
    return zip.bytes();
}

}

TEST(WordTextReaderTest, RunContentsCountAsWordCountsThem)
{
    struct Case
    {
        const char *what;
        QString body;
        QString stream;
    };
    // Wraps run content in one w:r, for the case whose XML is all run children.
    const QString r = QStringLiteral("<w:r>%1</w:r>");
    // Among the cases: ptab counts as a tab, cr and a text-wrapping break as '\x0b', a column
    // break as '\x0e'; an absolutely placed VML shape gives '\x08' and another '\x01'; a
    // custom-mark footnote reference adds only its following text while an endnote reference adds
    // '\x02'; a deleted field code counts, with no separator added where the XML has none;
    // lastRenderedPageBreak adds nothing; text-box content inside an anchor is left out.
    const Case cases[] = {
        {"text without preserved space loses its outer blanks", QStringLiteral("<w:p><w:r><w:t> а </w:t><w:t xml:space=\"preserve\"> б </w:t></w:r></w:p>"),
         QStringLiteral("а б \r")},
        {"tabs, carriage returns and breaks", QStringLiteral("<w:p>%1</w:p>").arg(r.arg(QStringLiteral(
             "<w:tab/><w:ptab w:relativeTo=\"margin\" w:alignment=\"right\" w:leader=\"none\"/><w:cr/><w:br w:type=\"column\"/>"
             "<w:br w:type=\"textWrapping\" w:clear=\"all\"/><w:br w:type=\"page\"/>"))),
         QStringLiteral("\t\t\x0b\x0e\x0b\x0c\r")},
        {"one branch of alternate content", QStringLiteral("<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"
             "<w:drawing><wp:inline/></w:drawing></mc:Choice><mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></w:r></w:p>"),
         QStringLiteral("\x01\r")},
        {"a floating VML shape", QStringLiteral("<w:p><w:r><w:pict><v:shape style=\"position:absolute;margin-left:0\"/></w:pict></w:r>"
             "<w:r><w:pict><v:shape style=\"width:10pt\"/></w:pict></w:r></w:p>"),
         QStringLiteral("\x08\x01\r")},
        {"an embedded object is an EMBED field", QStringLiteral("<w:p><w:r><w:object><v:shape/>"
             "<o:OLEObject Type=\"Embed\" ProgID=\"Excel.Sheet.12\" ShapeID=\"_x0000_i1025\" r:id=\"rId5\"/></w:object></w:r></w:p>"),
         QStringLiteral("\x13 EMBED Excel.Sheet.12 \x14\x01\x15\r")},
        {"a custom note mark is the text after the reference", QStringLiteral("<w:p><w:r><w:footnoteReference w:customMarkFollows=\"1\" w:id=\"2\"/>"
             "<w:t>*</w:t></w:r><w:r><w:endnoteReference w:id=\"3\"/></w:r></w:p>"),
         QStringLiteral("*\x02\r")},
        {"deleted field code and moved text", QStringLiteral("<w:p><w:del><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
             "<w:r><w:delInstrText xml:space=\"preserve\"> DATE </w:delInstrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:del>"
             "<w:moveFrom><w:r><w:t>от</w:t></w:r></w:moveFrom><w:moveTo><w:r><w:t>до</w:t></w:r></w:moveTo></w:p>"),
         QStringLiteral("\x13 DATE \x15отдо\r")},
        {"wrappers are looked through", QStringLiteral("<w:customXml><w:p><w:smartTag><w:r><w:t>а</w:t></w:r></w:smartTag>"
             "<w:sdt><w:sdtPr/><w:sdtContent><w:r><w:t>б</w:t></w:r></w:sdtContent></w:sdt></w:p></w:customXml>"
             "<w:sdt><w:sdtContent><w:tbl><w:tr><w:sdt><w:sdtContent><w:tc><w:p/></w:tc></w:sdtContent></w:sdt></w:tr></w:tbl>"
             "</w:sdtContent></w:sdt><w:p/>"),
         QStringLiteral("аб\r\x07\x07\r")},
        {"a simple field and text boxes left out", QStringLiteral("<w:p><w:fldSimple w:instr=\" SEQ Рисунок \"><w:r><w:t>3</w:t></w:r></w:fldSimple>"
             "<w:r><w:drawing><wp:anchor><w:txbxContent><w:p><w:r><w:t>в рамке</w:t></w:r></w:p></w:txbxContent></wp:anchor></w:drawing></w:r></w:p>"),
         QStringLiteral("\x13 SEQ Рисунок \x14" "3\x15\x08\r")},
        {"a symbol, hyphens and references", QStringLiteral("<w:p><w:r><w:sym w:font=\"Wingdings\" w:char=\"F0E0\"/><w:noBreakHyphen/><w:softHyphen/>"
             "<w:commentReference w:id=\"1\"/><w:lastRenderedPageBreak/></w:r></w:p>"),
         QStringLiteral("\uF0E0\x1e\x1f\x05\r")},
        {"a hyperlink without target is its text", QStringLiteral("<w:p><w:hyperlink><w:r><w:t>текст</w:t></w:r></w:hyperlink></w:p>"),
         QStringLiteral("текст\r")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        const WordTextResult result = readBytes(docxWithBody(each.body));
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(visible(result.positions.stream()), visible(each.stream));
    }
}

// The relationship's target goes into the field code in quotes with each backslash doubled, then
// the anchor as \l and the tooltip as \o; the link text is the field result.
TEST(WordTextReaderTest, AHyperlinkFieldCarriesItsTargetAndSwitches)
{
    const QByteArray relationships = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                     "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\""
                                     " Target=\"file:///C:\\Отчёт\\карта.pdf\" TargetMode=\"External\"/></Relationships>";
    const WordTextResult result = readBytes(docxWithBody(
        QStringLiteral("<w:p><w:hyperlink r:id=\"rId9\" w:anchor=\"м\" w:tooltip=\"Карта\"><w:r><w:t>карта</w:t></w:r></w:hyperlink></w:p>"),
        relationships));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(visible(result.positions.stream()),
              visible(QStringLiteral("\x13 HYPERLINK \"file:///C:\\\\Отчёт\\\\карта.pdf\" \\l \"м\" \\o \"Карта\" \x14карта\x15\r")));
}

// The strict namespace must give the same stream, here with no content-types part and no section
// properties in the package.
TEST(WordTextReaderTest, StrictNamespacesAreReadAlike)
{
    ZipBuilder zip;
    zip.add("word/document.xml", QStringLiteral("<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><w:body>"
                                                "<w:p><w:r><w:t>строгий</w:t></w:r></w:p></w:body></w:document>").toUtf8());
    const WordTextResult result = readBytes(zip.bytes());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.positions.stream(), QStringLiteral("строгий\r"));
}

namespace {

// A .doc rebuilt from the plain fixture's streams, whose WordDocument stream (and then its
// table stream) a test may change.
QByteArray docFromPlainFixture(const std::function<void(QByteArray &)> &changeFib = {},
                               const std::function<void(QByteArray &, QByteArray &)> &changeTable = {})
{
    // The rebuilt file holds only the WordDocument and 1Table streams; changeFib runs before
    // changeTable, so a table change sees the document stream already grown and can write offsets
    // into it.
    QFile file(fixture(QStringLiteral("plain.doc")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    CompoundFile source(file);
    QByteArray document = source.read(QStringLiteral("WordDocument")).data;
    QByteArray table = source.read(QStringLiteral("1Table")).data;
    EXPECT_FALSE(document.isEmpty());
    if (changeFib)
        changeFib(document);
    if (changeTable)
        changeTable(table, document);
    CompoundFileBuilder builder;
    builder.addStream(QStringLiteral("WordDocument"), document);
    builder.addStream(QStringLiteral("1Table"), table);
    return builder.bytes();
}

// Every refusal must give ok false, the common prefix with the name readBytes passes, and the
// given reason somewhere in the message.
void expectRefused(const QByteArray &bytes, const QString &reason)
{
    const WordTextResult result = readBytes(bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Не удалось прочитать документ \"проба.docx\": ")))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(reason)) << result.message.toStdString() << " / " << reason.toStdString();
}

}

// Rebuilding with no change must read like the fixture, so the other tests' failures come from
// their own changes and not from the rebuild.
TEST(WordTextReaderTest, ARebuiltDocReadsLikeTheFixture)
{
    const WordTextResult result = readBytes(docFromPlainFixture());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.positions.stream(), plainStream().stream());
}

// Word stores text that fits in one byte per character as 8-bit pieces (Windows-1252 but
// for the few bytes the format keeps as they are) beside UTF-16 ones.
TEST(WordTextReaderTest, EightBitAndUnicodePiecesJoinIntoOneText)
{
    // Eighteen bytes, ending with two cell marks after "b" so that one cell mark follows another;
    // the Unicode piece adds eight characters.
    const QByteArray eightBit = QByteArray("Quote \x93x\x94 \x80\x8e|a\x07" "b\x07\x07");
    const QString unicode = QStringLiteral("Русский\r");
    // Both pieces go at the end of the WordDocument stream, and the 32-bit value at 0x4C becomes
    // their character count, 18 + 8 = 26.
    const QByteArray file = docFromPlainFixture([&](QByteArray &fib) {
        fib.append(eightBit);
        fib.append(reinterpret_cast<const char *>(unicode.utf16()), unicode.size() * 2);
        qToLittleEndian<qint32>(qint32(eightBit.size() + unicode.size()), fib.data() + 0x4C);
    }, [&](QByteArray &table, QByteArray &fib) {
        // Builds a piece table: the byte 0x02, its 28-byte length (three 4-byte character
        // positions and two 8-byte descriptors), the positions 0, 18 and 26, then for each piece
        // two zero bytes, a 4-byte file offset and two zero bytes.
        QByteArray clx(1, char(0x02));
        const auto put = [&clx](quint32 value) {
            char bytes[4];
            qToLittleEndian(value, bytes);
            clx.append(bytes, 4);
        };
        // Taken after changeFib has appended both blocks, so the 8-bit bytes start 18 + 16 bytes
        // before the stream's end.
        const quint32 eightBitAt = quint32(fib.size() - eightBit.size() - unicode.size() * 2);
        put(4 * 3 + 8 * 2);
        put(0);
        put(quint32(eightBit.size()));
        put(quint32(eightBit.size() + unicode.size()));
        clx.append(2, '\0');
        // The first descriptor holds the doubled offset with 0x40000000 set, and the expected text
        // shows this piece read one byte per character; the second holds the plain byte offset
        // just past the 8-bit bytes.
        put((eightBitAt * 2) | 0x40000000);
        clx.append(2, '\0');
        clx.append(2, '\0');
        put(eightBitAt + quint32(eightBit.size()));
        clx.append(2, '\0');
        // table.size() is read before the append, so 0x1A2 gets where the piece table starts in
        // the table stream and 0x1A6 its size.
        qToLittleEndian<quint32>(quint32(table.size()), fib.data() + 0x1A2);
        qToLittleEndian<quint32>(quint32(clx.size()), fib.data() + 0x1A6);
        table.append(clx);
    });
    const WordTextResult result = readBytes(file);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // 0x93 and 0x94 become U+201C and U+201D, while 0x80 and 0x8E stay as U+0080 and U+008E; the
    // last cell mark, at 17, follows the one at 16.
    EXPECT_EQ(result.positions.stream(), QStringLiteral("Quote \u201Cx\u201D \u0080\u008E|a\x07" "b\x07\x07Русский\r"));
    // These marks lie outside every page of paragraph properties: a mark right after a
    // cell mark is taken for the row's end.
    EXPECT_EQ(result.positions.rowMarks(), (QList<qint64>{17}));
}

TEST(WordTextReaderTest, DamagedAndForeignFilesGiveAMessage)
{
    QFile docx(fixture(QStringLiteral("table.docx")));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    const QByteArray whole = docx.readAll();
    // Both cuts, half the archive and all but its last 10 bytes, must give the damaged-archive
    // message.
    expectRefused(whole.left(whole.size() / 2), QStringLiteral("архив повреждён"));
    expectRefused(whole.left(whole.size() - 10), QStringLiteral("архив повреждён"));

    ZipBuilder noDocument;
    noDocument.add("content.xml", "<office:document-content/>");
    expectRefused(noDocument.bytes(), QStringLiteral("не является документом Word (в архиве нет части word/document.xml)"));
    // An unclosed w:p makes the document part fail to parse.
    expectRefused(docxWithBody(QStringLiteral("<w:p>")), QStringLiteral("часть word/document.xml испорчена"));
    expectRefused("%PDF-1.4\n", QStringLiteral("файл не является документом Word"));
    // Empty input is refused as not a Word document, like the PDF header.
    expectRefused({}, QStringLiteral("файл не является документом Word"));

    // Setting the low bit of the byte at 0x0B is reported as encryption.
    expectRefused(docFromPlainFixture([](QByteArray &fib) { fib[0x0B] = char(fib[0x0B] | 0x01); }),
                  QStringLiteral("документ зашифрован"));
    // Replacing the first 16-bit value gives the not-a-Word-document refusal.
    expectRefused(docFromPlainFixture([](QByteArray &fib) { qToLittleEndian<quint16>(0x1234, fib.data()); }),
                  QStringLiteral("не является документом Word"));
    // The value 0x0068 at offset 2 gives the refusal of Word 6.0/95 files.
    expectRefused(docFromPlainFixture([](QByteArray &fib) { qToLittleEndian<quint16>(0x0068, fib.data() + 2); }),
                  QStringLiteral("Word 6.0/95 не поддерживаются"));
    // The text may not reach beyond its piece; the piece table must lie in the table stream.
    expectRefused(docFromPlainFixture([](QByteArray &fib) { qToLittleEndian<quint32>(0x7FFFFF, fib.data() + 0x4C); }),
                  QStringLiteral("файл повреждён"));
    // A piece-table start of 0x7FFFFFFF lies past the end of the table stream.
    expectRefused(docFromPlainFixture([](QByteArray &fib) { qToLittleEndian<quint32>(0x7FFFFFFF, fib.data() + 0x1A2); }),
                  QStringLiteral("таблица фрагментов текста не найдена"));

    // A compound file without a WordDocument stream is refused by that stream's name; one with
    // EncryptionInfo and EncryptedPackage streams is reported as encrypted.
    CompoundFileBuilder workbook;
    workbook.addStream(QStringLiteral("Workbook"), QByteArray(5000, 'x'));
    expectRefused(workbook.bytes(), QStringLiteral("нет потока WordDocument"));
    CompoundFileBuilder encrypted;
    encrypted.addStream(QStringLiteral("EncryptionInfo"), QByteArray(200, 'x'));
    encrypted.addStream(QStringLiteral("EncryptedPackage"), QByteArray(5000, 'x'));
    expectRefused(encrypted.bytes(), QStringLiteral("документ зашифрован"));
}

TEST(WordTextReaderTest, MissingFilesAndFoldersAreNamed)
{
    QTemporaryDir dir;
    WordTextResult result = WordTextReader::read(dir.filePath(QStringLiteral("нет.doc")));
    EXPECT_FALSE(result.ok);
    // The message names the file alone, without the temporary folder's path.
    EXPECT_EQ(result.message, QStringLiteral("Не удалось прочитать документ \"нет.doc\": файл не найден"));
    // A folder is refused with a reason of its own.
    result = WordTextReader::read(dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.endsWith(QStringLiteral(": это не файл")));
}

// A .docx copied under a .doc name must still read as a .docx and give the table fixture's stream.
TEST(WordTextReaderTest, TheFormatIsToldByContentNotByName)
{
    QTemporaryDir dir;
    const QString renamed = dir.filePath(QStringLiteral("на самом деле docx.doc"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("table.docx")), renamed));
    const WordTextResult result = WordTextReader::read(renamed);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.positions.stream(), tableStream().stream());
}
