#pragma once

// The characters of Word's main text that are marks, not text: each counts one position.
namespace WordMarks {

constexpr char16_t InlineObject = 0x01;     // a picture or object in the line
constexpr char16_t NoteReference = 0x02;    // an automatically numbered footnote or endnote
constexpr char16_t CommentReference = 0x05;
constexpr char16_t CellMark = 0x07;         // also the row mark
constexpr char16_t LineBreak = 0x0b;
constexpr char16_t PageBreak = 0x0c;        // also a section break
constexpr char16_t ParagraphMark = 0x0d;
constexpr char16_t ColumnBreak = 0x0e;
constexpr char16_t FieldBegin = 0x13;
constexpr char16_t FieldSeparator = 0x14;
constexpr char16_t FieldEnd = 0x15;
constexpr char16_t NonBreakingHyphen = 0x1e;
constexpr char16_t OptionalHyphen = 0x1f;

}
