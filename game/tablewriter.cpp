// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablewriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {

namespace {
// Writes a table as tab-separated text or CSV into one growing string. The constructor writes the
// header row from the column titles and Add appends a row; both go through line, which passes each
// cell to Field. Field puts an apostrophe before a value that looks like a formula, then applies
// the format's own rule: quotes for CSV, spaces in place of tabs and line breaks for the other.
bool plainNumber(const std::string &value)
{
    // -?digits, optionally a point and more digits; empty is no value.
    std::size_t i = value.size() > 1 && value[0] == '-' ? 1 : 0;
    // Moves i past a run of digits and tells whether there was one, so "5." and "-.5" are refused.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < value.size() && value[i] >= '0' && value[i] <= '9')
            ++i;
        return i > from;
    };
    if (value.empty())
        return true;
    if (!digits())
        return false;
    if (i < value.size() && value[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    // Anything left over, as in "1e5", means it is not a plain number.
    return i == value.size();
}

// Text that a spreadsheet would take for a formula: OWASP's list of first characters, also after
// leading spaces, which some spreadsheets trim on import.
bool formulaLike(const std::string &value)
{
    const std::size_t first = value.find_first_not_of(' ');
    return first != std::string::npos && std::string_view("=+-@\t\r").find(value[first]) != std::string_view::npos;
}

std::string tabField(std::string field)
{
    // This format has no quoting, so a tab or line break in a field would start a new cell or row.
    std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return field;
}

std::string csvField(const std::string &field)
{
    const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted)
        return field;
    std::string out = "\"";
    for (const char c : field) {
        // A quote inside the field is doubled: 5" becomes "5""".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}
} // namespace

TTableWriter::TTableWriter(TTableFormat format, std::vector<TColumn> columns)
    : format(format), columns(std::move(columns))
{
    std::vector<std::string> titles;
    // The parameter of the same name has been moved from, so the titles must be read through this.
    for (const TColumn &column : this->columns)
        titles.push_back(column.title);
    line(titles, true);
}

void TTableWriter::Add(const std::vector<std::string> &cells)
{
    line(cells, false);
}

void TTableWriter::line(const std::vector<std::string> &cells, bool header)
{
    // The columns set the width: missing cells still get their separators, and extra cells are
    // ignored.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c)
            text += format == TTableFormat::Csv ? ',' : '\t';
        if (c < cells.size())
            text += Field(format, header ? TFieldKind::Text : columns[c].kind, cells[c]);
    }
    text += format == TTableFormat::Csv ? "\r\n" : "\n";
}

std::string TTableWriter::Field(TTableFormat format, TFieldKind kind, const std::string &value)
{
    std::string field = value;
    // In a number column -20 stays as it is; in a text column it becomes '-20.
    if ((kind == TFieldKind::Text || !plainNumber(value)) && formulaLike(value))
        field.insert(0, 1, '\'');
    // The apostrophe is already in, so it lands inside any CSV quotes.
    return format == TTableFormat::Csv ? csvField(field) : tabField(std::move(field));
}

std::string MillisecondsField(std::optional<std::int64_t> ns)
{
    if (!ns)
        return {};
    // Whole numbers only: the C library's formatting follows the user's locale.
    const long long tenths = std::llround(static_cast<double>(*ns) / 1e5);
    // The sign is kept apart because dividing loses it: -4 tenths has a whole part of 0 and must
    // still give "-0.4".
    const long long size = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    // 312449000 ns rounds to 3124 tenths, written as "312.4".
    text += std::to_string(size / 10);
    text += '.';
    text += std::to_string(size % 10);
    return text;
}

} // namespace game
