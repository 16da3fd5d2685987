#pragma once
// The kinds of field a screen shows, and how each reads and stores its value:
// one list for the code tables, the parties and the document screens, shared
// by their widget-free declarations and the kit that builds the controls.

namespace mer {

enum class FieldKind {
    Code,           // upper case line (UpperLineEdit); trimmed on reading
    Text,           // line of at most maxLength characters
    UpperText,      // line typed in upper case, read as typed
    Money,          // numeric field with two decimals; reads as Money
    Number,         // numeric field with two decimals; reads as double
    Whole,          // numeric field without decimals; reads as qint64
    Date,           // date editor; reads as QDate
    DateText,       // "dd/mm/yyyy" typed into a mask; reads as text ("" when untouched)
    Choice,         // drop-down of fixed items; stores the item's first character
    ChoiceWhole,    // drop-down of fixed items; stores the whole item
    EditableChoice, // editable drop-down; stores the first character of its text
    Password,       // shown as "*"; never written from stored values
    Picture         // a picture's file name: a line of text (the party screens add the picture)
};

} // namespace mer
