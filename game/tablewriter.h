// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What a column holds, for a spreadsheet that opens the table.
enum class TFieldKind {
    Text,   // any text: one that a spreadsheet would run as a formula gets a leading apostrophe
    Number, // a plain decimal number with a point ("10", "-20", "312.4"), or empty for none
};

struct TColumn {
    std::string title;
    TFieldKind kind;
};

enum class TTableFormat {
    Csv,          // comma-separated, fields quoted where they need it, lines ended by "\r\n"
    TabSeparated, // tab-separated, a tab or line break inside a field becomes a space, lines ended by "\n"
};

// Writes a table, header row first, in one of the two formats, so that a spreadsheet reads every
// field as what it is and runs none as a formula: a text field that begins with '=', '+', '-', '@',
// a tab or a carriage return (after any spaces) gets a leading apostrophe; a number field that is
// not a plain number is written as text. Fields are UTF-8.
class TTableWriter {
public:
    TTableWriter(TTableFormat format, std::vector<TColumn> columns);

    // One row, a cell per column in order; missing cells are empty, extra ones are left out.
    void Add(const std::vector<std::string> &cells);

    const std::string &Text() const { return text; }

    // The field as written in the table, without its separators.
    static std::string Field(TTableFormat format, TFieldKind kind, const std::string &value);

private:
    void line(const std::vector<std::string> &cells, bool header);

    TTableFormat format;
    std::vector<TColumn> columns;
    std::string text;
};

// A number field: "312.4", milliseconds to the nearest tenth; empty for none.
std::string MillisecondsField(std::optional<std::int64_t> ns);

} // namespace game
